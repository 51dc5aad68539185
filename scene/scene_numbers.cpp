/*
 * Turns number texts into values and refuses what breaks the scene syntax. The real parser walks
 * the text by hand to enforce the grammar, lets std::from_chars work out the value, and on a range
 * error asks for the decimal order to tell too large from too small. The integer parser collects
 * digits itself and hands back what it read even when it answers false, so a caller may use the
 * value without looking at the answer.
 */
#include "scene/scene_numbers.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

namespace kv {

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

size_t skipDigits(const std::string& t, size_t i) {
    while (i < t.size() && isDigit(t[i])) ++i;
    return i;
}

// The decimal order of magnitude of a syntactically valid real with a
// non-zero digit, enough to tell an overflow from an underflow.
long magnitudeOrder(const std::string& t) {
    // Digits are numbered from 0 across the point. "250e3" has 3 integer digits, its first
    // non-zero digit at 0 and exponent 3, so the order is 3 - 1 - 0 + 3 = 5; "0.004" gives 1 - 1 -
    // 3 + 0 = -3.
    long intDigits = 0, index = 0, firstNonZero = -1;
    bool afterPoint = false;
    size_t i = 0;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            afterPoint = true;
        } else if (isDigit(t[i])) {
            if (!afterPoint) ++intDigits;
            if (t[i] != '0' && firstNonZero < 0) firstNonZero = index;
            ++index;
        }
    }
    long exp = 0;
    if (i < t.size()) {
        size_t j = i + 1;
        const bool neg = j < t.size() && t[j] == '-';
        if (j < t.size() && (t[j] == '-' || t[j] == '+')) ++j;
        // Stops once the exponent reaches 100000, so a long row of exponent digits cannot overflow
        // the long.
        for (; j < t.size() && exp < 100000; ++j) exp = exp * 10 + (t[j] - '0');
        if (neg) exp = -exp;
    }
    return intDigits - 1 - firstNonZero + exp;
}

}  // namespace

bool parseSceneReal(const std::string& t, double& value) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const size_t intStart = i;
    i = skipDigits(t, i);
    size_t digits = i - intStart;
    if (i < t.size() && t[i] == '.') {
        const size_t fracStart = ++i;
        i = skipDigits(t, i);
        digits += i - fracStart;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t expStart = i;
        i = skipDigits(t, i);
        if (i == expStart) return false;
    }
    if (i != t.size()) return false;

    // std::from_chars takes a leading "-" but no "+", so a plus is stepped over. t[0] exists
    // because at least one digit was found.
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // A value of order 0 or more is out of range only by being too large. "1e400" has order
        // 400 and is refused; "1e-400" has order -400 and reads as zero with its sign kept.
        if (magnitudeOrder(t) >= 0) return false;  // beyond the largest double
        v = t[0] == '-' ? -0.0 : 0.0;            // below the smallest: zero
    } else if (ec != std::errc() || ptr != t.data() + t.size()) {
        return false;
    }
    value = v;
    return true;
}

bool parseSceneInteger(const std::string& t, int32_t& value) {
    value = 0;
    size_t i = 0;
    while (i < t.size() && static_cast<unsigned char>(t[i]) <= 32 && t[i] != 26) ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    const bool hex = i < t.size() && t[i] == '$';
    if (hex) ++i;
    const int64_t base = hex ? 16 : 10;
    // A negative number may reach one further than a positive one.
    const int64_t limit = neg ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t acc = 0;
    size_t digits = 0;
    for (; i < t.size(); ++i, ++digits) {
        const char ch = t[i];
        int d;
        if (isDigit(ch))
            d = ch - '0';
        else if (hex && std::isxdigit(static_cast<unsigned char>(ch)))
            d = std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10;
        else
            break;
        // Tested before the digit is taken, in 64 bits, so nothing wraps. "2147483648" stops at
        // its last digit with 214748364 and answers false, while "-2147483648" is read whole.
        if (acc * base + d > limit) break;
        acc = acc * base + d;
    }
    value = static_cast<int32_t>(neg ? -acc : acc);
    return digits > 0 && i == t.size();
}

}  // namespace kv
