// Pages opened in the system browser, and the notice that says so when one does not open:
// the browser could not start or refused the address, or there is no page to open. The
// notice stands over whatever screen is up for a few seconds, or until it is tapped.
#include "game_shell.h"

namespace lh {

namespace {
constexpr const char* kNoticeTap = "shell.page_notice";
constexpr std::int64_t kNoticeMs = 8000;
}  // namespace

void GameShell::openPage(const std::string& address, const std::string& what) {
    if (address.empty()) {
        showPageNotice(what + " is not there: the game was installed without its pages.", "");
        return;
    }
    // A browser may learn only later that the page did not open: said the same way then.
    services_.browser.onNotOpened([this, what](const std::string& url, const std::string& why) {
        showPageNotice(what + " could not open: " + why + ".", url);
    });
    if (services_.browser.open(address, "_blank")) return;
    const std::string why = services_.browser.whyNotOpened();
    showPageNotice(what + " could not open: " + (why.empty() ? "the browser refused it" : why) + ".", address);
}

void GameShell::showPageNotice(const std::string& what, const std::string& address) {
    ClipPtr notice = rootChild("pageNotice");
    if (!notice) return;
    if (auto line = notice->child("what")) line->setText(what);
    if (auto line = notice->child("where")) line->setText(address);
    notice->setVisible(true);
    if (Clip* parent = notice->parent()) parent->raiseToTop(notice);
    wire(notice, kNoticeTap, [this] { hidePageNotice(); });
    const std::uint64_t shown = ++noticeShown_;
    later(kNoticeMs, [this, shown] {
        if (shown == noticeShown_) hidePageNotice();
    });
}

void GameShell::hidePageNotice() {
    if (ClipPtr notice = rootChild("pageNotice")) notice->setVisible(false);
}

}  // namespace lh
