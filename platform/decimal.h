// Reading a decimal number the way std::from_chars does (no leading space or '+', no hex
// prefix; "inf" and "nan" are read as the words they are). Some standard libraries (the one
// the browser build uses among them) lack from_chars for floating point; there the C
// library's reader does the work, restricted to the same forms.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace lh {

inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    // The longest run that from_chars could take: sign, digits, point, exponent.
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* digits = p;
    while (p < last && ((*p >= '0' && *p <= '9') || *p == '.')) ++p;
    if (p == digits || (p == digits + 1 && *digits == '.')) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '-' || *e == '+')) ++e;
        const char* expDigits = e;
        while (e < last && *e >= '0' && *e <= '9') ++e;
        if (e > expDigits) p = e;
    }
    std::string text(first, p);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
#endif
}

}  // namespace lh
