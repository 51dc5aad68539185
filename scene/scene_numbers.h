#pragma once
#include <cstdint>
#include <string>

namespace kv {

// A real in the scene file's syntax: optional sign, digits, optional "."
// and digits (at least one digit in all), optional exponent "E" or "e" with
// optional sign and at least one digit; "." is the decimal separator in
// every locale. Answers false for anything else and for a value beyond the
// range of a double.
bool parseSceneReal(const std::string& text, double& value);

// An integer in the scene file's integer syntax: blanks skipped, optional
// "+" or "-", decimal digits or "$" and hexadecimal digits. Reading stops at
// the first character that does not fit (or at a digit that would overflow
// 32 bits); value holds what was read up to it (0 without digits). Answers
// true when the whole text was used up by a number with digits.
bool parseSceneInteger(const std::string& text, int32_t& value);

}  // namespace kv
