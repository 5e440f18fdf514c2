#include "file_store.h"

#include "store_bounds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace lh {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kPrefix = "lanternhall: ";

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Why a write failed, in the player's words.
std::string reasonFor(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EROFS: return "the save folder is read-only";
    case EACCES:
    case EPERM: return "the game may not write in the save folder";
    case ENOTDIR: return "the save folder is a file";
    case EISDIR: return "a folder stands where the save goes";
    case EIO: return "the disk could not be written";
    default: {
        std::string text = errnoText(err);
        if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
    }
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now and says whether the close itself went well (it can report a late write error).
    bool close() {
        int f = std::exchange(fd, -1);
        return f < 0 || ::close(f) == 0;
    }
};

// Makes renames and new entries in the folder survive a crash.
std::string syncDirectory(const fs::path& dir) {
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0) return "the folder " + dir.string() + " cannot be opened to sync it: " + errnoText(errno);
    if (::fsync(d.fd) != 0) return "syncing the folder " + dir.string() + " failed: " + errnoText(errno);
    return {};
}

// What reading a store file gave: its object, or why it cannot be used.
struct ReadResult {
    json values = json::object();
    std::string problem;  // empty when the file is fine or absent
};

ReadResult readStoreFile(const fs::path& file) {
    ReadResult result;
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    if (st.type() == fs::file_type::not_found) return result;
    if (ec) {
        result.problem = "it cannot be looked at: " + ec.message();
        return result;
    }
    if (!fs::is_regular_file(st)) {
        result.problem = "it is not a regular file";
        return result;
    }

    Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) {
        result.problem = "it cannot be opened: " + errnoText(errno);
        return result;
    }
    // Read at most one byte past the limit, so a file that grows while read is still caught.
    std::string bytes;
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.problem = "reading it failed: " + errnoText(errno);
            return result;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
        if (bytes.size() > FileStoreProvider::kMaxFileBytes) {
            result.problem = "it is larger than 16 MiB";
            return result;
        }
    }
    result.values = parseStoreText(bytes, result.problem);
    return result;
}

// How a write went: empty when well, else what failed and its errno.
struct WriteProblem {
    std::string message;
    int err = 0;
    bool empty() const { return message.empty(); }
};

// Replaces `file` by `text` so that a crash at any moment leaves the old file or the new one.
WriteProblem writeFileDurably(const fs::path& file, const std::string& text) {
    std::string pattern = file.string() + ".tmp-XXXXXX";
    std::vector<char> tmpName(pattern.begin(), pattern.end());
    tmpName.push_back('\0');
    Fd out(::mkstemp(tmpName.data()));
    if (out.fd < 0) return {"a temporary file cannot be created next to it: " + errnoText(errno), errno};
    const fs::path tmp(tmpName.data());
    auto fail = [&](const std::string& what) {
        int err = errno;
        out.close();
        ::unlink(tmp.c_str());
        return WriteProblem{what + ": " + errnoText(err), err};
    };

    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(out.fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("writing " + tmp.string() + " failed");
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(out.fd) != 0) return fail("syncing " + tmp.string() + " failed");
    if (!out.close()) return fail("closing " + tmp.string() + " failed");
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("renaming " + tmp.string() + " over it failed");
    std::string synced = syncDirectory(file.parent_path());
    return {synced, synced.empty() ? 0 : errno};
}

// Renames `file` to the first free FILE.damaged-N; gives the new path, or nothing and why.
std::optional<fs::path> moveAside(const fs::path& file, std::string& problem) {
    for (int n = 1; n < 100000; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (::rename(file.c_str(), aside.c_str()) != 0) {
            problem = "renaming it to " + aside.string() + " failed: " + errnoText(errno);
            return std::nullopt;
        }
        // The move itself is what keeps the old data; a failed folder sync only weakens it.
        (void)syncDirectory(file.parent_path());
        return aside;
    }
    problem = "no free name is left for setting it aside";
    return std::nullopt;
}

bool isPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (unsigned char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '_' || ch == '-' || ch == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

class FileStore : public KeyValueStore {
public:
    FileStore(StoreProvider& owner, std::string name, fs::path file, std::ostream& messages)
        : owner_(owner), name_(std::move(name)), file_(std::move(file)), messages_(messages) {
        ReadResult read = readStoreFile(file_);
        if (read.problem.empty()) values_ = std::move(read.values);
        else putAside(read.problem);
    }

    bool empty() const override { return values_.empty(); }
    bool has(const std::string& key) const override { return values_.contains(key); }

    json get(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? json() : *it;
    }

    void set(const std::string& key, json value) override {
        values_[key] = std::move(value);
        dirty_ = true;
    }

    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& item : values_.items()) out.push_back(item.key());
        return out;
    }

    bool onDisk() const override { return onDisk_; }

    void flush() override {
        if (!dirty_) return;
        if (damagedInPlace_) {
            std::string problem;
            if (!moveAside(file_, problem)) {
                messages_ << kPrefix << "not saving " << file_.string()
                          << ": the damaged file there could not be set aside (" << problem << ")\n";
                notSaved("the damaged saved game there could not be set aside");
                return;
            }
            damagedInPlace_ = false;
        }
        // Nothing is written that the next start would refuse to read.
        const int limit = FileStoreProvider::kMaxNesting;
        if (storeNesting(values_, limit) > limit) {
            messages_ << kPrefix << "not saving " << file_.string() << ": a value nests deeper than " << limit
                      << " levels, which the game would not read back; " << whatIsThere() << "\n";
            notSaved("it nests deeper than " + std::to_string(limit) + " levels");
            return;
        }
        // Text that is not valid UTF-8 is written with replacement characters rather than lost whole.
        auto text = [&](int indent) { return values_.dump(indent, ' ', false, json::error_handler_t::replace) + "\n"; };
        std::string bytes = text(2);
        if (bytes.size() > FileStoreProvider::kMaxFileBytes) bytes = text(-1);
        if (bytes.size() > FileStoreProvider::kMaxFileBytes) {
            messages_ << kPrefix << "not saving " << file_.string() << ": it would take " << bytes.size()
                      << " bytes, more than the 16 MiB the game reads back; " << whatIsThere() << "\n";
            notSaved("it would be larger than 16 MiB");
            return;
        }
        WriteProblem problem = writeFileDurably(file_, bytes);
        if (!problem.empty()) {
            messages_ << kPrefix << "could not save " << file_.string() << ": " << problem.message << "; "
                      << whatIsThere() << "\n";
            notSaved(reasonFor(problem.err));
            return;
        }
        dirty_ = false;
        onDisk_ = true;
        told_.clear();
    }

    void clear() override {
        values_ = json::object();
        dirty_ = true;
        flush();
    }

    void setAside(const std::string& why) override {
        // Unsaved changes go into the copy that is kept, so nothing the game wrote is lost.
        flush();
        values_ = json::object();
        dirty_ = false;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(file_, ec))) {
            messages_ << kPrefix << "saved data " << file_.string() << " set aside (" << why
                      << "); there was no file to keep\n";
            return;
        }
        putAside(why);
    }

