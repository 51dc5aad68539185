#include "shell/headless/headless_run.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <vector>

#include "images/bmp_writer.h"
#include "render/clock.h"
#include "render/render_thread.h"
#include "scene/scene_reader.h"
#include "shell/headless/headless_host.h"
#include "shell/headless/headless_sink.h"

namespace kv {

namespace {

// Start-up state, the options, then the scene; false (with the reason on
// err) when the scene does not load.
bool prepare(const CliOptions& o, State& s, std::ostream& err) {
    static Log log("korvane.log");
    log.start();
    HeadlessHost host(s, log);
    try {
        applyCli(o, s);
    } catch (const UsageError& e) {
        err << "korvane: " << e.what() << '\n';
        return false;
    }
    try {
        Open3ds(s, o.scene, host);
    } catch (const InputError& e) {
        err << "korvane: " << (e.where().empty() ? o.scene : e.where()) << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int runRender(const CliOptions& o, std::ostream& out, std::ostream& err) {
    auto s = std::make_unique<State>();
    if (!prepare(o, *s, err)) return 1;
    Renderer r(*s, defaultWorkers());
    const int w = s->mx + 1, h = s->my + 1;
    std::vector<uint32_t> image(static_cast<size_t>(w) * h);
    for (int f = 1; f <= o.frames; ++f) {
        r.drawFrame(image.data(), w * h);
        if (f < o.frames) r.autoRotate(o.dt);
    }
    if (!writeBmp24(o.out, s->q.data(), w, h, s->mv)) {
        err << "korvane: cannot write " << o.out << '\n';
        return 1;
    }
    out << "korvane: wrote " << o.out << " (" << w << "x" << h << ")\n";
    return 0;
}

int runBench(const CliOptions& o, std::ostream& out, std::ostream& err) {
    auto s = std::make_unique<State>();
    if (!prepare(o, *s, err)) return 1;
    s->CPU_Hz = measureCpuHz();
    HeadlessSink sink(o.frames);
    const auto t0 = std::chrono::steady_clock::now();
    {
        Trd th(*s, sink, false);
        th.join();
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out << "frames: " << sink.frames() << '\n'
        << "seconds: " << secs << '\n'
        << "frames per second: " << (secs > 0 ? sink.frames() / secs : 0.0) << '\n';
    return 0;
}

}  // namespace kv
