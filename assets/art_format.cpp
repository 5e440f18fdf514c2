/*
 * Reads the text form of the art, symbols with their placements, shapes, labels and texts, and
 * named sounds, into a Library. Reader gathers one or more sources: a SourceReader goes through
 * each line by line, using Line to take typed words off it, and its results join the Reader's
 * state only when the whole source was good. finish() then checks what needs all sources together,
 * that placed symbols exist and do not nest without end or grow too large, and only after that
 * fills the library. Until finish() is called the library is unchanged. Errors are thrown as
 * ArtError, naming the place in the source where it is known.
 */
#include "art_format.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "art_tokens.h"
#include "near_names.h"

namespace lh::art {

namespace {

// Both the test for known directives and the source of spelling hints. A name added here needs its
// own branch in SourceReader::directive, or it falls through to shape() and is read as a line.
const std::vector<std::string> kDirectives = {"symbol", "label",   "place", "key",  "rect", "roundrect",
                                              "ellipse", "poly", "line",  "text", "sound"};

std::string at(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// "frame 3" or "frames 3-7", for messages.
std::string spanText(const FrameSpan& s) {
    return s.first == s.last ? "frame " + std::to_string(s.first)
                             : "frames " + std::to_string(s.first) + "-" + std::to_string(s.last);
}

// Gives text ready to append to a message, with its leading space, or nothing when no candidate is
// near.
std::string hint(const std::string& wanted, const std::vector<std::string>& candidates) {
    std::string near = nearestName(wanted, candidates);
    return near.empty() ? "" : " (did you mean '" + near + "'?)";
}

// A symbol read but not yet in the library, with where each of its placements was written.
struct StagedSymbol {
    Symbol symbol;
    // Runs parallel to symbol.placements: place() adds to both, and finish() uses the same index
    // to name the line of a bad placement.
    std::vector<std::string> placeSources;
};

// The words of one line and a cursor over them.
class Line {
public:
    // Needs at least one word, because directive() reads the first unchecked; SourceReader::read
    // skips empty lines.
    Line(std::string where, std::vector<Word> words) : where_(std::move(where)), words_(std::move(words)) {}

    // Being noreturn, it lets the readers below use an optional's value straight after a failed
    // test has called it.
    [[noreturn]] void fail(const std::string& what) const { throw ArtError(where_ + ": " + what); }
    const std::string& where() const { return where_; }
    const std::string& directive() const { return words_[0].text; }
    bool done() const { return next_ >= words_.size(); }

    // The returned reference points into words_, which does not change after construction, so it
    // stays valid while later words are taken.
    const Word& word(const std::string& what) {
        if (done()) fail("missing " + what + " for '" + directive() + "'");
        return words_[next_++];
    }
    std::string name(const std::string& what) {
        // A quoted word is refused even when its text would make a good name; the numbers and
        // colours below follow the same rule.
        const Word& w = word(what);
        if (w.quoted || !isName(w.text))
            fail("bad " + what + " '" + w.text + "': use letters, digits, '_', '-' and '.'");
        return w.text;
    }
    double number(const std::string& what) {
        const Word& w = word(what);
        auto v = w.quoted ? std::nullopt : parseNumber(w.text);
        if (!v) fail("bad " + what + " '" + w.text + "': expected a number");
        return *v;
    }
    double positive(const std::string& what) {
        double v = number(what);
        // number() has just moved the cursor past the word, so next_ - 1 is that word and the
        // message shows it as it was written.
        if (v <= 0) fail(what + " must be above 0, not " + words_[next_ - 1].text);
        return v;
    }
    double alpha() {
        double v = number("alpha");
        if (v < 0 || v > 1) fail("alpha " + words_[next_ - 1].text + " is outside 0..1");
        return v;
    }
    int whole(const std::string& what) {
        const Word& w = word(what);
        auto v = w.quoted ? std::nullopt : parseInt(w.text);
        if (!v) fail("bad " + what + " '" + w.text + "': expected a whole number");
        return *v;
    }
    Color color() {
        const Word& w = word("colour");
        auto c = w.quoted ? std::nullopt : parseColor(w.text);
        if (!c) fail("bad colour '" + w.text + "': expected #rrggbb or #rrggbbaa");
        return *c;
    }
    // Fails when words are left over.
    void end() const {
        if (!done()) fail("unexpected '" + words_[next_].text + "' after '" + directive() + "'");
    }
    // Looks without taking the word. This is what makes a trailing number optional (vertical
    // scale, stroke width) and ends a list of points at the first option.
    bool nextIsNumber() const { return !done() && !words_[next_].quoted && parseNumber(words_[next_].text); }

    // A frame of a symbol with `frameCount` frames.
    int frame(int frameCount) {
        int f = whole("frame");
        if (f < 1) fail("frames are numbered from 1, not " + std::to_string(f));
        if (f > frameCount) fail("frame " + std::to_string(f) + " is past the symbol's last frame " + std::to_string(frameCount));
        return f;
    }
    // "A-B", "A" or "A-end" within a symbol with `frameCount` frames.
    FrameSpan span(int frameCount) {
        const Word& w = word("frames");
        const std::string& t = w.text;
        size_t dash = t.find('-');
        std::optional<int> a, b;
        // In a symbol of 10 frames, "3" gives 3 to 3, "3-7" gives 3 to 7 and "3-end" gives 3 to
        // 10.
        if (dash == std::string::npos) {
            a = b = parseInt(t);
        } else {
            a = parseInt(std::string_view(t).substr(0, dash));
            std::string_view rest = std::string_view(t).substr(dash + 1);
            b = rest == "end" ? std::optional<int>(frameCount) : parseInt(rest);
        }
        if (w.quoted || !a || !b) fail("bad frames '" + t + "': expected A-B, A or A-end");
        // From here both numbers are known. Checked in this order, a span that passes has 1 <=
        // first <= last <= frameCount.
        if (*a < 1) fail("frames are numbered from 1: '" + t + "'");
        if (*b < *a) fail("frames '" + t + "' run backwards");
        if (*b > frameCount)
            fail("frames " + t + " go past the symbol's last frame " + std::to_string(frameCount));
        return {*a, *b};
    }

    // The next option keyword, which must be one of `allowed` and not given before; none at the end.
    std::optional<std::string> option(const std::vector<std::string>& allowed) {
        // Callers loop until this gives none, so a line with options needs no end(): any word left
        // over is refused here as an unknown option.
        if (done()) return std::nullopt;
        const Word& w = words_[next_++];
        if (w.quoted || std::find(allowed.begin(), allowed.end(), w.text) == allowed.end()) {
            // One number too many, as the 5 in "rect 0 0 10 10 5 fill #ff0000", gets its own
            // message, since a spelling hint would not help.
            if (!w.quoted && parseNumber(w.text)) fail("unexpected number '" + w.text + "' for '" + directive() + "'");
            // Without a near name the message lists all the allowed options instead.
            std::string h = hint(w.text, allowed);
            if (h.empty()) {
                h = " (expected";
                for (auto& a : allowed) h += " " + a;
                h += ")";
            }
            fail("unknown option '" + w.text + "' for '" + directive() + "'" + h);
        }
        if (std::find(seen_.begin(), seen_.end(), w.text) != seen_.end()) fail("'" + w.text + "' given twice");
        seen_.push_back(w.text);
        return w.text;
    }

private:
    std::string where_;
    std::vector<Word> words_;
    // Word 0 is the directive itself, so the arguments start at 1.
    size_t next_ = 1;
    std::vector<std::string> seen_;
};

// The transform options shared by place and key; false when `option` is not one of them.
bool readTransform(Line& line, const std::string& option, Keyframe& k) {
    if (option == "at") {
        k.x = line.number("x");
        k.y = line.number("y");
    } else if (option == "scale") {
        k.scaleX = line.number("scale");
        // "scale 2" sets both directions to 2, and "scale 2 -1" sets them apart. Without a second
        // number the next word is left for option().
        k.scaleY = line.nextIsNumber() ? line.number("vertical scale") : k.scaleX;
    } else if (option == "rotate") {
        k.rotation = line.number("rotation");
    } else if (option == "alpha") {
        k.alpha = line.alpha();
    } else {
        return false;
    }
    return true;
}

}  // namespace

// What has been read from all sources so far, waiting for finish(). The library is held by
// reference and must outlive the Reader.
struct Reader::State {
    explicit State(Library& lib) : library(lib) {}
    Library& library;
    std::vector<StagedSymbol> symbols;
    std::map<std::string, std::string> symbolSources;  // name -> "file:line", for duplicates
    std::map<std::string, std::string> sounds;         // name -> file
    std::map<std::string, std::string> soundSources;
};

namespace {

// Reads one source. Its symbols and sounds are kept apart until the whole source has been read.
class SourceReader {
public:
    // The library and both maps are kept by reference and only looked at, to find duplicates;
    // readString makes one of these for each source and drops it at the end.
    SourceReader(const Library& library, const std::map<std::string, std::string>& knownSymbols,
                 const std::map<std::string, std::string>& knownSounds, std::string file, std::filesystem::path soundDir)
        : library_(library), knownSymbols_(knownSymbols), knownSounds_(knownSounds), file_(std::move(file)),
          soundDir_(std::move(soundDir)) {}

