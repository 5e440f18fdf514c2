// What a player can do from where the level stands, and what the phone or the player can do
// to interrupt a step under way. Each comes as runner lines, so a found path replays with
// `--script`.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "play.h"

namespace lh::explore {

// How each puzzle of a level is solved: the taps (and presses, waits) on its controls, taken
// from a script that plays the level through, zoom shot by zoom shot.
struct Answers {
    std::map<int, Lines> byZoom;               // zoom shot n -> its answer
    std::map<int, std::set<std::string>> controls;  // zoom shot n -> children of m{n}_1 it touches
};
// Throws std::runtime_error naming the file (and runner::ScriptError for a bad line).
Answers answersFrom(const std::filesystem::path& playthrough);
// Adds the controls each puzzle of the level names (its description) to those its answer
// touches, so that no control is tapped on its own.
void addPuzzleControls(const LevelData& tables, Answers& answers);

struct Action {
    // Back: the back key, played as steps of their own (the advert closed, then the wait
    // for the exit dialog, then the dialog). Answer: "no" or "yes" to the exit dialog.
    enum class Kind { Tap, Drag, CloseUp, Answer, LetRun, Back, DialogAnswer };
    Kind kind = Kind::Tap;
    Lines lines;
};

// Every action the screen offers now: tap every clip of the level that answers (puzzle
// controls excepted), drag every item shown in the inventory onto every drop place shown,
// open every item's close-up, solve the open zoom shot's puzzle by its answer.
std::vector<Action> actionsNow(const Play& play, const Answers& answers);

// The exit dialog's answers: "no", and "yes" (the game saves and ends) followed by a new run
// of the game that continues the level.
std::vector<Action> dialogAnswers(const Play& play);

// The back key, the advert that may come first closed as soon as it shows, until the exit
// dialog is up or the game waits for it with nothing on screen (at most 3 s of frames).
// Gives the lines played.
Lines backKeyUntilDialog(Play& play);

// Plays frames until `done` holds or `ms` have passed; gives the wait line.
Lines waitUntil(Play& play, std::int64_t ms, const std::function<bool()>& done);

struct Interruption {
    const char* name;
    // Plays the interruption from where the game stands; gives the lines it played.
    std::function<Lines(Play&)> apply;
};
const std::vector<Interruption>& interruptions();

}  // namespace lh::explore
