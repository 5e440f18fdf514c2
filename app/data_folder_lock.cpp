#include "data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace lh {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// flock without waiting, again when a signal cut it short; 0 or the error.
int lockNow(int fd) {
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return rc == 0 ? 0 : errno;
}

// The lock file, opened only when it is a plain file (never through a symlink, never a
// folder, a pipe or a device); -1 otherwise.
int openLockFile(int folderFd, int flags) {
    const int fd = ::openat(folderFd, DataFolderLock::kFileName, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The lock is taken on the folder itself, which nothing inside it can replace or remove:
    // the lock file only tells a second copy which process holds the folder.
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) {
        problem_ = "cannot open the save folder " + folder.string() + ": " + errnoText(errno);
        return;
    }
    const int err = lockNow(folderFd_);
    if (err == 0) {
        // Earlier releases lock the file instead: one of them running on the folder holds it.
        fd_ = openLockFile(folderFd_, O_RDWR | O_CREAT);
        if (fd_ >= 0 && lockNow(fd_) == EWOULDBLOCK) {
            foundInUse(folder);
            return;
        }
        // The holder's process number, for whoever finds the folder in use.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (fd_ >= 0 && ::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
        return;
    }
    if (err != EWOULDBLOCK) {
        lockFailed_ = true;
        problem_ = "cannot lock the save folder " + folder.string() + " (" + errnoText(err) +
                   "), so another copy of the game could use it at the same time; give this one a folder "
                   "that can be locked with --data-dir";
        release();
        return;
    }
    foundInUse(folder);
}

void DataFolderLock::foundInUse(const fs::path& folder) {
    inUse_ = true;
    std::string holder;
    if (const int fd = openLockFile(folderFd_, O_RDONLY); fd >= 0) {
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        holder.assign(buf, n > 0 ? static_cast<size_t>(n) : 0);
        ::close(fd);
    }
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
    const bool number = !holder.empty() && holder.find_first_not_of("0123456789") == std::string::npos;
    problem_ = "the save folder " + folder.string() + " is in use by another copy of the game" +
               (number ? " (process " + holder + ")" : std::string()) +
               "; close that one first, or give this one a folder of its own with --data-dir";
    release();
}

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    if (folderFd_ >= 0) ::close(folderFd_);
    fd_ = folderFd_ = -1;
}

DataFolderLock::~DataFolderLock() { release(); }

}  // namespace lh
