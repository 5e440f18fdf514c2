// How many processes a tool of the game's (the explorer, the kill test's programs) runs at
// once: the number in LH_JOBS when it is set, else the cores this process may run on. The
// machine's core count is not it: taskset, a container or a CI runner's slice narrow the
// cores a process may use, and only its affinity mask says so.
#pragma once

#include <optional>
#include <string>

namespace lh {

// The cores in this process's affinity mask (at least 1); the machine's count where the
// mask cannot be read.
int usableCores();

struct WorkerCount {
    int count = 1;
    std::string error;  // set when LH_JOBS is set and is not a whole number from 1 to 1024
};

// LH_JOBS when set and not empty (a bad value gives an error naming it), else usableCores().
WorkerCount workerCount();

// The same rule for a value given on a command line (`--jobs`), read before LH_JOBS.
std::optional<int> parseJobs(const std::string& text);

}  // namespace lh
