/*
 * Reads the art folder into a library and joins the clock, stage, shell and save notice into one
 * game.
 */
#include "game.h"

#include "assets/art_format.h"

namespace lh {

Library loadArt(const std::filesystem::path& assetDir) {
    Library library;
    art::loadFolder(assetDir / "art", library);
    return library;
}

// Each part is built from earlier ones, so library_ must stay declared ahead of stage_, and stage_
// ahead of shell_.
Game::Game(Library library, Scheduler& scheduler, Services services, Settings settings, LevelRegistry levels)
    : library_(std::move(library)),
      scheduler_(scheduler),
      stage_(library_, scheduler_),
      shell_(stage_, services, std::move(settings), std::move(levels)),
      stores_(services.stores),
      saveNotice_(scheduler_, shell_.levels(), [this] { return shell_.rootClip(); }) {}

void Game::start() {
    shell_.start();
    stores_.onNotice([this](const StoreNotice& notice) { saveNotice_.show(notice); });
}

}  // namespace lh
