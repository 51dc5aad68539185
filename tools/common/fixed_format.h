#pragma once
#include <string>

namespace gen {

// v in fixed notation with the given number of decimals, "." as the
// separator whatever the locale, correctly rounded from the binary value
// (as printf's "%.Nf" does), padded on the left with blanks to width
// characters. A zero of either sign is written without a minus sign.
std::string fixedField(double v, int decimals, int width = 0);

}  // namespace gen
