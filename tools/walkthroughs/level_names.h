// The names a player reads in a level's art: each item's label in the inventory, each close-up's
// title, the level's own title. Documents about a level take their words from here, so they say
// what the game shows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/level_data.h"
#include "platform/library.h"

namespace lh::docs {

struct LevelNames {
    std::string title;                    // the intro page's headline
    std::map<int, std::string> items;     // item k -> "Matches"
    std::map<int, std::string> closeUps;  // zoom shot n -> "The wall lantern"

    // The item's or close-up's name, or "item 7" / "close-up 7" where the art has none.
    std::string item(int k) const;
    std::string closeUp(int n) const;
};

// The symbol of the instance at a path of instance names from the shell's root symbol
// ({"StartGameMc", "MainGameMc1", "Clip2", "m18"}), or none.
const Symbol* symbolAt(const Library& art, const std::vector<std::string>& path);

LevelNames readNames(const Library& art, const LevelData& level);

// "The wall lantern" -> "the wall lantern", "A tin on the shelf" -> "a tin on the shelf";
// other words keep their capitals.
std::string inSentence(const std::string& name);

}  // namespace lh::docs
