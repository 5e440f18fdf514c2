// The controls beside the room views: the home button and its dialog, the hint button
// (the level's walkthrough, opened at the player's next step), the journal's book (wired by
// the journal layer, journal_layer.h) and the network watch with its pop-up.
#pragma once

namespace lh {

struct LevelParts;

class LevelControls {
public:
    explicit LevelControls(LevelParts& parts) : parts_(parts) {}

    // The home, hint and journal buttons and the home dialog answer; the network is watched and checked.
    void wire();
    // The level is going: the network is no longer watched.
    void stopWatching();

private:
    void homeTapped();
    void homeConfirmed();
    void homeDeclined();
    void hintTapped();
    void watchConnection();
    void networkOkTapped();
    void checkConnection();

    LevelParts& parts_;
    bool connected_ = false;
    int networkToken_ = -1;
};

}  // namespace lh
