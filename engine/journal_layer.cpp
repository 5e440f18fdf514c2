// The journal layer (journal_layer.h), and the level's side of the journal: noting each clue
// close-up as it comes to rest before the player.
#include "journal_layer.h"

#include <algorithm>
#include <cmath>

#include "level_engine.h"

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
    const Affine toHolder = holder->stageTransform().inverse();
    const Point at = toHolder.apply({pose.x, pose.y});
    const double unit = std::hypot(toHolder.a, toHolder.b);
    pic->setPosition(at.x, at.y);
    pic->setScale(pose.scaleX * unit, pose.scaleY * unit);
}

}  // namespace

// ---------------------------------------------------------------------------- noting what is shown

void LevelEngine::noteShownViews() {
    if (!playStarted || !levelRoot || !levelRoot->alive() || levelRoot->currentFrame() < 2) return;
    // An animation or a timed step holds the game: what is shown is on its way somewhere.
    if (!levelRoot->inputReachable()) return;
    const auto views = clueViews(data_);
    const auto isClue = [&](const std::string& v) { return std::find(views.begin(), views.end(), v) != views.end(); };
    const auto note = [&](const std::string& view, const Clip& shown, const Clip& stateClip,
                          const std::vector<std::string>& clues, std::string caption) {
        const std::string state = journalState(stateClip, clues);
        if (stateClip.isPlaying() || state.empty() || journal.has(view, state)) return;
        journal.add({view, state, std::move(caption), poseOf(shown)});
    };
    const std::string zoom = "m" + std::to_string(openShot);
    if (openShot > 0 && isClue(zoom) && openShotClip && openShotClip->alive() && openShotClip->currentFrame() == 2)
        // Its actions attached: the room setting itself up (a game continued with the close-up
        // open) shows the puzzle clip's first frame before its own step takes it where it rests.
        if (ClipPtr puzzle = openShotClip->child(zoom + "_1"); puzzle && puzzle->hasActions())
            note(zoom, *openShotClip, *puzzle, clueChildren(data_, openShot), captionOf(*openShotClip));
    // The inspect window as play has set it up (a room view entered before that shows the
    // window on its first frame, an item's close-up nobody opened).
    ClipPtr win = child("IN_WIN_PAN");
    if (!win || win != inspectClip || !win->alive() || !win->visible()) return;
    for (int w = 1; w < static_cast<int>(data_.inspect.size()); ++w) {
        if (win->currentLabel() != "a" + std::to_string(w)) continue;
        const std::string view = "in_" + std::to_string(w);
        ClipPtr closeUp = win->child(view);
        if (!closeUp || !isClue(view) || !closeUp->hasActions()) continue;
        ClipPtr icon = inventoryClip ? inventoryClip->child("md" + std::to_string(data_.inspect[w].item)) : nullptr;
        note(view, *closeUp, *closeUp, {}, icon ? captionOf(*icon) : "");
    }
}

JournalLayer& LevelEngine::journalLayer() {
    if (!journalLayer_) journalLayer_ = std::make_shared<JournalLayer>(*this);
    return *journalLayer_;
}

bool LevelEngine::journalUp() const { return journalLayer_ && journalLayer_->up(); }

bool LevelEngine::takeBackKey() { return journalLayer_ && journalLayer_->back(); }

// ---------------------------------------------------------------------------- the layer

