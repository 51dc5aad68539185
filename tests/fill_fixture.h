#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

namespace kv::test {

// A 640 x 480 frame whose every pixel (the spare rows past the frame too)
// holds kUnset, the coordinate texture and a renderer, for fill tests that
// look at exactly which pixels a call writes.
struct FillFixture : ::testing::Test {
    static constexpr uint32_t kUnset = 0xDEADBEu;
    std::unique_ptr<State> s = makeState();
    std::unique_ptr<texture> t = coordTexture();
    Renderer r{*s};
    void SetUp() override { std::fill(s->q.begin(), s->q.end(), kUnset); }
    int written() const {
        return static_cast<int>(
            std::count_if(s->q.begin(), s->q.end(), [](uint32_t v) { return v != kUnset; }));
    }
};

}  // namespace kv::test
