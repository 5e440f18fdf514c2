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

private:
    Library library_;
};

}  // namespace lh::test
