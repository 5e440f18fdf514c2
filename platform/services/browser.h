// Opening web addresses in the system browser.
#pragma once

#include <string>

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

}  // namespace lh
