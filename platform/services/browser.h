// Opening web addresses in the system browser.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lh {

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address; target "_blank" asks for a new window. Returns false when refused.
    virtual bool open(const std::string& url, const std::string& target) = 0;
    // Why the last open() returned false, in a few words ("no browser could be started");
    // empty when the browser gives no reason.
    virtual std::string whyNotOpened() const { return {}; }
    // A browser that learns only later that an address it took did not open (an opener that
    // ends in failure a moment after it started) tells `tell` so, on the game's thread, with
    // the address and why in a few words. The last listener set is the one told.
    using NotOpened = std::function<void(const std::string& url, const std::string& why)>;
    virtual void onNotOpened(NotOpened tell) { (void)tell; }
};

// The file:// address of a path on this computer: the absolute path with every byte but
// letters, digits, '-', '.', '_', '~' and '/' written as %XX.
std::string fileAddressOf(const std::filesystem::path& path);

// Only plain web pages are ever opened: http:// or https:// followed by a host, in printable
// ASCII without spaces, quotes, backticks, '$', '|', '<', '>', a backslash, '^', '{' or '}'.
bool isWebAddress(const std::string& url);
// A page on this computer: file:/// and an absolute path, in the same characters as a web
// address (a byte outside them written %XX).
bool isFileAddress(const std::string& url);
// The path a file address names, %XX decoded, with at most a "#fragment" of letters, digits,
// '-' and '_' (left off); none for an address that is not such a file address.
std::optional<std::filesystem::path> filePathOf(const std::string& url);
// A file address of a page that is in one of `folders`: an existing regular file there once
// %XX is decoded and '..' and links are followed, with at most a "#fragment" of letters,
// digits, '-' and '_'. No folders, no page. What the browsers open.
bool isLocalPageAddress(const std::string& url, const std::vector<std::filesystem::path>& folders);

}  // namespace lh
