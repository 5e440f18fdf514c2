// The keys of a level's store, in one table that both saving and loading walk. The store's
// JSON is a file format (saved games of every release load), so each key keeps the name the
// first release wrote. A key added to the enum and not to both halves of saved_progress.cpp
// stops the build (their switches cover every key).
#pragma once

#include <array>

namespace lh {

enum class SaveKey {
    Version,             // the layout's version; stores without it are version 1
    SameCount,           // kept for the format only (always written as 0)
    SameHit,             // kept for the format only
    OpenShot,            // the zoom shot open when saved, 0 for none
    ItemCount,           // the level's number of items, a check on the store
    RoomFrame,           // the level clip's frame of the room view shown
    OpenShotDepth,       // where the open zoom shot stood among its room's children
    ArrowShown,          // per room view, which arrows show
    HeldItems,           // the inventory, newest first
    ZoomShotDone,        // per zoom shot, finished
    TakenFlags,          // per item, picked up
    ProgressFlags,       // the level's progress flags
    ZoomShotCompletion,  // per zoom shot, the values of its completion list
    PlayStarted,
    FinalKey,            // kept for the format only
    Score,
    TimeCount,
    GameComplete,
    Journal,             // the clue journal's entries (journal.h); stores before version 2 have none
};

struct SaveKeyName {
    SaveKey key;
    const char* name;
};

inline constexpr std::array<SaveKeyName, 19> kSaveKeys{{
    {SaveKey::Version, "version"},
    {SaveKey::SameCount, "SameCount"},
    {SaveKey::SameHit, "SAME_HIT_ARR"},
    {SaveKey::OpenShot, "GME_TOPCOUNT"},
    {SaveKey::ItemCount, "GME_TOTAL"},
    {SaveKey::RoomFrame, "GME_FRAME"},
    {SaveKey::OpenShotDepth, "GME_ID"},
    {SaveKey::ArrowShown, "GME_BTNARR"},
    {SaveKey::HeldItems, "GME_ARRAY"},
    {SaveKey::ZoomShotDone, "COMPLETE_ARR"},
    {SaveKey::TakenFlags, "OBJECTTAKE_ARR"},
    {SaveKey::ProgressFlags, "HIT_ID_ARR"},
    {SaveKey::ZoomShotCompletion, "ZOOM_COMPLETE_ARR"},
    {SaveKey::PlayStarted, "GME_STARTED"},
    {SaveKey::FinalKey, "GME_FINKEY"},
    {SaveKey::Score, "Score"},
    {SaveKey::TimeCount, "TIMECNT"},
    {SaveKey::GameComplete, "GameComplete"},
    {SaveKey::Journal, "journal"},
}};

// The layout this game writes. Version 1 is the first release's seventeen keys; writing
// the version key itself changed nothing else. Version 2 adds the journal, which a store of
// version 1 loads without (an empty journal).
inline constexpr int kSaveVersion = 2;

}  // namespace lh
