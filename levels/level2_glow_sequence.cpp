/*
 * Runs a press-in-order lamp puzzle on a zoom shot's clip. Setup darkens the lamps and attaches
 * one tap handler to each; every tap then goes through a single check against the expected order.
 * A mismatch restarts the count and darkens the lamps after a delay, while the last match detaches
 * the handlers, sets the goal flag and schedules the success animation.
 */
#include "level2_glow_sequence.h"

#include "shell/sound_names.h"
#include "zoomshots/zoom_host.h"

namespace lh {

namespace {

// The name the lamps' tap handlers are attached under, and taken off by once solved.
constexpr const char* kLampTap = "level2.glow.lamp";

std::string button(int i) { return "c" + std::to_string(i); }

Glow innerGlow(Color color) {
    Glow g;
    g.color = color;
    g.alpha = 1;
    g.blurX = g.blurY = 30;
    g.strength = 2;
    g.quality = 2;
    g.inner = true;
    return g;
}

}  // namespace

Glow rightPressGlow() { return innerGlow(Color{0x00, 0xFF, 0x00, 0xFF}); }
Glow wrongPressGlow() { return innerGlow(Color{0xFF, 0x00, 0x00, 0xFF}); }

std::vector<zs::ControlNeed> GlowSequence::needs() const {
    std::vector<zs::ControlNeed> out;
    for (int i = 1; i <= def_.buttons; ++i) out.push_back({button(i), 1});
    return out;
}

void GlowSequence::setUp(zs::ZoomHost& host, const ClipPtr& puzzle) {
    puzzle_ = puzzle;
    // Progress restarts with every setup, in step with the glows cleared below.
    count_ = 0;
    checkCount_ = 0;
    for (int i = 1; i <= def_.buttons; ++i) {
        auto c = puzzle->child(button(i));
        if (!c) continue;
        c->clearGlow();
        c->setButtonMode(true);
        ClipRef ref = c;
        c->on(PointerEvent::Tap, kLampTap, host.guard([this, &host, ref, i] {
                  if (auto b = ref.lock(); b && b->alive()) onLampPressed(host, b, i);
              }));
    }
}

void GlowSequence::onLampPressed(zs::ZoomHost& host, const ClipPtr& b, int n) {
    ++count_;
    // The size test must come first, as it keeps the index in range. With order 1, 1, 2, the third
    // press reads order[2] and needs lamp 2. While the gate flag is not 1, even the correct lamp
    // counts as wrong.
    const bool right = count_ <= static_cast<int>(def_.order.size()) && def_.order[count_ - 1] == n &&
                       (def_.gate == 0 || host.flag(def_.gate) == 1);
    if (!right) {
        // The signal is broken: the pressed lamp flashes red, then the console goes dark.
        count_ = 0;
        checkCount_ = 0;
        b->setGlow(wrongPressGlow());
        host.lockInput();
        host.later(def_.delayMs, [this, &host] {
            // Unlocking comes before clearLamps, which returns early if the clip has gone, so
            // input comes back either way.
            host.unlockInput();
            clearLamps();
        });
        return;
    }
    ++checkCount_;
    b->setGlow(rightPressGlow());
    if (checkCount_ != static_cast<int>(def_.order.size())) return;

    auto puzzle = puzzle_.lock();
    if (puzzle)
        for (int i = 1; i <= def_.buttons; ++i)
            if (auto c = puzzle->child(button(i))) {
                c->off(PointerEvent::Tap, kLampTap);
                c->setButtonMode(false);
            }
    host.lockInput();
    if (def_.useUp) host.useUpItem(def_.useUp);
    host.playSound(sounds::kSolved);
    host.setFlag(def_.goal);
    ClipRef ref = puzzle_;
    const std::string label = def_.success;
    // Captures only the clip reference and label, so the callback does not depend on this object
    // still existing.
    host.later(def_.delayMs, [ref, label] {
        auto clip = ref.lock();
        if (clip && clip->alive() && clip->frameOf(label)) clip->gotoAndPlay(label);
    });
}

void GlowSequence::clearLamps() {
    auto puzzle = puzzle_.lock();
    if (!puzzle || !puzzle->alive()) return;
    for (int i = 1; i <= def_.buttons; ++i)
        if (auto c = puzzle->child(button(i))) c->clearGlow();
}

}  // namespace lh
