/*
 * Takes the process count from LH_JOBS, falling back to the cores this process may use.
 */
#include "worker_count.h"

#include <sched.h>

#include <charconv>
#include <cstdlib>
#include <thread>

namespace lh {

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? static_cast<int>(machine) : 1;
}

std::optional<int> parseJobs(const std::string& text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Requiring the end of the text refuses "8x", where from_chars stops after the 8.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 1024) return std::nullopt;
    return n;
}

WorkerCount workerCount() {
    const char* set = std::getenv("LH_JOBS");
    if (!set || !*set) return {usableCores(), {}};  // set but empty: as if unset
    if (auto n = parseJobs(set)) return {*n, {}};
    // The count stays usable beside the error.
    return {usableCores(), std::string("LH_JOBS='") + set + "' is not a whole number of processes from 1 to 1024"};
}

}  // namespace lh
