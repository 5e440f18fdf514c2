// The game on deterministic stand-in services: a virtual clock, scripted adverts and network,
// recorded sounds and links, and stores in a folder of the caller's choosing. Its browser
// opens web pages and the pages in the folder of the game's own pages the settings name.
#pragma once

#include <filesystem>

#include "game.h"
#include "platform/headless/headless_services.h"

namespace lh {

struct HeadlessGame {
    HeadlessGame(const std::filesystem::path& dataDir, Settings settings = {},
                 const std::filesystem::path& assetDir = defaultAssetDir(), LevelRegistry levels = gameLevels())
        : HeadlessGame(dataDir, loadArt(assetDir), std::move(settings), std::move(levels)) {}
    // On art already read (a copy of it), for callers that start the game many times.
    HeadlessGame(const std::filesystem::path& dataDir, Library art, Settings settings = {}, LevelRegistry levels = gameLevels())
        : device(dataDir), game(std::move(art), clock, device.services, std::move(settings), std::move(levels)) {
        // The pages its browser opens as the game's own: those of the folder the settings name.
        if (auto folder = filePathOf(game.shell().settings().ownPages)) device.browser.pageFolders = {*folder};
    }

    Scheduler clock;
    Headless device;
    Game game;
};

}  // namespace lh
