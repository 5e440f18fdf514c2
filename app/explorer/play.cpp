#include "play.h"

#include <functional>
#include <regex>

#include "engine/level_engine.h"

namespace lh::explore {

namespace {

// What the screen shows that matters for play: which room view, zoom shot, inner view and
// close-up are up and at which of their labels, the items lying in view, the dialogs.
// Positions, frames of animations and the art's own clips are left out.
void describe(const Clip& clip, std::string& out) {
    static const std::regex matters("m[0-9]+(_[12])?|in_[0-9]+|IN_WIN_PAN|HomeMc|popUp|obj[0-9]+_0|Clip[0-9]");
    for (const auto& child : clip.children()) {
        if (!child->visible()) continue;
        if (std::regex_match(child->name(), matters)) out += child->name() + ":" + child->currentLabel() + ";";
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

}  // namespace

Play::Play(GameSetup setup)
    : setup_(std::move(setup)), levelPath_("StartGameMc/MainGameMc" + std::to_string(setup_.level)) {
    game_ = std::make_unique<HeadlessGame>(setup_.dataDir, Settings{}, setup_.assets, setup_.levels);
    runner_ = std::make_unique<runner::Runner>(*game_, sink_);
}

Play::~Play() = default;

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
    // A killed process saves nothing on its way out: the old game is dropped unseen.
    (void)game_.release();
    (void)runner_.release();
    game_ = std::make_unique<HeadlessGame>(setup_.dataDir, Settings{}, setup_.assets, setup_.levels);
    runner_ = std::make_unique<runner::Runner>(*game_, sink_);
}

void Play::frame() {
    Scheduler& s = game_->game.scheduler();
    s.runUntil(s.nextFrameAt());
}

ClipPtr Play::levelClip() const {
    ClipPtr root = game_->game.shell().rootClip;
    return root ? root->find(levelPath_) : nullptr;
}

bool Play::inputOn() const {
    ClipPtr root = game_->game.shell().rootClip;
    return root && root->inputEnabled();
}

bool Play::adShown() const {
    auto& ads = game_->device.ads;
    return ads.interstitialState() == "shown" || ads.rewardedState() == "shown";
}

bool Play::exitDialogUp() const {
    ClipPtr root = game_->game.shell().rootClip;
    ClipPtr dialog = root ? root->child("ext_level") : nullptr;
    return dialog && dialog->y() > -400;
}

bool Play::complete() const {
    ClipPtr level = levelClip();
    return level && level->currentLabel() == "FinalPage";
}

bool Play::busy() const {
    if (!inputOn() || adShown()) return true;
    if (game_->game.stage().tweens().any()) return true;
    ClipPtr level = levelClip();
    return level && anyPlaying(*level);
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
    bool changed = true;
    while (now() - start < kSettleLimitMs) {
        if (restingSince >= 0 && now() - restingSince >= kRestMs) break;
        if (atFrame && restingSince < 0) {
            Lines soFar = lines;
            if (now() > waited) soFar.push_back("wait " + std::to_string(now() - waited));
            atFrame(soFar, frameNo, changed);
        }
        frame();
        ++frameNo;
        std::string p = progress();
        changed = p != last;
        last = std::move(p);
        if (adShown()) {
            // The player closes the advert as soon as it shows.
            flushWait();
            lines.push_back("ads dismiss");
            run({"ads dismiss"});
        }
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

std::string Play::progress() const {
    std::string out = inputOn() ? "in " : "locked ";
    if (ClipPtr level = levelClip()) out += level->currentLabel() + " ";
    if (auto* level = dynamic_cast<LevelEngine*>(game_->game.shell().levelSlot(setup_.level).get())) {
        for (int f : level->progressFlags) out += char('0' + f);
        out += ' ';
        for (int k : level->takenFlags) out += char('0' + k);
        for (int k : level->heldItems) out += ',' + std::to_string(k);
        out += level->downArrowClip ? " down" : "";
    }
    return out;
}

std::string Play::fingerprint() const {
    MainClass& shell = game_->game.shell();
    std::string out;
    ClipPtr root = shell.rootClip;
    out += "root:" + (root ? root->currentLabel() : std::string("-"));
    out += inputOn() ? " in" : " locked";
    out += exitDialogUp() ? " exit-dialog" : "";
    nlohmann::json s = shell.dump();
    for (const char* key : {"LEVEL_NUM", "HOME_PRESSED", "gameInterPause", "GAME_DEACTIVE", "isBackground", "BackPressed",
                            "ExitAdShow", "LevelCompletbg", "FinalAdShow", "GAME_STARTED", "LevelAdShow"})
        out += std::string(" ") + key + "=" + s[key].dump();
    out += " ads=" + game_->device.ads.interstitialState() + "/" + game_->device.ads.rewardedState();
    out += game_->device.app.ended() ? " ended" : "";
    if (auto* level = dynamic_cast<LevelEngine*>(shell.levelSlot(setup_.level).get())) {
        nlohmann::json d = level->dump();
        d.erase("Score");
        d.erase("TIMECNT");
        out += " level=" + d.dump();
    }
    if (ClipPtr level = levelClip()) {
        out += " clips=";
        describe(*level, out);
    }
    return out;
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
