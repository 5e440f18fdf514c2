// Where a player clicks on a clip of the game's art: the centre of what it draws on a given
// screen (frame of the root clip), found from the art itself rather than written down.
#pragma once

#include <stdexcept>
#include <string>

#include "app/game.h"
#include "platform/clip.h"

namespace lh::test {

class ArtGeometry {
public:
    ArtGeometry() : library_(loadArt(defaultAssetDir())) {}
    // `dialog`, when given, is moved onto the stage first, as the game shows its dialogs.
    Point centre(int frame, const std::string& path, const std::string& dialog = "") const {
        ClipPtr root = Clip::create(library_, *library_.find("Main"));
        root->gotoAndStop(frame);
        if (!dialog.empty()) root->child(dialog)->setPosition(0, 0);
        ClipPtr clip = root->find(path);
        if (!clip) throw std::runtime_error("the art has no " + path + " on frame " + std::to_string(frame));
        return clip->stageBounds().centre();
    }
    // The same on a frame of a symbol that the game places at the stage's origin (a level's
    // clip, StartGameMc/MainGameMc1 for room 1), the path taken from that symbol.
    Point centreIn(const std::string& symbol, int frame, const std::string& path) const {
        const Symbol* s = library_.find(symbol);
        if (!s) throw std::runtime_error("the art has no symbol " + symbol);
        ClipPtr top = Clip::create(library_, *s);
        top->gotoAndStop(frame);
        ClipPtr clip = top->find(path);
        if (!clip) throw std::runtime_error(symbol + " has no " + path + " on frame " + std::to_string(frame));
        return clip->stageBounds().centre();
    }

private:
    Library library_;
};

}  // namespace lh::test
