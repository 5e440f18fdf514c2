// Scratch folders for tests. Each test process keeps its folders under one folder of its own
// in the system's temporary folder, removed when the process ends, whether its tests passed
// or failed (a child process forked by a test leaves it alone).
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace lh::test {

class ScratchRoot {
public:
    static const std::filesystem::path& path() {
        static ScratchRoot root;
        return root.path_;
    }
    ~ScratchRoot() {
        if (::getpid() != owner_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    ScratchRoot()
        : owner_(::getpid()),
          path_(std::filesystem::temp_directory_path() / ("lh-test-" + std::to_string(owner_))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    pid_t owner_;
    std::filesystem::path path_;
};

// A fresh, empty folder among this process's scratch folders.
inline std::filesystem::path scratchDir(const std::string& what) {
    static std::atomic<int> counter{0};
    auto dir = ScratchRoot::path() / (what + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A path for a file or folder of a test's own among the scratch folders, not made yet.
inline std::filesystem::path scratchPath(const std::string& what) {
    static std::atomic<int> counter{0};
    auto p = ScratchRoot::path() / ("p-" + what + "-" + std::to_string(counter++));
    std::filesystem::remove_all(p);
    return p;
}

}  // namespace lh::test
