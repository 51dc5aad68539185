/*
 * Formats a colour group's heading: 255, 0, 0 and 12 give "//255 0 0 (12)".
 */
#include "tools/common/scene_text.h"

namespace gen {

std::string colourGroupLine(int r, int g, int b, size_t count) {
    return "//" + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " (" +
           std::to_string(count) + ")\r\n";
}

}  // namespace gen
