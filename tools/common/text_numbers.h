#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gen {

// A real typed by the user: blanks first, then an optional sign, digits
// with an optional "." (at least one digit), an optional exponent "E" or "e"
// with optional sign and digits, and nothing after. "." is the separator in
// every locale. Empty for anything else and for values beyond the range
// of a double (too large or too small to hold).
std::optional<double> parseReal(std::string_view text);

// A 32-bit integer typed by the user: blanks first, an optional sign, then
// decimal digits or "$" and hexadecimal digits, and nothing after. Empty for
// anything else and for values beyond 32 bits.
std::optional<int32_t> parseInteger(std::string_view text);

// The refusal of a text that parseInteger does not accept.
std::string notValidInteger(std::string_view text);

}  // namespace gen
