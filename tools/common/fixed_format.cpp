#include "tools/common/fixed_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace gen {

namespace {

using u128 = unsigned __int128;

constexpr int kMaxExactDecimals = 9;
constexpr uint64_t kPow10[kMaxExactDecimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// m x 2^e x 10^decimals rounded to the nearest integer, an exact half to the
// even one. m < 2^64 and 10^9 < 2^30, so the product before the shift
// holds in 94 bits. False when the result needs more than 64 bits.
bool scaledRounded(uint64_t m, int e, int decimals, uint64_t& q) {
    const u128 n = static_cast<u128>(m) * kPow10[decimals];
    if (e >= 0) {
        if (e >= 64 || (n >> (64 - e)) != 0) return false;
        q = static_cast<uint64_t>(n << e);
        return true;
    }
    const int s = -e;
    if (s >= 128) {  // n x 2^-s is below 2^-34: it rounds to 0
        q = 0;
        return true;
    }
    u128 whole = n >> s;
    const u128 rest = n - (whole << s), half = u128{1} << (s - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    if ((whole >> 64) != 0) return false;
    q = static_cast<uint64_t>(whole);
    return true;
}

// "00" to "99": two digits at a time halve the divisions.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the two digits of v < 100 just before p.
char* pairBefore(char* p, uint64_t v) {
    *--p = kDigitPairs[2 * v + 1];
    *--p = kDigitPairs[2 * v];
    return p;
}

// Writes the last `count` digits of q just before p and drops them from q.
char* lastDigits(uint64_t& q, int count, char* p) {
    for (; count >= 2; count -= 2, q /= 100) p = pairBefore(p, q % 100);
    if (count == 1) {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    return p;
}

// Writes all digits of q, at least one, just before p.
char* allDigits(uint64_t q, char* p) {
    for (; q >= 100; q /= 100) p = pairBefore(p, q % 100);
    if (q >= 10) return pairBefore(p, q);
    *--p = static_cast<char>('0' + q);
    return p;
}

// Writes q / 10^decimals with its decimals just before end (at most 20
// digits and the point); answers the first character.
char* digitsOf(uint64_t q, int decimals, char* end) {
    char* p = lastDigits(q, decimals, end);
    if (decimals > 0) *--p = '.';
    return allDigits(q, p);
}

void appendPadded(std::string& out, const char* text, size_t size, int width) {
    if (static_cast<int>(size) < width) out.append(static_cast<size_t>(width) - size, ' ');
    out.append(text, size);
}

// The general writer, for values the exact path does not cover: those that
// are not finite or too large for it.
template <class T>
void appendThroughToChars(std::string& out, T v, int decimals, int width) {
    char buf[5000];  // the longest long double in fixed notation, with 9 decimals
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    appendPadded(out, buf, static_cast<size_t>(res.ptr - buf), width);
}

// A finite |v| as m x 2^e exactly, m an integer of at most 64 bits; false
// for a type whose significand is wider.
template <class T>
bool decompose(T v, uint64_t& m, int& e) {
    constexpr int kDigits = std::numeric_limits<T>::digits;
    if constexpr (kDigits > 64) {
        return false;
    } else {
        const T fraction = std::frexp(std::fabs(v), &e);
        m = static_cast<uint64_t>(std::ldexp(fraction, kDigits));
        e -= kDigits;
        return true;
    }
}

// The same from the bits of a double, without the library calls.
bool decompose(double v, uint64_t& m, int& e) {
    const auto bits = std::bit_cast<uint64_t>(v);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    m = bits & ((uint64_t{1} << 52) - 1);
    if (biased != 0) m |= uint64_t{1} << 52;
    e = (biased == 0 ? 1 : biased) - 1075;
    return true;
}

// Scaled and rounded in integers when v is finite and that fits in 64 bits;
// else the general writer.
template <class T>
void appendExact(std::string& out, T v, int decimals, int width) {
    if (decimals < 0 || decimals > kMaxExactDecimals)
        throw std::invalid_argument("fixed notation takes 0 to 9 decimals");
    uint64_t m = 0, q = 0;
    int e = 0;
    if (!std::isfinite(v) || !decompose(v, m, e) || !scaledRounded(m, e, decimals, q)) {
        appendThroughToChars(out, v, decimals, width);
        return;
    }
    char buf[40];  // 20 digits, the point, the sign and blanks up to 40
    char* const end = buf + sizeof buf;
    char* first = digitsOf(q, decimals, end);
    if (std::signbit(v)) *--first = '-';
    while (end - first < width && first > buf) *--first = ' ';
    appendPadded(out, first, static_cast<size_t>(end - first), width);
}

}  // namespace

void appendFixed(std::string& out, double v, int decimals, int width) {
    appendExact(out, v, decimals, width);
}

void appendFixed(std::string& out, long double v, int decimals, int width) {
    appendExact(out, v, decimals, width);
}

std::string fixedField(double v, int decimals, int width) {
    std::string text;
    appendFixed(text, v, decimals, width);
    return text;
}

}  // namespace gen
