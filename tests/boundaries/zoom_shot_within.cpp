// A zoom shot's file that stays within what zoomshots may see: its own headers and the platform's.
#include "platform/clip.h"
#include "zoomshots/puzzles.h"
#include "zoomshots/sound_names.h"

const std::string& lhBoundaryWithin() { return lh::sounds::kTick; }
