// The game's sounds, by their names in the art (shell.art). The art checks ask for every
// one of them, so a missing or misspelt sound is found before the game plays. They are kept
// with the zoom shots, the lowest part of the game that plays them, where the engine and the
// levels above see them too.
#pragma once

#include <string>
#include <vector>

namespace lh::sounds {

inline const std::string kButton = "Button";      // a shell or level button
inline const std::string kTake = "Take";          // an item goes into the inventory
inline const std::string kDrop = "Drop";          // an item is used where a rule takes it
inline const std::string kWrong = "Wrong";        // a drop nothing takes; a press that spoils an order; a sleeping control
inline const std::string kTick = "Tick";          // a dial, a pane, a lamp or a button turned or pressed
inline const std::string kSolved = "Solved";      // a puzzle gives way
inline const std::string kDoor = "Door";          // the exit door swings open
inline const std::string kComplete = "Complete";  // the level's complete page

inline std::vector<std::string> all() { return {kButton, kTake, kDrop, kWrong, kTick, kSolved, kDoor, kComplete}; }

}  // namespace lh::sounds
