/*
 * Turns a level's tables into a dependency chart and writes it as Graphviz text. chartOf runs a
 * Builder over rooms, use rules, inspect frames and zoom shots, collecting nodes (close-ups,
 * flags, items, the exit) and edges from what is needed to what needs it. markPath then lays a
 * recorded play-through over the finished chart, as an ordered list of node ids, and dot prints
 * both. Marking must come between the other two, since it keeps only ids the chart already has and
 * dot numbers the steps from that list.
 */
#include "dependency_chart.h"

#include <sstream>

#include "zoomshots/puzzles.h"

namespace lh::docs {

namespace {

using zs::LabelAction;
using K = LabelAction::Kind;

// The letter keeps zoom shot 5, flag 5 and item 5 apart as z5, f5 and i5. needs() tells a flag by
// its leading 'f', so no other kind of id may start with that letter.
std::string z(int n) { return "z" + std::to_string(n); }
std::string f(int n) { return "f" + std::to_string(n); }
std::string i(int k) { return "i" + std::to_string(k); }

// The first mention of a node fixes its label and column, so the order of the passes in build()
// decides what the chart says. One Builder serves one build, as the chart is moved out at the end.
class Builder {
public:
    Builder(const LevelData& level, const LevelNames& names) : level_(level), names_(names) {}

    DependencyChart build() {
        // Use rules first: a flag an item sets is named after the item.
        for (int r = 1; r <= static_cast<int>(level_.rooms.size()); ++r) {
            const RoomView& room = level_.rooms[static_cast<std::size_t>(r - 1)];
            // The test n >= 1 ends the loop at once for a room whose first is 0, so such a room
            // adds no close-ups. Rooms count from 1 here because column 0 is kept for what belongs
            // to no room view.
            for (int n = room.first; n >= 1 && n <= room.last; ++n)
                node(z(n), std::to_string(n) + ": " + names_.closeUp(n), r, ChartNode::Kind::CloseUp, completionOf(n));
        }
        for (int r = 1; r <= static_cast<int>(level_.rooms.size()); ++r) {
            const RoomView& room = level_.rooms[static_cast<std::size_t>(r - 1)];
            for (int k : room.looseItems) item(k, r);
        }
        // Entry 0 is passed over: item numbers start at 1, and 0 stands for no item elsewhere in
        // these tables.
        for (int k = 1; k < static_cast<int>(level_.useRules.size()); ++k) useRule(k);
        for (int w = 1; w < static_cast<int>(level_.inspect.size()); ++w) inspectFrame(w);
        for (int r = 1; r <= static_cast<int>(level_.rooms.size()); ++r) {
            const RoomView& room = level_.rooms[static_cast<std::size_t>(r - 1)];
            for (int n = room.first; n >= 1 && n <= room.last; ++n) closeUp(r, n);
        }
        return std::move(chart_);
    }

private:
    void node(const std::string& id, std::string label, int column, ChartNode::Kind kind, std::string tooltip = "") {
        // A later call for a known id changes nothing, so passes may name the same node freely and
        // the earliest wording stays.
        if (seen_.count(id)) return;
        seen_[id] = chart_.nodes.size();
        chart_.nodes.push_back({id, std::move(label), column, kind, std::move(tooltip)});
    }
    void flag(int n, int column, const std::string& what) {
        node(f(n), "flag " + std::to_string(n) + "\n" + what, column, ChartNode::Kind::Flag);
    }
    void item(int k, int column) { node(i(k), names_.item(k), column, ChartNode::Kind::Item); }
    void needs(const std::string& needed, const std::string& needing) {
        // Two steps in a row may reach the same flag; without this the flag would point at itself.
        if (needed == needing) return;
        // A flag only waited on here (set by a level's own step) still shows, in the close-ups' column.
        for (const auto& id : {needed, needing})
            if (id[0] == 'f' && !seen_.count(id)) node(id, "flag " + id.substr(1), 0, ChartNode::Kind::Flag);
        chart_.edges.insert({needed, needing});
    }

    std::string completionOf(int n) const {
        std::string out;
        // The lh:: is needed: inside the class the plain name finds this member, not the function
        // that reads the tables.
        for (const auto& ref : lh::completionOf(level_, n))
            out += (out.empty() ? "" : ", ") +
                   (ref.kind == FlagRef::Kind::Item ? names_.item(ref.n) : "flag " + std::to_string(ref.n));
        return out.empty() ? "" : "done for good once: " + out;
    }

