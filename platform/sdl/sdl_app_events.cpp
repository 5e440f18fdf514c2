/*
 * Holds SDL's screen saver off while keep-awake is on, and allows it again afterwards.
 */
#include "sdl_app_events.h"

#include <SDL.h>

namespace lh {

void SdlAppEvents::applyKeepAwake(bool on) {
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace lh
