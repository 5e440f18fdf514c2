/*
 * Cuts a played path into walkthrough steps, each with a title, sentences for the player and the
 * index of its last line. Clip paths are matched by their shape to tell an opened close-up, an
 * item, a drop, a puzzle move and plain navigation apart, and what follows is written into the
 * newest step. Puzzle moves are held back and said as one sentence when something else happens.
 * Once all lines are read, flags and items are shared out by line range, and then steps that
 * changed nothing are merged with the one after them.
 */
#include "walkthrough_steps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "zoomshots/puzzles.h"

namespace lh::docs {

namespace {

using runner::Op;

// A clip path of the script, seen from the level's clip: "Clip2/m18/m18_1/hitMc".
std::vector<std::string> levelPart(const std::string& path) {
    // "StartGameMc/MainGameMc1/Clip2/m18" gives {"Clip2", "m18"}. A path that does not start with
    // those two names gives an empty list, which callers take as "not in the level".
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (parts.size() >= 2 && parts[0] == "StartGameMc" && parts[1].rfind("MainGameMc", 0) == 0)
        return {parts.begin() + 2, parts.end()};
    return {};
}

// The number after a prefix: numberAfter("m18", "m") is 18; 0 when the name is not that.
int numberAfter(const std::string& name, const std::string& prefix, const std::string& suffix = "") {
    // At least one character must be left between prefix and suffix, and all of it must be digits:
    // "obj7_0" with "obj" and "_0" is 7, while "m18_1" with "m" is 0. The limit of four digits
    // keeps std::stoi in range. Callers use 0 as "no match", so a real number has to be 1 or more.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0) return 0;
    if (!suffix.empty() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}

std::string joinAnd(const std::vector<std::string>& words) {
    std::string out;
    // One word stands alone, two give "a and b", three give "a, b and c".
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += i + 1 == words.size() ? " and " : ", ";
        out += words[i];
    }
    return out;
}

std::string capitalised(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

std::string times(int n) {
    // The text brings its own leading space, so it can be put straight after a control's name, and
    // a single press adds nothing.
    switch (n) {
    case 1: return "";
    case 2: return " twice";
    default: return " " + std::to_string(n) + " times";
    }
}

// The controls of one kind in a puzzle clip ("c" for c1, c2..., "m" for tiles m1...), named
// by where they stand: left, middle, right for a row of two or three, else by number counted
// row by row from the top left.
class ControlNames {
public:
    ControlNames(const Library& art, const std::vector<std::string>& puzzleClip, const std::string& prefix) {
        // When the art has no such clip the lists stay empty, and name() gives back the control's
        // own name. Placements without keys are left out because they have no position to sort by.
        if (const Symbol* s = symbolAt(art, puzzleClip)) {
            for (const auto& p : s->placements)
                if (int i = numberAfter(p.name, prefix); i > 0 && !p.keys.empty())
                    places_.push_back({p.name, {p.keys.front().x, p.keys.front().y}});
        }
        std::sort(places_.begin(), places_.end(), [](const auto& a, const auto& b) {
            if (std::abs(a.second.y - b.second.y) > 20) return a.second.y < b.second.y;
            return a.second.x < b.second.x;
        });
        bool oneRow = !places_.empty(), oneColumn = !places_.empty();
        for (const auto& p : places_) {
            // A spread of up to 20 from the first control still counts as one row or one column,
            // so controls drawn slightly out of line keep their place words.
            oneRow = oneRow && std::abs(p.second.y - places_.front().second.y) <= 20;
            oneColumn = oneColumn && std::abs(p.second.x - places_.front().second.x) <= 20;
        }
        static const std::vector<std::string> row2 = {"left", "right"}, row3 = {"left", "middle", "right"};
        static const std::vector<std::string> col2 = {"top", "bottom"}, col3 = {"top", "middle", "bottom"};
        const std::vector<std::string>* words = nullptr;
        // Place words exist for two or three controls in a line. Any other layout leaves words
        // null, and the controls are numbered in reading order instead.
        if (oneRow && places_.size() == 2) words = &row2;
        else if (oneRow && places_.size() == 3) words = &row3;
        else if (oneColumn && places_.size() == 2) words = &col2;
        else if (oneColumn && places_.size() == 3) words = &col3;
        for (std::size_t i = 0; i < places_.size(); ++i)
            names_[places_[i].first] = words ? "the " + (*words)[i] + " one" : std::to_string(i + 1);
        byPlace_ = words != nullptr;
        // A lone control is "it". It counts as named by place, so the note on how to count is not
        // added to its sentence.
        if (places_.size() == 1) {
            names_[places_[0].first] = "it";
            byPlace_ = true;
        }
    }
    std::string name(const std::string& control) const {
        auto it = names_.find(control);
        return it != names_.end() ? it->second : control;
    }
    bool byPlace() const { return byPlace_; }
    // Control names in reading order.
    std::vector<std::string> inOrder() const {
        std::vector<std::string> out;
        for (const auto& p : places_) out.push_back(p.first);
        return out;
    }

private:
    std::vector<std::pair<std::string, Point>> places_;
    std::map<std::string, std::string> names_;
    bool byPlace_ = false;
};

const char* kCounted = " (counted row by row from the top left)";

// The arrows of level 1's sliding-block tray (levels/level1_block.h): r1 right, r2 down, r3 left.
std::string arrowName(const std::string& control) {
    if (control == "r1") return "the right arrow";
    if (control == "r2") return "the down arrow";
    if (control == "r3") return "the left arrow";
    return control;
}

// Builds the steps line by line.
class Cutter {
public:
    Cutter(const PlayedPath& path, const LevelData& level, const LevelNames& names, const Library& art)
        : path_(path), level_(level), names_(names), art_(art) {}

    std::vector<WalkStep> run() {
        // The order of these passes matters. Moves still held back must be said before finish()
        // looks for a step without sentences; the way out must exist before effects() so that the
        // closing lines are credited to it; and joining decides by the effects, so it comes last.
        for (std::size_t i = 0; i < path_.lines.size(); ++i) line(i);
        flushPuzzle();
        finish();
        effects();
        joinReadyingSteps();
        return std::move(steps_);
    }

private:
    void line(std::size_t i) {
        const PlayedLine& l = path_.lines[i];
        const runner::Command& c = l.command;
        if (!c.isInput()) {
            // Waits and checks belong to the step before them: its picture is taken after them.
            if (!steps_.empty() && lastActing_ + 1 == i) {
                steps_.back().through = i;
                lastActing_ = i;
            }
            takes(l, i);
            return;
        }
        auto parts = levelPart(c.path);
        const std::string last = parts.empty() ? "" : parts.back();
        if (c.op == Op::TapClip && parts.size() == 2 && numberAfter(parts[0], "Clip") && numberAfter(parts[1], "m")) {
            // The held moves must be said before a new step is begun, since say() writes to the
            // newest step. The other branches flush first for the same reason.
            flushPuzzle();
            open(numberAfter(parts[0], "Clip"), numberAfter(parts[1], "m"), i);
        } else if (c.op == Op::TapClip && parts.size() == 2 && numberAfter(parts[0], "Clip") &&
                   numberAfter(parts[1], "obj", "_0")) {
            flushPuzzle();
            int k = numberAfter(parts[1], "obj", "_0");
            // The tap itself gets no sentence here. If it brings the item in, takes() at the end
            // of this method writes "Take the ..." into the step just begun.
            begin(numberAfter(parts[0], "Clip"), 0, names_.item(k), i);
            closeUp_ = 0;
        } else if (c.op == Op::TapClip && parts.size() == 3 && parts[0] == "PAN_MC" && numberAfter(last, "md")) {
            flushPuzzle();
            int k = numberAfter(last, "md");
            // An inventory close-up belongs to no room view of its own, so the step carries the
            // view the path is in.
            begin(room_, 0, names_.item(k), i);
            say("Tap the " + inSentence(names_.item(k)) + " in the inventory to look at it closely.");
            closeUp_ = 0;
            inspecting_ = k;
        } else if (c.op == Op::DragClip) {
            flushPuzzle();
            drop(c, i);
        } else if (isPuzzleControl(parts)) {
            // The move is only remembered by its line index, because its wording depends on the
            // moves that follow. The step's end still moves on at once.
            puzzle_.push_back(i);
            acted(i);
        } else if (c.op == Op::TapClip && last == "clickmc") {
            flushPuzzle();
            say("Tap it.");
            acted(i);
        } else if (last == "DownBtn" || last == "CloseBtn" || last == "RightBtn" || last == "LeftBtn" ||
                   last == "UpBtn") {
            // Navigation gets no sentence and does not extend the step, so its lines are counted
            // with the step begun next. The view number is tracked for steps whose path does not
            // name a view.
            flushPuzzle();
            if (last == "DownBtn") closeUp_ = 0;
            if (last == "RightBtn") ++room_;
            if (last == "LeftBtn") --room_;
        } else if (!steps_.empty() && !parts.empty()) {
            flushPuzzle();
            acted(i);
        }
        takes(l, i);
    }

    void open(int room, int n, std::size_t i) {
        room_ = room;
        closeUp_ = n;
        begin(room, n, names_.closeUp(n), i);
    }

    void begin(int room, int closeUp, std::string title, std::size_t i) {
        // The step before is closed here. If nothing was said in it, the player did nothing there
        // but look, so it gets the look-only sentence.
        if (!steps_.empty() && steps_.back().sentences.empty()) steps_.back().sentences.push_back(lookOnly());
        steps_.push_back(WalkStep{.room = room, .closeUp = closeUp, .title = std::move(title), .through = i});
        // A step ends at its own opening line until something else in it acts. The lines between
        // the last step's end and this one become part of this step.
        lastActing_ = i;
        pendingTakes_.clear();
    }

    std::string lookOnly() const { return "Look at it closely: what it shows is needed later."; }

    void acted(std::size_t i) {
        // Before the first step there is nothing to extend. Whatever such a line changed is still
        // credited to the first step by effects().
        if (steps_.empty()) return;
        steps_.back().through = i;
        lastActing_ = i;
    }

    void say(std::string sentence) {
        if (steps_.empty()) return;
        closeTakes();
        steps_.back().sentences.push_back(std::move(sentence));
    }

    // Items taken along the line, said together once the next thing happens.
    void takes(const PlayedLine& l, std::size_t i) {
        // Items are worded and written at once. Merging with the line before is done in
        // closeTakes(), by rewriting the sentence already there.
        if (steps_.empty() || l.taken.empty()) return;
        for (int k : l.taken) pendingTakes_.push_back("the " + inSentence(names_.item(k)));
        acted(i);
        closeTakes();
    }

    void closeTakes() {
        if (pendingTakes_.empty() || steps_.empty()) return;
        auto& sentences = steps_.back().sentences;
        // Taking a tin on one line and a key on the next first writes "Take the tin." and then
        // rewrites it as "Take the tin and the key." That holds only while the take sentence is
        // still the last one of the same step; a drop or a tap said in between makes the next take
        // a sentence of its own.
        std::string sentence = "Take " + joinAnd(pendingTakes_) + ".";
        // Items taken one line after another in the same close-up make one sentence.
        if (takeSentence_ == sentences.size() && takeSentence_ > 0 && takeStep_ == steps_.size()) {
            takenSoFar_.insert(takenSoFar_.end(), pendingTakes_.begin(), pendingTakes_.end());
            sentences.back() = "Take " + joinAnd(takenSoFar_) + ".";
        } else {
            takenSoFar_ = pendingTakes_;
            sentences.push_back(sentence);
            takeSentence_ = sentences.size();
            takeStep_ = steps_.size();
        }
        pendingTakes_.clear();
    }

    void drop(const runner::Command& c, std::size_t i) {
        auto from = levelPart(c.path), to = levelPart(c.path2);
        int k = from.empty() ? 0 : numberAfter(from.back(), "md");
        // A drag that does not carry an inventory item, or that ends outside the level, is part of
        // the step but is not put into words.
        if (!k || to.empty()) {
            acted(i);
            return;
        }
        std::string item = "the " + inSentence(names_.item(k));
        if (to.size() >= 2 && to[0] == "IN_WIN_PAN") {
            // The number in the clip's name is an index into the level's inspect table, which
            // gives the item shown there. It is not the item's own number.
            int w = numberAfter(to[1], "in_");
            int shown = w > 0 && w < static_cast<int>(level_.inspect.size()) ? level_.inspect[static_cast<std::size_t>(w)].item : 0;
            if (steps_.empty() || inspecting_ == 0) begin(room_, 0, names_.item(shown), i);
            say("Drop " + item + " on the " + inSentence(names_.item(shown)) + " in its close-up.");
        } else {
            int n = to.size() >= 2 ? numberAfter(to[1], "m") : 0;
            // A drop on a zoom shot other than the current one begins that shot's step first, with
            // the view read from the target's path. A drop in the close-up already open adds its
            // sentence to the current step.
            if (steps_.empty() || closeUp_ != n) open(to.size() >= 1 ? numberAfter(to[0], "Clip") : room_, n, i);
            say("Drop " + item + " on " + inSentence(names_.closeUp(n)) + ".");
        }
        acted(i);
    }

    // The puzzle of zoom shot n, or none.
    const zs::Puzzle* puzzleOf(int n) const {
        // The table is indexed by the shot's own number, and 0 stands for no shot. The puzzle
        // still belongs to the level tables, so the pointer must not be kept longer than they are.
        if (n <= 0 || n >= static_cast<int>(level_.zoomShots.size())) return nullptr;
        return level_.zoomShots[static_cast<std::size_t>(n)].puzzle.get();
    }

    // A control of the puzzle of the close-up the path is in, as the puzzle names its
    // controls: "Clip2/m18/m18_1/c3", "Clip1/m10/m10_1/puz/r2".
    bool isPuzzleControl(const std::vector<std::string>& parts) const {
        // The puzzle is found from the shot number in the path itself, not from closeUp_. A path
        // that passes has at least four parts and a puzzle behind its number, and flushPuzzle()
        // relies on both.
        if (parts.size() < 4 || !numberAfter(parts[0], "Clip")) return false;
        const int n = numberAfter(parts[1], "m");
        const zs::Puzzle* puzzle = puzzleOf(n);
        if (!puzzle || parts[2] != "m" + std::to_string(n) + "_1") return false;
        std::string control;
        // All that follows the puzzle clip is the control's name: "Clip1/m10/m10_1/puz/r2" gives
        // "puz/r2", the form in which it is looked up in the puzzle's list.
        for (std::size_t i = 3; i < parts.size(); ++i) control += (i > 3 ? "/" : "") + parts[i];
        const auto controls = puzzle->description().controls;
        return std::find(controls.begin(), controls.end(), control) != controls.end();
    }

    // The puzzle's moves since the last other action, said as one sentence.
    void flushPuzzle() {
        if (puzzle_.empty() || steps_.empty()) {
            puzzle_.clear();
            return;
        }
        std::vector<std::size_t> moves = std::move(puzzle_);
        puzzle_.clear();
        // The first move stands for all of them: its path without the last name is the clip that
        // holds the controls. For "Clip2/m18/m18_1/c3" that is "Clip2/m18/m18_1", and the two
        // outer names are put back because symbolAt() starts from the root.
        const auto first = levelPart(path_.lines[moves.front()].command.path);
        std::vector<std::string> clip(first.begin(), first.end() - 1);
        std::vector<std::string> clipPath = {"StartGameMc", "MainGameMc" + std::to_string(level_.level)};
        clipPath.insert(clipPath.end(), clip.begin(), clip.end());
        const int n = numberAfter(clip[1], "m");
        // puzzleOf() cannot give null here, since isPuzzleControl() let a line in only after
        // finding its puzzle.
        const zs::PuzzleDescription puzzle = puzzleOf(n)->description();
        if (puzzle.kind == zs::PuzzleKind::SlidingBlock) {
            say(blockMoves(moves));
            return;
        }
        const std::string kind = puzzle.kind == zs::PuzzleKind::TileSwap ? "m" : "c";
        ControlNames controls(art_, clipPath, kind);
        if (puzzle.kind == zs::PuzzleKind::Dials) {
            // Each dial as the answer has it, in reading order.
            std::string joined;
            // The taps are not retold, only the setting they lead to. The answer is stored by
            // control number but read out by position: with answer {3, 1, 2} and c2 standing left
            // of c1 and c3, the sentence says "1 3 2". A dial the answer does not reach is given
            // as 1.
            for (const auto& c : controls.inOrder()) {
                const int i = numberAfter(c, "c");
                const int value = i >= 1 && i <= static_cast<int>(puzzle.answer.size()) ? puzzle.answer[static_cast<std::size_t>(i - 1)] : 1;
                joined += (joined.empty() ? "" : " ") + std::to_string(value);
            }
            say("Set the dials to " + joined + (controls.byPlace() ? "" : kCounted) + ".");
            return;
        }
        if (kind == "m") {
            std::vector<std::string> swaps;
            // Two taps in a row make one swap, so the four taps m1, m5, m2, m3 are two swaps, m1
            // with m5 and m2 with m3. A last tap without a partner is not said.
            for (std::size_t j = 0; j + 1 < moves.size(); j += 2)
                swaps.push_back(controls.name(levelPart(path_.lines[moves[j]].command.path).back()) + " with " +
                                controls.name(levelPart(path_.lines[moves[j + 1]].command.path).back()));
            say("Swap the tiles " + joinAnd(swaps) + kCounted + ".");
            return;
        }
        // Presses: runs of the same control said once with their count.
        std::vector<std::pair<std::string, int>> runs;
        // Only neighbouring presses are put together, because the order may matter to the puzzle.
        // With three controls in a row, c1, c1, c2, c1 becomes "Tap the left one twice, the middle
        // one, then the left one."
        for (auto i : moves) {
            std::string c = levelPart(path_.lines[i].command.path).back();
            if (!runs.empty() && runs.back().first == c) ++runs.back().second;
            else runs.push_back({c, 1});
        }
        std::vector<std::string> words;
        for (const auto& [c, count] : runs) words.push_back(controls.name(c) + times(count));
        std::string sentence = "Tap " + joinAnd(words);
        if (runs.size() > 1) {
            sentence = "Tap ";
            for (std::size_t j = 0; j < words.size(); ++j)
                sentence += (j == 0 ? "" : j + 1 == words.size() ? ", then " : ", ") + words[j];
        }
        say(sentence + (controls.byPlace() ? "" : kCounted) + ".");
    }

    std::string blockMoves(const std::vector<std::size_t>& moves) const {
        std::vector<std::string> holds;
        bool block = false;
        // A tap on b2 followed by presses on r1 and r2 gives "Tap the block to pick it, then hold
        // the right arrow, then the down arrow until it stops." Without the tap the sentence
        // starts at "Hold".
        for (auto i : moves) {
            const auto& c = path_.lines[i].command;
            std::string name = levelPart(c.path).back();
            if (numberAfter(name, "b") && c.op == Op::TapClip) block = true;
            if (numberAfter(name, "r") && c.op == Op::PressClip) holds.push_back(arrowName(name));
        }
        std::string out = block ? "Tap the block to pick it" : "";
        if (!holds.empty()) {
            out += (out.empty() ? "Hold " : ", then hold ");
            for (std::size_t j = 0; j < holds.size(); ++j) out += (j ? ", then " : "") + holds[j];
            out += " until it stops";
        }
        return capitalised(out) + ".";
    }

    // The rest of a finished path (the door opening, the ad break) leads to the complete page.
    void finish() {
        // begin() fills in a step without sentences only when another one follows, so the last
        // step is looked after here.
        if (!steps_.empty() && steps_.back().sentences.empty()) steps_.back().sentences.push_back(lookOnly());
        if (!path_.complete() || steps_.empty()) return;
        // This step reaches to the last line of the path, so effects() credits it with whatever
        // changed after the last acting line. A complete path has at least one line, so the
        // subtraction cannot wrap.
        steps_.push_back(WalkStep{.room = steps_.back().room,
                                  .title = "The way out",
                                  .sentences = {"The door swings open and the level is done."},
                                  .through = path_.lines.size() - 1});
    }

    // Each step's lines run from the line after the last step's through its own. An item used
    // at more than one place is used up at whichever of them takes it last, which marks so in a
    // flag of its own: that flag follows from the order the player went in, and is left out of
    // the step's effects (else a player who went the other way would be sent back for ever).
    void effects() {
        std::size_t from = 0;
        for (WalkStep& s : steps_) {
            for (std::size_t i = from; i <= s.through && i < path_.lines.size(); ++i) {
                const PlayedLine& l = path_.lines[i];
                for (int f : l.flags)
                    if (!marksTheLastOfSharedPlaces(l, f)) s.flags.push_back(f);
                s.taken.insert(s.taken.end(), l.taken.begin(), l.taken.end());
                s.usedUp.insert(s.usedUp.end(), l.usedUp.begin(), l.usedUp.end());
            }
            from = s.through + 1;
        }
    }

    bool marksTheLastOfSharedPlaces(const PlayedLine& l, int flag) const {
        // Say item 4 has two targets, with flags 11 and 12, and a line uses it up while setting
        // flags 12 and 13. Flag 12 belongs to a target and is kept; 13 belongs to none of them and
        // is left out. Items with fewer than two targets are not looked at.
        for (int k : l.usedUp) {
            if (k < 0 || k >= static_cast<int>(level_.useRules.size())) continue;
            const auto& targets = level_.useRules[static_cast<std::size_t>(k)].targets;
            if (targets.size() < 2) continue;
            if (std::none_of(targets.begin(), targets.end(), [&](const UseTarget& t) { return t.flag == flag; })) return true;
        }
        return false;
    }

    // A step that leaves nothing done (a tap that only readies its close-up for what comes
    // next) is one step with the next: a player stopping after it would find nothing kept.
    // The way out stays a step of its own: it leaves the level complete.
    void joinReadyingSteps() {
        std::vector<WalkStep> joined;
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            WalkStep s = std::move(steps_[i]);
            const bool last = i + 1 == steps_.size();
            // The loop takes in following steps until one has an effect: two empty steps before
            // one that sets flag 5 become a single step with that flag. It stops before the last
            // step of a complete path, and an empty last step with nothing after it stays as it
            // is.
            while (!last && s.flags.empty() && s.taken.empty() && s.usedUp.empty() && i + 1 < steps_.size() &&
                   !(path_.complete() && i + 2 == steps_.size())) {
                WalkStep& next = steps_[++i];
                s.sentences.insert(s.sentences.end(), next.sentences.begin(), next.sentences.end());
                s.through = next.through;
                // The step's own lists are empty at this point, so replacing them loses nothing.
                // Room, close-up and title stay those of the first step joined.
                s.flags = std::move(next.flags);
                s.taken = std::move(next.taken);
                s.usedUp = std::move(next.usedUp);
            }
            joined.push_back(std::move(s));
        }
        steps_ = std::move(joined);
    }

    // These are only references, so the path, tables, names and art must all outlive the cutter.
    const PlayedPath& path_;
    const LevelData& level_;
    const LevelNames& names_;
    const Library& art_;
    std::vector<WalkStep> steps_;
    // Line indexes of puzzle moves not yet put into a sentence.
    std::vector<std::size_t> puzzle_;
    std::vector<std::string> pendingTakes_, takenSoFar_;
    // takeSentence_ and takeStep_ hold the number of sentences and of steps right after the last
    // take sentence was added, so both must still match for another item to join it. lastActing_
    // is the line index the newest step reaches to.
    std::size_t takeSentence_ = 0, takeStep_ = 0, lastActing_ = 0;
    // The path is taken to start in view 1. In the other two, 0 means no zoom shot and no
    // inventory item.
    int room_ = 1, closeUp_ = 0, inspecting_ = 0;
};

}  // namespace

std::vector<WalkStep> walkSteps(const PlayedPath& path, const LevelData& level, const LevelNames& names,
                                const Library& art) {
    return Cutter(path, level, names, art).run();
}

}  // namespace lh::docs
