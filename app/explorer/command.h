// `lanternhall --headless --explore LEVEL`: the explorer as a command.
#pragma once

#include <ostream>
#include <string>

namespace lh::explore {

struct CommandOptions {
    std::string level, depth, seconds, out, answers, from, jobs;
    bool everyFrame = false, everyStep = false;
};

// Checks the options, searches, prints the figures and writes the scripts. Gives the exit
// status: 0 with no dead end, 1 with one or more, 2 for bad options or a search that failed.
int runCommand(const CommandOptions& o, std::ostream& out, std::ostream& err);

}  // namespace lh::explore
