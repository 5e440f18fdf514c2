/*
 * Builds the whole page as one string: the head with its style, the heading, then a foldable part
 * for each unbroken run of steps in the same room. Step numbers run on through the parts, and the
 * same number names a step's picture. Titles and sentences are escaped as they are written out.
 */
#include "walkthrough_page.h"

#include <sstream>

namespace lh::docs {

namespace {

// Works on one character at a time, so the ampersand of an entity just written is not escaped
// again. Quotes matter because titles also go into the alt attribute.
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

const char* kStyle = R"(    :root { color-scheme: dark; }
    body { margin: 0; background: #1d1712; color: #eadfc8; font: 17px/1.5 "DejaVu Sans", sans-serif; }
    main { max-width: 46rem; margin: 0 auto; padding: 1rem; }
    h1 { color: #f2b84b; font-size: 1.6rem; margin: 0.5rem 0; }
    p.note { color: #b9ab90; }
    details { background: #2a2119; border: 1px solid #4a3b2a; border-radius: 0.5rem; margin: 1rem 0; }
    summary { cursor: pointer; padding: 0.8rem 1rem; font-weight: bold; color: #f2d08b; }
    ol { margin: 0; padding: 0 1rem 0.5rem 2.6rem; }
    li { margin: 0 0 1.2rem; }
    li h2 { font-size: 1.05rem; margin: 0 0 0.2rem; color: #f2d08b; }
    li p { margin: 0 0 0.5rem; }
    img { display: block; width: 100%; height: auto; border-radius: 0.3rem; border: 1px solid #4a3b2a; }
)";

}  // namespace

// A bare file name, so the pictures have to lie in the page's own folder.
std::string stepPicture(std::size_t k) { return "step" + std::to_string(k) + ".png"; }

std::string walkthroughPage(int level, const LevelNames& names, const std::vector<WalkStep>& steps) {
    std::ostringstream out;
    const std::string heading = "Room " + std::to_string(level) + (names.title.empty() ? "" : ": " + names.title);
    out << "<!doctype html>\n<html lang=\"en\">\n<head>\n  <meta charset=\"utf-8\">\n"
        << "  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "  <title>" << escaped(heading) << ": walkthrough</title>\n  <style>\n"
        << kStyle << "  </style>\n</head>\n<body>\n<main>\n"
        << "  <h1>" << escaped(heading) << "</h1>\n"
        << "  <p class=\"note\">The shortest way out, step by step. Each part is one view of the room "
           "(turn with the arrows at the sides); open only the part you are stuck in.</p>\n";
    // Here k counts from 0 and end is one past the run. Rooms 1, 1, 1, 2 give "steps 1 to 3" and
    // then "step 4". A room visited again later gets a further part.
    std::size_t k = 0;
    while (k < steps.size()) {
        // One part for each stretch of steps in the same room view.
        std::size_t end = k;
        while (end < steps.size() && steps[end].room == steps[k].room) ++end;
        out << "  <details>\n    <summary>View " << steps[k].room << " of the room: step" << (end - k > 1 ? "s " : " ")
            << k + 1;
        if (end - k > 1) out << " to " << end;
        // Without the start number each part's list would begin again at 1.
        out << "</summary>\n    <ol start=\"" << k + 1 << "\">\n";
        for (std::size_t i = k; i < end; ++i) {
            const WalkStep& s = steps[i];
            out << "      <li>\n        <h2>" << escaped(s.title) << "</h2>\n        <p>";
            for (std::size_t j = 0; j < s.sentences.size(); ++j) out << (j ? " " : "") << escaped(s.sentences[j]);
            // The width and height give the browser the picture's proportions before it loads, so
            // the text does not jump.
            out << "</p>\n        <img src=\"" << stepPicture(i + 1) << "\" width=\"800\" height=\"480\" loading=\"lazy\" alt=\""
                << escaped(s.title) << " after step " << i + 1 << "\">\n      </li>\n";
        }
        out << "    </ol>\n  </details>\n";
        // The run holds at least one step, so k moves forward on each pass.
        k = end;
    }
    out << "</main>\n</body>\n</html>\n";
    return out.str();
}

}  // namespace lh::docs
