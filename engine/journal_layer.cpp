// The journal layer (journal_layer.h).
#include "journal_layer.h"

#include <algorithm>
#include <cmath>

#include "drag_drop.h"
#include "journal.h"
#include "level_context.h"
#include "level_parts.h"

namespace lh {

namespace {

// The names the layer's tap handlers are attached under.
constexpr const char* kOpenJournal = "journal.open";
constexpr const char* kCloseJournal = "journal.close";
constexpr const char* kPrevPage = "journal.prev";
constexpr const char* kNextPage = "journal.next";
constexpr const char* kShowCell = "journal.cell";
constexpr const char* kCloseEntry = "journal.entry.close";

std::string cellName(int i) { return "je" + std::to_string(i); }

// The pose's clip placed in `holder` where the pose stood on the stage.
void placeAsShown(const ClipPtr& holder, const ClipPtr& pic, const JournalPose& pose) {
    // The pose holds a stage position and stage scale, so both are converted by the inverse of the
    // holder's transform. A holder drawn at twice its size gives unit 0.5; a pose scale of 1
    // becomes 0.5 and shows at 1 on the stage again. One unit serves both axes, so the holder must
    // be scaled evenly.
    const Affine toHolder = holder->stageTransform().inverse();
    const Point at = toHolder.apply({pose.x, pose.y});
    const double unit = std::hypot(toHolder.a, toHolder.b);
    pic->setPosition(at.x, at.y);
    pic->setScale(pose.scaleX * unit, pose.scaleY * unit);
}

}  // namespace

// ---------------------------------------------------------------------------- the layer

ClipPtr JournalLayer::layer() const {
    // Looked up at each call and not kept, so that a missing or dead layer gives null and the
    // callers do nothing.
    const ClipPtr& root = parts_.level.levelClip();
    ClipPtr l = root ? root->child("JOURNAL_MC") : nullptr;
    return l && l->alive() ? l : nullptr;
}

bool JournalLayer::up() const {
    ClipPtr l = layer();
    return l && l->visible();
}

bool JournalLayer::entryUp() const {
    ClipPtr l = layer();
    ClipPtr big = l ? l->child("jeBig") : nullptr;
    return up() && big && big->visible();
}

// Needs the level clip in place. open runs this again, so the taps belong to the clips found at
// that moment. Without JOURNAL_MC only the button is wired.
void JournalLayer::wire() {
    const LevelContext& level = parts_.level;
    const ClipPtr& root = level.levelClip();
    if (!root) return;
    const auto tap = [&level](const ClipPtr& clip, const char* key, Action fn) { level.wire(clip, key, std::move(fn)); };
    tap(root->child("JOURNAL_BTN"), kOpenJournal, [this] { open(); });
    ClipPtr l = layer();
    if (!l) return;
    tap(l->child("jeClose"), kCloseJournal, [this] { close(); });
    tap(l->child("jePrev"), kPrevPage, [this] { turnPage(-1); });
    tap(l->child("jeNext"), kNextPage, [this] { turnPage(1); });
    for (int i = 1; i <= kCells; ++i) tap(l->child(cellName(i)), kShowCell, [this, i] { showCell(i); });
    if (ClipPtr big = l->child("jeBig")) tap(big->child("jeBigBack"), kCloseEntry, [this] { closeEntry(); });
    // While up, the layer takes every press, whatever the game's input lock says.
    parts_.level.shell().stage().addModal(l);
}

void JournalLayer::open() {
    ClipPtr l = layer();
    if (!l || up()) return;
    parts_.drag.endSlide();
    parts_.level.shell().playSound("Button");
    wire();
    page_ = 0;
    // Hidden before the page shows, because showCell refuses while an entry counts as up.
    if (ClipPtr big = l->child("jeBig")) big->setVisible(false);
    l->setVisible(true);
    fillPage();
}

void JournalLayer::close() {
    ClipPtr l = layer();
    if (!l || !up()) return;
    parts_.level.shell().playSound("Button");
    // pictures_ lists the thumbnails and the large picture of an open entry alike, so this takes
    // down both.
    clearPictures();
    if (ClipPtr big = l->child("jeBig")) big->setVisible(false);
    l->setVisible(false);
}

int JournalLayer::entryAt(int i) const {
    const int count = static_cast<int>(parts_.journal.entries().size());
    // Entries are stored oldest first but shown newest first. With 10 entries, cell 1 of page 0
    // gives newestFirst 0 and so entry 9, and cell 2 gives entry 8. A cell past the oldest entry
    // gets -1.
    const int newestFirst = page_ * kCells + (i - 1);
    return i >= 1 && i <= kCells && newestFirst < count ? count - 1 - newestFirst : -1;
}

void JournalLayer::turnPage(int by) {
    const int count = static_cast<int>(parts_.journal.entries().size());
    // Rounded up: exactly kCells entries fill one page, one more makes two, and an empty journal
    // still counts as one page. At either end the clamp gives the current page back, and nothing
    // sounds or is redrawn.
    const int pages = std::max(1, (count + kCells - 1) / kCells);
    const int to = std::clamp(page_ + by, 0, pages - 1);
    if (to == page_) return;
    parts_.level.shell().playSound("Button");
    page_ = to;
    fillPage();
}

void JournalLayer::clearPictures() {
    // These are weak references, the clips themselves belonging to their parents; a picture that
    // is already gone is passed over.
    for (const ClipRef& ref : pictures_)
        if (ClipPtr pic = ref.lock(); pic && pic->alive())
            if (ClipPtr parent = pic->parentPtr()) parent->removeChild(pic);
    pictures_.clear();
}

void JournalLayer::fillPage() {
    ClipPtr l = layer();
    if (!l) return;
    clearPictures();
    const auto& entries = parts_.journal.entries();
    const int count = static_cast<int>(entries.size());
    const int pages = std::max(1, (count + kCells - 1) / kCells);
    const Library& library = parts_.level.shell().stage().library();
    for (int i = 1; i <= kCells; ++i) {
        ClipPtr cell = l->child(cellName(i));
        if (!cell) continue;
        const int e = entryAt(i);
        cell->setVisible(e >= 0);
        if (e < 0) continue;
        const JournalEntry& entry = entries[static_cast<std::size_t>(e)];
        cell->setText(entry.caption);
        ClipPtr pic = clipFromPose(library, entry.pose);
        // When the art lacks the pose's symbol, the cell still shows its caption, without a
        // picture.
        if (!pic) continue;
        // Fitted into the cell's box, whole and centred, whatever its size on the stage.
        pic->setPosition(0, 0);
        pic->setScale(1, 1);
        // Measured at the origin and scale 1 before it joins the cell, so that the cell's own
        // transform does not enter the bounds.
        const Rect b = pic->stageBounds();
        if (b.w <= 0 || b.h <= 0) continue;
        const double s = std::min(kThumbW / b.w, kThumbH / b.h);
        pic->setScale(s, s);
        // In a box of 100 by 80, art of 200 by 100 gets s = min(0.5, 0.8) = 0.5, is 50 high and
        // leaves 15 above and below. Taking off b.x * s and b.y * s cancels the art's offset from
        // its own origin: with b.x = -100 the picture moves 50 right, and its left edge meets the
        // box's.
        pic->setPosition(kThumbX + (kThumbW - b.w * s) / 2 - b.x * s, kThumbY + (kThumbH - b.h * s) / 2 - b.y * s);
        cell->addChild(pic);
        pictures_.push_back(pic);
    }
    if (ClipPtr empty = l->child("jeEmpty")) empty->setVisible(count == 0);
    if (ClipPtr text = l->child("jePage"))
        text->setText(count == 0 ? "" : std::to_string(page_ + 1) + " / " + std::to_string(pages));
    if (ClipPtr prev = l->child("jePrev")) prev->setVisible(page_ > 0);
    if (ClipPtr next = l->child("jeNext")) next->setVisible(page_ + 1 < pages);
}

void JournalLayer::showCell(int i) {
    ClipPtr l = layer();
    const int e = entryAt(i);
    ClipPtr big = l ? l->child("jeBig") : nullptr;
    if (!big || e < 0 || entryUp()) return;
    parts_.level.shell().playSound("Button");
    const JournalEntry& entry = parts_.journal.entries()[static_cast<std::size_t>(e)];
    ClipPtr pic = clipFromPose(parts_.level.shell().stage().library(), entry.pose);
    big->setVisible(true);
    // A zoom shot's picture holds its title; an item's close-up has its name written under it.
    if (ClipPtr caption = big->child("jeBigCaption")) caption->setText(entry.view.rfind("in_", 0) == 0 ? entry.caption : "");
    // The entry is already up by now, so one that cannot be drawn still opens and can be closed.
    if (!pic) return;
    ClipPtr holder = big->child("jeBigPicture");
    if (!holder) holder = big;
    placeAsShown(holder, pic, entry.pose);
    holder->addChild(pic);
    pictures_.push_back(pic);
}

void JournalLayer::closeEntry() {
    ClipPtr l = layer();
    ClipPtr big = l ? l->child("jeBig") : nullptr;
    if (!big || !big->visible()) return;
    parts_.level.shell().playSound("Button");
    ClipPtr holder = big->child("jeBigPicture");
    if (!holder) holder = big;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        ClipPtr pic = it->lock();
        // Thumbnails hang in their cells and must stay, since the page is not filled again after
        // an entry closes. The holder has to be found just as showCell finds it, or the large
        // picture would not be recognised.
        if (pic && pic->parent() == holder.get()) {
            holder->removeChild(pic);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    big->setVisible(false);
}

// Goes back one level at a time: the open entry first, the whole journal on the next call. False
// means the journal was not up and nothing was done.
bool JournalLayer::back() {
    if (!up()) return false;
    if (entryUp()) closeEntry();
    else close();
    return true;
}

}  // namespace lh
