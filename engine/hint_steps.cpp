/*
 * Turns a walkthrough table into steps and picks the one to hint at by comparing them with a
 * player's progress. Parsing checks numbering and ranges as it reads and throws at the first bad
 * line, so no partial list is returned. The choice then rests on two tests per step, whether it is
 * done and whether it can still be done, both built on the same lookups of flags, taken items and
 * held items. Nothing is kept between calls.
 */
#include "hint_steps.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

namespace lh {

namespace {

// An index outside the list reads as not set, so short progress lists are harmless.
bool setAt(const std::vector<int>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)] == 1;
}

bool holds(const HintProgress& p, int item) { return std::find(p.held.begin(), p.held.end(), item) != p.held.end(); }

// Item 4 is used up when taken[4] is 1 and it is no longer among the held items; an item never
// taken is not.
bool usedUp(const HintProgress& p, int item) { return setAt(p.taken, item) && !holds(p, item); }

}  // namespace

std::vector<HintStep> parseHintSteps(const std::string& text, const std::string& where, int flagCount, int itemCount) {
    std::vector<HintStep> steps;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            throw std::invalid_argument(where + ":" + std::to_string(lineNo) + ": " + why);
        };
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string number, word;
        words >> number;
        // After two steps the next line must start with 3, so gaps, repeats and a line of blanks
        // all fail.
        if (number != std::to_string(steps.size() + 1))
            fail("expected step " + std::to_string(steps.size() + 1) + ", found '" + number + "'");
        HintStep step;
        while (words >> word) {
            if (word == "complete") {
                step.leavesComplete = true;
                continue;
            }
            const auto eq = word.find('=');
            // A word without '=' gets an empty key, which matches no list and fails below.
            const std::string key = word.substr(0, eq == std::string::npos ? 0 : eq);
            std::vector<int>* list = key == "flags" ? &step.flags : key == "takes" ? &step.takes : key == "uses" ? &step.uses : nullptr;
            if (!list) fail("expected flags=, takes=, uses= or complete, found '" + word + "'");
            const int most = list == &step.flags ? flagCount : itemCount;
            std::string values = word.substr(eq + 1);
            for (std::size_t at = 0; at < values.size();) {
                std::size_t comma = values.find(',', at);
                if (comma == std::string::npos) comma = values.size();
                int n = 0;
                const char* first = values.data() + at;
                const char* last = values.data() + comma;
                auto [end, ec] = std::from_chars(first, last, n);
                // The whole piece must be a number: "3x" and the empty piece in "3,,4" fail. A
                // trailing comma, as in "3,", passes because the loop ends there.
                if (ec != std::errc() || end != last || n < 1 || n > most)
                    fail("'" + std::string(first, last) + "' in " + key + " is not a number from 1 to " + std::to_string(most));
                list->push_back(n);
                at = comma + 1;
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

bool stepDone(const HintStep& step, const HintProgress& p) {
    // A completing step ignores its other lists. A step with no lists at all counts as done.
    if (step.leavesComplete) return p.complete;
    for (int f : step.flags)
        if (!setAt(p.flags, f)) return false;
    for (int k : step.takes)
        if (!setAt(p.taken, k)) return false;
    for (int k : step.uses)
        if (!usedUp(p, k)) return false;
    return true;
}

bool stepPossible(const HintStep& step, const HintProgress& p) {
    for (std::size_t i = 0; i < step.uses.size(); ++i) {
        const int k = step.uses[i];
        // A missing useFlags entry reads as 0, and then any used-up item counts as used for this
        // step.
        const int flag = i < step.useFlags.size() ? step.useFlags[i] : 0;
        const bool takenInTheStep = std::find(step.takes.begin(), step.takes.end(), k) != step.takes.end();
        const bool usedHere = usedUp(p, k) && (flag == 0 || setAt(p.flags, flag));
        // If item 3 is gone and its flag 7 is unset, it was spent elsewhere and the step is
        // blocked.
        if (!takenInTheStep && !holds(p, k) && !usedHere) return false;
    }
    return true;
}

int nextHintStep(const std::vector<HintStep>& steps, const HintProgress& p) {
    int firstNotDone = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (stepDone(steps[i], p)) continue;
        const int k = static_cast<int>(i) + 1;
        if (stepPossible(steps[i], p)) return k;
        // Kept as the fallback: with step 2 blocked and step 3 possible the answer is 3, but with
        // both blocked it is 2.
        if (!firstNotDone) firstNotDone = k;
    }
    return firstNotDone;
}

}  // namespace lh