    // One zoom shot: what its labels set in their order, its tap, its puzzle, its door.
    void closeUp(int r, int n) {
        if (n >= static_cast<int>(level_.zoomShots.size())) return;
        const zs::ZoomShot& shot = level_.zoomShots[static_cast<std::size_t>(n)];
        node(z(n), std::to_string(n) + ": " + names_.closeUp(n), r, ChartNode::Kind::CloseUp, completionOf(n));
        // The flag reached last in the zoom shot's sequence: what comes later needs it.
        std::string last = z(n);
        // Adds one step to the chain. If a shot 12 reaches flags 4 and then 7, the edges are z12
        // to f4, f4 to f7 and z12 to f7. A flag number of 0 or less means the step sets none, and
        // the chain stays where it was.
        auto reach = [&](int flagNo, const std::string& what) {
            if (flagNo <= 0) return;
            flag(flagNo, r, what);
            needs(last, f(flagNo));
            needs(z(n), f(flagNo));
            last = f(flagNo);
        };
        for (const LabelAction& a : shot.labels) {
            switch (a.kind) {
            case K::Skip:
                if (a.otherwise == zs::Otherwise::ArmClick) reach(shot.click.tapFlag, "tapped");
                if ((a.otherwise == zs::Otherwise::SetUpPuzzle || a.otherwise == zs::Otherwise::UnlockSetUpPuzzle) &&
                    shot.puzzle) {
                    reach(shot.puzzle->solvedFlag(), "solved");
                    // Gates and the used item point at the solved flag directly and leave the
                    // chain alone, since they come from elsewhere in the level.
                    for (int g : shot.puzzle->gates()) needs(f(g), f(shot.puzzle->solvedFlag()));
                    if (int u = shot.puzzle->usedItem()) needs(i(u), f(shot.puzzle->solvedFlag()));
                }
                break;
            case K::Mark: reach(a.flag, "set"); break;
            case K::Look: reach(a.flag, "seen"); break;
            // The awaited flag is drawn as needed by the step reached last; it does not become a
            // step of this shot's chain itself.
            case K::ContinueIf: needs(f(a.flag), last); break;
            case K::CloseAfter: reach(a.flag, "shut"); break;
            case K::Settle:
            case K::Custom:
                // The items all hang on the same last step, side by side, so taking one is not
                // shown as needed for another.
                for (int k : a.items) {
                    item(k, r);
                    needs(last, i(k));
                }
                break;
            default: break;
            }
        }
        if (shot.closed.door) {
            const zs::Door& door = *shot.closed.door;
            reach(door.goal, "key turned");
            reach(door.close, "shut");
            reach(door.done, "door opens");
            // Every door shares the one exit node; a second door would only add its own edge to
            // it.
            node("out", "the way out", r, ChartNode::Kind::Exit);
            needs(f(door.done), "out");
        }
    }

    // An item's close-up in the inspect window: what looking at it sets needs the item.
    void inspectFrame(int w) {
        const InspectFrame& frame = level_.inspect[static_cast<std::size_t>(w)];
        for (const LabelAction& a : frame.actions) {
            if (a.kind != K::Mark && a.kind != K::Look) continue;
            flag(a.flag, 0, a.kind == K::Look ? names_.item(frame.item) + " read" : "set");
            if (frame.item) needs(i(frame.item), f(a.flag));
        }
    }

    // Item k used where its rule says: the flag it sets needs the item there.
    void useRule(int k) {
        const UseRule& rule = level_.useRules[static_cast<std::size_t>(k)];
        for (const UseTarget& t : rule.targets) {
            if (rule.kind == UseRule::Kind::InspectWindow) {
                // For an inspect window rule t.at is an index into the inspect frames, not a zoom
                // shot. An index past the table gives item 0, and then no edge from a shown item
                // is drawn.
                int shown = t.at < static_cast<int>(level_.inspect.size()) ? level_.inspect[static_cast<std::size_t>(t.at)].item : 0;
                flag(t.flag, 0, names_.item(k) + " on " + names_.item(shown));
                if (shown) needs(i(shown), f(t.flag));
            } else {
                flag(t.flag, roomOf(level_, t.at), names_.item(k) + " used");
                needs(z(t.at), f(t.flag));
            }
            needs(i(k), f(t.flag));
            // A nonzero done is a second flag, which needs every flag of the rule's group and not
            // just this target's.
            if (t.done) {
                flag(t.done, roomOf(level_, t.at), "all in place");
                for (int g : rule.group) needs(f(g), f(t.done));
            }
        }
    }

