// The scripted runner's language: one command a line, '#' starts a comment.
// Parsing checks every line before anything runs, so a bad line stops a script at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lh::runner {

enum class Op {
    Tap, Press, Move, Release,                       // X Y
    TapClip, PressClip, MoveClip, ReleaseClip,       // PATH
    DragClip,                                        // FROM TO
    Key,                                             // back | menu | search
    Deactivate, Activate,
    Network,                                         // on | off
    AdsAvailable, AdsSupported, AdsLoads, AdsComplete, AdsDismiss,
    Wait,                                            // MS
    Dump,
    Expect,                                          // KEY VALUE
    ExpectClip,                                      // PATH exists|visible|label|frame|x|y VALUE
};

struct Command {
    int line = 0;
    Op op = Op::Dump;
    std::string text;  // the line as written, for messages
    double x = 0, y = 0;
    std::string path, path2;  // clip paths; for Expect the dotted key
    std::string word;         // key name, on/off, ok/fail/pending, expect-clip property
    std::int64_t ms = 0;
    nlohmann::json value;     // expected value

    // Setting lines come before the game starts: ads and network conditions.
    bool setsConditions() const;
    // Lines that act on the game as a player or the device would.
    bool isInput() const;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Throws ScriptError for the first bad line.
std::vector<Command> parseScript(std::string_view text);

// Reads and parses a script file. Throws std::runtime_error whose message starts with the
// file's path: "PATH: cannot read the script" or "PATH:line N: what is wrong".
std::vector<Command> parseScriptFile(const std::filesystem::path& path);

}  // namespace lh::runner