    void read(std::string_view text) {
        // Some editors put a UTF-8 byte order mark first; left in, it would become part of the
        // first word.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        int number = 0;
        while (!text.empty() || number == 0) {
            ++number;
            size_t end = text.find('\n');
            std::string_view raw = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            std::vector<Word> words;
            try {
                words = splitLine(raw);
            } catch (const std::invalid_argument& e) {
                // splitLine's error says only what is wrong, so the file and line are added here.
                throw ArtError(at(file_, number) + ": " + e.what());
            }
            if (words.empty()) continue;
            Line line(at(file_, number), std::move(words));
            directive(line);
        }
        // A symbol ends where the next one starts; the last has none after it and would be lost
        // without this.
        close();
    }

    std::vector<StagedSymbol> symbols;
    std::map<std::string, std::string> symbolSources;  // name -> "file:line"
    std::vector<std::tuple<std::string, std::string, std::string>> sounds;  // name, file, "file:line"

private:
    void directive(Line& line) {
        const std::string& d = line.directive();
        // Symbols and sounds are taken before the open_ test because they may stand outside a
        // symbol. A sound line does not close the open symbol: the lines after it still belong to
        // that symbol.
        if (d == "symbol") return symbol(line);
        if (d == "sound") return sound(line);
        if (std::find(kDirectives.begin(), kDirectives.end(), d) == kDirectives.end())
            line.fail("unknown directive '" + d + "'" + hint(d, kDirectives));
        if (!open_) line.fail("'" + d + "' outside a symbol: start one with 'symbol NAME'");
        if (d == "label") return label(line);
        if (d == "place") return place(line);
        if (d == "key") return key(line);
        if (d == "text") return text(line);
        // Only rect, roundrect, ellipse, poly and line are left at this point.
        shape(line);
    }

