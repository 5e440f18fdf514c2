// Opening web addresses in the system browser.
#pragma once

#include <string>

namespace lh {

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address; target "_blank" asks for a new window. Returns false when refused.
    virtual bool open(const std::string& url, const std::string& target) = 0;
    // Why the last open() returned false, in a few words ("no browser could be started");
    // empty when the browser gives no reason.
    virtual std::string whyNotOpened() const { return {}; }
};

// Only plain web pages are ever opened: http:// or https:// followed by a host, in printable
// ASCII without spaces, quotes, backticks, '$', '|', '<', '>', a backslash, '^', '{' or '}'.
bool isWebAddress(const std::string& url);

// A page of the game's own on this device: file:/// followed by a path to an .html file in
// letters, digits, '-', '.', '_', '~', '/' and %XX escapes, with no "/../", and at most a
// "#fragment" of the same characters (no '/').
bool isLocalPageAddress(const std::string& url);

}  // namespace lh
