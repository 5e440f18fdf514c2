/*
 * Files each request as opened or refused without showing a page; forget() empties both lists but
 * keeps the listener, refuseAll and pageFolders.
 */
#include "recording_browser.h"

namespace lh {

bool RecordingBrowser::open(const std::string& url, const std::string& target) {
    bool ok = !refuseAll && (isWebAddress(url) || isLocalPageAddress(url, pageFolders));
    (ok ? opened_ : refused_).push_back({url, target});
    return ok;
}

void RecordingBrowser::tellLastNotOpened(const std::string& why) {
    if (notOpened_ && !opened_.empty()) notOpened_(opened_.back().url, why);
}

void RecordingBrowser::forget() {
    opened_.clear();
    refused_.clear();
}

}  // namespace lh
