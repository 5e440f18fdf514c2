#!/usr/bin/env bash
# The explorer on the code before the mends of the exit dialog, the door and the solved flags
# (commit eed285d): that commit's game with today's app/explorer and scheduler copied in, the
# explorer's names for the engine's fields put back to that commit's older ones, each puzzle
# telling which item its solve uses up, today's reading of a script file added, and --explore
# added to its command line. Runs the explorer without a bound on each level given and prints
# what it finds; the scripts go to build-before-mends/OUT/levelN/. docs/explorer-before-mends.txt is its output.
# That commit's game is one program, which the explorer is built into here (today the explorer
# is in lanternhall-headless, the developers' program, and not in the player's lanternhall).
#
#   bash scripts/explore_before_mends.sh [--build-only | LEVEL...]     (default: 1 2 3)
# LH_BEFORE_MENDS_DIR puts its copy, build and scripts elsewhere than build-before-mends.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
old=eed285de49d4225ef3cb1ffe9309618092d4f8a0
work="${LH_BEFORE_MENDS_DIR:-$here/build-before-mends}"
src="$work/src"

rm -rf "$src"
mkdir -p "$src"
git -C "$here" archive "$old" | tar -x -C "$src"
cp -r "$here/app/explorer" "$src/app/explorer"
# What the explorer reads of today's app beside it: how many processes it may run at once.
cp "$here/app/worker_count.h" "$here/app/worker_count.cpp" "$src/app/"

# The engine's and the shell's names as they were then.
sed -i -e 's/progressFlags/HIT_ID_ARR/g' -e 's/takenFlags/OBJECTTAKE_ARR/g' -e 's/heldItems/GME_ARRAY/g' \
    -e 's/downArrowClip/DOWN_CLIP/g' -e 's/\(shell()\|shell\)\.rootClip/\1.GAME_MC/g' -e 's/homePressed/HOME_PRESSED/g' \
    -e 's/LevelRegistry/LevelFactory/g' -e 's|#include "levels/registry.h"|#include "game.h"|' \
    -e 's/gameLevels()\.size()/3/' \
    "$src"/app/explorer/*.cpp "$src"/app/explorer/*.h
# Today's scheduler (it only adds to that commit's): the explorer waits on its one-shot timers.
cp "$here/platform/scheduler.h" "$here/platform/scheduler.cpp" "$src/platform/"
python3 - "$src" "$here" <<'EOF'
import sys, pathlib
src = pathlib.Path(sys.argv[1])
cm = src / "app/CMakeLists.txt"
t = cm.read_text()
t = t.replace("  monkey/invariants.cpp\n", "  monkey/invariants.cpp\n" + "".join(
    f"  explorer/{f}.cpp\n" for f in ["actions", "command", "explorer", "play", "search"]) + "  worker_count.cpp\n", 1)
t += ('set_source_files_properties(explorer/command.cpp PROPERTIES COMPILE_DEFINITIONS\n'
      '  LH_PLAYTHROUGH_DIR="${PROJECT_SOURCE_DIR}/tests/levels/walkthroughs")\n')
cm.write_text(t)
# The item a puzzle's solve uses up, as today's puzzles tell it (there the dials, the
# ordered presses and the glow sequence each had their useUp already).
pz = src / "zoomshots/puzzles.h"
t = pz.read_text()
t = t.replace("    virtual std::vector<ControlNeed> needs() const { return {}; }\n};",
              "    virtual std::vector<ControlNeed> needs() const { return {}; }\n"
              "    virtual int usedItem() const { return 0; }\n};", 1)
pz.write_text(t)
pc = src / "zoomshots/puzzles.cpp"
t = pc.read_text()
for needs in ["    std::vector<ControlNeed> needs() const override { return controls(def_.targets.size(), def_.wrap); }\n",
              "    std::vector<ControlNeed> needs() const override { return controls(static_cast<std::size_t>(def_.buttons), 1); }\n"]:
    assert needs in t
    t = t.replace(needs, needs + "    int usedItem() const override { return def_.useUp; }\n", 1)
pc.write_text(t)
gs = src / "levels/level2_glow_sequence.h"
t = gs.read_text()
needs = "    std::vector<zs::ControlNeed> needs() const override;\n"
assert needs in t
gs.write_text(t.replace(needs, needs + "    int usedItem() const override { return def_.useUp; }\n", 1))
# Today's reading of a script file (the explorer reads the level's play-through by it).
sh = src / "app/runner/script.h"
t = sh.read_text()
decl = "std::vector<Command> parseScript(std::string_view text);\n"
assert decl in t
sh.write_text("#include <filesystem>\n" + t.replace(decl, decl + "std::vector<Command> parseScriptFile(const std::filesystem::path& path);\n", 1))
sc = src / "app/runner/script.cpp"
today = (pathlib.Path(sys.argv[2]) / "app/runner/script.cpp").read_text()
body = today[today.index("std::vector<Command> parseScriptFile("):today.rindex("}  // namespace lh::runner")]
t = sc.read_text()
end = t.rindex("}  // namespace lh::runner")
sc.write_text("#include <fstream>\n#include <sstream>\n" + t[:end] + body + t[end:])
m = src / "app/main.cpp"
t = m.read_text()
t = t.replace('#include "monkey/monkey.h"', '#include "explorer/command.h"\n#include "monkey/monkey.h"', 1)
t = t.replace("    int width = 800, height = 480;\n", "    int width = 800, height = 480;\n    lh::explore::CommandOptions explore;\n", 1)
t = t.replace('        else if (a == "--events") { if (!value(o.events)) return false; }\n',
              '        else if (a == "--events") { if (!value(o.events)) return false; }\n'
              '        else if (a == "--explore") { if (!value(o.explore.level)) return false; }\n'
              '        else if (a == "--depth") { if (!value(o.explore.depth)) return false; }\n'
              '        else if (a == "--seconds") { if (!value(o.explore.seconds)) return false; }\n'
              '        else if (a == "--out") { if (!value(o.explore.out)) return false; }\n'
              '        else if (a == "--answers") { if (!value(o.explore.answers)) return false; }\n'
              '        else if (a == "--from") { if (!value(o.explore.from)) return false; }\n'
              '        else if (a == "--every-frame") o.explore.everyFrame = true;\n'
              '        else if (a == "--every-step") o.explore.everyStep = true;\n', 1)
t = t.replace("    if (!o.monkey.empty()) return runMonkey(o);\n",
              "    if (!o.explore.level.empty()) return lh::explore::runCommand(o.explore, std::cout, std::cerr);\n"
              "    if (!o.monkey.empty()) return runMonkey(o);\n", 1)
m.write_text(t)
EOF

cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
cmake --build "$work/build" -j4 --target lanternhall >/dev/null

[ "${1:-}" = "--build-only" ] && exit 0
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3)
for n in "${levels[@]}"; do
    echo "## level $n"
    status=0
    (cd "$work" && "$work/build/app/lanternhall" --headless --explore "$n" --out OUT) || status=$?
    echo "(exit status $status)"
done
