/*
 * Runs the explorer from the command line. The text options are checked one after another and
 * gathered into a single Options value, and the first bad one is reported on the error stream with
 * status 2 before a search starts. With the options good, the search result goes first to the
 * script files and then to the printed summary. An exception on that last stretch also ends in
 * status 2, so 1 is left to mean that dead ends were found.
 */
#include "command.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "explorer.h"
#include "levels/registry.h"
#include "app/worker_count.h"

#ifndef LH_PLAYTHROUGH_DIR
// A relative path, so without a definition from the build the default scripts are found from the
// working directory.
#define LH_PLAYTHROUGH_DIR "tests/levels/walkthroughs"
#endif

namespace lh::explore {

namespace {

// The number must fill the whole text: "12x" stops at the x and fails, as do an empty text, a
// leading space or plus sign, and a value too large for int. A number outside lo to hi is still
// stored in into, so a caller must not use it after a false.
bool whole(const std::string& text, int lo, int hi, int& into) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), into);
    return ec == std::errc() && p == text.data() + text.size() && into >= lo && into <= hi;
}

}  // namespace

int runCommand(const CommandOptions& o, std::ostream& out, std::ostream& err) {
    Options options;
    int level = 0, depth = 0, seconds = 0;
    const int levels = static_cast<int>(gameLevels().size());
    if (!whole(o.level, 1, levels, level)) {
        err << "lanternhall: --explore '" << o.level << "' is not a level (1 to " << levels << ")\n";
        return 2;
    }
    // Left out, the depth stays 0, which the summary reads as no depth bound; a typed 0 is
    // refused.
    if (!o.depth.empty() && !whole(o.depth, 1, 100000, depth)) {
        err << "lanternhall: --depth '" << o.depth << "' is not a number of actions from 1 up\n";
        return 2;
    }
    if (!o.seconds.empty() && !whole(o.seconds, 1, 10000000, seconds)) {
        err << "lanternhall: --seconds '" << o.seconds << "' is not a whole number of seconds from 1 up\n";
        return 2;
    }
    if (!o.from.empty()) {
        std::ifstream in(o.from, std::ios::binary);
        if (!in) {
            err << "lanternhall: --from '" << o.from << "' cannot be read\n";
            return 2;
        }
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') options.startLines.push_back(line);
    }
    options.setup.level = level;
    options.depth = depth;
    options.seconds = seconds;
    options.everyFrame = o.everyFrame;
    options.everyStep = o.everyStep;
    if (!o.jobs.empty()) {
        auto jobs = parseJobs(o.jobs);
        if (!jobs) {
            err << "lanternhall: --jobs '" << o.jobs << "' is not a whole number of processes from 1 to 1024\n";
            return 2;
        }
        options.jobs = *jobs;
    } else {
        WorkerCount workers = workerCount();
        if (!workers.error.empty()) {
            err << "lanternhall: " << workers.error << "\n";
            return 2;
        }
        options.jobs = workers.count;
    }
    options.outDir = o.out.empty() ? std::filesystem::path("explorer-out") : std::filesystem::path(o.out);
    // Without --answers, level 3 reads level3.txt from the playthrough directory.
    options.answers = !o.answers.empty() ? std::filesystem::path(o.answers)
                                         : std::filesystem::path(LH_PLAYTHROUGH_DIR) / ("level" + std::to_string(level) + ".txt");
    try {
        Result r = explore(options, err);
        writeScripts(options, r);
        printSummary(options, r, out);
        return r.deadEnds.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "lanternhall: the explorer stopped: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace lh::explore
