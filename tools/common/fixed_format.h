#pragma once
#include <string>

namespace gen {

// v in fixed notation with the given number of decimals, "." as the
// separator whatever the locale, correctly rounded from the binary value
// (as printf's "%.Nf" does), padded on the left with blanks to width
// characters. A negative zero keeps its minus sign ("-0.000"), as printf
// writes it.
std::string fixedField(double v, int decimals, int width = 0);

}  // namespace gen
