#include "tools/common/fixed_format.h"

#include <charconv>

namespace gen {

std::string fixedField(double v, int decimals, int width) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string text(buf, res.ptr);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace gen
