// Plays a script of commands on the headless game: taps and drags through the normal
// pointer path, device events, advert and network conditions, waits on the virtual clock,
// and checks of the game's state.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_game.h"
#include "script.h"

namespace lh::runner {

// What a backend reports of its devices for the dump; the rest comes from the game itself.
struct DeviceDump {
    StoreProvider& stores;
    bool ended = false;
    nlohmann::json opened = nlohmann::json::array();  // the addresses opened, in order
    std::size_t sounds = 0;                            // how many sounds were played
    nlohmann::json ads = nlohmann::json::object();     // the advert network's own view
};
// One line of JSON with what a script can check (see the README), on any backend.
nlohmann::json dumpGame(Game& game, const DeviceDump& device);
// The same for the headless game.
nlohmann::json dumpState(HeadlessGame& g);
// The clip at a path of instance names from the shell's root clip ("StartGameMc/MainGameMc1"),
// or none with `why` saying which name is missing where.
ClipPtr findClip(GameShell& shell, const std::string& path, std::string& why);
// Whether the clip and every clip above it are visible.
bool shownOnScreen(const ClipPtr& clip);
// Where tap-clip points at a clip: the centre of its bounds on the stage; none (with why)
// when the path finds nothing, or the clip is hidden or shows nothing to point at.
std::optional<Point> clipCentre(GameShell& shell, const std::string& path, std::string& why);
// The value at a dotted key ("shell.LEVEL_NUM", "level.HIT_ID_ARR.37"); null when missing.
nlohmann::json lookup(const nlohmann::json& doc, const std::string& dottedKey, bool* found = nullptr);

class Runner {
public:
    Runner(HeadlessGame& game, std::ostream& out) : g_(game), out_(out) {}

    // Runs the commands; throws ScriptError at the first failed check or impossible step.
    void run(const std::vector<Command>& commands);
    void step(const Command& c);
    bool started() const { return started_; }
    // The game starts at the first line that is not an advert or network condition.
    void ensureStarted();

private:
    ClipPtr resolve(const Command& c, const std::string& path) const;
    Point centreOf(const Command& c, const std::string& path) const;
    void nextFrame();
    void expectClip(const Command& c);

    HeadlessGame& g_;
    std::ostream& out_;
    bool started_ = false;
};

// Draws the stage to a picture file; false with a message when it cannot.
using Screenshot = std::function<bool(const Stage&, const std::filesystem::path&, std::string& error)>;

// The headless program: reads the script file and runs it, then takes the picture if asked
// (and a way to take it is given). Gives the exit status.
int runScriptFile(const std::string& scriptPath, const std::string& dataDir, const std::string& settingsPath,
                  const std::string& screenshotPath, const Screenshot& screenshot, std::ostream& out,
                  std::ostream& err);

}  // namespace lh::runner
