#pragma once
#include <string>

namespace kv {

// v in fixed notation with the given decimals and "." as the decimal
// separator whatever the locale ("243.75", "-1.00").
std::string fixedText(double v, int decimals);

}  // namespace kv
