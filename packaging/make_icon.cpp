// Draws the title screen's lantern, large and centred on the night colour, with the game's
// own software renderer: the picture the desktop icons are cut from (make_icons.sh).
// Usage: make_icon OUT.png [SIDE]   (SIDE in pixels, default 960)
#include <iostream>
#include <string>

#include "app/game.h"
#include "platform/draw_list.h"
#include "platform/sdl/png.h"
#include "platform/sdl/software_picture.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_icon OUT.png [SIDE]\n";
        return 2;
    }
    const int side = argc == 3 ? std::stoi(argv[2]) : 960;
    if (side < 48 || side > 4096) {
        std::cerr << "make_icon: SIDE " << side << " is not from 48 to 4096\n";
        return 2;
    }
    try {
        lh::Library library = lh::loadArt(lh::defaultAssetDir());
        const lh::Symbol* lantern = library.find("Lantern");
        if (!lantern) {
            std::cerr << "make_icon: the art has no symbol 'Lantern'\n";
            return 1;
        }
        // The lantern spans 140 by 160 units around (0, -10); it fills the stage's height,
        // and the stage's middle square becomes the picture.
        lh::ClipPtr clip = lh::Clip::create(library, *lantern);
        const double scale = lh::Stage::kHeight / 170.0;
        clip->setScale(scale, scale);
        clip->setPosition(lh::Stage::kWidth / 2, lh::Stage::kHeight / 2 + 10 * scale);

        const int width = side * static_cast<int>(lh::Stage::kWidth) / static_cast<int>(lh::Stage::kHeight);
        lh::render::SoftwareCanvas canvas(width, side);
        canvas.renderer().setBackground({0x1b, 0x14, 0x30, 255});
        canvas.draw(lh::buildDrawList(*clip));
        lh::render::Image wide = canvas.read();
        lh::render::Image square(side, side);
        const int left = (width - side) / 2;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                for (int c = 0; c < 4; ++c) square.pixel(x, y)[c] = wide.pixel(left + x, y)[c];
        lh::render::writePng(argv[1], square);
    } catch (const std::exception& e) {
        std::cerr << "make_icon: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
