#include "own_pages.h"

#include <system_error>

#include "game.h"
#include "source_tree.h"

namespace lh {

namespace fs = std::filesystem;

std::string fileAddress(const fs::path& folder) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : fs::absolute(folder).lexically_normal().string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.back() != '/') out += '/';
    return out;
}

std::string ownPagesAddress(const fs::path& dataDir, const fs::path& sourcePages) {
    std::error_code ec;
    for (const fs::path& dir : {dataDir, sourcePages})
        if (!dir.empty() && fs::is_directory(dir / "walkthroughs", ec)) return fileAddress(dir);
    return "";
}

std::string ownPagesAddress() { return ownPagesAddress(defaultAssetDir(), sourceTreePagesDir()); }

}  // namespace lh
