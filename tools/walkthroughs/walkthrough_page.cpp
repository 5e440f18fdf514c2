/*
 * Turns finished walkthrough steps into two texts: the HTML page for the player and the plain
 * table of what each step leaves done. Both number the steps by their place in the list, from 1,
 * so the same list must go to both if step K is to mean the same thing. The page's script and
 * style find the steps and their folded parts by class name and id, so a name changed in the
 * markup has to change there too. Titles and sentences are escaped on their way into the page.
 */
#include "walkthrough_page.h"

#include <sstream>

namespace lh::docs {

namespace {

// Goes through the text once, so the ampersands it writes are not escaped again: "a & <b" becomes
// "a &amp; &lt;b". Double quotes are covered because titles also go into a quoted attribute.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The classes done and next are not in the markup; the page's script sets them. The raw string
// keeps the backslashes for CSS, where one space after a hex escape belongs to the escape: two are
// written so that one shows.
const char* kStyle = R"(    :root { color-scheme: dark; }
    body { margin: 0; background: #1d1712; color: #eadfc8; font: 17px/1.5 "DejaVu Sans", sans-serif; }
    main { max-width: 46rem; margin: 0 auto; padding: 1rem; }
    h1 { color: #f2b84b; font-size: 1.6rem; margin: 0.5rem 0; }
    p.note { color: #b9ab90; }
    ol.steps { list-style: none; margin: 0; padding: 0; }
    details.step { background: #2a2119; border: 1px solid #4a3b2a; border-radius: 0.5rem; margin: 0.6rem 0; }
    details.step > summary { cursor: pointer; padding: 0.7rem 1rem; font-weight: bold; color: #f2d08b; }
    details.step.done > summary { color: #8f8470; font-weight: normal; }
    details.step.done > summary::after { content: " \2713  done"; }
    details.step.next { border-color: #f2b84b; }
    details.step.next > summary::after { content: " \2190  your next step"; color: #f2b84b; }
    details.reveal { margin: 0 1rem 0.7rem; border-left: 3px solid #4a3b2a; padding-left: 0.7rem; }
    details.reveal > summary { cursor: pointer; color: #d9c49a; }
    details.reveal p { margin: 0.3rem 0 0.5rem; }
    img { display: block; width: 100%; height: auto; border-radius: 0.3rem; border: 1px solid #4a3b2a; }
)";

// The page's own script, nothing from elsewhere: an address ending in #step-K (the game's
// hint) marks the steps before K done and folds them, opens step K and shows its parts one
// at a time (where to look, what to do, the picture), each once the one before was opened.
const char* kScript = R"(  (function () {
    var steps = document.querySelectorAll("details.step");
    steps.forEach(function (step) {
      var parts = step.querySelectorAll("details.reveal");
      parts.forEach(function (part, i) {
        if (i === 0) return;
        part.hidden = true;
        parts[i - 1].addEventListener("toggle", function () { if (parts[i - 1].open) part.hidden = false; });
      });
    });
    function atStep() {
      var m = /^#step-(\d+)$/.exec(location.hash);
      var next = m ? Number(m[1]) : 0;
      steps.forEach(function (step, i) {
        var k = i + 1;
        step.classList.toggle("done", next > 0 && k < next);
        step.classList.toggle("next", k === next);
        step.open = k === next;
      });
      var shown = document.getElementById("step-" + next);
      if (shown) shown.scrollIntoView();
    }
    window.addEventListener("hashchange", atStep);
    atStep();
  })();
)";

}  // namespace

std::string stepPicture(std::size_t k) { return "step" + std::to_string(k) + ".png"; }

std::string walkthroughPage(int level, const LevelNames& names, const std::vector<WalkStep>& steps) {
    std::ostringstream out;
    // Gives "Room 3: " and the title, or just "Room 3" when the art has none. It is kept unescaped
    // here and escaped at each place it is written.
    const std::string heading = "Room " + std::to_string(level) + (names.title.empty() ? "" : ": " + names.title);
    out << "<!doctype html>\n<html lang=\"en\">\n<head>\n  <meta charset=\"utf-8\">\n"
        << "  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "  <title>" << escaped(heading) << ": walkthrough</title>\n  <style>\n"
        << kStyle << "  </style>\n</head>\n<body>\n<main>\n"
        << "  <h1>" << escaped(heading) << "</h1>\n"
        << "  <p class=\"note\">The shortest way out, step by step. Open only the step you are stuck on: it "
           "tells you where to look, then what to do, then shows a picture, one at a time. The game's hint "
           "button opens this page at your next step, with the steps you have done marked.</p>\n"
        << "  <ol class=\"steps\">\n";
    // The script takes the K of #step-K as a position in the page, so the steps must be written in
    // list order with ids that count from 1 without gaps.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const WalkStep& s = steps[i];
        const std::size_t k = i + 1;
        out << "    <li>\n      <details class=\"step\" id=\"step-" << k << "\">\n        <summary>Step " << k
            << "</summary>\n"
            << "        <details class=\"reveal\">\n          <summary>Where to look</summary>\n          <p>View "
            << s.room << " of the room: " << escaped(inSentence(s.title)) << ".</p>\n        </details>\n"
            << "        <details class=\"reveal\">\n          <summary>What to do</summary>\n          <p>";
        // One space goes between sentences and none before the first; a step without sentences
        // gives an empty paragraph.
        for (std::size_t j = 0; j < s.sentences.size(); ++j) out << (j ? " " : "") << escaped(s.sentences[j]);
        out << "</p>\n        </details>\n"
            << "        <details class=\"reveal\">\n          <summary>The picture</summary>\n          <img src=\""
            << stepPicture(k) << "\" width=\"800\" height=\"480\" loading=\"lazy\" alt=\"" << escaped(s.title)
            << " after step " << k << "\">\n        </details>\n      </details>\n    </li>\n";
    }
    // The script looks for the steps as soon as it runs, so it has to come after the list in the
    // body.
    out << "  </ol>\n</main>\n<script>\n" << kScript << "</script>\n</body>\n</html>\n";
    return out.str();
}

namespace {

// An empty list still writes its key: {3, 7} gives " flags=3,7" and {} gives " flags=".
void numbers(std::ostream& out, const char* what, const std::vector<int>& list) {
    out << " " << what << "=";
    for (std::size_t i = 0; i < list.size(); ++i) out << (i ? "," : "") << list[i];
}

}  // namespace

std::string walkthroughStepTable(int level, const std::vector<WalkStep>& steps, bool complete) {
    std::ostringstream out;
    out << "# What each step of level " << level << "'s walkthrough leaves done (level_walkthrough --steps): the\n"
        << "# progress flags set, the items taken and the items used up; the last one, the way\n"
        << "# out, leaves the level complete. The hint button reads it.\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out << i + 1;
        // Only the last step of a complete path gets the short form, and its own flags and items
        // are then not listed. When the path is not complete, the last step is written like the
        // others, for example "4 flags=9 takes= uses=2".
        if (i + 1 == steps.size() && complete) {
            out << " complete\n";
            continue;
        }
        numbers(out, "flags", steps[i].flags);
        numbers(out, "takes", steps[i].taken);
        numbers(out, "uses", steps[i].usedUp);
        out << "\n";
    }
    return out.str();
}

}  // namespace lh::docs
