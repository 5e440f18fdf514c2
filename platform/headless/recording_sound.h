// Sound for runs without a device: remembers what was played instead of playing it.
#pragma once

#include <string>
#include <vector>

#include "platform/services/sound.h"

namespace lh {

class RecordingSound : public SoundPlayer {
public:
    void play(const std::string& name) override;
    void stopAll() override;

    // Every sound played, in order (stopAll does not remove them).
    const std::vector<std::string>& played() const { return played_; }
    int stopAllCount() const { return stopAllCount_; }
    void forget();

private:
    std::vector<std::string> played_;
    int stopAllCount_ = 0;
};

}  // namespace lh