private:
    // What a failed save left on disk, for its message.
    std::string whatIsThere() const {
        std::error_code ec;
        return fs::is_regular_file(file_, ec) ? "the previous save there is unchanged" : "there was no earlier save there";
    }

    // A save did not reach the disk: the dump says so, and the player is told, once until a
    // save goes through again (or the reason changes).
    void notSaved(const std::string& reason) {
        onDisk_ = false;
        if (told_ == reason) return;
        told_ = reason;
        std::error_code ec;
        owner_.tellPlayer({StoreNotice::Kind::NotSaved, name_, reason,
                           file_.string() + (fs::is_regular_file(file_, ec) ? ": the last save there is kept"
                                                                              : ": nothing was saved there before")});
    }

    // Moves the file aside, says so once, and leaves the store empty.
    void putAside(const std::string& why) {
        values_ = json::object();
        std::string problem;
        if (auto aside = moveAside(file_, problem)) {
            messages_ << kPrefix << "saved data " << file_.string() << " cannot be used (" << why
                      << "); kept it as " << aside->string() << " and starting with no saved game\n";
            owner_.tellPlayer({StoreNotice::Kind::SetAside, name_, why, "Kept as " + aside->string()});
            return;
        }
        damagedInPlace_ = true;
        messages_ << kPrefix << "saved data " << file_.string() << " cannot be used (" << why
                  << ") and could not be set aside (" << problem
                  << "); starting with no saved game and leaving the file as it is\n";
        owner_.tellPlayer({StoreNotice::Kind::SetAside, name_, why, "Left as it was: " + file_.string()});
    }

    StoreProvider& owner_;
    std::string name_;
    fs::path file_;
    std::ostream& messages_;
    json values_ = json::object();
    bool dirty_ = false;
    bool damagedInPlace_ = false;  // an unusable file is still at file_; never write over it
    bool onDisk_ = true;           // the last write reached the disk (or none was made)
    std::string told_;             // the reason the player was last told a save failed
};

FileStoreProvider::FileStoreProvider(fs::path directory) : FileStoreProvider(std::move(directory), std::cerr) {}

FileStoreProvider::FileStoreProvider(fs::path directory, std::ostream& messages) : messages_(messages) {
    std::error_code ec;
    directory_ = fs::absolute(directory, ec);
    if (ec) directory_ = std::move(directory);
    bool made = fs::create_directories(directory_, ec);
    if (ec || !fs::is_directory(directory_, ec)) {
        messages_ << kPrefix << "cannot use the save folder " << directory_.string() << ": "
                  << (ec ? ec.message() : std::string("it is not a folder")) << "; progress will not be kept\n";
        std::error_code ignored;
        const bool aFile = fs::exists(directory_, ignored) && !fs::is_directory(directory_, ignored);
        tellPlayer({StoreNotice::Kind::CannotSave, "", aFile ? "the save folder is a file" : reasonFor(ec.value()),
                    directory_.string()});
        return;
    }
    if (made) (void)syncDirectory(directory_.parent_path());
}

FileStoreProvider::~FileStoreProvider() = default;

fs::path FileStoreProvider::pathOf(const std::string& name) const { return directory_ / (name + ".json"); }

// A save cut off by a crash can leave its temporary file beside the store. It never holds
// the saved game (the store file still does), so it goes when the store is next opened.
void FileStoreProvider::removeLeftoverTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (name.rfind(prefix, 0) == 0 && entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
    }
}

std::shared_ptr<KeyValueStore> FileStoreProvider::open(const std::string& name) {
    if (!isPlainName(name))
        throw std::invalid_argument("store name \"" + name + "\" in " + directory_.string() +
                                    " is not a plain file name (letters, digits, '_', '-', '.')");
    auto& slot = open_[name];
    if (!slot) {
        removeLeftoverTemporaries(pathOf(name));
        slot = std::make_shared<FileStore>(*this, name, pathOf(name), messages_);
    }
    return slot;
}

}  // namespace lh
