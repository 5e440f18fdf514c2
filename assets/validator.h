// Checking that the art holds what the code reaches for: symbols, nested instances, labels
// and sounds. Every missing or misnamed item is listed, with the near name when there is one.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/library.h"

namespace lh::art {

struct NeedLabel {
    std::string name;
    std::optional<int> frame;  // the frame the code counts on, if it counts on one
};

// What the code needs of one symbol, or of whatever is placed at an instance path below it.
// `path` is a symbol name, optionally followed by instance names: "StartGame/main/door"
// means the instance "door" of the instance "main" of symbol StartGame. An instance name
// may be placed on several frames, even with different symbols: a step is found when any
// of them has the next name, and labels and frames are required of every symbol found.
struct NeedSymbol {
    std::string path;
    std::vector<NeedLabel> labels;
    std::vector<std::string> children;  // instance paths below `path` that must exist
    int minFrames = 0;
};

struct Expectations {
    std::vector<NeedSymbol> symbols;
    std::vector<std::string> sounds;
};

struct Problem {
    std::string path;        // the symbol path where it went wrong, or "sounds"
    std::string what;
    std::string suggestion;  // the near name that is there instead; empty when none is close

    std::string toString() const { return path + ": " + what; }
    bool operator==(const Problem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Problem& p);

// Everything the expectations ask for that the library lacks; empty when all is there.
// A problem is reported once even when several expectations run into it.
std::vector<Problem> validate(const Library& library, const Expectations& expected);

// Sounds whose file does not exist (or is not a file).
std::vector<Problem> checkSoundFiles(const Library& library);

}  // namespace lh::art
