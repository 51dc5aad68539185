#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Numbers in the syntax of the scene files, read two ways: as the viewer's
// reader meets them in a file, and as a person types them into a
// generator's field or option. Both share one scanner; they differ only in
// the blanks they skip and in what they make of a number they cannot hold.
//
// Reals: optional sign, digits, optional "." and digits (at least one digit
// in all), optional exponent "E" or "e" with optional sign and at least one
// digit, and nothing after. "." is the decimal separator in every locale.
// Integers: optional "+" or "-", then decimal digits or "$" and hexadecimal
// digits, within 32 bits.

// A real as the file holds it: no blanks around it. Answers false for
// anything else and for a value beyond the largest double; a value too
// small to hold reads as zero (with its sign).
bool parseSceneReal(const std::string& text, double& value);

// An integer as the file holds it: blanks skipped first (but not the
// end-of-file mark, character 26). Reading stops at the first character
// that does not fit (or at a digit that would overflow 32 bits); value
// holds what was read up to it (0 without digits). Answers true when the
// whole text was used up by a number with digits.
bool parseSceneInteger(const std::string& text, int32_t& value);

// A real typed by a person: blanks (every character up to 32) first, then
// the real and nothing after. Empty for anything else and for values
// beyond the range of a double (too large or too small to hold).
std::optional<double> parseTypedReal(std::string_view text);

// An integer typed by a person: blanks (every character up to 32) first,
// then the integer and nothing after. Empty for anything else and for
// values beyond 32 bits.
std::optional<int32_t> parseTypedInteger(std::string_view text);

// The refusal of a text that parseTypedInteger does not accept.
std::string notValidInteger(std::string_view text);

}  // namespace kv
