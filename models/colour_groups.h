#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::model {

// The scene holds at most this many colour groups.
inline constexpr size_t kMaxGroups = 10;

// The colours of the groups (0x00RRGGBB) and each triangle's group.
struct ColourGroups {
    std::vector<uint32_t> palette;
    std::vector<uint8_t> groupOf;
};

// One group per colour the triangles have, most used first; above
// maxGroups, the two nearest colours (by distance in red, green and blue)
// are merged into their mean, weighted by how many triangles have each,
// until maxGroups are left. Very many colours are first gathered into
// boxes of nearby colours, each with its mean, so the merging stays quick.
ColourGroups groupColours(const std::vector<uint32_t>& colours, size_t maxGroups = kMaxGroups);

}  // namespace kv::model
