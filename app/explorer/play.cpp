#include "play.h"

#include <algorithm>
#include <functional>
#include <regex>

#include "engine/journal.h"
#include "engine/level_state_view.h"
#include "zoomshots/puzzles.h"

#if defined(__SANITIZE_ADDRESS__)
#define LH_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LH_LEAK_CHECKER 1
#endif
#endif
#if LH_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace lh::explore {

namespace {

// What the screen shows that matters for play: which room view, zoom shot, inner view and
// close-up are up and at which of their labels, the items lying in view, the dialogs, and
// every clip shown that answers the finger (with its input switch). Positions, frames of
// animations and the art's own clips are left out, and so is the order of the clips:
// opening a zoom shot raises it above its room's others and closing it puts it back, which
// must not make the room a new state. Each entry is named with its parent, as the same
// names recur in every zoom shot ("obj1_0" under m3_1 and under m9_1).
//
// The buttons count because not all of them follow from the rest: a control still dimmed
// behind its gate, or a button shown on one screen and hidden on another alike in all else.
// Without them the two screens would be one state, and whichever the search met first would
// stand for both.
void describe(const Clip& clip, std::vector<std::string>& out) {
    static const std::regex matters("m[0-9]+(_[12])?|in_[0-9]+|IN_WIN_PAN|HomeMc|popUp|obj[0-9]+_0|Clip[0-9]");
    for (const auto& child : clip.children()) {
        if (!child->visible()) continue;
        if (std::regex_match(child->name(), matters))
            out.push_back(clip.name() + "/" + child->name() + ":" + child->currentLabel());
        if (!child->name().empty() && (child->answers(PointerEvent::Tap) || child->answers(PointerEvent::Press)))
            out.push_back(clip.name() + "/" + child->name() + (child->inputEnabled() ? "!" : "!off"));
        describe(*child, out);
    }
}

// An animation the game started and has not stopped. Unnamed clips are the art's own
// loops (a flicker, a sway): no game code can reach them, and they play for ever.
bool anyPlaying(const Clip& clip) {
    for (const auto& child : clip.children()) {
        if (!child->visible()) continue;
        if (!child->name().empty() && child->isPlaying() && child->totalFrames() > 1) return true;
        if (anyPlaying(*child)) return true;
    }
    return false;
}

void playingClips(const Clip& clip, std::vector<std::string>& out) {
    for (const auto& child : clip.children()) {
        if (!child->visible()) continue;
        if (!child->name().empty() && child->isPlaying() && child->totalFrames() > 1)
            out.push_back(clip.name() + "/" + child->name());
        playingClips(*child, out);
    }
}

// A game dropped at a kill is never freed: the sanitizer build's leak checker is told so.
void keepUnfreed(const void* object) {
#if LH_LEAK_CHECKER
    __lsan_ignore_object(object);
#else
    (void)object;
#endif
}

}  // namespace

Play::Play(GameSetup setup)
    : setup_(std::move(setup)), levelPath_("StartGameMc/MainGameMc" + std::to_string(setup_.level)) {
    game_ = newGame();
    runner_ = std::make_unique<runner::Runner>(*game_, sink_);
}

Play::~Play() = default;

std::unique_ptr<HeadlessGame> Play::newGame() const {
    if (setup_.art) return std::make_unique<HeadlessGame>(setup_.dataDir, *setup_.art, Settings{}, setup_.levels);
    return std::make_unique<HeadlessGame>(setup_.dataDir, Settings{}, setup_.assets, setup_.levels);
}

void Play::run(const Lines& lines) {
    for (const auto& line : lines) {
        if (line == kKillLine) {
            restart();
            continue;
        }
        for (const auto& c : runner::parseScript(line)) runner_->step(c);
    }
    sink_.str("");
}

void Play::restart() {
    // A killed process saves nothing on its way out: the old game is dropped unseen, never
    // destroyed (its destructors would save), and the leak checker is told it is on purpose.
    keepUnfreed(game_.release());
    keepUnfreed(runner_.release());
    game_ = newGame();
    runner_ = std::make_unique<runner::Runner>(*game_, sink_);
}

void Play::frame() {
    Scheduler& s = game_->game.scheduler();
    s.runUntil(s.nextFrameAt());
}

ClipPtr Play::levelClip() const {
    ClipPtr root = game_->game.shell().rootClip();
    return root ? root->find(levelPath_) : nullptr;
}

bool Play::inputOn() const {
    ClipPtr root = game_->game.shell().rootClip();
    return root && root->inputEnabled();
}

