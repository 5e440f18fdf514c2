// Sounds of the art, played by name.
#pragma once

#include <string>

namespace lh {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Creates one instance of the named sound and plays it once from the start; sounds overlap.
    virtual void play(const std::string& name) = 0;
    // Silences every playing sound at once.
    virtual void stopAll() = 0;
};

}  // namespace lh
