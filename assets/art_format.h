// Reading art files (*.art) into a Library. The format is described in assets/README.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/library.h"

namespace lh::art {

// A bad art file. The message reads "FILE:LINE: what is wrong".
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads art from any number of files and strings, then checks them as a whole: symbols may
// place symbols from another source read by the same reader. Nothing reaches the library
// until finish() succeeds, so a failed load leaves the library as it was.
class Reader {
public:
    // Symbols placed in symbols nest at most this deep (a symbol with no placements is 1),
    // and one placement makes at most this many clips, all nested ones counted.
    static constexpr int kMaxNesting = 64;
    static constexpr std::uint64_t kMaxClips = 100000;

    explicit Reader(Library& library);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // `name` stands for the text in messages and sources; sound files are taken relative
    // to `soundDir` (as written when it is empty).
    void readString(std::string_view text, const std::string& name, const std::filesystem::path& soundDir = {});
    // Sound files are taken relative to the file's folder.
    void readFile(const std::filesystem::path& path);
    // Checks that every placement names a known symbol, that no symbol contains itself and
    // that none passes the bounds above, then adds the symbols and sounds to the library.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

void loadString(std::string_view text, const std::string& name, Library& library);
void loadFile(const std::filesystem::path& path, Library& library);
// Every *.art file directly in the folder, in name order. A folder without any is an error.
void loadFolder(const std::filesystem::path& dir, Library& library);

}  // namespace lh::art
