/*
 * Runs the tap puzzles of a close-up: it arms a clip's numbered controls, follows what the player
 * sets or presses, and on the right answer sets the goal flag and plays the clip on from its
 * success label. Two puzzles read the answer off their controls' frames; the other two count
 * presses against an order through a shared base class. Set-up must come first, as it resets the
 * controls, attaches the taps and works out whether the gates are open. While a gate is shut, a
 * tap is refused with a shake and changes no progress. Delayed steps that touch a clip look it up
 * again first, since the close-up may be gone by then.
 */
#include "puzzles.h"

#include <algorithm>
#include <cctype>

#include "zoomshots/sound_names.h"
#include "zoom_host.h"

namespace lh::zs {

// Only the value 1 opens a gate. An empty list passes, so a puzzle without gates is awake from the
// start.
bool gatesOpen(const ZoomHost& host, const std::vector<int>& gates) {
    for (int g : gates)
        if (host.flag(g) != 1) return false;
    return true;
}

namespace {

// Controls c1..cN at full light, or asleep (dimmed, or under the clip's "asleep" veil).
void showAwake(const ClipPtr& puzzleClip, int controls, bool awake) {
    // A veil in the art stands for the whole look: where there is one, the controls keep their own
    // alpha.
    if (auto veil = puzzleClip->child("asleep")) {
        veil->setVisible(!awake);
        return;
    }
    for (int i = 1; i <= controls; ++i)
        if (auto c = puzzleClip->child("c" + std::to_string(i))) c->setAlpha(awake ? 1.0 : kAsleepAlpha);
}

}  // namespace

// Draws the gates' state once and remembers nothing; GateLook is the one that follows later
// changes. Without gates the clip is left untouched.
void showGateState(const ZoomHost& host, const ClipPtr& puzzleClip, int controls, const std::vector<int>& gates) {
    if (!puzzleClip || gates.empty()) return;
    showAwake(puzzleClip, controls, gatesOpen(host, gates));
}

// gates_ is filled before asleep() reads it, and alsoShut_ must already be set when this is
// called, or the first look would leave it out. With neither in use, the controls' alpha stays as
// it was.
void GateLook::setUp(const ZoomHost& host, const ClipPtr& puzzleClip, int controls, std::vector<int> gates) {
    clip_ = puzzleClip;
    controls_ = controls;
    gates_ = std::move(gates);
    shownOpen_ = !asleep(host);
    if (puzzleClip && (!gates_.empty() || alsoShut_ != 0)) showAwake(puzzleClip, controls_, shownOpen_);
}

// Redraws only when the answer flips. Redrawing at other flag changes would set the controls back
// to full alpha and wipe out the dimming of a spoiled press puzzle.
void GateLook::refresh(const ZoomHost& host) {
    auto clip = clip_.lock();
    if (!clip || !clip->alive()) return;
    const bool open = !asleep(host);
    if (open == shownOpen_) return;
    shownOpen_ = open;
    showAwake(clip, controls_, open);
}

// An alsoShut_ of 0 means there is no extra flag. With gates 4 and 7 and alsoShut_ 9, the puzzle
// wakes only when all three flags are 1.
bool GateLook::asleep(const ZoomHost& host) const {
    return !gatesOpen(host, gates_) || (alsoShut_ != 0 && host.flag(alsoShut_) != 1);
}

namespace {

// Where each shaking clip rests, so that a shake begun during another ends at home.
struct ShakeHome {
    ClipRef clip;
    double home = 0;
    bool timeline = false;  // its timeline drove it before the shake
};
// One list shared by all hosts. An entry lives from a clip's first shake until a shake's resting
// step removes it.
std::vector<ShakeHome>& shakingHomes() {
    static std::vector<ShakeHome> homes;
    return homes;
}

}  // namespace

// Sways the clip about its resting x, the first offset at once and the others 50 ms apart:
// amplitude 5 gives 5, -4.25, 3, -1.5 and 0, at rest after 200 ms.
void shake(ZoomHost& host, const ClipPtr& clip, double amplitude) {
    if (!clip) return;
    auto& homes = shakingHomes();
    // A clip destroyed in mid-shake never reaches the step that removes its entry, so dead entries
    // are dropped here.
    std::erase_if(homes, [](const auto& h) { return h.clip.expired(); });
    // A clip found in the list is still off its place, so its current x must not be taken as home.
    // Resting at 100 and shaken again while at 105, it still comes back to 100.
    auto it = std::find_if(homes.begin(), homes.end(), [&](const auto& h) { return h.clip.lock() == clip; });
    if (it == homes.end()) it = homes.insert(homes.end(), {ClipRef(clip), clip->x(), clip->followsTimeline()});
    const double home = it->home;
    const bool timeline = it->timeline;
    ClipRef ref = clip;
    const double steps[] = {1.0, -0.85, 0.6, -0.3, 0};
    clip->setX(home + amplitude * steps[0]);
    // Each step carries its own x and timeline mark, so it does not depend on the list entry,
    // which an overlapping shake may have removed already.
    for (int i = 1; i < 5; ++i)
        host.later(50 * i, [ref, timeline, x = home + amplitude * steps[i], last = i == 4] {
            auto c = ref.lock();
            if (!c || !c->alive()) return;
            c->setX(x);
            if (!last) return;
            // At rest: a clip its timeline drove before the shake is handed back to it.
            if (timeline) c->followTimeline();
            std::erase_if(shakingHomes(), [&](const auto& h) { return h.clip.lock() == c; });
        });
}

// The lock lasts 220 ms, just longer than the 200 ms shake, so the control is at rest before input
// comes back.
void refuseWhileAsleep(ZoomHost& host, const ClipPtr& control) {
    host.playSound(sounds::kWrong);
    host.lockInput();
    shake(host, control);
    host.later(220, [&host] { host.unlockInput(); });
}

Glow wrongFlash() {
    Glow g;
    g.color = Color{0xE0, 0x30, 0x20, 0xFF};
    g.alpha = 1;
    g.blurX = g.blurY = 14;
    g.strength = 2;
    g.quality = 2;
    return g;
}

// Reads the first run of digits only: "c12" gives 12, "m3_2" gives 3, and a name without digits
// gives 0. The casts are needed because std::isdigit is undefined for negative char values.
int numberInName(const std::string& name) {
    std::size_t i = 0;
    while (i < name.size() && !std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    int n = 0;
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) n = n * 10 + (name[i] - '0');
    return n;
}

namespace {

std::string control(int i) { return "c" + std::to_string(i); }

// Plays the puzzle clip on from its success label after a delay, if it is still there.
void playOnLater(ZoomHost& host, const ClipRef& puzzle, int delayMs, const std::string& label) {
    // The puzzles set their goal flag before this delay starts, so a close-up shut in the meantime
    // loses the animation but not the progress.
    host.later(delayMs, [puzzle, label] {
        auto clip = puzzle.lock();
        if (clip && clip->alive() && clip->frameOf(label)) clip->gotoAndPlay(label);
    });
}

// The name a puzzle control's tap handler is attached under, and taken off by.
constexpr const char* kControlTap = "puzzle.control";

// Tap handlers hold the control weakly (a clip never owns itself through its handlers).
template <class F>
void onTap(ZoomHost& host, const ClipPtr& c, F fn) {
    ClipRef ref = c;
    c->setButtonMode(true);
    c->on(PointerEvent::Tap, kControlTap, host.guard([ref, fn]() mutable {
        if (auto clip = ref.lock(); clip && clip->alive()) fn(clip);
    }));
}

void disarm(const ClipPtr& c) {
    c->off(PointerEvent::Tap, kControlTap);
    c->setButtonMode(false);
}

std::vector<ControlNeed> controls(std::size_t count, int minFrames) {
    std::vector<ControlNeed> out;
    for (std::size_t i = 1; i <= count; ++i) out.push_back({control(static_cast<int>(i)), minFrames});
    return out;
}

int countOf(const std::vector<int>& v) { return static_cast<int>(v.size()); }

// Solved when each cell i shows frame targets[i - 1]. The frames are the only state, so the cells
// can be set in any order, and setting up again starts all of them from frame 1.
class Cells : public Puzzle {
public:
    explicit Cells(CellsDef d) : def_(std::move(d)) {}
    std::vector<ControlNeed> needs() const override { return controls(def_.targets.size(), 2); }
    PuzzleDescription description() const override {
        return {PuzzleKind::Cells, numberedControls("c", countOf(def_.targets)), def_.targets};
    }
    int solvedFlag() const override { return def_.goal; }
    std::vector<int> gates() const override { return def_.gates; }
    void setUp(ZoomHost& host, const ClipPtr& puzzle) override {
        host.unlockInput();
        ClipRef ref = puzzle;
        for (std::size_t i = 1; i <= def_.targets.size(); ++i) {
            auto c = puzzle->child(control(static_cast<int>(i)));
            if (!c) continue;
            c->gotoAndStop(1);
            onTap(host, c, [this, &host, ref](const ClipPtr& cell) { tap(host, ref, cell); });
        }
        look_.setUp(host, puzzle, static_cast<int>(def_.targets.size()), def_.gates);
    }
    void flagsChanged(ZoomHost& host) override { look_.refresh(host); }

private:
    void tap(ZoomHost& host, const ClipRef& ref, const ClipPtr& cell) {
        if (look_.asleep(host)) return refuseWhileAsleep(host, cell);
        // Steps through all the cell's frames and round again: a cell with three goes 1, 2, 3, 1.
        if (cell->currentFrame() < cell->totalFrames()) cell->nextFrame();
        else cell->gotoAndStop(1);
        auto puzzle = ref.lock();
        if (!puzzle) return;
        for (std::size_t i = 1; i <= def_.targets.size(); ++i) {
            auto c = puzzle->child(control(static_cast<int>(i)));
            // The first cell that is wrong settles it with a tick. A cell missing from the art
            // counts as wrong too, so the puzzle can't be solved without it.
            if (!c || c->currentFrame() != def_.targets[i - 1]) return host.playSound(sounds::kTick);
        }
        host.lockInput();
        host.playSound(sounds::kSolved);
        host.setFlag(def_.goal);
        playOnLater(host, ref, def_.delayMs, def_.success);
    }
    CellsDef def_;
    GateLook look_;
};

// Works like the cells, but a dial turns back at a fixed frame from its definition rather than at
// its clip's end, and solving may use up an item.
class Dials : public Puzzle {
public:
    explicit Dials(DialsDef d) : def_(std::move(d)) {}
    // The clip needs the wrap frame although no dial rests there: a dial has to reach it for the
    // jump back to 1.
    std::vector<ControlNeed> needs() const override { return controls(def_.targets.size(), def_.wrap); }
    PuzzleDescription description() const override {
        return {PuzzleKind::Dials, numberedControls("c", countOf(def_.targets)), def_.targets};
    }
    int solvedFlag() const override { return def_.goal; }
    std::vector<int> gates() const override { return def_.gates; }
    int usedItem() const override { return def_.useUp; }
    void setUp(ZoomHost& host, const ClipPtr& puzzle) override {
        ClipRef ref = puzzle;
        for (std::size_t i = 1; i <= def_.targets.size(); ++i) {
            auto c = puzzle->child(control(static_cast<int>(i)));
            if (!c) continue;
            c->gotoAndStop(1);
            onTap(host, c, [this, &host, ref](const ClipPtr& dial) { tap(host, ref, dial); });
        }
        look_.setUp(host, puzzle, static_cast<int>(def_.targets.size()), def_.gates);
    }
    void flagsChanged(ZoomHost& host) override { look_.refresh(host); }

private:
    void tap(ZoomHost& host, const ClipRef& ref, const ClipPtr& dial) {
        if (look_.asleep(host)) return refuseWhileAsleep(host, dial);
        dial->nextFrame();
        // With wrap 7 a dial shows 1 to 6; the tap after 6 reaches 7 and goes straight to 1.
        // Targets must therefore lie between 1 and wrap - 1.
        if (dial->currentFrame() == def_.wrap) dial->gotoAndStop(1);
        auto puzzle = ref.lock();
        if (!puzzle) return;
        std::size_t count = 0;
        for (std::size_t i = 1; i <= def_.targets.size(); ++i)
            if (auto c = puzzle->child(control(static_cast<int>(i))); c && c->currentFrame() == def_.targets[i - 1])
                ++count;
        if (count != def_.targets.size()) return host.playSound(sounds::kTick);
        // Disarmed first, so that no further tap can turn a dial off its target or solve the
        // puzzle a second time during the delay.
        for (std::size_t i = 1; i <= def_.targets.size(); ++i)
            if (auto c = puzzle->child(control(static_cast<int>(i)))) disarm(c);
        // A useUp of 0 means the puzzle costs no item.
        if (def_.useUp) host.useUpItem(def_.useUp);
        host.playSound(sounds::kSolved);
        host.setFlag(def_.goal);
        host.lockInput();
        playOnLater(host, ref, def_.delayMs, def_.success);
    }
    DialsDef def_;
    GateLook look_;
};

// What both ordered-press kinds share: the counts, the button pressed last and its glow.
class PressCounter : public Puzzle {
protected:
    // Must run before look_.setUp(): the full alpha given here would otherwise undo the dimming of
    // a sleeping puzzle. It also clears what a spoiled sequence left behind, both counts and
    // dimming.
    void armButtons(ZoomHost& host, const ClipPtr& puzzle, int buttons) {
        puzzle_ = puzzle;
        pressCount_ = 0;
        correctCount_ = 0;
        showCount();
        for (int i = 1; i <= buttons; ++i) {
            auto c = puzzle->child(control(i));
            if (!c) continue;
            c->stop();
            c->gotoAndStop(1);
            c->setAlpha(1);
            onTap(host, c, [this, &host, i](const ClipPtr& b) {
                // Checked before press(), so a tap on a sleeping button is not counted and can't
                // spoil the sequence.
                if (look_.asleep(host)) return refuseWhileAsleep(host, b);
                press(host, b, i);
            });
        }
    }
    void flagsChanged(ZoomHost& host) override { look_.refresh(host); }
    void disarmButtons(int buttons) {
        if (auto puzzle = puzzle_.lock())
            for (int i = 1; i <= buttons; ++i)
                if (auto c = puzzle->child(control(i))) disarm(c);
    }
    // The 300 ms press: lock on, glow on the button; then lock off and glow off the last one.
    // A press that does not count flashes red instead, and its button shakes.
    void glowFor300(ZoomHost& host, const ClipPtr& b, bool counted = true) {
        host.lockInput();
        // The glow is cleared through last_, which is set below, before this delayed step runs.
        host.later(300, [this, &host] {
            host.unlockInput();
            if (auto last = last_.lock()) last->clearGlow();
        });
        b->setGlow(counted ? host.glow() : wrongFlash());
        if (!counted) shake(host, b, 5);
        last_ = b;
    }
    // Button n, pressed as the pressCount_-th press, is the one the order asks for there.
    bool counts(const ZoomHost& host, const std::vector<int>& order, const std::vector<int>& gates, int n) const {
        // pressCount_ already includes this press, hence the - 1: with order 2, 1, 3 the second
        // press is checked against order[1], which is 1. Presses beyond the order's length never
        // count.
        return pressCount_ >= 1 && pressCount_ <= static_cast<int>(order.size()) &&
               order[pressCount_ - 1] == n && gatesOpen(host, gates);
    }
    // Counts one press; true when it is the press that spoils a clean sequence so far.
    bool countPress(const ZoomHost& host, const std::vector<int>& order, const std::vector<int>& gates, int n) {
        // The sequence is clean while both counts agree. With order 2, 1, 3, pressing 2 gives 1
        // and 1; pressing 3 next gives two presses but one correct, so this returns true. Later
        // presses return false, right or wrong, as the sequence was no longer clean.
        const bool clean = correctCount_ == pressCount_;
        ++pressCount_;
        if (counts(host, order, gates, n)) ++correctCount_;
        return clean && correctCount_ != pressCount_;
    }
    // The sequence can no longer come right in this opening: the wrong sound, and the
    // buttons dim (they still press and glow) until the close-up is opened again.
    void showSpoiled(int buttons) {
        if (auto puzzle = puzzle_.lock())
            for (int i = 1; i <= buttons; ++i)
                if (auto c = puzzle->child(control(i))) c->setAlpha(kSpoiledAlpha);
    }
    static constexpr double kSpoiledAlpha = 0.45;
    // What a press does to the art, where the art has it: a "count" text shows the presses
    // of this opening, a "swing" clip rocks (a rung bell) and comes to rest.
    void showCount() {
        if (auto puzzle = puzzle_.lock())
            if (auto count = puzzle->child("count")) count->setText(std::to_string(pressCount_));
    }
    // Rocks from 12 degrees through -9 and 5 to 0 in 270 ms, so it is at rest before the 300 ms
    // press ends. The angles are absolute: the art's resting rotation has to be 0.
    void swing(ZoomHost& host) {
        auto puzzle = puzzle_.lock();
        auto s = puzzle ? puzzle->child("swing") : nullptr;
        if (!s) return;
        ClipRef ref = s;
        const double swings[] = {12, -9, 5, 0};
        s->setRotation(swings[0]);
        for (int i = 1; i < 4; ++i)
            host.later(90 * i, [ref, a = swings[i]] {
                if (auto c = ref.lock(); c && c->alive()) c->setRotation(a);
            });
    }
    // Both counts must equal the length. After one wrong press correctCount_ stays behind
    // pressCount_, so no number of further presses can solve it until the counts are reset.
    bool solved(const std::vector<int>& order) const {
        int n = static_cast<int>(order.size());
        return correctCount_ == n && pressCount_ == n;
    }
    // Button b, the art's c{n}, pressed.
    virtual void press(ZoomHost& host, const ClipPtr& b, int n) = 0;

