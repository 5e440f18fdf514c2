// The shell's state as the scripted runner prints it. The dump's keys are the names of the
// original design, which scripts check (`expect shell.LEVEL_NUM 2`): this table is the one
// place they are written, each beside the field it shows.
#include <array>
#include <type_traits>
#include <variant>

#include "game_shell.h"

namespace lh {

namespace {

using ShellField = std::variant<bool GameShell::*, ClipPtr GameShell::*, int (Screens::*)() const, bool (Screens::*)() const,
                                const ClipPtr& (Screens::*)() const, bool (Lifecycle::*)() const, bool (Adverts::*)() const>;

struct ShellDumpKey {
    const char* name;
    ShellField field;
};

// A clip is shown by its name while it is on the stage.
nlohmann::json clipName(const ClipPtr& clip) {
    return clip && clip->alive() ? nlohmann::json(clip->name()) : nlohmann::json(nullptr);
}

// And per registered level n: whether its level object is there, and for a level that
// starts locked whether it is open.
std::string levelObjectKey(int n) { return "Obj" + std::to_string(n); }
std::string levelUnlockedKey(int n) { return "LevelAdShow" + std::to_string(n); }

}  // namespace

nlohmann::json GameShell::dump() const {
    static const std::array<ShellDumpKey, 23> kShellDumpKeys{{
        {"LEVEL_NUM", &Screens::levelNumber},
        {"GAME_ONCE", &Screens::bannerStarted},
        {"onLoaderStart", &Screens::loaderStarted},
        {"GAME_STARTED", &Screens::gameStarted},
        {"GAME_MC_SUB", &Screens::levelHolder},
        {"LOADPANCLIP", &Screens::curtainClip},
        {"HOME_PRESSED", &GameShell::homePressed_},
        {"HINT_PRESSED", &GameShell::hintPressed_},
        {"gameInterPause", &GameShell::interstitialPausedGame_},
        {"OnAdComplete", &Adverts::interstitialStepDue},
        {"addisposed", &Adverts::interstitialDisposed},
        {"LevelAdShow", &Adverts::rewardedVideoShowing},
        {"GAME_DEACTIVE", &Lifecycle::inBackground},
        {"isBackground", &Lifecycle::exitDialogUp},
        {"BackPressed", &Lifecycle::backKeyWaiting},
        {"ExitAdShow", &Lifecycle::exitDialogAfterInterstitial},
        {"LoadOnce", &Lifecycle::loaderWaitsForExitDialog},
        {"OnLoaderComplete", &Lifecycle::loaderWaitsInBackground},
        {"LevelCompletbg", &Lifecycle::levelFinished},
        {"FinalAdShow", &Lifecycle::adBreakRunning},
        {"adIsshowed", &Lifecycle::adBreakShown},
        {"ADSCLIP", &GameShell::adBreakClip_},
        {"ADS_SUBCLIP", &GameShell::adBreakAnimation_},
    }};
    nlohmann::json out = nlohmann::json::object();
    for (const ShellDumpKey& key : kShellDumpKeys) {
        out[key.name] = std::visit(
            [this](auto field) -> nlohmann::json {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, bool (Lifecycle::*)() const>) return (life_.*field)();
                else if constexpr (std::is_same_v<Field, bool (Adverts::*)() const>) return (adverts_.*field)();
                else if constexpr (std::is_same_v<Field, const ClipPtr& (Screens::*)() const>) return clipName((screens_.*field)());
                else if constexpr (std::is_member_function_pointer_v<Field>) return (screens_.*field)();
                else if constexpr (std::is_same_v<Field, ClipPtr GameShell::*>) return clipName(this->*field);
                else return this->*field;
            },
            key.field);
    }
    for (const LevelEntry& level : levels_) {
        out[levelObjectKey(level.number)] = levelSlot(level.number) != nullptr;
        if (level.unlock != Unlock::Open) out[levelUnlockedKey(level.number)] = levelUnlocked(level.number);
    }
    return out;
}

}  // namespace lh
