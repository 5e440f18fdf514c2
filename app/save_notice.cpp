/*
 * Queues notices about saving and shows them one at a time on the root's `saveNotice` clip. show()
 * turns a notice into two lines and starts showNext when nothing is up; from then on showNext
 * calls itself through the scheduler until the queue is empty, and hides the clip.
 */
#include "save_notice.h"

namespace lh {

namespace {
// A line the notice can hold: a long path keeps its start and its end.
std::string fitted(const std::string& text) {
    // A 120-character path keeps its first 36 and last 65 characters, which with the dots makes
    // 104.
    constexpr std::size_t kMost = 104, kHead = 36;
    if (text.size() <= kMost) return text;
    return text.substr(0, kHead) + "..." + text.substr(text.size() - (kMost - kHead - 3));
}
}  // namespace

std::string SaveNotice::whatOf(const StoreNotice& n, const LevelRegistry& levels) {
    // A store that belongs to no level goes by its own name.
    std::string level = n.store;
    for (const LevelEntry& e : levels)
        if (e.storeName == n.store) level = "Level " + std::to_string(e.number);
    switch (n.kind) {
    case StoreNotice::Kind::NotSaved: return level + " was not saved: " + n.reason + ".";
    case StoreNotice::Kind::SetAside: return level + "'s save could not be used: it is kept aside, and a new game starts.";
    case StoreNotice::Kind::CannotSave: break;
    }
    return "Progress cannot be saved: " + n.reason + ".";
}

std::string SaveNotice::whereOf(const StoreNotice& n) { return fitted(n.where); }

void SaveNotice::show(const StoreNotice& notice) {
    Words words{whatOf(notice, levels_), whereOf(notice)};
    // shown_ keeps its old words after the clip is hidden, so it counts only while onShow_ is set.
    if ((onShow_ && shown_ == words) || (!waiting_.empty() && waiting_.back() == words)) return;
    waiting_.push_back(std::move(words));
    if (!onShow_) showNext();
}

void SaveNotice::showNext() {
    ClipPtr root = root_();
    ClipPtr clip = root ? root->child("saveNotice") : nullptr;
    // Without a clip the words stay queued and no timer is set.
    if (waiting_.empty() || !clip) {
        onShow_ = false;
        if (clip) clip->setVisible(false);
        return;
    }
    shown_ = waiting_.front();
    waiting_.pop_front();
    onShow_ = true;
    if (auto line = clip->child("what")) line->setText(shown_.what);
    if (auto line = clip->child("where")) line->setText(shown_.where);
    clip->setInputEnabled(false);
    clip->setVisible(true);
    if (Clip* parent = clip->parent()) parent->raiseToTop(clip);
    scheduler_.after(kShownMs, [this] { showNext(); });
}

}  // namespace lh
