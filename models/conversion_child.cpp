/*
 * Runs the converter as a separate process under resource limits and gathers what it prints
 * through one pipe. The constructor forks; the owner then calls wait, repeatedly if need be, which
 * drains the pipe, looks for the child's end and enforces the deadline. The methods share ended_:
 * once it is set, kill and cancel do nothing. reason reads the recorded flags, exit status and
 * last output line, so it has meaning only after the end.
 */
#include "models/conversion_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace kv::model {

namespace {

// AddressSanitizer and ThreadSanitizer reserve terabytes of address space
// for their shadow memory, so a sanitized child cannot start under an
// address space limit: there the memory limit alone is left out.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

// Keeps at most this much of what the child says.
constexpr size_t kMostOutput = 1 << 16;

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setLimit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit r{soft, hard};
    setrlimit(resource, &r);
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void becomeChild(const std::vector<char*>& argv, int out, const ChildLimits& l) {
    if (kLimitAddressSpace) setLimit(RLIMIT_AS, l.memoryBytes, l.memoryBytes);
    // The soft limit raises SIGXCPU, which signalReason can name; the hard one, a second later,
    // kills a child that survives it.
    setLimit(RLIMIT_CPU, rlim_t(l.cpuSeconds), rlim_t(l.cpuSeconds) + 1);
    setLimit(RLIMIT_FSIZE, l.outputBytes, l.outputBytes);
    setLimit(RLIMIT_CORE, 0, 0);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    // Must follow the dup2 calls, as it closes the pipe's own descriptors along with all others
    // from 3 up.
    close_range(3, ~0u, 0);
    // A blocked-signal mask outlives exec, so one inherited from the parent is cleared first.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv.data());
    static const char kFailed[] = "cannot start the converter\n";
    (void)!write(STDERR_FILENO, kFailed, sizeof kFailed - 1);
    // _exit, not exit: the parent's exit handlers must not run here, nor its copied stdio buffers
    // be flushed.
    _exit(127);
}

// The child's last line less its "korvane: cannot convert MODEL: ".
std::string lastLine(const std::string& text, const std::string& model) {
    std::string t = text;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    const size_t nl = t.find_last_of('\n');
    std::string line = nl == std::string::npos ? t : t.substr(nl + 1);
    const std::string prefix = "korvane: cannot convert " + model + ": ";
    if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
    return line;
}

std::string signalReason(int sig, const ChildLimits& l) {
    switch (sig) {
        case SIGXCPU:
            return "the importer used more than " + std::to_string(l.cpuSeconds) +
                   " seconds of processor time";
        case SIGXFSZ:
            return "the scene written grew past " + std::to_string(l.outputBytes) + " bytes";
        default:
            return std::string("the importer crashed (") + strsignal(sig) + ")";
    }
}

}  // namespace

std::string ownProgram() {
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), size_t(n)) : std::string("/proc/self/exe");
}

ConversionChild::ConversionChild(const std::string& program, const std::string& model,
                                 const std::string& scene, size_t maxPolygons,
                                 const ChildLimits& limits)
    : limits_(limits), model_(model) {
    std::vector<std::string> args = {program, "--convert", model, "--out", scene};
    if (maxPolygons > 0) args.insert(args.end(), {"--polygons", std::to_string(maxPolygons)});
    // Built before the fork because allocating memory in the child may deadlock if another thread
    // held the heap's lock. The pointers lead into args, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        startError_ = std::string("cannot start the converter: ") + std::strerror(errno);
        ended_ = true;
        return;
    }
    deadline_ = nowMs() + int64_t{limits.wallSeconds} * 1000;
    pid_ = fork();
    if (pid_ == 0) becomeChild(argv, fds[1], limits_);
    // The parent's write end has to go, or read would never report the end of the output.
    close(fds[1]);
    pipe_ = fds[0];
    if (pid_ < 0) {
        startError_ = std::string("cannot start the converter: ") + std::strerror(errno);
        ended_ = true;
    }
}

ConversionChild::~ConversionChild() {
    if (!ended_) {
        kill();
        reap(true);
    }
    if (pipe_ >= 0) close(pipe_);
}

void ConversionChild::kill() {
    // The test on pid_ matters: kill with -1 would signal every process this one may signal.
    if (pid_ > 0 && !ended_) ::kill(pid_, SIGKILL);
}

void ConversionChild::cancel() {
    if (ended_) return;
    cancelled_ = true;
    kill();
    reap(true);
}

// True when the pipe gave bytes or was found closed, false when nothing came within ms or it is
// already closed. Past kMostOutput the bytes are still read but dropped, so a talkative child does
// not block on a full pipe.
bool ConversionChild::readOutput(int ms) {
    if (pipe_ < 0) return false;
    pollfd p{pipe_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(pipe_, buf, sizeof buf);
    if (n > 0 && output_.size() < kMostOutput) output_.append(buf, size_t(n));
    if (n <= 0) {  // the child closed its end: it has ended or is ending
        close(pipe_);
        pipe_ = -1;
    }
    return true;
}

void ConversionChild::reap(bool block) {
    if (pid_ <= 0) return;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (r != pid_ && !(r < 0 && errno == ECHILD)) return;
    ended_ = true;
    status_ = status;
    // What it said last is still in the pipe; nobody else writes to it.
    while (readOutput(100)) {
    }
}

bool ConversionChild::wait(int ms) {
    const int64_t until = nowMs() + std::max(ms, 0);
    for (;;) {
        reap(false);
        if (ended_) return true;
        const int64_t now = nowMs();
        if (now >= deadline_) {
            timedOut_ = true;
            kill();
            reap(true);
            return true;
        }
        if (now >= until) return false;
        // Short slices, so that an end which leaves the pipe quiet is noticed within about 50 ms:
        // with 200 ms left to wait and 30 to the deadline, the slice is 30.
        const int slice = static_cast<int>(std::min<int64_t>({until - now, deadline_ - now, 50}));
        // With the pipe closed readOutput returns at once, so a short sleep keeps the loop from
        // spinning.
        if (!readOutput(slice) && pipe_ < 0)
            usleep(static_cast<useconds_t>(std::min(slice, 5)) * 1000);
    }
}

// Cancelled and timed-out children may also have died by a signal, SIGKILL, so those flags are
// tested before the status.
std::string ConversionChild::reason() const {
    if (!startError_.empty()) return startError_;
    if (cancelled_) return "cancelled";
    if (timedOut_)
        return "the importer took longer than " + std::to_string(limits_.wallSeconds) + " seconds";
    if (WIFSIGNALED(status_)) return signalReason(WTERMSIG(status_), limits_);
    const std::string line = lastLine(output_, model_);
    if (line == "std::bad_alloc")
        return "the importer needs more than the " + std::to_string(limits_.memoryBytes >> 20) +
               " MB of memory it may use";
    if (WIFEXITED(status_) && WEXITSTATUS(status_) != 0 && !line.empty()) return line;
    return "the importer stopped (status " + std::to_string(WEXITSTATUS(status_)) + ")";
}

}  // namespace kv::model
