/*
 * Formats with std::to_chars, which ignores the locale; a text that does not fit the 400
 * characters comes back as "?" instead of cut short.
 */
#include "shell/fixed_text.h"

#include <charconv>

namespace kv {

std::string fixedText(double v, int decimals) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("?");
}

}  // namespace kv