ClipPtr JournalLayer::layer() const {
    const ClipPtr& root = level_.levelClip();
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

void JournalLayer::wire() {
    const ClipPtr& root = level_.levelClip();
    if (!root) return;
    const auto tap = [this](const ClipPtr& clip, const char* key, Action fn) {
        if (!clip) return;
        clip->setButtonMode(true);
        clip->on(PointerEvent::Tap, key, level_.guard(std::move(fn)));
    };
    tap(root->child("JOURNAL_BTN"), kOpenJournal, [this] { open(); });
    ClipPtr l = layer();
    if (!l) return;
    tap(l->child("jeClose"), kCloseJournal, [this] { close(); });
    tap(l->child("jePrev"), kPrevPage, [this] { turnPage(-1); });
    tap(l->child("jeNext"), kNextPage, [this] { turnPage(1); });
    for (int i = 1; i <= kCells; ++i) tap(l->child(cellName(i)), kShowCell, [this, i] { showCell(i); });
    if (ClipPtr big = l->child("jeBig")) tap(big->child("jeBigBack"), kCloseEntry, [this] { closeEntry(); });
    // While up, the layer takes every press, whatever the game's input lock says.
    level_.stage().addModal(l);
}

void JournalLayer::open() {
    ClipPtr l = layer();
    if (!l || up()) return;
    level_.endSlide();
    level_.playSound("Button");
    wire();
    page_ = 0;
    if (ClipPtr big = l->child("jeBig")) big->setVisible(false);
    l->setVisible(true);
    fillPage();
}

void JournalLayer::close() {
    ClipPtr l = layer();
    if (!l || !up()) return;
    level_.playSound("Button");
    clearPictures();
    if (ClipPtr big = l->child("jeBig")) big->setVisible(false);
    l->setVisible(false);
}

int JournalLayer::entryAt(int i) const {
    const int count = static_cast<int>(level_.journal.entries().size());
    const int newestFirst = page_ * kCells + (i - 1);
    return i >= 1 && i <= kCells && newestFirst < count ? count - 1 - newestFirst : -1;
}

void JournalLayer::turnPage(int by) {
    const int count = static_cast<int>(level_.journal.entries().size());
    const int pages = std::max(1, (count + kCells - 1) / kCells);
    const int to = std::clamp(page_ + by, 0, pages - 1);
    if (to == page_) return;
    level_.playSound("Button");
    page_ = to;
    fillPage();
}

void JournalLayer::clearPictures() {
    for (const ClipRef& ref : pictures_)
        if (ClipPtr pic = ref.lock(); pic && pic->alive())
            if (ClipPtr parent = pic->parentPtr()) parent->removeChild(pic);
    pictures_.clear();
}

void JournalLayer::fillPage() {
    ClipPtr l = layer();
    if (!l) return;
    clearPictures();
    const auto& entries = level_.journal.entries();
    const int count = static_cast<int>(entries.size());
    const int pages = std::max(1, (count + kCells - 1) / kCells);
    const Library& library = level_.stage().library();
    for (int i = 1; i <= kCells; ++i) {
        ClipPtr cell = l->child(cellName(i));
        if (!cell) continue;
        const int e = entryAt(i);
        cell->setVisible(e >= 0);
        if (e < 0) continue;
        const JournalEntry& entry = entries[static_cast<std::size_t>(e)];
        cell->setText(entry.caption);
        ClipPtr pic = clipFromPose(library, entry.pose);
        if (!pic) continue;
        // Fitted into the cell's box, whole and centred, whatever its size on the stage.
        pic->setPosition(0, 0);
        pic->setScale(1, 1);
        const Rect b = pic->stageBounds();
        if (b.w <= 0 || b.h <= 0) continue;
        const double s = std::min(kThumbW / b.w, kThumbH / b.h);
        pic->setScale(s, s);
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
    level_.playSound("Button");
    const JournalEntry& entry = level_.journal.entries()[static_cast<std::size_t>(e)];
    ClipPtr pic = clipFromPose(level_.stage().library(), entry.pose);
    big->setVisible(true);
    // A zoom shot's picture holds its title; an item's close-up has its name written under it.
    if (ClipPtr caption = big->child("jeBigCaption")) caption->setText(entry.view.rfind("in_", 0) == 0 ? entry.caption : "");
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
    level_.playSound("Button");
    ClipPtr holder = big->child("jeBigPicture");
    if (!holder) holder = big;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        ClipPtr pic = it->lock();
        if (pic && pic->parent() == holder.get()) {
            holder->removeChild(pic);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    big->setVisible(false);
}

bool JournalLayer::back() {
    if (!up()) return false;
    if (entryUp()) closeEntry();
    else close();
    return true;
}

}  // namespace lh
