#include "files/scene_numbers.h"

#include <charconv>
#include <system_error>

namespace kv {

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

int hexDigit(char ch) {
    if (isDigit(ch)) return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

size_t skipDigits(std::string_view t, size_t i) {
    while (i < t.size() && isDigit(t[i])) ++i;
    return i;
}

// The text after the blanks at its start; the file's reader stops at the
// end-of-file mark, a person's field skips it with the other blanks.
std::string_view skipBlanks(std::string_view t, bool stopAtEndOfFileMark) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32 &&
           !(stopAtEndOfFileMark && t.front() == 26))
        t.remove_prefix(1);
    return t;
}

// True when t as a whole has the real syntax.
bool realSyntax(std::string_view t) {
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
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
    return i == t.size();
}

// The decimal order of magnitude of a syntactically valid real with a
// non-zero digit, enough to tell an overflow from an underflow.
long magnitudeOrder(std::string_view t) {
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
        for (; j < t.size() && exp < 100000; ++j) exp = exp * 10 + (t[j] - '0');
        if (neg) exp = -exp;
    }
    return intDigits - 1 - firstNonZero + exp;
}

enum class RealRead { Value, TooLarge, TooSmall, NotANumber };

// The value of a text with the real syntax; value is written only when the
// answer is Value.
RealRead readReal(std::string_view t, double& value) {
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const char* last = t.data() + t.size();
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range)
        return magnitudeOrder(t) >= 0 ? RealRead::TooLarge : RealRead::TooSmall;
    if (ec != std::errc() || ptr != last) return RealRead::NotANumber;
    value = v;
    return RealRead::Value;
}

struct IntegerScan {
    int32_t value = 0;      // what was read up to the first stray character
    bool complete = false;  // the whole text was a number with digits
};

// An integer from the start of t (its blanks already skipped). A negative
// number may reach one further than a positive one.
IntegerScan scanInteger(std::string_view t) {
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    const bool hex = i < t.size() && t[i] == '$';
    if (hex) ++i;
    const int64_t base = hex ? 16 : 10;
    const int64_t limit = neg ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t acc = 0;
    size_t digits = 0;
    for (; i < t.size(); ++i, ++digits) {
        const int d = hex ? hexDigit(t[i]) : (isDigit(t[i]) ? t[i] - '0' : -1);
        if (d < 0 || acc * base + d > limit) break;
        acc = acc * base + d;
    }
    return {static_cast<int32_t>(neg ? -acc : acc), digits > 0 && i == t.size()};
}

}  // namespace

bool parseSceneReal(const std::string& text, double& value) {
    if (!realSyntax(text)) return false;
    switch (readReal(text, value)) {
        case RealRead::Value:
            return true;
        case RealRead::TooSmall:
            value = text[0] == '-' ? -0.0 : 0.0;
            return true;
        case RealRead::TooLarge:
        case RealRead::NotANumber:
            return false;
    }
    return false;
}

bool parseSceneInteger(const std::string& text, int32_t& value) {
    const IntegerScan scan = scanInteger(skipBlanks(text, true));
    value = scan.value;
    return scan.complete;
}

std::optional<double> parseTypedReal(std::string_view text) {
    const std::string_view t = skipBlanks(text, false);
    double v = 0;
    if (!realSyntax(t) || readReal(t, v) != RealRead::Value) return std::nullopt;
    return v;
}

std::optional<int32_t> parseTypedInteger(std::string_view text) {
    const IntegerScan scan = scanInteger(skipBlanks(text, false));
    if (!scan.complete) return std::nullopt;
    return scan.value;
}

std::string notValidInteger(std::string_view text) {
    std::string message = "'";
    message.append(text);
    message.append("' is not a valid integer value");
    return message;
}

}  // namespace kv
