/*
 * Turns the text of a script into the list of commands the runner plays. parseScript takes the
 * text line by line, drops comments and blank lines and hands the rest to parseLine, which picks
 * the command by its first word and checks the number and form of the others. The first bad line
 * throws ScriptError with its number, so there is either a full list or none. The runner relies on
 * these checks and does not repeat them: a word or number in a command is already one of the
 * allowed ones.
 */
#include "script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/decimal.h"
#include "shell/settings.h"

namespace lh::runner {

// The commands that may come before the game starts. An operation not listed here starts it, so a
// new condition has to be added to the list.
bool Command::setsConditions() const {
    switch (op) {
    case Op::Network: case Op::AdsAvailable: case Op::AdsSupported: case Op::AdsLoads: case Op::AdsComplete:
    case Op::AdsDismiss:
        return true;
    default:
        return false;
    }
}

// Everything not listed counts as input, the network and advert conditions included: the runner
// ignores them all once the application has ended. Dumps and checks still work then.
bool Command::isInput() const {
    switch (op) {
    case Op::Wait: case Op::Dump: case Op::Expect: case Op::ExpectClip:
        return false;
    default:
        return true;
    }
}

namespace {

// A limit of 0 splits the whole line. With limit 3, the line expect level.NAME "a  b" gives three
// words, the last being "a  b" with its quotes and both spaces.
std::vector<std::string> words(const std::string& line, size_t limit) {
    // Splits on spaces; with a limit, the last word takes the rest of the line.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        if (limit && out.size() + 1 == limit) {
            // Blanks after the value are cut off; those inside it stay.
            size_t end = line.find_last_not_of(" \t");
            out.push_back(line.substr(i, end - i + 1));
            break;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word has to be used up by the number, so "12px" is refused and not read as 12.
double number(const std::string& w, int line, const char* what) {
    double v = 0;
    auto [p, ec] = fromChars(w.data(), w.data() + w.size(), v);
    // "nan" and "inf" read as numbers but name no place on the stage and no time.
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
        throw ScriptError(line, std::string(what) + " must be a number, found " + quotedText(w));
    return v;
}

void expectCount(const std::vector<std::string>& w, size_t n, int line, const char* usage) {
    if (w.size() != n) throw ScriptError(line, std::string("expected '") + usage + "'");
}

// Gives the word back when it is allowed; otherwise the error lists every choice, gathered while
// looking.
std::string oneOf(const std::string& w, std::initializer_list<const char*> allowed, int line, const char* what) {
    std::string list;
    for (const char* a : allowed) {
        if (w == a) return w;
        list += list.empty() ? a : std::string(", ") + a;
    }
    throw ScriptError(line, std::string(what) + " must be one of " + list + ", found " + quotedText(w));
}

// The line must hold at least one word, as the first is read unchecked; parseScript passes no
// blank lines. The plain split serves most commands, while the two checks split the line again to
// keep spaces in their values.
Command parseLine(const std::string& line, int no) {
    Command c;
    c.line = no;
    c.text = line;
    std::vector<std::string> w = words(line, 0);
    const std::string& name = w[0];
    auto xy = [&](Op op, const char* usage) {
        expectCount(w, 3, no, usage);
        c.op = op;
        c.x = number(w[1], no, "X");
        c.y = number(w[2], no, "Y");
    };
    auto clip = [&](Op op, const char* usage) {
        expectCount(w, 2, no, usage);
        c.op = op;
        c.path = w[1];
    };
    if (name == "tap") xy(Op::Tap, "tap X Y");
    else if (name == "press") xy(Op::Press, "press X Y");
    else if (name == "move") xy(Op::Move, "move X Y");
    else if (name == "release") xy(Op::Release, "release X Y");
    else if (name == "tap-clip") clip(Op::TapClip, "tap-clip PATH");
    else if (name == "press-clip") clip(Op::PressClip, "press-clip PATH");
    else if (name == "move-clip") clip(Op::MoveClip, "move-clip PATH");
    else if (name == "release-clip") clip(Op::ReleaseClip, "release-clip PATH");
    else if (name == "drag-clip") {
        expectCount(w, 3, no, "drag-clip FROM TO");
        c.op = Op::DragClip;
        c.path = w[1];
        c.path2 = w[2];
    } else if (name == "key") {
        expectCount(w, 2, no, "key back|menu|search");
        c.op = Op::Key;
        c.word = oneOf(w[1], {"back", "menu", "search"}, no, "the key");
    } else if (name == "deactivate" || name == "activate") {
        expectCount(w, 1, no, name.c_str());
        c.op = name == "activate" ? Op::Activate : Op::Deactivate;
    } else if (name == "network") {
        expectCount(w, 2, no, "network on|off");
        c.op = Op::Network;
        c.word = oneOf(w[1], {"on", "off"}, no, "network");
    } else if (name == "ads") {
        // Has to come before the second word is read, since "ads" may stand alone on its line.
        if (w.size() < 2) throw ScriptError(no, "expected 'ads available|supported|loads|complete|dismiss ...'");
        const std::string& what = w[1];
        if (what == "available" || what == "supported") {
            expectCount(w, 3, no, "ads available|supported on|off");
            c.op = what == "available" ? Op::AdsAvailable : Op::AdsSupported;
            c.word = oneOf(w[2], {"on", "off"}, no, what.c_str());
        } else if (what == "loads") {
            expectCount(w, 3, no, "ads loads ok|fail|pending");
            c.op = Op::AdsLoads;
            c.word = oneOf(w[2], {"ok", "fail", "pending"}, no, "loads");
        } else if (what == "complete" || what == "dismiss") {
            expectCount(w, 2, no, what == "complete" ? "ads complete" : "ads dismiss");
            c.op = what == "complete" ? Op::AdsComplete : Op::AdsDismiss;
        } else {
            throw ScriptError(no, "unknown ads command " + quotedText(what) + " (available, supported, loads, complete, dismiss)");
        }
    } else if (name == "wait") {
        expectCount(w, 2, no, "wait MS");
        double ms = number(w[1], no, "MS");
        // The range is tested first because converting a double that does not fit the integer is
        // undefined. The last test refuses fractions: 1.5 becomes 1, which differs from 1.5. The
        // longest wait is 86400000.
        if (ms < 0 || ms > 24.0 * 3600 * 1000 || ms != static_cast<double>(static_cast<std::int64_t>(ms)))
            throw ScriptError(no, "MS must be a whole number of milliseconds from 0 to one day, found " + quotedText(w[1]));
        c.op = Op::Wait;
        c.ms = static_cast<std::int64_t>(ms);
    } else if (name == "dump") {
        expectCount(w, 1, no, "dump");
        c.op = Op::Dump;
    } else if (name == "expect") {
        // Split again from the line itself, so that a value such as "two words" stays in one
        // piece.
        std::vector<std::string> v = words(line, 3);
        if (v.size() != 3) throw ScriptError(no, "expected 'expect KEY VALUE'");
        c.op = Op::Expect;
        c.path = v[1];
        // With exceptions off, bad JSON comes back as a discarded value, which the next line
        // reports with the script's line number.
        c.value = nlohmann::json::parse(v[2], nullptr, false);
        if (c.value.is_discarded()) throw ScriptError(no, "VALUE must be JSON (strings in double quotes), found " + quotedText(v[2]));
    } else if (name == "expect-clip") {
        std::vector<std::string> v = words(line, 4);
        if (v.size() < 3) throw ScriptError(no, "expected 'expect-clip PATH exists|visible|label|frame|x|y VALUE'");
        c.op = Op::ExpectClip;
        c.path = v[1];
        // Checked ahead of the missing value, so a misspelt property is reported as such.
        c.word = oneOf(v[2], {"exists", "visible", "label", "frame", "x", "y"}, no, "the property");
        if (v.size() != 4) throw ScriptError(no, "expect-clip " + c.word + " needs a VALUE");
        c.value = nlohmann::json::parse(v[3], nullptr, false);
        // Only text that is not JSON gets here. A label such as 12 or true has already been read
        // as a number or a truth value, and must be written in double quotes to be compared as
        // text.
        if (c.value.is_discarded()) {
            // A bare label reads as a string.
            if (c.word == "label") c.value = v[3];
            else throw ScriptError(no, "VALUE must be JSON, found " + quotedText(v[3]));
        }
    } else {
        throw ScriptError(no, "unknown command " + quotedText(name));
    }
    return c;
}

// '#' starts a comment at the start of a line or after a space, outside double quotes.
std::string withoutComment(const std::string& raw) {
    // Tracks whether the scan is inside a string: in expect a.b "x # y" # note, only the second #
    // cuts the line. A quote after a backslash does not end the string, and the # in A#B stays
    // because no blank comes before it.
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        char ch = raw[i];
        if (ch == '"' && (i == 0 || raw[i - 1] != '\\')) quoted = !quoted;
        if (ch == '#' && !quoted && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) return raw.substr(0, i);
    }
    return raw;
}

}  // namespace

std::vector<Command> parseScript(std::string_view text) {
    std::vector<Command> out;
    // A byte-order mark some editors put first is not part of the first command.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::istringstream in{std::string(text)};
    std::string raw;
    int no = 0;
    while (std::getline(in, raw)) {
        // Counted before any line is skipped, so blank and comment lines count too and the number
        // in an error is the one an editor shows.
        ++no;
        // Takes off the carriage return of a Windows line ending, which the check below would
        // refuse as a control character.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        for (unsigned char ch : raw)
            if (ch < 0x20 && ch != '\t') throw ScriptError(no, "control character in the line");
        std::string line = withoutComment(raw);
        size_t a = line.find_first_not_of(" \t");
        if (a == std::string::npos) continue;
        line = line.substr(a);
        out.push_back(parseLine(line, no));
    }
    return out;
}

// Reports an unreadable file and a bad line alike as std::runtime_error with the path in front,
// the one kind runScriptFile catches around it.
std::vector<Command> parseScriptFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error(escapedText(path.string()) + ": cannot read the script");
    std::stringstream text;
    text << f.rdbuf();
    try {
        return parseScript(text.str());
    } catch (const ScriptError& e) {
        throw std::runtime_error(escapedText(path.string()) + ":" + e.what());
    }
}

}  // namespace lh::runner
