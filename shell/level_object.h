// What the shell needs of a running level. The levels live in levels/; the shell only
// creates them through the level table (level_registry.h) and talks to them through this.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/clip.h"

namespace lh {

class ShellForLevels;

class LevelObject {
public:
    virtual ~LevelObject() = default;
    virtual void save() = 0;
    virtual void removeLevelClips() = 0;
    virtual void showCompletePage() = 0;
    // The level's state as the scripted runner shows it.
    virtual nlohmann::json dump() const = 0;
    // The back key, offered to the level first: true when a layer of its own took it.
    virtual bool takeBackKey() { return false; }
};

}  // namespace lh
