/*
 * Checks lamp presses one by one against a set order. setUp() zeroes both counters and gives each
 * lamp it finds a tap handler, which leads to onLampPressed() unless the gate look says the
 * console is asleep. A right press moves the counters on, while a wrong one zeroes them and holds
 * input during the timed calls to darkenConsole(). The last right press takes the handlers off,
 * sets the goal flag and plays the success label.
 */
#include "level2_glow_sequence.h"

#include "zoomshots/sound_names.h"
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
    count_ = 0;
    checkCount_ = 0;
    for (int i = 1; i <= def_.buttons; ++i) {
        auto c = puzzle->child(button(i));
        if (!c) continue;
        c->clearGlow();
        c->setButtonMode(true);
        ClipRef ref = c;
        c->setAlpha(1);
        c->on(PointerEvent::Tap, kLampTap, host.guard([this, &host, ref, i] {
                  auto b = ref.lock();
                  if (!b || !b->alive()) return;
                  if (look_.asleep(host)) return zs::refuseWhileAsleep(host, b);
                  onLampPressed(host, b, i);
              }));
    }
    // Comes after the loop, whose setAlpha(1) would overwrite a dimming put on earlier.
    look_.setUp(host, puzzle, def_.buttons, gates());
}

void GlowSequence::onLampPressed(zs::ZoomHost& host, const ClipPtr& b, int n) {
    ++count_;
    // The size test comes first so that order[count_ - 1] stays in range; with an empty order any
    // press is wrong. With order {2, 5, 2} the third press is compared with order[2], so lamp 2
    // counts again although it is already lit.
    const bool right = count_ <= static_cast<int>(def_.order.size()) && def_.order[count_ - 1] == n;
    if (!right) {
        // The signal is broken: the pressed lamp flashes red, then the whole console goes
        // dark for a moment, every lamp out, before it can be sent again.
        count_ = 0;
        checkCount_ = 0;
        b->setGlow(wrongPressGlow());
        host.playSound(sounds::kWrong);
        host.lockInput();
        host.later(def_.delayMs, [this] { darkenConsole(true); });
        // With delayMs at 300 the lamps go dark at 300 ms and come back at 900 ms; input stays
        // locked until then, so no press lands in between.
        host.later(def_.delayMs + kDarkMs, [this, &host] {
            darkenConsole(false);
            host.unlockInput();
        });
        return;
    }
    ++checkCount_;
    b->setGlow(rightPressGlow());
    if (checkCount_ != static_cast<int>(def_.order.size())) return host.playSound(sounds::kTick);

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
    // The delayed call takes its own copies of the clip reference and the label, so it does not
    // read this object.
    ClipRef ref = puzzle_;
    const std::string label = def_.success;
    host.later(def_.delayMs, [ref, label] {
        auto clip = ref.lock();
        if (clip && clip->alive() && clip->frameOf(label)) clip->gotoAndPlay(label);
    });
}

void GlowSequence::darkenConsole(bool dark) {
    auto puzzle = puzzle_.lock();
    if (!puzzle || !puzzle->alive()) return;
    for (int i = 1; i <= def_.buttons; ++i)
        if (auto c = puzzle->child(button(i))) {
            c->clearGlow();
            c->setAlpha(dark ? kDarkAlpha : 1.0);
        }
}

}  // namespace lh
