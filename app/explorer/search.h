// The forked search and the record it leaves: every state seen and every action tried,
// one line each, in a log the processes share.
#pragma once

#include <filesystem>
#include <ostream>

#include "actions.h"
#include "explorer.h"

namespace lh::explore {

// How the record names a state that is not the complete page: "rest", or for a state with a
// step under way (or the exit dialog up) "mid", "due" while the game waits to show the exit
// dialog after the back key ("late" in the frame before it is due), each followed by "+N" when the player took N actions inside
// the step. Together with the state's key (Play::key) it is what a search process needs to
// take the state up again.
struct StateKind {
    bool mid = false;
    int inside = 0;          // the player's actions taken while the step was under way
    int dialogDue = 0;       // the back key's wait for the exit dialog: 1 at its start, 2 at its end
    std::string name() const;
    static StateKind parse(const std::string& name);  // "complete" gives a state at rest
};

// Searches from a new game; the record goes to `logFile`, and `mostAtOnce` is set to the most
// processes that computed at once (never more than options.jobs). Gives false when the
// search's root could not be started (the message is on `log`).
bool search(const Options& options, const Answers& answers, const std::filesystem::path& workDir,
            const std::filesystem::path& logFile, std::ostream& log, int& mostAtOnce);

}  // namespace lh::explore
