#include "actions.h"

#include "engine/level_data.h"
#include "zoomshots/puzzles.h"

#include <regex>
#include <stdexcept>

namespace lh::explore {

namespace {

bool shown(const Clip* c) {
    for (; c; c = c->parent())
        if (!c->visible()) return false;
    return true;
}

// The path the runner finds the clip by, from the root clip; empty when the names do not
// lead back to this very clip.
std::string pathOf(const Clip& clip, const ClipPtr& root) {
    std::string path;
    for (const Clip* c = &clip; c && c != root.get(); c = c->parent()) {
        if (!c->parent()) return {};
        path = c->name() + (path.empty() ? "" : "/" + path);
    }
    ClipPtr found = root->find(path);
    return found.get() == &clip ? path : std::string();
}

bool onStage(const Clip& clip) {
    Rect b = clip.stageBounds();
    Point p = b.centre();
    return !b.empty() && p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 480;
}

// The zoom shot number n of a clip named "m{n}" or "m{n}_1".
int zoomNumber(const std::string& name, bool inner) {
    static const std::regex outer("m([0-9]+)"), puzzle("m([0-9]+)_1");
    std::smatch m;
    if (std::regex_match(name, m, inner ? puzzle : outer)) return std::stoi(m[1]);
    return 0;
}

// Clips a tap should not try: the home and hint buttons and their dialogs (the home button
// is an interruption of its own; the hint leaves the game), the journal and its layer (one
// action of their own, below), the no-network pop-up's quit,
// the inventory icons (dragged and opened instead) and the controls of a puzzle, which is
// solved by its answer.
bool skipped(const Clip& clip, const Answers& answers) {
    static const std::set<std::string> names = {"HOME_BTN", "HINT_BTN", "HomeMc", "popUp", "watch_vid", "CONT_MC",
                                                "JOURNAL_BTN", "JOURNAL_MC"};
    for (const Clip* c = &clip; c; c = c->parent()) {
        if (names.count(c->name())) return true;
        if (c->parent()) {
            // Every control of a puzzle with an answer (as the puzzle names them), and whatever
            // else its answer touches.
            int z = zoomNumber(c->parent()->name(), true);
            auto it = answers.controls.find(z);
            if (z && it != answers.controls.end() && answers.byZoom.count(z) && it->second.count(c->name())) return true;
        }
    }
    return false;
}

void collectTaps(const Stage& stage, const ClipPtr& clip, const ClipPtr& root, const Answers& answers, Lines& out) {
    if (!clip || !clip->visible()) return;
    if (clip->answers(PointerEvent::Tap) && clip->inputReachable() && onStage(*clip) && !skipped(*clip, answers) &&
        stage.targetAt(clip->stageBounds().centre(), PointerEvent::Tap) == clip) {
        if (auto path = pathOf(*clip, root); !path.empty()) out.push_back("tap-clip " + path);
    }
    for (const auto& child : clip->children()) collectTaps(stage, child, root, answers, out);
}

void collectNamed(const ClipPtr& clip, const std::string& name, std::vector<ClipPtr>& out) {
    if (!clip || !clip->visible()) return;
    if (clip->name() == name && onStage(*clip)) out.push_back(clip);
    for (const auto& child : clip->children()) collectNamed(child, name, out);
}

}  // namespace

void addPuzzleControls(const LevelData& tables, Answers& answers) {
    for (std::size_t z = 1; z < tables.zoomShots.size(); ++z) {
        const auto& puzzle = tables.zoomShots[z].puzzle;
        if (!puzzle) continue;
        // A control below a clip of the puzzle's own (a sliding block's "puz/r2") is left to
        // the answer: its clip holds more than controls.
        for (const std::string& control : puzzle->description().controls)
            if (control.find('/') == std::string::npos) answers.controls[static_cast<int>(z)].insert(control);
    }
}

Answers answersFrom(const std::filesystem::path& playthrough) {
    const std::vector<runner::Command> commands = runner::parseScriptFile(playthrough);
    // A control of zoom shot n: ".../m{n}/m{n}_1/NAME..." other than the clip that arms the
    // puzzle, the drop place and the items lying there.
    static const std::regex control(".*/m([0-9]+)/m\\1_1/([^/]+).*");
    auto controlOf = [](const runner::Command& c, std::string& name) {
        std::smatch m;
        if (c.path2.empty() && std::regex_match(c.path, m, control)) {
            name = m[2];
            if (name != "clickmc" && name != "hitMc" && name.rfind("obj", 0) != 0) return std::stoi(m[1]);
        }
        return 0;
    };
    Answers answers;
    int open = 0;  // the zoom shot whose answer is being read
    Lines run;
    auto finish = [&] {
        while (!run.empty() && run.back().rfind("wait", 0) == 0) run.pop_back();
        if (open && !run.empty() && !answers.byZoom.count(open)) answers.byZoom[open] = run;
        run.clear();
        open = 0;
    };
    for (const auto& c : commands) {
        if (c.op == runner::Op::Expect || c.op == runner::Op::ExpectClip || c.op == runner::Op::Dump) continue;
        std::string name;
        int z = controlOf(c, name);
        bool between = c.op == runner::Op::Wait || c.op == runner::Op::Release || c.op == runner::Op::Move;
        if (z && z != open) finish();
        if (z) {
            open = z;
            answers.controls[z].insert(name);
            run.push_back(c.text);
        } else if (open && between) {
            run.push_back(c.text);
        } else {
            finish();
        }
    }
    finish();
    return answers;
}

std::vector<Action> actionsNow(const Play& play, const Answers& answers) {
    std::vector<Action> out;
    ClipPtr root = const_cast<Play&>(play).game().game.shell().rootClip();
    ClipPtr level = play.levelClip();
    if (!root || !level || !play.inputOn()) return out;
    const Stage& stage = const_cast<Play&>(play).game().game.stage();

    Lines taps;
    collectTaps(stage, level, root, answers, taps);
    for (auto& t : taps) out.push_back({Action::Kind::Tap, {t}});

    // The journal: opened, its newest entry looked at and the journal closed again, as one
    // action, which must bring the level back to where it stood.
    if (ClipPtr book = level->child("JOURNAL_BTN"); book && shown(book.get()) && book->answers(PointerEvent::Tap) &&
                                                    stage.targetAt(book->stageBounds().centre(), PointerEvent::Tap) == book) {
        const std::string l = play.levelPath() + "/";
        Lines look = {"tap-clip " + l + "JOURNAL_BTN"};
        if (play.journalEntries() > 0)
            look.insert(look.end(), {"tap-clip " + l + "JOURNAL_MC/je1", "tap-clip " + l + "JOURNAL_MC/jeBig/jeBigBack"});
        look.push_back("tap-clip " + l + "JOURNAL_MC/jeClose");
        out.push_back({Action::Kind::Tap, look});
    }

    std::vector<ClipPtr> icons, places;
    if (ClipPtr cont = level->find("PAN_MC/CONT_MC"); cont && shown(cont.get()))
        for (const auto& icon : cont->children())
            if (icon->visible() && onStage(*icon) && icon->name().rfind("md", 0) == 0) icons.push_back(icon);
    collectNamed(level, "hitMc", places);
    for (const auto& icon : icons) {
        std::string from = pathOf(*icon, root);
        if (from.empty()) continue;
        // A tap on the icon opens its close-up (the press does it; the lift finds no drag).
        out.push_back({Action::Kind::CloseUp, {"tap-clip " + from}});
        for (const auto& place : places)
            if (auto to = pathOf(*place, root); !to.empty())
                out.push_back({Action::Kind::Drag, {"drag-clip " + from + " " + to}});
    }

    // The open zoom shot: its puzzle clip m{n}_1 is on screen. A puzzle whose solve uses up
    // an item is answered only while the item is held: the player reads the answer from it
    // (the strongbox's figures are drawn on the letter alone) or solves it with it, so with
    // the item gone and the puzzle unsolved the answer is out of reach.
    for (const auto& [z, lines] : answers.byZoom) {
        if (int item = play.usedUpBySolving(z); item && !play.holds(item)) continue;
        ClipPtr puzzle = level->find("Clip1/m" + std::to_string(z) + "/m" + std::to_string(z) + "_1");
        for (int r = 2; !puzzle && r <= 3; ++r)
            puzzle = level->find("Clip" + std::to_string(r) + "/m" + std::to_string(z) + "/m" + std::to_string(z) + "_1");
        if (puzzle && shown(puzzle.get())) out.push_back({Action::Kind::Answer, lines});
    }
    return out;
}

namespace {

// Plays frames until `done` holds or `ms` have passed; gives the wait line.
Lines waitFor(Play& play, std::int64_t ms, const std::function<bool()>& done) {
    const std::int64_t start = play.now();
    while (!done() && play.now() - start < ms) play.frame();
    if (play.now() == start) return {};
    return {"wait " + std::to_string(play.now() - start)};
}

Lines played(Play& play, Lines lines) {
    play.run(lines);
    return lines;
}

Lines backAndNo(Play& play) {
    Lines lines = backKeyUntilDialog(play);
    // The wait for the dialog after the advert's close, then "no".
    auto w = waitFor(play, 3000, [&] { return play.exitDialogUp(); });
    lines.insert(lines.end(), w.begin(), w.end());
    if (!play.exitDialogUp()) return lines;
    auto no = played(play, {"tap-clip ext_level/exNo"});
    lines.insert(lines.end(), no.begin(), no.end());
    return lines;
}

Lines homeYesContinue(Play& play) {
    const std::string l = play.levelPath() + "/";
    Lines lines = played(play, {"tap-clip " + l + "HOME_BTN"});
    if (!play.game().game.shell().homeDialogUp()) return lines;
    Lines rest = {"tap-clip " + l + "HomeMc/hmeYesBtn", "tap-clip L" + std::to_string(play.level()), "wait 3000",
                  "tap-clip " + l + "LOADBTN"};
    play.run(rest);
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

Lines deactivateActivate(Play& play) { return played(play, {"deactivate", "wait 500", "activate"}); }

Lines killAndContinue(Play& play) {
    Lines lines = played(play, {"deactivate"});
    lines.push_back(kKillLine);
    play.restart();
    Lines back = play.continueLines();
    play.run(back);
    lines.insert(lines.end(), back.begin(), back.end());
    return lines;
}

Lines networkLostAndBack(Play& play) { return played(play, {"network off", "wait 1100", "network on"}); }

}  // namespace

Lines waitUntil(Play& play, std::int64_t ms, const std::function<bool()>& done) { return waitFor(play, ms, done); }

Lines backKeyUntilDialog(Play& play) {
    Lines lines = played(play, {"key back"});
    // An advert may come first; the player closes it as soon as it shows.
    auto w = waitFor(play, 3000, [&] { return play.adShown() || play.exitDialogUp(); });
    lines.insert(lines.end(), w.begin(), w.end());
    if (play.adShown()) {
        play.run({"ads dismiss"});
        lines.push_back("ads dismiss");
    }
    return lines;
}

std::vector<Action> dialogAnswers(const Play& play) {
    Lines yes = {"tap-clip ext_level/exYes", kKillLine};
    Lines back = play.continueLines();
    yes.insert(yes.end(), back.begin(), back.end());
    return {{Action::Kind::DialogAnswer, {"tap-clip ext_level/exNo"}}, {Action::Kind::DialogAnswer, yes}};
}

const std::vector<Interruption>& interruptions() {
    static const std::vector<Interruption> all = {
        {"back key, no", backAndNo},
        {"home, yes, continue", homeYesContinue},
        {"deactivate, activate", deactivateActivate},
        {"deactivate, killed, continue", killAndContinue},
        {"network lost and back", networkLostAndBack},
    };
    return all;
}

}  // namespace lh::explore
