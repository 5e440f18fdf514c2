#include <emscripten.h>

#include <cstdlib>

#include "local_storage_store.h"

namespace lh::web {

namespace {
// Each gives 0 when storage answered, 1 when it refused (a SecurityError and the like),
// 2 when it is full (a QuotaExceededError), 3 when the entry holds what cannot be handed over
// as text (a NUL, half of a character pair), 4 when the page has handed the game to another tab.
// clang-format off
EM_JS(char*, lh_js_storage_get, (const char* key, int* status), {
    const r = Module.lhPage.storageGet(UTF8ToString(key));
    HEAP32[status >> 2] = r.status;
    if (r.text === null) return 0;
    const size = lengthBytesUTF8(r.text) + 1;
    const out = _malloc(size);
    stringToUTF8(r.text, out, size);
    return out;
});
EM_JS(int, lh_js_storage_set, (const char* key, const char* text), {
    return Module.lhPage.storageSet(UTF8ToString(key), UTF8ToString(text));
});
EM_JS(int, lh_js_storage_remove, (const char* key), {
    return Module.lhPage.storageRemove(UTF8ToString(key));
});
EM_JS(int, lh_js_storage_copy, (const char* from, const char* to), {
    return Module.lhPage.storageCopy(UTF8ToString(from), UTF8ToString(to));
});
// clang-format on

EntryStorage::Result result(int status) {
    switch (status) {
    case 0: return EntryStorage::Result::Ok;
    case 2: return EntryStorage::Result::Full;
    case 3: return EntryStorage::Result::NotText;
    case 4: return EntryStorage::Result::NotWriter;
    default: return EntryStorage::Result::Refused;
    }
}
}  // namespace

EntryStorage::Result PageLocalStorage::get(const std::string& key, std::string& text, bool& found) {
    int status = 0;
    char* got = lh_js_storage_get(key.c_str(), &status);
    found = got != nullptr || status == 3;
    if (got) {
        text = got;
        std::free(got);
    }
    return result(status);
}

EntryStorage::Result PageLocalStorage::set(const std::string& key, const std::string& text) {
    return result(lh_js_storage_set(key.c_str(), text.c_str()));
}

EntryStorage::Result PageLocalStorage::remove(const std::string& key) {
    return result(lh_js_storage_remove(key.c_str()));
}

EntryStorage::Result PageLocalStorage::copy(const std::string& from, const std::string& to) {
    return result(lh_js_storage_copy(from.c_str(), to.c_str()));
}

}  // namespace lh::web
