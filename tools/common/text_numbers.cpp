/*
 * Reads reals and 32-bit integers from text, giving nullopt instead of a partial result. Both
 * parsers skip leading blanks and then need everything left to belong to the number, so a trailing
 * blank is refused. Reals pass a syntax check before the library converts them; integers are built
 * up digit by digit.
 */
#include "tools/common/text_numbers.h"

#include <charconv>

namespace gen {

namespace {

// Without the cast, bytes from 128 up would be negative where char is signed, and would count as
// blanks.
bool isBlank(char ch) { return static_cast<unsigned char>(ch) <= 32; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string_view skipBlanks(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    return t;
}

// Length of the run of decimal digits at the start of t from position i.
size_t digitsFrom(std::string_view t, size_t i) {
    size_t n = 0;
    while (i + n < t.size() && isDigit(t[i + n])) ++n;
    return n;
}

// True when t as a whole has the real syntax.
bool realSyntax(std::string_view t) {
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    size_t digits = digitsFrom(t, i);
    i += digits;
    if (i < t.size() && t[i] == '.') {
        const size_t frac = digitsFrom(t, i + 1);
        digits += frac;
        i += 1 + frac;
    }
    // Digits on either side of the point will do: "5." and ".5" pass, a lone "." does not.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t exp = digitsFrom(t, i);
        if (exp == 0) return false;
        i += exp;
    }
    return i == t.size();
}

int hexDigit(char ch) {
    if (isDigit(ch)) return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<double> parseReal(std::string_view text) {
    std::string_view t = skipBlanks(text);
    if (!realSyntax(t)) return std::nullopt;
    // std::from_chars takes a leading minus but no plus. The syntax check has ensured that t is
    // not empty.
    if (t[0] == '+') t.remove_prefix(1);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Well-formed text can still fail here, as "1e999" does for being out of range.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<int32_t> parseInteger(std::string_view text) {
    std::string_view t = skipBlanks(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    const bool hex = !t.empty() && t[0] == '$';
    if (hex) t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    const int64_t base = hex ? 16 : 10;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // same limits hold for hex, so "$80000000" is refused.
    const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t acc = 0;
    for (char ch : t) {
        const int d = hex ? hexDigit(ch) : (isDigit(ch) ? ch - '0' : -1);
        if (d < 0) return std::nullopt;
        acc = acc * base + d;
        // Testing after each digit keeps acc at 2^31 or less before the next multiplication, so
        // input of any length cannot overflow 64 bits.
        if (acc > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -acc : acc);
}

std::string notValidInteger(std::string_view text) {
    std::string message = "'";
    message.append(text);
    message.append("' is not a valid integer value");
    return message;
}

}  // namespace gen
