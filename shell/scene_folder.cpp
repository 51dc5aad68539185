/*
 * Finds the scene before or after a given one in the same folder. The folder is read and sorted
 * afresh on each call and nothing is kept in between, so files added or deleted meanwhile are
 * taken into account.
 */
#include "shell/scene_folder.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "models/model_files.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

bool isSceneName(const fs::path& p) { return model::isSceneOrModelName(p.string()); }

std::vector<fs::path> scenesIn(const fs::path& folder) {
    std::vector<fs::path> names;
    std::error_code ec;
    // The error-code forms do not throw for a file system error; a failure ends the loop with the
    // names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code, so an entry whose type cannot be read is skipped without ending the
        // scan.
        std::error_code typeEc;
        if (isSceneName(it->path()) && it->is_regular_file(typeEc))
            names.push_back(it->path().filename());
    }
    // The binary search in neighbourScene relies on this order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string neighbourScene(const std::string& current, int step) {
    const fs::path cur(current);
    const std::vector<fs::path> names =
        scenesIn(cur.parent_path().empty() ? "." : cur.parent_path());
    const auto n = static_cast<long>(names.size());
    if (n == 0) return {};
    // Where the current name stands (or would stand) in the sorted list.
    const long pos = std::lower_bound(names.begin(), names.end(), cur.filename()) - names.begin();
    const bool present = pos < n && names[pos] == cur.filename();
    // If the current file is gone, pos already points at its successor. With a and c left and b
    // current, pos is 1: forward takes c, backward a.
    long next = step > 0 ? (present ? pos + 1 : pos) : pos - 1;
    // The remainder of a negative number is negative in C++, so n is added: with 3 names, -1
    // becomes 2, the last.
    next = ((next % n) + n) % n;
    if (present && next == pos) return {};
    return (cur.parent_path() / names[next]).string();
}

}  // namespace kv
