// The one handler set that runs every zoom shot from its record: attach (Z_{n}_FUN), the
// closed-view action, the open-view action, the label actions of the puzzle clip and the
// clickmc tap. Also runs the label actions of an inspect-window close-up.
#pragma once

#include <vector>

#include "records.h"
#include "zoom_host.h"

namespace lh::zs {

// Z_{n}_FUN: attaches the closed-view action to "a1" and the open-view action to "a2" of
// m{n}; the one the zoom shot shows runs at once.
void attachZoomShot(ZoomHost& host, const ZoomShot& shot, const ClipPtr& zoomClip);

// Z_{n}_CLIP_FUN_1 and Z_{n}_CLIP_FUN_2.
void closedViewAction(ZoomHost& host, const ZoomShot& shot, const ClipPtr& zoomClip);
void openViewAction(ZoomHost& host, const ZoomShot& shot, const ClipPtr& zoomClip);

// Attaches actions[i] to label "a{i+1}" of the clip (a puzzle clip, or an inspect close-up
// with no zoom shot behind it: shot may be null then).
void attachLabelActions(ZoomHost& host, const std::vector<LabelAction>& actions, const ClipPtr& clip,
                        const ZoomShot* shot);

}  // namespace lh::zs
