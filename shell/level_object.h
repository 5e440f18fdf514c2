// What the shell needs of a running level. The level classes live in levels/; the shell
// only creates them through a factory and talks to them through this.
#pragma once

#include <functional>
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
};

// Builds level n (1 to 3) on its level clip; may give none while a level is not built yet.
// The level reaches the shell through ShellForLevels only.
using LevelFactory = std::function<std::shared_ptr<LevelObject>(int level, ClipPtr levelClip, ShellForLevels& shell)>;

}  // namespace lh
