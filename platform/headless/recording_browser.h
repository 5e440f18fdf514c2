// A browser for runs without a device: remembers the pages it was asked to open.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/browser.h"

namespace lh {

struct BrowserRequest {
    std::string url;
    std::string target;
    bool operator==(const BrowserRequest&) const = default;
};

class RecordingBrowser : public Browser {
public:
    // Addresses that are plain web pages or pages in one of pageFolders are "opened" (kept in
    // opened()) and give true; any other address is refused, kept in refused(), and gives
    // false. With refuseAll set (a device whose browser will not start) every address is refused.
    bool refuseAll = false;
    std::vector<std::filesystem::path> pageFolders;
    bool open(const std::string& url, const std::string& target) override;

    void onNotOpened(NotOpened tell) override { notOpened_ = std::move(tell); }
    // As a device's browser that learns a moment later that the last page it took did not
    // open: its listener is told, with that page's address.
    void tellLastNotOpened(const std::string& why);

    const std::vector<BrowserRequest>& opened() const { return opened_; }
    const std::vector<BrowserRequest>& refused() const { return refused_; }
    void forget();

private:
    std::vector<BrowserRequest> opened_;
    std::vector<BrowserRequest> refused_;
    NotOpened notOpened_;
};

}  // namespace lh
