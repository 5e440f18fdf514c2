/*
 * Turns the level table into text for scripts, checking that each field can be read back from its
 * line.
 */
#include "level_list.h"

#include <stdexcept>
#include <string>

namespace lh {

namespace {

// A value of "-" is refused even where empty is allowed, since it would read back as none.
std::string field(const LevelEntry& level, const char* what, const std::string& value, bool mayBeEmpty) {
    if (value.empty() && mayBeEmpty) return "-";
    if (value.empty() || value == "-" || value.find_first_of(" \t\r\n") != std::string::npos)
        throw std::invalid_argument("level " + std::to_string(level.number) + ": its " + what + " '" + value +
                                    "' cannot be listed (empty, \"-\" or holding a space)");
    return value;
}

}  // namespace

void printLevelList(const LevelRegistry& levels, std::ostream& out) {
    // Built whole first, so a refused field throws before anything reaches out.
    std::string text;
    for (const LevelEntry& level : levels)
        text += std::to_string(level.number) + " " + field(level, "art file", level.artFile, false) + " " +
                field(level, "walkthrough page", level.walkthroughPage, true) + "\n";
    out << text;
}

}  // namespace lh
