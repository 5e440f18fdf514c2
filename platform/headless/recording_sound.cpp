/*
 * Logs sound names in play order and counts stop requests separately from that log.
 */
#include "recording_sound.h"

namespace lh {

void RecordingSound::play(const std::string& name) { played_.push_back(name); }

void RecordingSound::stopAll() { ++stopAllCount_; }

void RecordingSound::forget() {
    played_.clear();
    stopAllCount_ = 0;
}

}  // namespace lh
