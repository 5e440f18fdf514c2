// What a level's tables make the code reach for in its art: the level clip's labels and
// children, every zoom shot's clips, labels and named children, the panel and the
// inspect window. The validator checks the art against it.
#pragma once

#include "assets/validator.h"
#include "level_data.h"

namespace lh {

art::Expectations levelArtNeeds(const LevelData& data);

}  // namespace lh
