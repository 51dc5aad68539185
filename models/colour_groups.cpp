#include "models/colour_groups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kv::model {

namespace {

// Above this many distinct colours, nearby ones are gathered first.
constexpr size_t kMostToMerge = 512;

// A colour with how many triangles carry it: sums of each channel.
struct Cluster {
    double r = 0, g = 0, b = 0, weight = 0;
    void add(uint32_t c, double w) {
        r += w * ((c >> 16) & 255);
        g += w * ((c >> 8) & 255);
        b += w * (c & 255);
        weight += w;
    }
    void add(const Cluster& o) {
        r += o.r;
        g += o.g;
        b += o.b;
        weight += o.weight;
    }
    double distance2(const Cluster& o) const {
        const double dr = r / weight - o.r / o.weight, dg = g / weight - o.g / o.weight,
                     db = b / weight - o.b / o.weight;
        return dr * dr + dg * dg + db * db;
    }
    uint32_t colour() const {
        const auto channel = [&](double sum) {
            return static_cast<uint32_t>(std::clamp(std::lround(sum / weight), 0L, 255L));
        };
        return channel(r) << 16 | channel(g) << 8 | channel(b);
    }
};

// The key of a colour: itself, or with `drop` low bits of each channel
// cleared.
uint32_t boxOf(uint32_t c, int drop) {
    const uint32_t keep = (0xFFu << drop) & 0xFFu;
    return c & (keep << 16 | keep << 8 | keep);
}

// The distinct colours (or boxes of them), each gathered with its users.
std::vector<Cluster> gather(const std::vector<uint32_t>& colours, int drop,
                            std::unordered_map<uint32_t, size_t>& index) {
    std::vector<Cluster> clusters;
    for (uint32_t c : colours) {
        const auto [it, added] = index.try_emplace(boxOf(c & 0xFFFFFFu, drop), clusters.size());
        if (added) clusters.emplace_back();
        clusters[it->second].add(c & 0xFFFFFFu, 1);
    }
    return clusters;
}

// Merges the nearest two clusters until at most `most` are left; `into`
// follows where each first cluster went.
void mergeNearest(std::vector<Cluster>& clusters, std::vector<size_t>& into, size_t most) {
    std::vector<bool> alive(clusters.size(), true);
    for (size_t left = clusters.size(); left > most; --left) {
        size_t bi = 0, bj = 0;
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < clusters.size(); ++i)
            for (size_t j = i + 1; alive[i] && j < clusters.size(); ++j)
                if (alive[j] && clusters[i].distance2(clusters[j]) < best) {
                    best = clusters[i].distance2(clusters[j]);
                    bi = i;
                    bj = j;
                }
        clusters[bi].add(clusters[bj]);
        alive[bj] = false;
        for (size_t& k : into)
            if (k == bj) k = bi;
    }
}

}  // namespace

ColourGroups groupColours(const std::vector<uint32_t>& colours, size_t maxGroups) {
    std::unordered_map<uint32_t, size_t> index;
    std::vector<Cluster> clusters;
    int drop = 0;
    do {
        index.clear();
        clusters = gather(colours, drop++, index);
    } while (clusters.size() > kMostToMerge && drop < 8);
    std::vector<size_t> into(clusters.size());
    for (size_t i = 0; i < into.size(); ++i) into[i] = i;
    mergeNearest(clusters, into, std::max<size_t>(maxGroups, 1));

    // The groups that are left, most used first.
    std::vector<size_t> order;
    for (size_t i = 0; i < clusters.size(); ++i)
        if (into[i] == i) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (clusters[a].weight != clusters[b].weight)
            return clusters[a].weight > clusters[b].weight;
        return a < b;  // the colour met first
    });
    std::vector<uint8_t> groupOfCluster(clusters.size());
    ColourGroups g;
    for (size_t k = 0; k < order.size(); ++k) {
        groupOfCluster[order[k]] = static_cast<uint8_t>(k);
        g.palette.push_back(clusters[order[k]].colour());
    }
    g.groupOf.reserve(colours.size());
    for (uint32_t c : colours)
        g.groupOf.push_back(groupOfCluster[into[index.at(boxOf(c & 0xFFFFFFu, drop - 1))]]);
    return g;
}

}  // namespace kv::model
