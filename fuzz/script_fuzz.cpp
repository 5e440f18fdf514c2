// Fuzzing the runner's script parser: the input is a script. A bad script must be refused at
// a line of it; a script that parses holds commands in line order with values the runner
// can use, and the keys its expect lines look up can be looked up in a game's state.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/runner/runner.h"
#include "app/runner/script.h"

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "script fuzz: %s\n", what.c_str());
    std::abort();
}

// A state shaped like the runner's dump, for the expect lines' keys.
const nlohmann::json& sampleState() {
    static const nlohmann::json doc = nlohmann::json::parse(R"({
        "root": "a5", "input": true, "ended": false, "time": 7000, "opened": ["https://a.example/"],
        "shell": {"LEVEL_NUM": 1, "Obj1": true},
        "stores": {"Lanternhall_01": {"HIT_ID_ARR": ["", 0, 1], "OBJECTTAKE_ARR": ["", ["", 1]]}, "Lanternhall_02": null},
        "level": {"GME_ARRAY": [3, 1], "GME_FRAME": 2}})");
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::vector<lh::runner::Command> commands;
    try {
        commands = lh::runner::parseScript(text);
    } catch (const lh::runner::ScriptError& e) {
        if (e.line() < 1 || e.line() > lines)
            broken("an error at line " + std::to_string(e.line()) + " of " + std::to_string(lines) + ": " + e.what());
        if (std::string(e.what()).rfind("line " + std::to_string(e.line()) + ": ", 0) != 0)
            broken("an error that does not start with its line: " + std::string(e.what()));
        return 0;
    }
    int last = 0;
    for (const auto& c : commands) {
        if (c.line <= last || c.line > lines) broken("a command at line " + std::to_string(c.line) + " after " + std::to_string(last));
        last = c.line;
        using lh::runner::Op;
        if ((c.op == Op::Tap || c.op == Op::Press || c.op == Op::Move || c.op == Op::Release) &&
            !(std::isfinite(c.x) && std::isfinite(c.y)))
            broken("pointer input at a place that is not a point: " + c.text);
        if (c.op == lh::runner::Op::Wait && (c.ms < 0 || c.ms > 24LL * 3600 * 1000))
            broken("a wait of " + std::to_string(c.ms) + " ms");
        if (c.op == lh::runner::Op::Expect || c.op == lh::runner::Op::ExpectClip) {
            if (c.value.is_discarded()) broken("an expect line without a value");
            if (c.path.empty()) broken("an expect line without a key or path");
        }
        if (c.op == lh::runner::Op::Expect) (void)lh::runner::lookup(sampleState(), c.path);
    }
    return 0;
}