    const LevelData& level_;
    const LevelNames& names_;
    DependencyChart chart_;
    std::map<std::string, std::size_t> seen_;
};

// A quote or backslash gets a backslash before it, and a line break becomes the two characters \n,
// which Graphviz shows as a new line in the label.
std::string dotString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

}  // namespace

DependencyChart chartOf(const LevelData& level, const LevelNames& names) { return Builder(level, names).build(); }

void markPath(DependencyChart& chart, const PlayedPath& path) {
    std::set<std::string> known, marked;
    for (const auto& n : chart.nodes) known.insert(n.id);
    auto reach = [&](const std::string& id) {
        // Ids outside the chart are dropped before they count as marked, and a repeat keeps its
        // first place. The path is appended to, so mark a chart once.
        if (known.count(id) && marked.insert(id).second) chart.path.push_back(id);
    };
    for (const auto& line : path.lines) {
        const auto& c = line.command;
        // A tap on a zoom shot of a room view opens it: ".../Clip2/m18".
        if (c.op == runner::Op::TapClip) {
            auto slash = c.path.rfind('/');
            std::string last = slash == std::string::npos ? c.path : c.path.substr(slash + 1);
            std::string before = slash == std::string::npos ? "" : c.path.substr(0, slash);
            auto clip = before.rfind('/');
            std::string room = clip == std::string::npos ? before : before.substr(clip + 1);
            // For ".../Clip2/m18" last is "m18" and room is "Clip2", giving z18. A puzzle clip
            // such as "m18_1" fails on the underscore, and the size test turns away a bare "m",
            // which has no digit to fail on.
            if (room.rfind("Clip", 0) == 0 && last.size() > 1 && last[0] == 'm' &&
                last.find_first_not_of("0123456789", 1) == std::string::npos)
                reach("z" + last.substr(1));
        }
        // Within one line the tap comes first, then items, flags and the exit; this order sets
        // their step numbers.
        for (int k : line.taken) reach(i(k));
        for (int n : line.flags) reach(f(n));
        if (line.complete) reach("out");
    }
}

std::string dot(const DependencyChart& chart, const std::string& title) {
    std::map<std::string, std::size_t> order;
    // Steps count from 1, so the first id of the path is labelled "(1)".
    for (std::size_t k = 0; k < chart.path.size(); ++k) order[chart.path[k]] = k + 1;
    std::ostringstream out;
    out << "// " << title << ": what needs what. Made by level_chart from the level's tables; "
           "scripts/charts.sh draws it.\n";
    // newrank lets the rank=same group below line up nodes that sit in different clusters.
    out << "digraph level {\n"
        << "  graph [label=" << dotString(title) << ", labelloc=t, fontname=\"DejaVu Sans\", fontsize=22, "
           "rankdir=TB, newrank=true, nodesep=0.25, ranksep=0.35, bgcolor=\"#fbf7ee\"];\n"
        << "  node [fontname=\"DejaVu Sans\", fontsize=11, style=filled, penwidth=1];\n"
        << "  edge [color=\"#8a7a66\", arrowsize=0.6];\n";
    auto column = [&](int c, const char* name) {
        // Graphviz draws a box around a subgraph only when its name starts with "cluster".
        out << "  subgraph cluster_" << c << " {\n    label=" << dotString(name)
            << "; fontsize=16; style=rounded; color=\"#c9b89a\";\n";
        // An invisible point in each room's box gives the left-to-right chain below something to
        // tie together. Column 0 is not in that chain and gets none.
        if (c > 0) out << "    column" << c << " [style=invis, shape=point, width=0];\n";
        for (const auto& n : chart.nodes) {
            if (n.column != c) continue;
            const bool onPath = order.count(n.id) > 0;
            std::string label = n.label;
            if (onPath) label = "(" + std::to_string(order[n.id]) + ") " + label;
            out << "    " << n.id << " [label=" << dotString(label);
            switch (n.kind) {
            case ChartNode::Kind::CloseUp: out << ", shape=box, fillcolor=\"#f3e2bd\""; break;
            // A node's own style replaces the default one, so "filled" has to be repeated beside
            // "rounded".
            case ChartNode::Kind::Flag: out << ", shape=box, style=\"rounded,filled\", fontsize=9, fillcolor=\"#ffffff\""; break;
            case ChartNode::Kind::Item: out << ", shape=ellipse, fillcolor=\"#cfe3f0\""; break;
            case ChartNode::Kind::Exit: out << ", shape=doubleoctagon, fillcolor=\"#f2b84b\""; break;
            }
            if (onPath) out << ", color=\"#b0302a\", penwidth=2.5";
            if (!n.tooltip.empty()) out << ", tooltip=" << dotString(n.tooltip);
            out << "];\n";
        }
        out << "  }\n";
    };
    // A node is written only by the call for its column, so another room view would need its own
    // call here and a place in the chain.
    column(1, "Room view 1");
    column(2, "Room view 2");
    column(3, "Room view 3");
    // The room views stand left to right in their order.
    out << "  { rank=same; column1 -> column2 -> column3 [style=invis]; }\n";
    bool inventory = false;
    for (const auto& n : chart.nodes) inventory = inventory || n.column == 0;
    if (inventory) column(0, "Item close-ups");
    // Edges stand outside the clusters, because an edge written inside one would draw both its
    // ends into that box.
    for (const auto& [from, to] : chart.edges) {
        out << "  " << from << " -> " << to;
        // An arrow the play-through follows: both ends on it, the one needed reached first.
        if (order.count(from) && order.count(to) && order[from] < order[to]) out << " [color=\"#b0302a\", penwidth=2]";
        out << ";\n";
    }
    out << "}\n";
    return out.str();
}

}  // namespace lh::docs
