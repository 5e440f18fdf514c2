// Fuzzing how a level's saved game is read: the input is the bytes of level 1's store file.
// It is read by the file store and checked by level 1's loadSavedGame, as when the player opens
// the level. Whatever happens, nothing may be lost: a file the game cannot use is kept aside
// byte for byte. A saved game the check accepts must come back unchanged from a save and a
// second load, and continuing it in a fresh game (then leaving by the home dialog, which
// saves) must neither crash nor leave a store the level refuses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "engine/level_test_access.h"
#include "platform/file_store.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kStore = "Lanternhall_01";
const std::string L1 = "StartGameMc/MainGameMc1/";
const char* kToIntroPage = "wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 3000\n";

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "store fuzz: %s\n", what.c_str());
    std::abort();
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saves are synced to disk; a folder in memory keeps that quick. The folders go when the
// fuzzer ends (a crash leaves them, with the input that caused it).
fs::path scratch(const std::string& what) {
    static const fs::path base = [] {
        fs::path where = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return where / ("lh-fuzz-store-" + std::to_string(::getpid()));
    }();
    static const bool tidy = [] { return std::atexit([] { fs::remove_all(base); }) == 0; }();
    (void)tidy;
    fs::path dir = base / what;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A game standing at level 1's intro page, whose level checks stores handed to it.
struct Checker {
    fs::path dir = scratch("checker");
    std::ostringstream quiet;
    lh::HeadlessGame game{dir};
    std::unique_ptr<lh::LevelTestAccess> level;

    Checker() {
        std::ostringstream out;
        lh::runner::Runner(game, out).run(lh::runner::parseScript(kToIntroPage));
        level = lh::levelTestAccess(game.game.shell().builtLevel(1));
        if (!level) broken("level 1 did not come up");
    }

    enum class Read { Empty, Accepted, Refused };

    // Loads the store of `folder` into the level, collecting the messages. With `saveBack`,
    // what was accepted is saved again by the level.
    Read load(const fs::path& folder, std::string& messages, bool saveBack = false) {
        std::ostringstream said;
        Read read = Read::Empty;
        {
            lh::FileStoreProvider stores(folder, said);
            auto store = stores.open(kStore);
            if (!store->empty()) {
                read = level->loadFrom(store, saveBack) ? Read::Accepted : Read::Refused;
                if (read == Read::Refused && !store->empty()) broken("a refused store was not emptied");
            }
        }
        messages = said.str();
        return read;
    }
};

Checker& checker() {
    static Checker* c = new Checker();
    return *c;
}

fs::path& dataDir() {
    static fs::path dir = scratch("data");
    return dir;
}

// The file kept aside when the game could not use the store.
fs::path keptAside(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) return e.path();
    return {};
}

// Continues the saved game in `folder` in a game of its own, plays a moment and leaves by
// the home dialog, which saves.
void continueIn(const fs::path& folder, const json& saved) {
    std::ostringstream said, out;
    lh::HeadlessGame game(folder);
    lh::runner::Runner runner(game, out);
    runner.run(lh::runner::parseScript(kToIntroPage));
    auto level = lh::levelTestAccess(game.game.shell().builtLevel(1));
    if (!level) broken("level 1 did not come up to continue");
    auto load = game.game.shell().rootClip()->find(L1 + "LOADBTN");
    const bool offered = load && load->currentFrame() == 2;
    if (offered == saved.value("GameComplete", false))
        broken("continue is " + std::string(offered ? "" : "not ") + "offered for a saved game with GameComplete " +
               saved["GameComplete"].dump());
    if (!offered) return;
    try {
        runner.run(lh::runner::parseScript("tap-clip " + L1 + "LOADBTN\nwait 1500\ntap-clip " + L1 + "HOME_BTN\n" +
                                           "tap-clip " + L1 + "HomeMc/hmeYesBtn\n"));
    } catch (const lh::runner::ScriptError&) {
        // A button not on screen in that state: not a fault of the store.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Checker& check = checker();
    const fs::path& dir = dataDir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / (kStore + ".json");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    std::string messages;
    if (check.load(dir, messages, true) != Checker::Read::Accepted) {
        // Refused or unreadable: said once, and the file kept aside as it was.
        fs::path aside = keptAside(dir);
        bool said = !messages.empty();
        if (aside.empty()) {
            // Only a store that reads as an empty object has nothing to keep or to say.
            json j = json::parse(bytes, nullptr, false);
            if (said || j.is_discarded() || !j.is_object() || !j.empty()) broken("an unused store was not kept aside");
            return 0;
        }
        if (!said || messages.find(aside.string()) == std::string::npos)
            broken("setting the store aside was not reported: " + messages);
        if (readFile(aside) != bytes) broken("the store kept aside differs from the file");
        return 0;
    }
    if (!messages.empty()) broken("an accepted store gave messages: " + messages);

    // Accepted and saved again: that save loads and saves to the same text.
    const std::string first = readFile(file);
    if (check.load(dir, messages, true) != Checker::Read::Accepted)
        broken("the game's own save of an accepted store is refused: " + messages);
    const std::string second = readFile(file);
    if (first != second) broken("a second load and save changed the store:\n" + first + "\n" + second);

    continueIn(dir, json::parse(first));
    if (check.load(dir, messages) == Checker::Read::Refused)
        broken("the store saved after continuing is refused: " + messages);
    return 0;
}
