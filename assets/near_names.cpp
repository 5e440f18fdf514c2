/*
 * Measures how far apart two names are with a one-row edit table, and picks the closest candidate
 * by that measure.
 */
#include "near_names.h"

#include <algorithm>
#include <cctype>

namespace lh::art {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

int editDistance(std::string_view a, std::string_view b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value at j - 1, which row[j - 1] no longer holds once
        // overwritten.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            int above = row[j];
            int change = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string nearestName(std::string_view wanted, const std::vector<std::string>& candidates) {
    std::string best;
    // Starting at 3 with a strict '<' admits at most two edits and keeps the earlier candidate on
    // a tie.
    int bestDistance = 3;
    for (const std::string& c : candidates) {
        if (c == wanted) continue;
        int d = editDistance(wanted, c);
        int shorter = static_cast<int>(std::min(wanted.size(), c.size()));
        // Distance 0 is let through so that a one-letter name can still match by case.
        if (d > 0 && d >= shorter) continue;
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace lh::art
