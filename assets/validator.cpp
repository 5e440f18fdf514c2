/*
 * Checks a library against what the game expects of it and collects the mismatches as a list
 * instead of stopping at the first. validate hands each expected symbol and sound to a Checker,
 * which walks instance paths through the symbols' placements and suggests a near name where one is
 * missing. checkSoundFiles is separate, since it looks at the disk and not just at the library.
 */
#include "validator.h"

#include <algorithm>
#include <filesystem>

#include "near_names.h"

namespace lh::art {

namespace {

std::string hintText(const std::string& near) { return near.empty() ? "" : " (did you mean '" + near + "'?)"; }

// A symbol as messages name it: with the file and line it is defined at, so that every
// problem says which file to open.
std::string named(const Symbol& s) { return s.name + (s.source.empty() ? "" : " (" + s.source + ")"); }

std::string symbolNames(const std::vector<const Symbol*>& symbols) {
    std::string out = symbols.size() == 1 ? "symbol " : "symbols ";
    for (size_t i = 0; i < symbols.size(); ++i) out += (i ? ", " : "") + named(*symbols[i]);
    return out;
}

// Lives for one validate call and gathers its findings in `problems`, which validate then moves
// out.
class Checker {
public:
    explicit Checker(const Library& library) : library_(library) {}

    void need(const NeedSymbol& n) {
        auto symbols = resolve(n.path);
        // resolve has already reported the missing step; checking the labels or children below it
        // would add nothing.
        if (symbols.empty()) return;
        for (const Symbol* s : symbols) {
            // A path can lead to several symbols, and each of them must have the labels and
            // frames.
            for (const NeedLabel& l : n.labels) label(n.path, *s, l);
            if (s->frameCount < n.minFrames)
                report(n.path, "symbol " + named(*s) + " has " + std::to_string(s->frameCount) + " frames, needs at least " +
                                   std::to_string(n.minFrames));
        }
        // The result is dropped: resolve is called for the problems it reports.
        for (const std::string& child : n.children) resolve(n.path + "/" + child);
    }

    void sound(const std::string& name) {
        if (library_.hasSound(name)) return;
        std::vector<std::string> names;
        for (auto& [n, file] : library_.sounds()) names.push_back(n);
        std::string near = nearestName(name, names);
        report("sounds", "no sound '" + name + "'" + hintText(near), near);
    }

    std::vector<Problem> problems;

private:
    void report(const std::string& path, const std::string& what, const std::string& suggestion = "") {
        Problem p{path, what, suggestion};
        // Needs that share a broken step report it alike: "hall/door/a" and "hall/door/b" both
        // give "hall/door" when the door is missing, and it is listed once.
        if (std::find(problems.begin(), problems.end(), p) == problems.end()) problems.push_back(std::move(p));
    }

    // The symbols found at a path; none (and a problem reported) when a step is missing.
    std::vector<const Symbol*> resolve(const std::string& path) {
        // Without a slash, find gives npos and substr takes the whole path as the root. For
        // "hall/door" the slash is at 4, the root is "hall", and the loop runs once with the step
        // "door".
        size_t slash = path.find('/');
        std::string root = path.substr(0, slash);
        const Symbol* top = library_.find(root);
        if (!top) {
            std::vector<std::string> names;
            for (auto& [n, s] : library_.symbols()) names.push_back(n);
            std::string near = nearestName(root, names);
            report(root, "no symbol '" + root + "' in the library" + hintText(near), near);
            return {};
        }
        // The walk keeps a set of symbols, because placements with the same instance name may use
        // different symbols.
        std::vector<const Symbol*> current{top};
        std::string walked = root;
        while (slash != std::string::npos) {
            size_t start = slash + 1;
            slash = path.find('/', start);
            std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            walked += "/" + step;
            std::vector<const Symbol*> next;
            std::vector<std::string> instances;
            for (const Symbol* s : current)
                for (const Placement& p : s->placements) {
                    // Named instances are kept both for the hint and to tell, further down, a
                    // missing child from one whose symbol is unknown.
                    if (!p.name.empty()) instances.push_back(p.name);
                    if (p.name != step) continue;
                    const Symbol* child = library_.find(p.symbol);
                    if (!child) {
                        report(walked, "instance '" + step + "' in symbol " + named(*s) + " uses unknown symbol '" + p.symbol + "'");
                        // The other placements of this name are still followed, so one bad symbol
                        // does not end the walk if another is known.
                        continue;
                    }
                    // A symbol placed twice under one name is followed once.
                    if (std::find(next.begin(), next.end(), child) == next.end()) next.push_back(child);
                }
            if (next.empty()) {
                // If the instance is placed, its unknown symbol was reported above, and "no child"
                // would be untrue.
                bool placed = std::find(instances.begin(), instances.end(), step) != instances.end();
                if (!placed) {
                    std::string near = nearestName(step, instances);
                    report(walked, "no child '" + step + "' in " + symbolNames(current) + hintText(near), near);
                }
                return {};
            }
            current = std::move(next);
        }
        return current;
    }

    void label(const std::string& path, const Symbol& s, const NeedLabel& l) {
        auto frame = s.frameOf(l.name);
        if (!frame) {
            std::vector<std::string> names;
            for (auto& [f, n] : s.labels) names.push_back(n);
            std::string near = nearestName(l.name, names);
            // A label without an expected frame only has to exist; with one, it must also sit on
            // that frame.
            report(path, "no label '" + l.name + "' in symbol " + named(s) + hintText(near), near);
        } else if (l.frame && *frame != *l.frame) {
            report(path, "label '" + l.name + "' is on frame " + std::to_string(*frame) + " of symbol " + named(s) +
                             ", expected on frame " + std::to_string(*l.frame));
        }
    }

    const Library& library_;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const Problem& p) { return out << p.toString(); }

std::vector<Problem> validate(const Library& library, const Expectations& expected) {
    Checker c(library);
    for (const NeedSymbol& n : expected.symbols) c.need(n);
    for (const std::string& s : expected.sounds) c.sound(s);
    // A member of a local is not moved from on return by itself, so without std::move the list
    // would be copied.
    return std::move(c.problems);
}

std::vector<Problem> checkSoundFiles(const Library& library) {
    std::vector<Problem> problems;
    for (auto& [name, file] : library.sounds()) {
        std::error_code ec;
        // With the error code, a path that cannot be examined gives false and is reported instead
        // of throwing.
        if (!std::filesystem::is_regular_file(file, ec))
            problems.push_back({"sounds", "file of sound '" + name + "' not found: " + file, ""});
    }
    return problems;
}

}  // namespace lh::art
