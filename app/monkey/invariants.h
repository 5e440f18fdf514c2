// What must hold after every event the monkey plays.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_game.h"

namespace lh::monkey {

// A saved game just continued: the level must have the flags, the taken and held items
// and the room view that `saved` (the level's store as it was read) holds. Empty when so.
std::string continuedAsSaved(HeadlessGame& g, int level, const nlohmann::json& saved);

class Invariants {
public:
    // Empty when all holds; else what broke.
    std::string check(HeadlessGame& g);
    // The game was started again: nothing carries over but the stores.
    void restarted() { *this = Invariants{}; }
    int levelsCompleted() const { return completed_; }

private:
    struct LevelTrack {
        const void* object = nullptr;
        std::vector<int> flags, taken;
        std::string label;
    };
    std::map<int, LevelTrack> levels_;
    std::int64_t lockedSince_ = -1;
    int completed_ = 0;
};

}  // namespace lh::monkey
