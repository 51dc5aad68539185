#pragma once
// Devices that fail writes, for the tests of everything that writes files:
// a file size limit, and a folder whose device can be filled up.
#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kv::test {

// While it lives, no regular file of this process grows past `bytes`: a
// write that would is cut short there and then fails (EFBIG), as on a full
// disk. The signal such a write raises is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*handler_)(int);
};

// An existing, empty folder on a device of its own that fill() makes full:
// a small tmpfs mounted on the folder where this process may mount (as the
// superuser), filled with a file of zeros, so writes fail with ENOSPC; else
// a file size limit of 0 bytes (EFBIG). Files written before fill() keep
// their bytes. Unmounted (or the limit lifted) when it goes.
class FullDisk {
public:
    explicit FullDisk(std::string folder) : folder_(std::move(folder)) {
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0;
    }
    ~FullDisk() {
        limit_.reset();
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill() {
        if (!mounted_) {
            limit_ = std::make_unique<FileSizeLimit>(0);
            return;
        }
        std::FILE* f = std::fopen((folder_ + "/.filler").c_str(), "wb");
        static const char zeros[4096] = {};
        while (f && std::fwrite(zeros, 1, sizeof zeros, f) == sizeof zeros) {
        }
        if (f) std::fclose(f);
    }
    // Room again: the filler goes (or the limit is lifted).
    void empty() {
        limit_.reset();
        if (mounted_) std::remove((folder_ + "/.filler").c_str());
    }
    // What a write on the full device fails with: its errno's text.
    std::string reason() const { return std::strerror(mounted_ ? ENOSPC : EFBIG); }
    // The names in the folder besides the filler, sorted: to catch
    // temporary files left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : std::filesystem::directory_iterator(folder_))
            if (e.path().filename() != ".filler") all.push_back(e.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }

private:
    std::string folder_;
    bool mounted_ = false;
    std::unique_ptr<FileSizeLimit> limit_;
};

}  // namespace kv::test