    int frames() const { return current_.symbol.frameCount; }
    // The default span of placements, shapes and texts. It is right because the frame count is
    // fixed on the symbol line, before any of them can be read.
    FrameSpan all() const { return {1, frames()}; }

    void close() {
        if (!open_) return;
        symbols.push_back(std::move(current_));
        // A moved-from symbol may still hold leftovers, so a fresh one replaces it before the next
        // is read.
        current_ = {};
        open_ = false;
    }

    std::string definedAt(const std::string& name) const {
        if (auto it = knownSymbols_.find(name); it != knownSymbols_.end()) return it->second;
        if (auto it = symbolSources.find(name); it != symbolSources.end()) return it->second;
        if (const Symbol* s = library_.find(name)) return s->source.empty() ? "the library" : s->source;
        return "";
    }

    void symbol(Line& line) {
        // Must come first: the code below overwrites current_, and the symbol before it has to be
        // stored by then.
        close();
        Symbol s;
        s.name = line.name("symbol name");
        s.source = line.where();
        if (std::string earlier = definedAt(s.name); !earlier.empty())
            line.fail("symbol '" + s.name + "' is already defined at " + earlier);
        while (auto opt = line.option({"frames", "autoplay", "mask"})) {
            if (*opt == "frames") {
                s.frameCount = line.whole("frame count");
                if (s.frameCount < 1) line.fail("a symbol has at least 1 frame, not " + std::to_string(s.frameCount));
            } else if (*opt == "autoplay") {
                s.autoplay = true;
            } else {
                Rect r;
                // The corner may be negative; only the size has to be above 0.
                r.x = line.number("mask x");
                r.y = line.number("mask y");
                r.w = line.positive("mask width");
                r.h = line.positive("mask height");
                s.mask = r;
            }
        }
        symbolSources.emplace(s.name, s.source);
        current_.symbol = std::move(s);
        // Both this and lastPlace_ hold indexes into the placements of the previous symbol, so
        // they must be reset together with current_.
        instances_.clear();
        lastPlace_ = -1;
        open_ = true;
    }

