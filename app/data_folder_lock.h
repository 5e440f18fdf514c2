// One copy of the game per save folder. Two copies on one folder would save over each
// other's games (and each one's start-up tidying would take the other's half-written save
// for a leftover), so the window holds a lock on its folder for as long as it runs.
#pragma once

#include <filesystem>
#include <string>

namespace lh {

class DataFolderLock {
public:
    // The file in the folder that names the holding process. The lock itself is on the
    // folder (and, for earlier releases, on this file too); it is advisory and the kernel
    // lets it go when the process ends, however it ends.
    static constexpr const char* kFileName = "lanternhall.lock";

    // Makes the folder if needed and takes the lock without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Another copy of the game holds the folder: this one must not use it.
    bool inUse() const { return inUse_; }
    // The folder opened but could not be locked: another copy could use it unseen, so this
    // one must not start either.
    bool lockFailed() const { return lockFailed_; }
    // Why the folder is in use, or why no lock could be taken (a folder the game cannot open
    // at all: the stores report that and the game goes on without saving); empty when held.
    const std::string& problem() const { return problem_; }

private:
    void foundInUse(const std::filesystem::path& folder);
    void release();

    int folderFd_ = -1;
    int fd_ = -1;
    bool inUse_ = false;
    bool lockFailed_ = false;
    std::string problem_;
};

}  // namespace lh
