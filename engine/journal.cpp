#include "journal.h"

#include "inspect.h"
#include "inventory.h"
#include "level_context.h"
#include "level_parts.h"
#include "rooms.h"
#include "saved_progress.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lh {

using nlohmann::json;

namespace {

// How deep and how wide a stored pose may be: far more than any close-up holds, so that a
// damaged store cannot make the game build an endless picture.
constexpr int kMaxPoseDepth = 64;
constexpr std::size_t kMaxPoseClips = 2000;
constexpr std::size_t kMaxEntries = 400;
constexpr std::size_t kMaxText = 200;

[[noreturn]] void damaged(std::size_t i, const std::string& why) {
    throw std::runtime_error("key journal entry " + std::to_string(i + 1) + " " + why);
}

// A pose is kept flat, so that the store nests no deeper however deep the close-up's clips
// are: {"s": the root's symbol, "n": its clips in order, each parent before its children,
// each [frame, shown 0/1, number of children] and, for a clip the game had moved, [x, y,
// scale x, scale y] after that}.
void flatten(const JournalPose& p, json& nodes) {
    json node = json::array({p.frame, p.visible ? 1 : 0, p.children.size()});
    if (p.ownPlace)
        for (double v : {p.x, p.y, p.scaleX, p.scaleY}) node.push_back(v);
    nodes.push_back(std::move(node));
    for (const JournalPose& c : p.children) flatten(c, nodes);
}

json poseJson(const JournalPose& p) {
    json nodes = json::array();
    flatten(p, nodes);
    return {{"s", p.symbol}, {"n", std::move(nodes)}};
}

JournalPose unflatten(const json& nodes, std::size_t& at, int depth, std::size_t entry) {
    if (depth > kMaxPoseDepth) damaged(entry, "has a picture nested deeper than " + std::to_string(kMaxPoseDepth));
    if (at >= nodes.size()) damaged(entry, "has a picture whose clips end before their parents' counts");
    const json& n = nodes[at++];
    if (!n.is_array() || (n.size() != 3 && n.size() != 7)) damaged(entry, "has a picture clip that is not 3 or 7 numbers");
    JournalPose p;
    if (!n[0].is_number_integer() || n[0].get<long long>() < 1 || n[0].get<long long>() > 100000)
        damaged(entry, "has a picture clip without a frame number from 1");
    p.frame = static_cast<int>(n[0].get<long long>());
    if (n[1] != 0 && n[1] != 1) damaged(entry, "has a picture clip shown neither 0 nor 1");
    p.visible = n[1] == 1;
    if (!n[2].is_number_integer() || n[2].get<long long>() < 0 || n[2].get<long long>() > static_cast<long long>(kMaxPoseClips))
        damaged(entry, "has a picture clip with a wrong number of children");
    const auto count = static_cast<std::size_t>(n[2].get<long long>());
    if (n.size() == 7) {
        for (std::size_t i = 3; i < 7; ++i)
            if (!n[i].is_number() || !std::isfinite(n[i].get<double>()) || std::abs(n[i].get<double>()) > 1e5)
                damaged(entry, "has a picture clip whose place is not four numbers");
        p.ownPlace = true;
        p.x = n[3].get<double>();
        p.y = n[4].get<double>();
        p.scaleX = n[5].get<double>();
        p.scaleY = n[6].get<double>();
    }
    for (std::size_t i = 0; i < count; ++i) p.children.push_back(unflatten(nodes, at, depth + 1, entry));
    return p;
}

JournalPose poseFrom(const json& v, std::size_t entry) {
    if (!v.is_object() || !v.contains("s") || !v["s"].is_string() || v["s"].get<std::string>().empty() ||
        v["s"].get<std::string>().size() > kMaxText)
        damaged(entry, "has a picture without its symbol's name");
    if (!v.contains("n") || !v["n"].is_array() || v["n"].empty() || v["n"].size() > kMaxPoseClips)
        damaged(entry, "has a picture whose clips are not a list of 1 to " + std::to_string(kMaxPoseClips));
    std::size_t at = 0;
    JournalPose p = unflatten(v["n"], at, 0, entry);
    if (at != v["n"].size()) damaged(entry, "has a picture with clips left over after its last");
    p.symbol = v["s"].get<std::string>();
    return p;
}

std::string text(const json& e, const char* key, std::size_t i) {
    if (!e.contains(key) || !e[key].is_string() || e[key].get<std::string>().size() > kMaxText)
        damaged(i, std::string("has no text '") + key + "'");
    return e[key].get<std::string>();
}

bool isDecoration(const Clip& c) { return c.name().empty(); }

void collectTexts(const Clip& c, std::vector<std::string>& out) {
    if (!c.visible()) return;
    for (const TextElement& t : c.symbol().texts)
        if (t.frames.covers(c.currentFrame()) && !t.text.empty()) out.push_back(t.text);
    for (const ClipPtr& child : c.children())
        if (isDecoration(*child)) collectTexts(*child, out);
}

void applyPose(Clip& clip, const JournalPose& pose) {
    if (pose.frame >= 1 && pose.frame <= clip.totalFrames()) clip.gotoAndStop(pose.frame);
    else clip.stop();
    clip.setVisible(pose.visible);
    if (pose.ownPlace) {
        clip.setPosition(pose.x, pose.y);
        clip.setScale(pose.scaleX, pose.scaleY);
    }
    const auto& kids = clip.children();
    if (kids.size() != pose.children.size()) {
        for (const ClipPtr& c : kids) c->stop();
        return;
    }
    const std::vector<ClipPtr> now = kids;  // applying a frame below changes nothing at this level
    for (std::size_t i = 0; i < now.size(); ++i) applyPose(*now[i], pose.children[i]);
}

}  // namespace

