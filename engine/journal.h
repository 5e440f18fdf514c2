// The clue journal: every close-up that shows a clue, kept the first time the player sees it
// in each of its states (the letter before and after the charcoal is two entries), as a
// picture that can be drawn again, with its caption. The entries are kept in the level's
// store (save_keys.h: "journal") and shown by the journal layer (journal_layer.h).
//
// A picture is a pose: the close-up's clip as it was shown (its symbol, and for it and each
// clip in it the frame, visibility and any place the game gave it). Drawn again from the
// pose, it is the same clips on the same frames, through the same renderer as the game.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_data.h"
#include "platform/clip.h"
#include "platform/library.h"

namespace lh {

struct LevelParts;

struct JournalPose {
    std::string symbol;  // the root's symbol; children are matched to the art by their place
    int frame = 1;
    bool visible = true;
    bool ownPlace = false;  // the game had moved it: x, y, scale are its own
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    std::vector<JournalPose> children;
    bool operator==(const JournalPose&) const = default;
};

struct JournalEntry {
    std::string view;     // "m12" for zoom shot 12, "in_1" for the inspect window's close-up 1
    std::string state;    // the label shown, with the clue children then visible ("a1+green")
    std::string caption;  // the close-up's title, or the item's name
    JournalPose pose;     // the root placed on the stage as it was shown
    bool operator==(const JournalEntry&) const = default;
    // How the runner's dump and the tests name it: "m12:a3".
    std::string key() const { return view + ":" + state; }
};

// One of the level's parts (level_parts.h): it notes the clue close-ups as they come to rest
// before the player; the saved progress (saved_progress.h) saves, loads and resets its entries.
class Journal {
public:
    // In the order found, the first found first.
    const std::vector<JournalEntry>& entries() const { return entries_; }
    bool has(const std::string& view, const std::string& state) const;
    // Adds the entry unless one of the same view and state is kept already; true if added.
    bool add(JournalEntry entry);
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    bool operator==(const Journal&) const = default;

    // Notes the clue close-up shown at rest now, if any: after every step of play.
    void noteShown(const LevelParts& parts);

    nlohmann::json toJson() const;
    // Reads the stored list; throws std::runtime_error saying which entry is wrong and how.
    // `views` are the level's close-ups that show clues: an entry of any other is damage.
    static Journal fromJson(const nlohmann::json& v, const std::vector<std::string>& views);

private:
    std::vector<JournalEntry> entries_;
};

// The close-ups of a level that show clues, as the journal names them: each zoom shot that
// hands out no item and tells what a later step needs (its record's doneWhen: it stays open
// until that step is done), then each close-up of the inspect window.
std::vector<std::string> clueViews(const LevelData& data);
// The clue children of zoom shot n's puzzle clip (shown by a flag): part of its state.
std::vector<std::string> clueChildren(const LevelData& data, int n);

// The clip's state for the journal: its label, then "+child" for each clue child shown.
std::string journalState(const Clip& clip, const std::vector<std::string>& clues);
// The words a close-up is known by: the texts of the clip and of its unnamed decorations on
// the frame shown, not those of its named children (the puzzle clip's own words), joined.
std::string captionOf(const Clip& clip);

// The pose of a clip as shown now; the root keeps its place on the stage.
JournalPose poseOf(const Clip& clip);
// A fresh clip drawn as the pose says, standing still; none if the art has no such symbol.
// Where the art has changed since (other children), the parts that differ show as the art has them.
ClipPtr clipFromPose(const Library& library, const JournalPose& pose);

}  // namespace lh
