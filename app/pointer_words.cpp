/*
 * Rewords the instructions by editing a copy of the symbol and adding that copy back to the
 * library.
 */
#include "pointer_words.h"

#include <string>

namespace lh {

void wordInstructionsForMouse(Library& art) {
    const Symbol* found = art.find("HowToPlay");
    if (!found) return;
    Symbol instructions = *found;
    const std::string tap = "Tap ";
    // Matches only at the very start, so "Tap " further along a line stays.
    for (TextElement& line : instructions.texts)
        if (line.text.rfind(tap, 0) == 0) line.text = "Click " + line.text.substr(tap.size());
    art.add(std::move(instructions));
}

}  // namespace lh
