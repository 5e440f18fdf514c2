#include "exit_door.h"

#include "attach.h"
#include "zoomshots/sound_names.h"

namespace lh::zs {

namespace {

void doorA1(ZoomHost& host, const Door& d, const ClipPtr& door) {
    showOwnLabel(door, "a1");
    if (host.flag(d.done) == 1) {
        if (door->frameOf(d.openedLabel)) door->gotoAndStop(d.openedLabel);
        return;
    }
    // The closed view shows the key turned: the close-up is shut, and the door opens.
    if (host.flag(d.close) == 1 && door->frameOf("a2")) door->gotoAndPlay("a2");
}

void doorA2(ZoomHost& host, const Door& d) {
    // The door swings on towards "a3" (the step may come twice on the way; it creaks once).
    if (host.flag(d.done) != 1) host.playSound(sounds::kDoor);
    host.setFlag(d.done);
    host.lockInput();
    host.doorOpening();
}

void doorA3(ZoomHost& host, const ClipPtr& door) {
    showOwnLabel(door, "a3");
    host.startAdBreak();
}

void doorA4(ZoomHost& host, const ClipPtr& door) {
    showOwnLabel(door, "a4");
    host.unlockInput();
    host.finishAtDoor();
}

}  // namespace

void doorClosedView(ZoomHost& host, const Door& d, const ClipPtr& sub) {
    if (host.flag(d.goal) != 1) {
        showOwnLabel(sub, "a1");
        return;
    }
    // Seen from the room with the key turned, the close-up has been shut, whichever way: by
    // its own close step, early by the down arrow, or in a game saved in between. Marking it
    // here keeps the door from waiting on a close step that can no longer come (the zoom
    // shot no longer opens once the key is in).
    host.setFlag(d.close);
    if (sub->frameOf("a2")) sub->gotoAndStop("a2");
    auto door = sub->child("door");
    if (!door) return;
    ClipRef ref = door;
    const Door* dp = &d;
    auto with = [&host, ref](auto fn) {
        return host.guard([ref, fn] {
            if (auto c = ref.lock(); c && c->alive()) fn(c);
        });
    };
    attachActions(door, {{"a1", with([&host, dp](const ClipPtr& c) { doorA1(host, *dp, c); })},
                         {"a2", with([&host, dp](const ClipPtr&) { doorA2(host, *dp); })},
                         {"a3", with([&host](const ClipPtr& c) { doorA3(host, c); })},
                         {"a4", with([&host](const ClipPtr& c) { doorA4(host, c); })}});
}

}  // namespace lh::zs
