#include "level_names.h"

#include <cctype>
#include <functional>
#include <vector>

namespace lh::docs {

const Symbol* symbolAt(const Library& art, const std::vector<std::string>& path) {
    const Symbol* cur = art.find("Main");
    for (const auto& name : path) {
        if (!cur) return nullptr;
        const Symbol* next = nullptr;
        for (const auto& p : cur->placements)
            if (p.name == name) {
                next = art.find(p.symbol);
                break;
            }
        cur = next;
    }
    return cur;
}

namespace {

// The texts a symbol shows on `frame`, its own and those of its unnamed decoration (named
// children are things of their own: an item lying there, a puzzle clip), in drawing order.
void textsOn(const Library& art, const Symbol& s, int frame, std::vector<const TextElement*>& out, int depth = 0) {
    if (depth > 8) return;
    for (const auto& t : s.texts)
        if (t.frames.covers(frame) && !t.text.empty()) out.push_back(&t);
    for (const auto& p : s.placements) {
        if (!p.name.empty() || !p.frames.covers(frame)) continue;
        if (const Symbol* child = art.find(p.symbol)) textsOn(art, *child, 1, out, depth + 1);
    }
}

std::string firstText(const Library& art, const Symbol* s, int frame) {
    if (!s) return "";
    std::vector<const TextElement*> texts;
    textsOn(art, *s, frame, texts);
    return texts.empty() ? "" : texts.front()->text;
}

// An inventory entry's name: its own words in order, one line or two joined by a space
// (a long name is written on two lines in its slot), else the first words drawn in it.
std::string slotName(const Library& art, const Symbol* s) {
    if (!s) return "";
    std::string name;
    for (const auto& t : s->texts)
        if (t.frames.covers(1) && !t.text.empty()) name += (name.empty() ? "" : " ") + t.text;
    return name.empty() ? firstText(art, s, 1) : name;
}

}  // namespace

std::string LevelNames::item(int k) const {
    auto it = items.find(k);
    return it != items.end() ? it->second : "item " + std::to_string(k);
}

std::string LevelNames::closeUp(int n) const {
    auto it = closeUps.find(n);
    return it != closeUps.end() ? it->second : "close-up " + std::to_string(n);
}

LevelNames readNames(const Library& art, const LevelData& level) {
    LevelNames names;
    const std::string levelClip = "MainGameMc" + std::to_string(level.level);
    if (const Symbol* s = symbolAt(art, {"StartGameMc", levelClip})) {
        // The intro page's headline: its largest words.
        std::vector<const TextElement*> texts;
        textsOn(art, *s, 1, texts);
        const TextElement* best = nullptr;
        for (auto* t : texts)
            if (!best || t->size > best->size) best = t;
        if (best) names.title = best->text;
    }
    for (int k = 1; k <= level.itemCount; ++k) {
        std::string label = slotName(art, symbolAt(art, {"StartGameMc", levelClip, "PAN_MC", "CONT_MC", "md" + std::to_string(k)}));
        if (!label.empty()) names.items[k] = label;
    }
    for (int r = 1; r <= static_cast<int>(level.rooms.size()); ++r) {
        const RoomView& room = level.rooms[static_cast<std::size_t>(r - 1)];
        for (int n = room.first; n >= 1 && n <= room.last; ++n) {
            const Symbol* s = symbolAt(art, {"StartGameMc", levelClip, "Clip" + std::to_string(r), "m" + std::to_string(n)});
            if (!s) continue;
            // The close-up is the zoom shot's open frame; its title is written there.
            std::string title = firstText(art, s, s->frameOf("a2").value_or(2));
            if (!title.empty()) names.closeUps[n] = title;
        }
    }
    return names;
}

std::string inSentence(const std::string& name) {
    for (const char* article : {"The ", "A ", "An "}) {
        std::string a = article;
        if (name.rfind(a, 0) == 0) {
            std::string out = name;
            out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
            return out;
        }
    }
    // An item's label ("Green lens") reads in a sentence with its first letter small, unless the
    // word is written all in capitals or is a name.
    if (name.size() > 1 && std::isupper(static_cast<unsigned char>(name[0])) &&
        std::islower(static_cast<unsigned char>(name[1]))) {
        std::string out = name;
        out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
        return out;
    }
    return name;
}

}  // namespace lh::docs
