// The forked search and the record it leaves: every state seen and every action tried,
// one line each, in a log the processes share.
#pragma once

#include <filesystem>
#include <ostream>

#include "actions.h"
#include "explorer.h"

namespace lh::explore {

// Searches from a new game; the record goes to `logFile`. Gives false when the search's
// root could not be started (the message is on `log`).
bool search(const Options& options, const Answers& answers, const std::filesystem::path& workDir,
            const std::filesystem::path& logFile, std::ostream& log);

}  // namespace lh::explore