bool Play::adShown() const {
    auto& ads = game_->device.ads;
    return ads.interstitialState() == "shown" || ads.rewardedState() == "shown";
}

bool Play::exitDialogUp() const {
    ClipPtr root = game_->game.shell().rootClip();
    ClipPtr dialog = root ? root->child("ext_level") : nullptr;
    return dialog && dialog->y() > -400;
}

bool Play::ownSaveSetAside() const {
    // The folder holds only what this search's game wrote, so any store kept aside there is
    // one of the game's own saves that its check refused.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(setup_.dataDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

bool Play::complete() const {
    ClipPtr level = levelClip();
    return level && level->currentLabel() == "FinalPage";
}

bool Play::busy() const {
    if (!inputOn() || adShown()) return true;
    if (game_->game.stage().tweens().any()) return true;
    // The score and time counters repeat for ever; a one-shot timer is a step still to come.
    if (game_->clock.oneShotCount() > 0) return true;
    // The level's animations and the shell's over it (the ad break's runs on after any
    // other step has given the input back).
    ClipPtr root = game_->game.shell().rootClip();
    return root && anyPlaying(*root);
}

Lines Play::settle(const FrameHook& atFrame) {
    const std::int64_t start = now();
    std::int64_t restingSince = busy() ? -1 : start;
    std::string restingAs = restingSince >= 0 ? fingerprint() : "";
    Lines lines;
    std::int64_t waited = start;
    auto flushWait = [&] {
        if (now() > waited) lines.push_back("wait " + std::to_string(now() - waited));
        waited = now();
    };
    int frameNo = 0;
    std::string last = progress();
    Scheduler& clock = game_->clock;
    // The delayed steps waiting: a step set or run changes the count or the earliest's time.
    auto delays = [&] { return std::pair{clock.oneShotCount(), clock.nextOneShotDue()}; };
    auto lastDelays = delays();
    bool changed = true;
    const bool dialogAtStart = exitDialogUp();
    while (now() - start < kSettleLimitMs) {
        if (restingSince >= 0 && now() - restingSince >= kRestMs) break;
        if (atFrame && restingSince < 0) {
            Lines soFar = lines;
            if (now() > waited) soFar.push_back("wait " + std::to_string(now() - waited));
            const std::int64_t due = clock.nextOneShotDue();
            const bool stepDue = due >= 0 && due <= clock.nextFrameAt();
            atFrame(soFar, frameNo, changed || stepDue);
        }
        frame();
        ++frameNo;
        std::string p = progress();
        auto d = delays();
        changed = p != last || d != lastDelays;
        last = std::move(p);
        lastDelays = d;
        if (adShown()) {
            // The player closes the advert as soon as it shows.
            flushWait();
            lines.push_back("ads dismiss");
            run({"ads dismiss"});
        }
        if (!dialogAtStart && exitDialogUp()) break;
        if (busy()) {
            restingSince = -1;
            continue;
        }
        std::string now_ = fingerprint();
        if (restingSince < 0 || now_ != restingAs) {
            restingSince = now();
            restingAs = std::move(now_);
        }
    }
    flushWait();
    return lines;
}

int Play::journalEntries() const {
    const LevelStateView* level = levelState(game_->game.shell().builtLevel(setup_.level));
    return level ? static_cast<int>(level->journal().entries().size()) : 0;
}

bool Play::holds(int item) const {
    const LevelStateView* level = levelState(game_->game.shell().builtLevel(setup_.level));
    return level && std::count(level->heldItems().begin(), level->heldItems().end(), item) > 0;
}

int Play::usedUpBySolving(int zoom) const {
    const LevelStateView* level = levelState(game_->game.shell().builtLevel(setup_.level));
    if (!level || zoom <= 0 || zoom >= static_cast<int>(level->tables().zoomShots.size())) return 0;
    const auto& puzzle = level->tables().zoomShots[static_cast<size_t>(zoom)].puzzle;
    return puzzle ? puzzle->usedItem() : 0;
}

std::string Play::levelProgress() const {
    std::string out;
    if (const LevelStateView* level = levelState(game_->game.shell().builtLevel(setup_.level))) {
        for (int f : level->progressFlags()) out += char('0' + f);
        out += ' ';
        for (int k : level->takenFlags()) out += char('0' + k);
        std::vector<int> held = level->heldItems();
        std::sort(held.begin(), held.end());
        for (int k : held) out += ',' + std::to_string(k);
    }
    return out;
}

std::string Play::progress() const {
    std::string out = inputOn() ? "in " : "locked ";
    if (ClipPtr level = levelClip()) out += level->currentLabel() + " ";
    if (const LevelStateView* level = levelState(game_->game.shell().builtLevel(setup_.level))) {
        for (int f : level->progressFlags()) out += char('0' + f);
        out += ' ';
        for (int k : level->takenFlags()) out += char('0' + k);
        for (int k : level->heldItems()) out += ',' + std::to_string(k);
        out += level->innerViewOpen() ? " down" : "";
    }
    return out;
}

// The key of a state: what decides what the player can still do. Left out on purpose:
//  - the score and the time counters, which only count;
//  - the order of the items in the inventory (it is the order they were picked up in; what
//    can be dropped where depends only on which items are held) and its scroll position;
//  - the order of clips on the stage, positions and animation frames (see describe);
//  - GME_ID, the open zoom shot's place among its room's clips, which follows from it.
// Kept: the progress, taken and completion flags, the open zoom shot (GME_TOPCOUNT), its
// inner view (down_clip) and the labels of every zoom shot's clips (a puzzle's armed or
// half-turned stage lives there), the inspect window, the dialogs, the input lock and the
// room view. The room view is kept although turning is free and reversible: which zoom
// shots answer a tap depends on it, and keeping it costs at most three keys per progress.
std::string Play::fingerprint() const {
    GameShell& shell = game_->game.shell();
    std::string out;
    ClipPtr root = shell.rootClip();
    out += "root:" + (root ? root->currentLabel() : std::string("-"));
    out += inputOn() ? " in" : " locked";
    out += exitDialogUp() ? " exit-dialog" : "";
    nlohmann::json s = shell.dump();
    for (const char* key : {"LEVEL_NUM", "HOME_PRESSED", "gameInterPause", "GAME_DEACTIVE", "isBackground", "BackPressed",
                            "ExitAdShow", "LevelCompletbg", "FinalAdShow", "GAME_STARTED", "LevelAdShow"})
        out += std::string(" ") + key + "=" + s[key].dump();
    out += " ads=" + game_->device.ads.interstitialState() + "/" + game_->device.ads.rewardedState();
    out += game_->device.app.ended() ? " ended" : "";
    out += ownSaveSetAside() ? " save-set-aside" : "";
    if (const LevelStateView* level = levelState(shell.builtLevel(setup_.level))) {
        nlohmann::json d = level->dump();
        // The journal only keeps what was seen: the same state reached by another way is the same.
        for (const char* key : {"Score", "TIMECNT", "GME_ID", "journal"}) d.erase(key);
        std::vector<int> held = d["GME_ARRAY"].get<std::vector<int>>();
        std::sort(held.begin(), held.end());
        d["GME_ARRAY"] = held;
        out += " level=" + d.dump();
    }
    if (ClipPtr level = levelClip()) {
        std::vector<std::string> clips;
        describe(*level, clips);
        std::sort(clips.begin(), clips.end());
        out += " clips=";
        for (const auto& c : clips) out += c + ";";
    }
    return out;
}

// A state where the player has the input back while a step still runs: the key of the
// screen and what is still under way, as counts and names rather than times (the same
// interruption a frame later, with the same steps pending, is the same state).
std::string Play::midFingerprint() const {
    std::string out = "mid timers=" + std::to_string(game_->clock.timerCount());
    out += game_->game.stage().tweens().any() ? " tweens" : "";
    if (ClipPtr level = levelClip()) {
        std::vector<std::string> playing;
        playingClips(*level, playing);
        std::sort(playing.begin(), playing.end());
        for (const auto& p : playing) out += " " + p;
    }
    return out + " " + fingerprint();
}

std::uint64_t Play::hash(const std::string& fingerprint) {
    // FNV-1a, 64 bits: the same text gives the same number in every process.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : fingerprint) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ? h : 1;
}

Lines Play::introLines() const {
    const std::string button = "tap-clip L" + std::to_string(setup_.level);
    Lines lines = {"wait 4000", "tap-clip play_btn", "tap-clip next_btns"};
    // Levels 2 and 3 open after a short video, in every run of the game.
    if (setup_.level > 1) lines.insert(lines.end(), {button, "tap-clip level_ad/levelYes", "wait 1200", "ads dismiss"});
    lines.insert(lines.end(), {button, "wait 3000"});
    return lines;
}

Lines Play::newGameLines() const {
    Lines lines = introLines();
    lines.push_back("tap-clip " + levelPath_ + "/Play_level");
    return lines;
}

Lines Play::continueLines() const {
    Lines lines = introLines();
    lines.push_back("tap-clip " + levelPath_ + "/LOADBTN");
    return lines;
}

}  // namespace lh::explore
