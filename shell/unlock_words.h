// How the game says a locked room opens, on the level select's note and in the unlock
// dialog: after a short video where an advert network is there to show one, when the player
// asks where none is (the unlock dialog's yes then opens the room at once).
#pragma once

namespace lh {

struct UnlockWords {
    const char* opens;   // what follows "Room 3 opens " or "Rooms 2 and 3 open "
    const char* dialog;  // the unlock dialog's line under its question
};

inline UnlockWords unlockWords(bool withVideo) {
    if (withVideo) return {"after a short video.", "Watch a short video to open it."};
    return {"when you ask.", "It opens as soon as you say yes."};
}

}  // namespace lh
