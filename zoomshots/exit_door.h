// The exit door: drawn in the room as the child `door` of the door zoom shot's closed-view
// clip. Once the key is in, the zoom shot closes itself (close-after on its puzzle clip);
// shut by itself or earlier, the door swings open as soon as the room shows it again, hides
// the arrows and hands over to the shell's ad break.
#pragma once

#include "records.h"
#include "zoom_host.h"

namespace lh::zs {

// The door zoom shot's closed view, on its closed-view clip m{n}_2.
void doorClosedView(ZoomHost& host, const Door& door, const ClipPtr& closedClip);

}  // namespace lh::zs