bool Journal::has(const std::string& view, const std::string& state) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const JournalEntry& e) { return e.view == view && e.state == state; });
}

bool Journal::add(JournalEntry entry) {
    if (has(entry.view, entry.state) || entries_.size() >= kMaxEntries) return false;
    entries_.push_back(std::move(entry));
    return true;
}

json Journal::toJson() const {
    json out = json::array();
    for (const JournalEntry& e : entries_)
        out.push_back({{"view", e.view}, {"state", e.state}, {"caption", e.caption}, {"pose", poseJson(e.pose)}});
    return out;
}

Journal Journal::fromJson(const json& v, const std::vector<std::string>& views) {
    if (!v.is_array()) throw std::runtime_error("key journal is not a list of entries");
    if (v.size() > kMaxEntries) throw std::runtime_error("key journal holds more than " + std::to_string(kMaxEntries) + " entries");
    Journal j;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& e = v[i];
        if (!e.is_object()) damaged(i, "is not an object");
        JournalEntry entry;
        entry.view = text(e, "view", i);
        if (std::find(views.begin(), views.end(), entry.view) == views.end())
            damaged(i, "names '" + entry.view + "', which is no close-up of this level that shows a clue");
        entry.state = text(e, "state", i);
        if (entry.state.empty()) damaged(i, "has an empty state");
        entry.caption = text(e, "caption", i);
        if (!e.contains("pose")) damaged(i, "has no picture");
        entry.pose = poseFrom(e["pose"], i);
        if (j.has(entry.view, entry.state)) damaged(i, "repeats " + entry.key());
        j.entries_.push_back(std::move(entry));
    }
    return j;
}

namespace {
// Zoom shot n shows a clue: it hands out no item and stays open until its step is done.
bool showsClue(const LevelData& data, int n) {
    return n >= 1 && n < static_cast<int>(data.zoomShots.size()) && data.zoomShots[static_cast<std::size_t>(n)].n == n &&
           data.zoomShots[static_cast<std::size_t>(n)].doneWhen;
}
}  // namespace

std::vector<std::string> clueViews(const LevelData& data) {
    std::vector<std::string> out;
    for (int n = 1; n < static_cast<int>(data.zoomShots.size()); ++n)
        if (showsClue(data, n)) out.push_back("m" + std::to_string(n));
    for (std::size_t w = 1; w < data.inspect.size(); ++w) out.push_back("in_" + std::to_string(w));
    return out;
}

std::vector<std::string> clueChildren(const LevelData& data, int n) {
    std::vector<std::string> out;
    if (n < 1 || n >= static_cast<int>(data.zoomShots.size())) return out;
    for (const zs::LabelAction& a : data.zoomShots[static_cast<std::size_t>(n)].labels)
        for (const zs::FlagChild& c : a.clues)
            if (std::find(out.begin(), out.end(), c.child) == out.end()) out.push_back(c.child);
    return out;
}

