#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kv::model {

// What a conversion child may use. The import library reads files from
// anywhere, and a hostile one can make it allocate without end, loop or
// crash: the child runs it, the viewer only waits.
struct ChildLimits {
    uint64_t memoryBytes = uint64_t{3} << 30;   // address space (RLIMIT_AS)
    int cpuSeconds = 60;                        // processor time (RLIMIT_CPU)
    int wallSeconds = 120;                      // time on the clock, then it is killed
    uint64_t outputBytes = uint64_t{32} << 20;  // largest file it may write (RLIMIT_FSIZE)
};

// One run of `PROGRAM --convert MODEL --out SCENE [--polygons N]` in a
// child process under the limits; its standard output and error are kept
// (the notes, or the reason it gave up). Started by the constructor; the
// destructor kills a child still running and waits for it.
class ConversionChild {
public:
    ConversionChild(const std::string& program, const std::string& model, const std::string& scene,
                    size_t maxPolygons, const ChildLimits& limits = {});
    ~ConversionChild();
    ConversionChild(const ConversionChild&) = delete;
    ConversionChild& operator=(const ConversionChild&) = delete;

    // Waits up to `ms` milliseconds for the child to end (and kills it once
    // its time on the clock is up); true once it has ended.
    bool wait(int ms);
    // Ends the child at once; it then counts as cancelled.
    void cancel();

    // Once ended: whether the scene was written, else why not (one line).
    bool succeeded() const { return ended_ && status_ == 0 && !cancelled_; }
    std::string reason() const;
    // The child's own lines (its notes, on success).
    const std::string& output() const { return output_; }

private:
    bool readOutput(int ms);
    void reap(bool block);
    void kill();

    const ChildLimits limits_;
    const std::string model_;
    pid_t pid_ = -1;
    int pipe_ = -1;
    int64_t deadline_ = 0;  // steady clock, milliseconds
    bool ended_ = false, cancelled_ = false, timedOut_ = false;
    int status_ = 0;
    std::string output_;
    std::string startError_;
};

// The program to run as the child: this program's own file.
std::string ownProgram();

}  // namespace kv::model
