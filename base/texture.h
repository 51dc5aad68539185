#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

constexpr int kTexSize = 256;

// One 256 x 256 texture, indexed [u][v]: u across the image from the left,
// v down the image from the top. Pixels are 0x00RRGGBB.
//
// The texels are stored image row by image row (v major), so the texels of
// one v lie side by side: the sweep fills read along a sample line with v
// fixed and u growing. t[u][v] reaches texel (u, v) through a small column
// handle; row(v) gives the fills the image row itself.
class texture {
public:
    template <class T>
    class Column {
    public:
        explicit Column(T* first) : first_(first) {}
        T& operator[](size_t v) const { return first_[v * kTexSize]; }
        void fill(uint32_t col) const {
            for (size_t v = 0; v < kTexSize; ++v) first_[v * kTexSize] = col;
        }

    private:
        T* first_;  // texel (u, 0)
    };

    // A column to write through: the texture is no longer taken to be of
    // one colour (write through it before the next fill()).
    Column<uint32_t> operator[](size_t u) {
        solid_ = false;
        return Column<uint32_t>(t_.data() + u);
    }
    Column<const uint32_t> operator[](size_t u) const {
        return Column<const uint32_t>(t_.data() + u);
    }
    uint32_t at(size_t u, size_t v) const { return t_[v * kTexSize + u]; }
    const uint32_t* row(size_t v) const { return t_.data() + v * kTexSize; }
    // The row the fills read for v: of a texture of one colour every row is
    // the same, so row 0 serves all, and its 1 KB stay in the nearest cache
    // where a polygon's reads across all 256 rows would not.
    const uint32_t* sampleRow(size_t v) const { return row(solid_ ? 0 : v); }
    void fill(uint32_t col) {
        t_.fill(col);
        solid_ = true;
    }
    // Whether the texture is of one colour, as fill() leaves it.
    bool solid() const { return solid_; }

private:
    std::array<uint32_t, kTexSize * kTexSize> t_{};
    bool solid_ = true;
};

}  // namespace kv