    ClipRef puzzle_;
    ClipRef last_;
    GateLook look_;
    int pressCount_ = 0;
    int correctCount_ = 0;
};

// A wrong press does not start the sequence again: the buttons dim but go on counting, and only a
// new set-up gives another chance. Just the press that spoils it flashes red; those after it tick
// and glow as usual.
class OrderedPress : public PressCounter {
public:
    explicit OrderedPress(OrderedPressDef d) : def_(std::move(d)) {}
    std::vector<ControlNeed> needs() const override { return controls(static_cast<std::size_t>(def_.buttons), 1); }
    PuzzleDescription description() const override {
        return {PuzzleKind::Presses, numberedControls("c", def_.buttons), def_.order};
    }
    int solvedFlag() const override { return def_.goal; }
    std::vector<int> gates() const override { return def_.gates; }
    int usedItem() const override { return def_.useUp; }
    void setUp(ZoomHost& host, const ClipPtr& puzzle) override {
        armButtons(host, puzzle, def_.buttons);
        // Comes before look_.setUp(), which works out the first look at once. This extra flag is
        // not part of gates(), so counts() does not test it; the asleep check on each tap is what
        // holds presses back.
        look_.alsoNeeds(def_.setUpGate);
        look_.setUp(host, puzzle, def_.buttons, def_.gates);
    }

private:
    void press(ZoomHost& host, const ClipPtr& b, int n) override {
        const bool spoils = countPress(host, def_.order, def_.gates, n);
        glowFor300(host, b, !spoils);
        if (spoils) {
            host.playSound(sounds::kWrong);
            showSpoiled(def_.buttons);
        } else if (!solved(def_.order)) {
            host.playSound(sounds::kTick);
        }
        showCount();
        swing(host);
        if (!solved(def_.order)) return;
        // glowFor300() has an unlock pending, so the handlers are taken off as well: a press after
        // it would raise pressCount_ past the order.
        disarmButtons(def_.buttons);
        host.lockInput();
        if (def_.useUp) host.useUpItem(def_.useUp);
        host.playSound(sounds::kSolved);
        host.setFlag(def_.goal);
        playOnLater(host, puzzle_, def_.delayMs, def_.success);
    }
    OrderedPressDef def_;
};

// Here a wrong press sends everything back to the start by itself after 300 ms, so the two counts
// agree at each new press. Pressed buttons stay on frame 2, and the lamps are lit from those
// frames.
class OrderedReset : public PressCounter {
public:
    explicit OrderedReset(OrderedResetDef d) : def_(std::move(d)) {}
    std::vector<ControlNeed> needs() const override {
        auto out = controls(static_cast<std::size_t>(def_.buttons), 2);
        for (const auto& lamp : def_.lamps) out.push_back({lamp.child, 2});
        return out;
    }
    PuzzleDescription description() const override {
        return {PuzzleKind::Presses, numberedControls("c", def_.buttons), def_.order};
    }
    int solvedFlag() const override { return def_.goal; }
    std::vector<int> gates() const override { return def_.gates; }
    void setUp(ZoomHost& host, const ClipPtr& puzzle) override {  // StartFun
        armButtons(host, puzzle, def_.buttons);
        for (const auto& lamp : def_.lamps)
            if (auto c = puzzle->child(lamp.child)) c->gotoAndStop(1);
        look_.setUp(host, puzzle, def_.buttons, def_.gates);
    }

private:
    void press(ZoomHost& host, const ClipPtr& b, int n) override {
        host.lockInput();
        // Done before updateLamps(), which takes frame 2 as the mark of a pressed button.
        if (b->totalFrames() >= 2) b->gotoAndStop(2);
        ++pressCount_;
        const bool right = counts(host, def_.order, def_.gates, n);
        glowFor300(host, b, right);
        if (right) {
            ++correctCount_;
            if (!solved(def_.order)) host.playSound(sounds::kTick);
        } else {
            host.playSound(sounds::kWrong);  // the button flashes red, all go back up: start again
            host.lockInput();
            // Setting up again clears the counts and puts buttons and lamps back on frame 1. It
            // waits as long as the red flash, so the player sees which button was wrong before it
            // goes back up.
            host.later(300, [this, &host] {
                host.unlockInput();
                if (auto puzzle = puzzle_.lock(); puzzle && puzzle->alive()) setUp(host, puzzle);
            });
        }
        updateLamps();
        if (!solved(def_.order)) return;
        disarmButtons(def_.buttons);
        host.lockInput();
        host.playSound(sounds::kSolved);
        host.setFlag(def_.goal);
        // The last lamp is lit on solving whatever its own buttons show, so it can serve as the
        // sign of success even with an empty button list.
        if (!def_.lamps.empty())
            if (auto puzzle = puzzle_.lock())
                if (auto lamp = puzzle->child(def_.lamps.back().child)) lamp->gotoAndStop(2);
        playOnLater(host, puzzle_, def_.delayMs, def_.success);
    }
    void updateLamps() {
        auto puzzle = puzzle_.lock();
        if (!puzzle) return;
        for (const auto& lamp : def_.lamps) {
            // A lamp lights once all its buttons are on frame 2, in whatever order they were
            // pressed: one with buttons 1 and 3 stays dark after 1 and lights after 3. An empty
            // list never lights here. Lamps are only lit here; setUp() puts them out.
            bool lit = !lamp.buttons.empty();
            for (int i : lamp.buttons) {
                auto c = puzzle->child(control(i));
                lit = lit && c && c->currentFrame() == 2;
            }
            if (lit)
                if (auto c = puzzle->child(lamp.child)) c->gotoAndStop(2);
        }
    }
    OrderedResetDef def_;
};

}  // namespace

// Numbers from 1, as the art does: "c" and 3 give c1, c2, c3. A count of 0 gives an empty list.
std::vector<std::string> numberedControls(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// The puzzle classes are private to this file, so these four functions are how other code makes
// one, seen only as a Puzzle. Each puzzle keeps its own definition, moved in from the argument.
std::shared_ptr<Puzzle> cells(CellsDef def) { return std::make_shared<Cells>(std::move(def)); }
std::shared_ptr<Puzzle> dials(DialsDef def) { return std::make_shared<Dials>(std::move(def)); }
std::shared_ptr<Puzzle> orderedPress(OrderedPressDef def) { return std::make_shared<OrderedPress>(std::move(def)); }
std::shared_ptr<Puzzle> orderedReset(OrderedResetDef def) { return std::make_shared<OrderedReset>(std::move(def)); }

}  // namespace lh::zs
