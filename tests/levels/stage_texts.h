// Which texts of a drawn stage are there for a player to read, for the tests that measure
// them (their size, their contrast): words, drawn strongly enough, and not under a later
// fill such as a dialog's shade or a page drawn over them.
#pragma once

#include <vector>

#include "platform/draw_list.h"

namespace lh::test {

// A text drawn fainter than this is not there to be read yet (a control asleep until its gate
// opens, a clue that comes out only when lit, a line fading in or out): it is measured once it is.
inline constexpr double kFaintText = 0.4;

inline bool insidePolygon(const std::vector<Point>& poly, Point p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// A text under a later fill (a dialog's shade, a page drawn over it) is not there to be read.
inline bool coveredLater(const DrawList& list, std::size_t at, Point p) {
    for (std::size_t i = at + 1; i < list.items.size(); ++i)
        if (const auto* fill = std::get_if<FillItem>(&list.items[i]))
            if (fill->alpha * fill->color.a / 255.0 >= 0.25 && insidePolygon(fill->points, p)) return true;
    return false;
}

// Item `at` of the list when it is a text with words in it, drawn at least kFaintText strong;
// else none. Whether it is covered depends on where it is drawn: see coveredLater.
inline const TextItem* wordsAt(const DrawList& list, std::size_t at) {
    const auto* t = std::get_if<TextItem>(&list.items[at]);
    if (!t || t->alpha * t->color.a / 255.0 < kFaintText || t->text.find_first_not_of(' ') == std::string::npos) return nullptr;
    return t;
}

}  // namespace lh::test