std::string journalState(const Clip& clip, const std::vector<std::string>& clues) {
    std::string state = clip.currentLabel();
    for (const std::string& name : clues)
        if (auto c = clip.child(name); c && c->visible()) state += "+" + name;
    return state;
}

std::string captionOf(const Clip& clip) {
    std::vector<std::string> words;
    collectTexts(clip, words);
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

namespace {
JournalPose poseNode(const Clip& clip) {
    JournalPose p;
    p.frame = clip.currentFrame();
    p.visible = clip.visible();
    p.ownPlace = !clip.followsTimeline();
    if (p.ownPlace) {
        p.x = clip.x();
        p.y = clip.y();
        p.scaleX = clip.scaleX();
        p.scaleY = clip.scaleY();
    }
    for (const ClipPtr& c : clip.children()) p.children.push_back(poseNode(*c));
    return p;
}
}  // namespace

JournalPose poseOf(const Clip& clip) {
    JournalPose p = poseNode(clip);
    p.symbol = clip.symbol().name;
    const Affine m = clip.stageTransform();
    p.ownPlace = true;
    p.visible = true;
    p.x = m.tx;
    p.y = m.ty;
    p.scaleX = std::hypot(m.a, m.b);
    p.scaleY = std::hypot(m.c, m.d);
    return p;
}

ClipPtr clipFromPose(const Library& library, const JournalPose& pose) {
    const Symbol* symbol = library.find(pose.symbol);
    if (!symbol) return nullptr;
    ClipPtr clip = Clip::create(library, *symbol);
    applyPose(*clip, pose);
    clip->setInputEnabled(false);
    return clip;
}

// ---------------------------------------------------------------------------- noting what is shown

void Journal::noteShown(const LevelParts& parts) {
    const LevelContext& level = parts.level;
    const LevelData& data = level.data();
    const SavedFields& saved = parts.progress.fields();
    const ClipPtr& levelRoot = level.levelClip();
    if (!saved.playStarted || !levelRoot || !levelRoot->alive() || levelRoot->currentFrame() < 2) return;
    // An animation or a timed step holds the game: what is shown is on its way somewhere.
    if (!levelRoot->inputReachable()) return;
    // This runs after every step of play: the caption and the picture are taken only for an
    // entry not kept yet.
    const auto note = [&](const std::string& view, const Clip& shown, const Clip& stateClip,
                          const std::vector<std::string>& clues, const Clip* captioned) {
        const std::string state = journalState(stateClip, clues);
        if (stateClip.isPlaying() || state.empty() || has(view, state)) return;
        add({view, state, captioned ? captionOf(*captioned) : "", poseOf(shown)});
    };
    const int openShot = saved.openShot;
    const ClipPtr& openShotClip = parts.rooms.openShotClip();
    if (showsClue(data, openShot) && openShotClip && openShotClip->alive() && openShotClip->currentFrame() == 2) {
        const std::string zoom = "m" + std::to_string(openShot);
        // Its actions attached: the room setting itself up (a game continued with the close-up
        // open) shows the puzzle clip's first frame before its own step takes it where it rests.
        if (ClipPtr puzzle = openShotClip->child(zoom + "_1"); puzzle && puzzle->hasActions())
            note(zoom, *openShotClip, *puzzle, clueChildren(data, openShot), openShotClip.get());
    }
    // The inspect window as play has set it up (a room view entered before that shows the
    // window on its first frame, an item's close-up nobody opened).
    ClipPtr win = level.child("IN_WIN_PAN");
    if (!win || win != parts.inspect.clip() || !win->alive() || !win->visible()) return;
    const ClipPtr& inventory = parts.inventory.panel();
    for (int w = 1; w < static_cast<int>(data.inspect.size()); ++w) {
        if (win->currentLabel() != "a" + std::to_string(w)) continue;
        const std::string view = "in_" + std::to_string(w);
        ClipPtr closeUp = win->child(view);
        // (Every close-up of the inspect window shows a clue.)
        if (!closeUp || !closeUp->hasActions()) continue;
        ClipPtr icon = inventory ? inventory->child("md" + std::to_string(data.inspect[w].item)) : nullptr;
        note(view, *closeUp, *closeUp, {}, icon.get());
    }
}

}  // namespace lh
