// A zoom shot's file that reaches up into the shell, which the layers forbid: the zoom shots
// sit below the shell and the engine, and know only the platform.
#include "shell/settings.h"
#include "zoomshots/puzzles.h"

lh::Settings lhBoundaryReachingShell() { return {}; }
