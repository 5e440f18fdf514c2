/*
 * Changes the wording of text lines in the loaded art library. Each change edits a copy of a
 * symbol and hands it back with add; a symbol the library lacks is skipped.
 */
#include "device_words.h"

#include <string>

#include "shell/unlock_words.h"

namespace lh {

namespace {

// Each line of `symbol` reading `from` reads `to`.
void reword(Library& art, const std::string& symbol, const std::string& from, const std::string& to) {
    const Symbol* found = art.find(symbol);
    if (!found) return;
    Symbol changed = *found;
    // The whole line has to match: one differing character leaves it as it was.
    for (TextElement& line : changed.texts)
        if (line.text == from) line.text = to;
    art.add(std::move(changed));
}

}  // namespace

void wordInstructionsForMouse(Library& art) {
    const Symbol* found = art.find("HowToPlay");
    if (!found) return;
    Symbol instructions = *found;
    const std::string tap = "Tap ";
    // The trailing space keeps words such as "Tape" out; "Tap the lamp" becomes "Click the lamp".
    for (TextElement& line : instructions.texts)
        if (line.text.rfind(tap, 0) == 0) line.text = "Click " + line.text.substr(tap.size());
    art.add(std::move(instructions));
}

void wordUnlockingWithoutVideo(Library& art) {
    const UnlockWords video = unlockWords(true), none = unlockWords(false);
    reword(art, "LevelSelectNote", std::string("Rooms 2 and 3 open ") + video.opens, std::string("Rooms 2 and 3 open ") + none.opens);
    reword(art, "UnlockDialog", video.dialog, none.dialog);
}

}  // namespace lh
