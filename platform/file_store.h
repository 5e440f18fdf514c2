// Key-value stores kept as files: the store "NAME" is the file DIR/NAME.json holding one
// JSON object. A store is read once, when it is first opened; writes stay in memory until
// flush(), which replaces the file whole (temporary file, synced, renamed over the old one,
// folder synced), so a crash leaves either the old save or the new one.
//
// A file that cannot be used is never deleted: it is renamed to NAME.json.damaged-N (the
// lowest free N), the move is reported once with the full paths and the reason, and the store
// starts empty. Should that rename fail, the damaged file is left in place and the store
// refuses to write over it until a later flush manages to move it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "platform/services/store.h"

namespace lh {

class FileStore;

class FileStoreProvider : public StoreProvider {
public:
    // Files larger than this are not read; they are moved aside as damaged.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024 * 1024;
    // Lists and objects nested deeper than this (the store's own object is level 1) are not
    // read: the file is moved aside as damaged. A save never writes what would not be read.
    static constexpr int kMaxNesting = 64;  // kStoreMaxNesting (store_bounds.h)

    // Creates the folder if it is missing. Problems are reported on `messages`.
    explicit FileStoreProvider(std::filesystem::path directory);
    FileStoreProvider(std::filesystem::path directory, std::ostream& messages);
    ~FileStoreProvider() override;

    // Store names are plain file names: letters, digits, '_', '-' and '.', not starting
    // with '.'. Any other name throws std::invalid_argument naming it.
    std::shared_ptr<KeyValueStore> open(const std::string& name) override;

    const std::filesystem::path& directory() const { return directory_; }
    // The file that holds the named store.
    std::filesystem::path pathOf(const std::string& name) const;

private:
    // Temporary files a save cut off by a crash left beside the store's file.
    static void removeLeftoverTemporaries(const std::filesystem::path& file);
    std::filesystem::path directory_;
    std::ostream& messages_;
    std::map<std::string, std::shared_ptr<FileStore>> open_;
};

}  // namespace lh