    void label(Line& line) {
        Symbol& s = current_.symbol;
        int f = line.frame(frames());
        std::string name = line.name("label name");
        line.end();
        // Labels and frames pair off one to one: a frame takes one label, and a label names one
        // frame within its symbol, so looking up either gives a single answer.
        if (auto it = s.labels.find(f); it != s.labels.end())
            line.fail("frame " + std::to_string(f) + " already has label '" + it->second + "'");
        if (auto other = s.frameOf(name))
            line.fail("label '" + name + "' is already on frame " + std::to_string(*other));
        s.labels[f] = name;
    }

    void place(Line& line) {
        Symbol& s = current_.symbol;
        Placement p;
        const Word& instance = line.word("instance name");
        // "-" places a clip without a name; such placements skip the overlap check below and may
        // share frames freely.
        if (instance.text != "-") {
            if (instance.quoted || !isName(instance.text))
                line.fail("bad instance name '" + instance.text + "': use letters, digits, '_', '-' and '.', or '-' for none");
            p.name = instance.text;
        }
        // Whether this symbol exists is not checked yet, since it may be defined further down or
        // in a source read later; finish() does that.
        p.symbol = line.name("symbol name");
        p.frames = all();
        Keyframe k;
        while (auto opt = line.option({"frames", "at", "scale", "rotate", "alpha", "hidden"})) {
            if (*opt == "frames") p.frames = line.span(frames());
            else if (*opt == "hidden") p.hidden = true;
            else readTransform(line, *opt, k);
        }
        // Set after the options, because "frames" may be written after "at" or "scale". The first
        // key thus always sits on the first frame of the span, and keys is never empty, which
        // key() relies on.
        k.frame = p.frames.first;
        p.keys.push_back(k);
        if (!p.name.empty()) {
            auto& same = instances_[p.name];
            // One name may be used again on other frames, so that it means one clip at most on any
            // frame. Spans 1-3 and 4-6 pass, as 4 <= 3 is false; 1-3 and 3-5 share frame 3 and
            // fail.
            for (size_t i : same) {
                const Placement& o = s.placements[i];
                if (o.frames.first <= p.frames.last && p.frames.first <= o.frames.last)
                    line.fail("instance '" + p.name + "' is already placed on " + spanText(o.frames) + " at " +
                              current_.placeSources[i]);
            }
            // The index this placement will have once it is pushed below, so this must stay ahead
            // of the push.
            same.push_back(s.placements.size());
        }
        // Depth follows the order of the place lines in the symbol, so moving a line in the source
        // changes its depth.
        p.depth = static_cast<int>(s.placements.size());
        s.placements.push_back(std::move(p));
        current_.placeSources.push_back(line.where());
        // An index and not a pointer, as the vector may move its elements when it grows.
        lastPlace_ = static_cast<int>(s.placements.size()) - 1;
    }

