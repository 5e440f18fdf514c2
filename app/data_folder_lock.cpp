/*
 * Holds an exclusive flock on a file in the save folder through one open descriptor, from
 * construction to destruction. When another holder has it, the process number stored in the file
 * goes into the message.
 */
#include "data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace lh {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFileName;
    // The file is not truncated here, because the lock is not yet held and the holder's number
    // would be lost. Close-on-exec keeps a program started by the game from inheriting the
    // descriptor and with it the lock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        problem_ = "cannot open the lock file " + file.string() + ": " + errnoText(errno);
        return;
    }
    int rc;
    while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        // The holder's process number, for whoever finds the folder in use.
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Emptied first, or a shorter number would leave old digits behind it. A failed write is
        // ignored, as the lock holds without it.
        if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
        return;
    }
    const int err = errno;
    if (err != EWOULDBLOCK) {
        problem_ = "cannot lock " + file.string() + ": " + errnoText(err);
        return;
    }
    inUse_ = true;
    char buf[32] = {};
    const ssize_t n = ::pread(fd_, buf, sizeof buf - 1, 0);
    std::string holder(buf, n > 0 ? static_cast<size_t>(n) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
    // The holder may not have written its number yet, so anything but digits is left out of the
    // message.
    const bool number = !holder.empty() && holder.find_first_not_of("0123456789") == std::string::npos;
    problem_ = "the save folder " + folder.string() + " is in use by another copy of the game" +
               (number ? " (process " + holder + ")" : std::string()) +
               "; close that one first, or give this one a folder of its own with --data-dir";
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace lh
