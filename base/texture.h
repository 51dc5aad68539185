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

    Column<uint32_t> operator[](size_t u) { return Column<uint32_t>(t_.data() + u); }
    Column<const uint32_t> operator[](size_t u) const {
        return Column<const uint32_t>(t_.data() + u);
    }
    uint32_t at(size_t u, size_t v) const { return t_[v * kTexSize + u]; }
    const uint32_t* row(size_t v) const { return t_.data() + v * kTexSize; }
    void fill(uint32_t col) { t_.fill(col); }

private:
    std::array<uint32_t, kTexSize * kTexSize> t_{};
};

}  // namespace kv
