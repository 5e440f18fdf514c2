// The journal layer: the book control JOURNAL_BTN in the top bar opens JOURNAL_MC over the
// room, a modal layer (its own input while up, the room's counters standing still) showing
// the level's journal entries newest first, eight to a page, each drawn again from its pose
// by the game's own renderer. A tap on an entry shows it at the size of its close-up
// (jeBig); back (jeBigBack, then jeClose, or the back key) closes the close-up, then the layer.
//
// Art (level_ui.art, placed by every level clip on its room frames): JOURNAL_BTN
// (UIJournalButton); JOURNAL_MC (UIJournal, hidden) with jeClose, jePrev, jeNext, jePage,
// jeEmpty, the cells je1..je8 (UIJournalCell: a caption text and the thumbnail's box) and
// jeBig (UIJournalBig, hidden: jeBigBack and the caption line jeBigCaption).
#pragma once

#include <string>
#include <vector>

#include "platform/clip.h"

namespace lh {

struct LevelParts;

// One of the level's parts (level_parts.h); it reads the entries from the journal part.
class JournalLayer {
public:
    static constexpr int kCells = 8;
    // Where a cell's thumbnail goes, in the cell's coordinates.
    static constexpr double kThumbX = -78, kThumbY = -70, kThumbW = 156, kThumbH = 104;

    explicit JournalLayer(LevelParts& parts) : parts_(parts) {}

    // Wires the control and the layer's buttons (again at each room view: wiring twice has no
    // further effect) and makes the layer a modal one.
    void wire();
    bool up() const;
    bool entryUp() const;
    void open();
    void close();
    void turnPage(int by);
    // Shows the entry of cell i (1..kCells) of the page at the size of its close-up.
    void showCell(int i);
    void closeEntry();
    // The back key: closes the close-up, else the layer. False when the layer is not up.
    bool back();
    int page() const { return page_; }
    // The entry shown at cell i of the page now, as an index into the journal's entries; -1 for none.
    int entryAt(int i) const;

private:
    ClipPtr layer() const;
    void fillPage();
    void clearPictures();

    LevelParts& parts_;
    int page_ = 0;
    std::vector<ClipRef> pictures_;  // the thumbnails and the close-up drawn in the layer now
};

}  // namespace lh
