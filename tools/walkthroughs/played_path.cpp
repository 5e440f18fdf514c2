/*
 * Runs a parsed script on a headless game one command at a time and records what each command
 * changed in the level. After each command the dumped state is boiled down to a snapshot, and the
 * difference from the snapshot before it gives the items taken, the items used up and the flags
 * set. A snapshot from another level is compared with an empty one, so nothing carries over
 * between levels. The table lookup at the end throws for a number the registry does not hold.
 */
#include "played_path.h"

#include <set>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "engine/level_entry.h"
#include "levels/registry.h"

namespace lh::docs {

namespace {

// What of the dump's level a line can change: the taken flags, the inventory, the flags.
struct Progress {
    int level = 0;
    std::set<int> taken, held, flags;
    bool complete = false;
};

Progress progressOf(const nlohmann::json& dump) {
    Progress p;
    const auto& level = dump["level"];
    if (!level.is_object()) return p;
    p.level = level.value("n", 0);
    p.complete = level.value("label", "") == "FinalPage";
    const auto& taken = level["OBJECTTAKE_ARR"];
    // The index is the item's number, counted from 1, so element 0 is not read.
    for (std::size_t k = 1; k < taken.size(); ++k)
        if (taken[k].is_array() && taken[k].size() > 1 && taken[k][1] == 1) p.taken.insert(static_cast<int>(k));
    for (const auto& k : level["GME_ARRAY"])
        if (k.is_number_integer() && k.get<int>() > 0) p.held.insert(k.get<int>());
    const auto& flags = level["HIT_ID_ARR"];
    for (std::size_t f = 1; f < flags.size(); ++f)
        if (flags[f] == 1) p.flags.insert(static_cast<int>(f));
    return p;
}

// The result is in ascending order, as the sets are. With the arguments swapped it gives what was
// lost: held {2, 5} before and {5} after makes 2 used up.
std::vector<int> added(const std::set<int>& before, const std::set<int>& after) {
    std::vector<int> out;
    for (int x : after)
        if (!before.count(x)) out.push_back(x);
    return out;
}

}  // namespace

PlayedPath playScript(const std::filesystem::path& script) { return playScript(script, defaultAssetDir(), gameLevels()); }

PlayedPath playScript(const std::filesystem::path& script, const std::filesystem::path& assetDir,
                      const LevelRegistry& levels) {
    const std::vector<runner::Command> commands = runner::parseScriptFile(script);

    const auto scratch = std::filesystem::temp_directory_path() / ("lanternhall-docs-" + std::to_string(::getpid()));
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            // The destructor may run while an exception is on its way out, so a failed removal is
            // put in ec rather than thrown.
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{scratch};

    PlayedPath path;
    // Declared after cleanup, so the game is destroyed before its folder is removed, also when a
    // step throws.
    HeadlessGame game(scratch, {}, assetDir, levels);
    std::ostringstream ignored;  // what dump lines print is of no use here
    runner::Runner run(game, ignored);
    Progress before;
    for (const auto& c : commands) {
        try {
            run.step(c);
        } catch (const runner::ScriptError& e) {
            throw std::runtime_error(script.string() + ":" + e.what());
        }
        Progress after = progressOf(runner::dumpState(game));
        PlayedLine line{.command = c};
        if (after.level != before.level) {
            // A level opened afresh: all it holds is new.
            before = Progress{.level = after.level};
        }
        // With no level in the dump this is 0, and the last level opened is kept.
        if (after.level) path.level = after.level;
        line.taken = added(before.taken, after.taken);
        line.usedUp = added(after.held, before.held);
        line.flags = added(before.flags, after.flags);
        line.complete = after.complete;
        if (c.op == runner::Op::TapClip) {
            std::string why;
            if (auto clip = runner::findClip(game.game.shell(), c.path, why)) line.frameAfter = clip->currentFrame();
        }
        path.lines.push_back(std::move(line));
        before = std::move(after);
    }
    return path;
}

LevelData tablesOf(int n) { return tablesOf(n, gameLevels()); }

LevelData tablesOf(int n, const LevelRegistry& levels) {
    const LevelEntry* level = findLevel(levels, n);
    if (!level) throw std::runtime_error("there is no level " + std::to_string(n));
    return levelTables(*level);
}

}  // namespace lh::docs
