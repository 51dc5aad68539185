/*
 * Loads a scene into a fresh state and draws it without a window, in one of two ways. drawFrames
 * draws in the calling thread and hands each frame to a callback, which decides whether to go on;
 * runBench leaves the drawing to the render thread and counts frames in a HeadlessSink. Both start
 * with prepare, which reports its own failures, so their callers only pass on the status.
 */
#include "shell/headless/headless_run.h"

#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "images/picture_writer.h"
#include "render/clock.h"
#include "render/render_thread.h"
#include "render/scene_install.h"
#include "scene/scene_reader.h"
#include "shell/headless/headless_host.h"
#include "shell/headless/headless_sink.h"
#include "shell/headless/model_open.h"
#include "shell/headless/output_clash.h"
#include "shell/headless/turntable.h"

namespace kv {

namespace {

// Start-up state, the options, then the scene; false (with the reason on
// err) when the scene does not load. textures gets the texture file names
// the scene gave.
bool prepare(const CliOptions& o, State& s, std::ostream& err, std::vector<std::string>& textures) {
    static Log log("korvane.log");
    log.start();
    HeadlessHost host(s, log);
    try {
        // The options go in before the scene is read, so menu commands the scene sends through the
        // host act on top of them.
        applyCli(o, s);
    } catch (const UsageError& e) {
        err << "korvane: " << e.what() << '\n';
        return false;
    }
    try {
        SceneRead read = readSceneOrModel(s, o.scene, host);
        // Copied first, because the next line moves the whole of read away.
        textures = read.textureFiles;
        installScene(s, std::move(read), host);
    } catch (const InputError& e) {
        err << "korvane: " << (e.where().empty() ? o.scene : e.where()) << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int drawFrames(const CliOptions& o, std::ostream& err,
               const std::function<bool(int f, const State& s)>& frame) {
    auto s = std::make_unique<State>();
    std::vector<std::string> textures;
    if (!prepare(o, *s, err, textures)) return 1;
    // This has to wait for the load, since the texture names come from the scene.
    if (const std::string clash = outputClash(o, textures); !clash.empty()) {
        err << clash << '\n';
        return 1;
    }
    Renderer r(*s, defaultWorkers());
    // mx and my are the last column and row, so a picture 640 wide has mx 639.
    const int w = s->mx + 1, h = s->my + 1;
    for (int f = 1; f <= o.frames; ++f) {
        r.drawFrame(w * h);
        if (!frame(f, *s)) return 1;
        // No turn follows the last frame: with 3 frames and a dt of 20, the last one shows the
        // scene turned by 40 milliseconds.
        if (f < o.frames) r.autoRotate(o.dt);
    }
    return 0;
}

bool writeFrame(const std::string& path, const State& s, std::ostream& err) {
    const std::string why = writeFramePicture(path, s.q.data(), s.mx + 1, s.my + 1, s.mv);
    if (why.empty()) return true;
    err << "korvane: cannot write " << path << ": " << why << '\n';
    return false;
}

int runRender(const CliOptions& o, std::ostream& out, std::ostream& err, bool progress) {
    if (!o.outPattern.empty()) return runTurntable(o, out, err, progress);
    const int rc = drawFrames(o, err, [&](int f, const State& s) {
        // Earlier frames are drawn only for the turns between them; returning true moves on
        // without writing.
        if (f < o.frames) return true;
        if (!writeFrame(o.out, s, err)) return false;
        out << "korvane: wrote " << o.out << " (" << s.mx + 1 << "x" << s.my + 1 << ")\n";
        return true;
    });
    return rc;
}

int runBench(const CliOptions& o, std::ostream& out, std::ostream& err) {
    auto s = std::make_unique<State>();
    std::vector<std::string> textures;
    if (!prepare(o, *s, err, textures)) return 1;
    s->CPU_Hz = measureCpuHz();
    HeadlessSink sink(o.frames);
    // The clock starts after loading and measuring the CPU, so the seconds cover just the render
    // thread's life.
    const auto t0 = std::chrono::steady_clock::now();
    {
        Trd th(*s, sink, false);
        // The sink ends the thread at its limit. Joining before the sink is read makes the count
        // final, and the sink and state outlive the thread that uses them.
        th.join();
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out << benchFigures(sink.frames(), secs);
    return 0;
}

std::string benchFigures(int64_t frames, double secs) {
    std::ostringstream out;
    out << "frames: " << frames << '\n' << "seconds: " << secs << '\n';
    // The fixed format is set only here, so the seconds above keep the default one. 90 frames in
    // 1.5 seconds give 60.00; zero seconds give 0.00 instead of a division by zero.
    out << "frames per second: " << std::fixed << std::setprecision(2)
        << (secs > 0 ? static_cast<double>(frames) / secs : 0.0) << '\n';
    return out.str();
}

}  // namespace kv