    void key(Line& line) {
        // Keys belong to the latest place line of the symbol, even with labels, shapes or texts
        // written in between.
        if (lastPlace_ < 0) line.fail("'key' before any 'place' in symbol '" + current_.symbol.name + "'");
        Placement& p = current_.symbol.placements[static_cast<size_t>(lastPlace_)];
        // After "place a b frames 1-10 at 5 5 alpha 0.5", the line "key 4 at 20 5" keeps alpha 0.5
        // and changes only x.
        Keyframe k = p.keys.back();  // what is not given carries on from the previous key
        k.frame = line.frame(frames());
        if (!p.frames.covers(k.frame))
            line.fail("key frame " + std::to_string(k.frame) + " is outside the place's " + spanText(p.frames));
        // Keys run in strictly rising frames. The place line counts as the first key: for frames
        // 3-7, "key 3" is refused and 4 is the earliest allowed.
        if (k.frame == p.keys.back().frame) line.fail("frame " + std::to_string(k.frame) + " already has a key");
        if (k.frame < p.keys.back().frame)
            line.fail("key frame " + std::to_string(k.frame) + " comes before the previous key at frame " +
                      std::to_string(p.keys.back().frame));
        while (auto opt = line.option({"at", "scale", "rotate", "alpha"})) readTransform(line, *opt, k);
        p.keys.push_back(k);
    }

    // Reads the five drawn shapes. What points holds depends on the kind: corner and size for both
    // rectangles, centre and radii for an ellipse, and the corners or ends in order for poly and
    // line.
    void shape(Line& line) {
        const std::string& d = line.directive();
        Shape sh;
        sh.frames = all();
        if (d == "rect" || d == "roundrect") {
            sh.kind = d == "rect" ? ShapeKind::Rect : ShapeKind::RoundRect;
            // Declared one after another so that the words are taken in the order they are
            // written; as arguments of one call their order would not be fixed.
            double x = line.number("x"), y = line.number("y");
            double w = line.positive("width"), h = line.positive("height");
            sh.points = {{x, y}, {w, h}};
            if (sh.kind == ShapeKind::RoundRect) {
                sh.radius = line.number("corner radius");
                if (sh.radius < 0) line.fail("corner radius must not be below 0");
            }
        } else if (d == "ellipse") {
            sh.kind = ShapeKind::Ellipse;
            double x = line.number("centre x"), y = line.number("centre y");
            double rx = line.positive("x radius"), ry = line.positive("y radius");
            sh.points = {{x, y}, {rx, ry}};
        } else {
            sh.kind = d == "poly" ? ShapeKind::Polygon : ShapeKind::Line;
            size_t needed = sh.kind == ShapeKind::Polygon ? 3 : 2;
            while (line.nextIsNumber()) {
                double x = line.number("x");
                // Catches an odd count: "poly 0 0 10 0 5" stops at the 5, which has no y.
                if (!line.nextIsNumber()) line.fail("'" + d + "' has an x without its y");
                sh.points.push_back({x, line.number("y")});
            }
            if (sh.points.size() < needed)
                line.fail("'" + d + "' needs at least " + std::to_string(needed) + " points (x y pairs)");
        }
        bool isLine = sh.kind == ShapeKind::Line;
        // A line has no inside, so "fill" is left out of its options and is refused like any
        // unknown word.
        std::vector<std::string> allowed = isLine ? std::vector<std::string>{"frames", "stroke", "alpha"}
                                                 : std::vector<std::string>{"frames", "fill", "stroke", "alpha"};
        while (auto opt = line.option(allowed)) {
            if (*opt == "frames") {
                sh.frames = line.span(frames());
            } else if (*opt == "fill") {
                sh.style.fill = line.color();
            } else if (*opt == "stroke") {
                sh.style.stroke = line.color();
                // "stroke #000000 2" sets the width as well; without a number the style's own
                // default width stays.
                if (line.nextIsNumber()) sh.style.strokeWidth = line.positive("stroke width");
            } else {
                sh.style.alpha = line.alpha();
            }
        }
        // Tested before the general case, whose message would suggest a fill that a line cannot
        // have.
        if (isLine && !sh.style.stroke) line.fail("'line' draws nothing without a stroke");
        if (!sh.style.fill && !sh.style.stroke) line.fail("'" + d + "' draws nothing: give it a fill or a stroke");
        current_.symbol.shapes.push_back(std::move(sh));
    }

