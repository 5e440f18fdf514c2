// Opening web addresses in the system browser.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lh {

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address; target "_blank" asks for a new window. Returns false when refused.
    virtual bool open(const std::string& url, const std::string& target) = 0;
};

// Only plain web pages are ever opened: http:// or https:// followed by a host, in printable
// ASCII without spaces, quotes, backticks, '$', '|', '<', '>', a backslash, '^', '{' or '}'.
bool isWebAddress(const std::string& url);
// A page on this computer: file:/// and an absolute path, in the same characters as a web
// address (a byte outside them written %XX).
bool isFileAddress(const std::string& url);
// A file address of a page that is in one of `folders`: an existing regular file there once
// %XX is decoded and '..' and links are followed. No folders, no page.
bool isLocalPageAddress(const std::string& url, const std::vector<std::filesystem::path>& folders);

}  // namespace lh
