#pragma once
#include <string>

namespace gen {

// v in fixed notation with the given number of decimals (0 to 9, else
// std::invalid_argument), "." as the separator whatever the locale,
// correctly rounded from the binary value (as printf's "%.Nf" does: an
// exact half goes to the even neighbour), padded on the left with blanks to
// width characters. A negative zero, and a negative value that rounds to
// zero, keep the minus sign ("-0.000"), as printf writes them.
std::string fixedField(double v, int decimals, int width = 0);

// The same text appended to out; nothing is allocated but out's own growth.
// The ribbon writer formats every sample's height this way, into a string
// it reuses, so a file of a million samples costs no allocation per sample.
void appendFixed(std::string& out, double v, int decimals, int width = 0);

// As appendFixed for the value a long double holds.
void appendFixed(std::string& out, long double v, int decimals, int width = 0);

}  // namespace gen