    void text(Line& line) {
        TextElement t;
        t.x = line.number("x");
        t.y = line.number("y");
        t.width = line.positive("width");
        const Word& w = line.word("string");
        // Without this check a forgotten string would let the next option word, such as size, be
        // shown as the text.
        if (!w.quoted) line.fail("the string of 'text' goes in double quotes, not " + w.text);
        t.text = w.text;
        t.frames = all();
        while (auto opt = line.option({"frames", "size", "color", "align", "bold"})) {
            if (*opt == "frames") {
                t.frames = line.span(frames());
            } else if (*opt == "size") {
                t.size = line.positive("size");
            } else if (*opt == "color") {
                t.color = line.color();
            } else if (*opt == "bold") {
                t.bold = true;
            } else {
                std::string a = line.word("alignment").text;
                if (a == "left") t.align = TextAlign::Left;
                else if (a == "center" || a == "centre") t.align = TextAlign::Centre;
                else if (a == "right") t.align = TextAlign::Right;
                else line.fail("bad alignment '" + a + "': expected left, center or right");
            }
        }
        current_.symbol.texts.push_back(std::move(t));
    }

    void sound(Line& line) {
        std::string name = line.name("sound name");
        std::string file = line.word("sound file").text;
        line.end();
        // A name must be new against earlier sources, this source and the library; the first two
        // can say where it was defined.
        if (auto it = knownSounds_.find(name); it != knownSounds_.end())
            line.fail("sound '" + name + "' is already defined at " + it->second);
        for (auto& [n, f, where] : sounds)
            if (n == name) line.fail("sound '" + name + "' is already defined at " + where);
        if (library_.hasSound(name)) line.fail("sound '" + name + "' is already in the library");
        // The file is taken relative to soundDir: "art/main" with "../a.mp3" gives "art/a.mp3",
        // and an absolute file replaces the folder. This works on the text of the path alone, so a
        // file that does not exist passes.
        std::string path = soundDir_.empty() ? file : (soundDir_ / file).lexically_normal().string();
        sounds.emplace_back(name, path, line.where());
    }

