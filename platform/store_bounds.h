// What a store's text may hold to be read, alike on the desktop and in the browser: one JSON
// object, its lists and objects nested at most 64 levels deep (the object itself is the
// first). Writing a value out and taking it apart recurse once a level, so a deeper text is
// refused before anything sees it, and nothing deeper is ever written.
#pragma once

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

namespace lh {

constexpr int kStoreMaxNesting = 64;

// How many levels of lists and objects `value` nests (a number or text is 0), counted no
// further than one past `limit`, so the walk itself stays shallow.
inline int storeNesting(const nlohmann::json& value, int limit = kStoreMaxNesting) {
    if (!value.is_structured()) return 0;
    if (limit <= 0) return 1;
    int deepest = 0;
    for (const nlohmann::json& item : value) deepest = std::max(deepest, storeNesting(item, limit - 1));
    return 1 + deepest;
}

// The text's object, or an empty one and why it cannot be used in `problem`.
inline nlohmann::json parseStoreText(const std::string& text, std::string& problem) {
    using nlohmann::json;
    if (text.empty()) {
        problem = "it is empty";
        return json::object();
    }
    struct TooDeep {};
    auto depthCheck = [](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kStoreMaxNesting)
            throw TooDeep{};
        return true;
    };
    json parsed;
    try {
        parsed = json::parse(text, depthCheck);
    } catch (const TooDeep&) {
        problem = "it nests lists or objects deeper than " + std::to_string(kStoreMaxNesting) + " levels";
        return json::object();
    } catch (const json::exception& e) {
        // A syntax error, or a number too large for any value (1e400), which the library
        // reports as out of range rather than as a parse error. The library's
        // "[json.exception.KIND.N] " tag is dropped; line, column and cause are kept.
        std::string what = e.what();
        auto tag = what.find("] ");
        problem = "it is not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
        return json::object();
    }
    if (!parsed.is_object()) {
        problem = std::string("it holds a JSON ") + parsed.type_name() + ", not an object";
        return json::object();
    }
    return parsed;
}

}  // namespace lh
