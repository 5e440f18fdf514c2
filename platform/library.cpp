/*
 * Stores symbols by name and answers timeline questions about them: where a placement stands at a
 * frame, and which label applies there.
 */
#include "library.h"

namespace lh {

Keyframe Placement::at(int frame) const {
    if (keys.empty()) return Keyframe{frame};
    if (frame <= keys.front().frame) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (frame <= b.frame) {
            // Here a.frame < frame <= b.frame. With x = 0 at frame 10 and x = 100 at frame 20,
            // frame 15 gives t = 0.5 and x = 50.
            double t = b.frame == a.frame ? 1.0 : double(frame - a.frame) / double(b.frame - a.frame);
            auto mix = [t](double u, double v) { return u + (v - u) * t; };
            return {frame,          mix(a.x, b.x),       mix(a.y, b.y),         mix(a.scaleX, b.scaleX),
                    mix(a.scaleY, b.scaleY), mix(a.rotation, b.rotation), mix(a.alpha, b.alpha)};
        }
    }
    return keys.back();
}

std::optional<int> Symbol::frameOf(const std::string& label) const {
    for (auto& [frame, name] : labels)
        if (name == label) return frame;
    return std::nullopt;
}

std::string Symbol::labelAt(int frame) const {
    // Finds the first label after the frame, then steps back one. With labels at 1 and 10, frame 9
    // gives the label of 1.
    auto it = labels.upper_bound(frame);
    if (it == labels.begin()) return "";
    return std::prev(it)->second;
}

void Library::add(Symbol symbol) {
    // A symbol already stored under this name is overwritten in place, so pointers from find()
    // then show the new contents.
    std::string name = symbol.name;
    symbols_[name] = std::move(symbol);
}

const Symbol* Library::find(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

}  // namespace lh