    const Library& library_;
    const std::map<std::string, std::string>& knownSymbols_;
    const std::map<std::string, std::string>& knownSounds_;
    std::string file_;
    std::filesystem::path soundDir_;
    StagedSymbol current_;
    std::map<std::string, std::vector<size_t>> instances_;  // instance name -> its placements in current_
    bool open_ = false;
    // -1 while the open symbol has no place line yet.
    int lastPlace_ = -1;
};

}  // namespace

Reader::Reader(Library& library) : state_(std::make_unique<State>(library)) {}
// Defined here because destroying the unique_ptr needs the full State, which is only known in this
// source.
Reader::~Reader() = default;

void Reader::readString(std::string_view text, const std::string& name, const std::filesystem::path& soundDir) {
    SourceReader source(state_->library, state_->symbolSources, state_->soundSources, name, soundDir);
    // May throw. Nothing has been moved to the state by then, so a bad source leaves what earlier
    // ones gave as it was.
    source.read(text);
    for (auto& s : source.symbols) state_->symbols.push_back(std::move(s));
    // Plain assignment overwrites nothing here, because the source was checked against these same
    // maps while it was read.
    for (auto& [n, where] : source.symbolSources) state_->symbolSources[n] = where;
    for (auto& [n, file, where] : source.sounds) {
        state_->sounds[n] = file;
        state_->soundSources[n] = where;
    }
}

void Reader::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtError(path.string() + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ArtError(path.string() + ": cannot read the file");
    // Sound files named in an art file are found relative to that file's own folder.
    readString(text.str(), path.string(), path.parent_path());
}

// All checks come before the first add, so when one throws the library is as it was before.
void Reader::finish() {
    State& st = *state_;
    // These pointers lead into st.symbols, which must not grow or move until the checks are over.
    std::map<std::string, const StagedSymbol*> staged;
    for (auto& s : st.symbols) staged[s.symbol.name] = &s;
    // Staged symbols come first, then those already in the library, so new art can place symbols
    // loaded earlier.
    auto find = [&](const std::string& name) -> const Symbol* {
        if (auto it = staged.find(name); it != staged.end()) return &it->second->symbol;
        return st.library.find(name);
    };
    auto placeSource = [&](const Symbol& s, size_t i) {
        auto it = staged.find(s.name);
        // Only a staged symbol knows the line of each placement. For one from the library the best
        // that can be named is the symbol's own source.
        return it != staged.end() && &it->second->symbol == &s ? it->second->placeSources[i] : s.source;
    };

    std::vector<std::string> names;
    for (auto& [n, s] : staged) names.push_back(n);
    for (auto& [n, s] : st.library.symbols()) names.push_back(n);
    // A separate pass before the walk, so that a misspelt name is reported with its line and a
    // hint, wherever it stands.
    for (auto& s : st.symbols)
        for (size_t i = 0; i < s.symbol.placements.size(); ++i) {
            const std::string& wanted = s.symbol.placements[i].symbol;
            if (!find(wanted)) throw ArtError(s.placeSources[i] + ": unknown symbol '" + wanted + "'" + hint(wanted, names));
        }

    // A symbol that contains itself would nest without end; one nested too deep, or one that
    // makes too many clips when placed, would exhaust the stack or the memory of the game.
    // The walk keeps its own stack, so a long chain of symbols cannot overflow the reader's.
    struct Walk {
        int mark = 0;               // 1: on the current path, 2: done
        int depth = 0;              // clips from this one down to its deepest
        std::uint64_t clips = 0;    // clips one placement of it makes, counted up to one past the bound
    };
    std::map<std::string, Walk> walked;
    struct Step {
        const Symbol* symbol;
        size_t next = 0;            // the placement to look at next
    };
    std::vector<Step> path;
    // With a > b > c on the path and b placed again, this gives "b > c > b", leaving out the a
    // that only leads to the loop.
    auto chainTo = [&](const std::string& next) {
        std::string chain;
        size_t from = 0;
        while (from < path.size() && path[from].symbol->name != next) ++from;
        for (size_t i = from; i < path.size(); ++i) chain += path[i].symbol->name + " > ";
        return chain + next;
    };
    // A depth-first walk: a symbol is entered with mark 1, its placed symbols are finished first,
    // and then its own depth and clips are added up and it gets mark 2.
    auto walk = [&](const Symbol& root) {
        path.push_back({&root});
        walked[root.name].mark = 1;
        while (!path.empty()) {
            Step& top = path.back();
            const Symbol& s = *top.symbol;
            if (top.next < s.placements.size()) {
                // Moved on before going down, so that the walk resumes at the next placement when
                // it comes back to this symbol.
                const size_t i = top.next++;
                const std::string& next = s.placements[i].symbol;
                Walk& w = walked[next];
                // Mark 1 means the symbol is still open further up the path, so placing it here
                // closes a loop.
                if (w.mark == 1)
                    throw ArtError(placeSource(s, i) + ": symbol '" + next + "' contains itself: " + chainTo(next));
                // A finished symbol is not entered again, however often it is placed. If a library
                // symbol places a name that is found nowhere, its entry keeps depth 0 and clips 0
                // and adds nothing.
                if (w.mark == 0)
                    if (const Symbol* child = find(next)) {
                        w.mark = 1;
                        // The push may move the path's elements, so top must not be used after it;
                        // w stays good because a map does not move its entries.
                        path.push_back({child});
                    }
                continue;
            }
            // All placed symbols are done: this one's depth and clips follow from theirs.
            Walk& w = walked[s.name];
            w.depth = 1;
            w.clips = 1;
            // Counted per placement: if A places B twice and B places nothing, B has depth 1 and 1
            // clip, and A has depth 2 and 1 + 1 + 1 = 3 clips.
            for (size_t i = 0; i < s.placements.size(); ++i) {
                const Walk& child = walked[s.placements[i].symbol];
                // A depth of exactly kMaxNesting is still allowed; the placement that would go one
                // deeper is the one reported.
                if (child.depth + 1 > kMaxNesting)
                    throw ArtError(placeSource(s, i) + ": symbol '" + s.name + "' nests symbols more than " +
                                   std::to_string(kMaxNesting) + " deep by placing '" + s.placements[i].symbol + "'");
                w.depth = std::max(w.depth, child.depth + 1);
                // Held at one past the bound, so the sum cannot overflow with many placements and
                // still shows that the bound was passed.
                w.clips = std::min<std::uint64_t>(w.clips + child.clips, kMaxClips + 1);
            }
            if (w.clips > kMaxClips)
                throw ArtError(s.source + ": symbol '" + s.name + "' makes more than " + std::to_string(kMaxClips) +
                               " clips when it is placed (its placements, theirs and so on)");
            w.mark = 2;
            path.pop_back();
        }
    };
    // Symbols already reached from an earlier one are skipped. Library symbols are walked only
    // when staged ones lead to them.
    for (auto& s : st.symbols)
        if (walked[s.symbol.name].mark == 0) walk(s.symbol);

    // The symbols are moved out here, so the staged map and the helpers above must not be used
    // from this point on.
    for (auto& s : st.symbols) st.library.add(std::move(s.symbol));
    for (auto& [n, file] : st.sounds) st.library.addSound(n, file);
    // Leaves the Reader empty for further sources; names added so far are then found as duplicates
    // through the library.
    st.symbols.clear();
    st.symbolSources.clear();
    st.sounds.clear();
    st.soundSources.clear();
}

// Reads a single source to the end, so every symbol it places must be in the text itself or
// already in the library.
void loadString(std::string_view text, const std::string& name, Library& library) {
    Reader r(library);
    r.readString(text, name);
    r.finish();
}

void loadFile(const std::filesystem::path& path, Library& library) {
    Reader r(library);
    r.readFile(path);
    r.finish();
}

void loadFolder(const std::filesystem::path& dir, Library& library) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) throw ArtError(dir.string() + ": no such folder");
    std::vector<std::filesystem::path> files;
    // Looks only at the folder itself, not at folders inside it. If the listing cannot be opened,
    // ec is set and the loop runs zero times, so the test of ec has to come before the one for no
    // files.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".art" && entry.is_regular_file()) files.push_back(entry.path());
    if (ec) throw ArtError(dir.string() + ": cannot list the folder: " + ec.message());
    if (files.empty()) throw ArtError(dir.string() + ": no .art files in the folder");
    // The system lists files in no fixed order; sorting makes the reading order, and so which of
    // two duplicates is reported, the same on each run.
    std::sort(files.begin(), files.end());
    // One Reader for all files with a single finish() at the end, so a symbol may place one from
    // another file, whichever is read first.
    Reader r(library);
    for (auto& f : files) r.readFile(f);
    r.finish();
}

}  // namespace lh::art
