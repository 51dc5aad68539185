#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>

#include "images/image_loader.h"
#include "images/texture_loader.h"
#include "render/scene_install.h"
#include "scene/scene_reader.h"
#include "test_support.h"
#include "tests/support/scratch_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Inputs that are not regular files, under names with every ending the
// loaders know: a pipe with no writer, a folder and a link to /dev/zero.
struct SpecialFiles : ::testing::Test {
    const fs::path dir = test::scratch().dir();
    std::vector<std::string> pipes;

    void SetUp() override {
        for (const char* ending : {".3ds", ".bmp", ".jpg", ".pat"}) {
            const std::string base = (dir / "x").string();
            ASSERT_EQ(::mkfifo((base + "pipe" + ending).c_str(), 0600), 0);
            pipes.push_back(base + "pipe" + ending);
            fs::create_directory(base + "folder" + ending);
            fs::create_symlink("/dev/zero", base + "zero" + ending);
        }
    }

    std::vector<std::string> names(const std::string& ending) const {
        const std::string base = (dir / "x").string();
        return {base + "pipe" + ending, base + "folder" + ending, base + "zero" + ending};
    }

    // Runs f with a watchdog: should it block on a pipe, a writer opens and
    // closes every pipe so that it returns, and the test fails.
    void returnsPromptly(const std::string& what, const std::function<void()>& f) {
        auto done = std::async(std::launch::async, f);
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return done.get();
        ADD_FAILURE() << what << " blocked";
        for (const std::string& p : pipes) {
            const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        done.wait();
    }
};

class NoHost : public SceneHost {
public:
    bool checked(MenuOption) override { return false; }
    void click(MenuOption) override {}
    void loadtexture(texture&, const std::string&) override {}
    void writ(const std::string&) override {}
    void message(const std::string&) override {}
};

struct Messages : LoadReporter {
    std::vector<std::string> said;
    void message(const std::string& text) override { said.push_back(text); }
};

TEST_F(SpecialFiles, SceneFilesAreRefusedWithAMessage) {
    auto s = test::makeState();
    NoHost host;
    // /dev/zero as a scene is tried through the command line below: read
    // as a scene it would never end, and no watchdog could stop it here.
    const std::string says[] = {"Not a regular file", "Is a directory"};
    for (int i = 0; i < 2; ++i) {
        const std::string name = names(".3ds")[i];
        returnsPromptly(name, [&] {
            try {
                Open3ds(*s, name, host);
                ADD_FAILURE() << name << " loaded";
            } catch (const InputError& e) {
                EXPECT_EQ(e.what(), says[i]) << name;
            }
        });
    }
}

TEST_F(SpecialFiles, PicturesAreRefusedWithTheUsualMessage) {
    for (const char* ending : {".bmp", ".jpg"})
        for (const std::string& name : names(ending)) {
            returnsPromptly(name, [&] {
                Messages rep;
                TRawImage e;
                EXPECT_FALSE(loadBMPJPEG(e, name, false, rep));
                ASSERT_EQ(rep.said.size(), 1u) << name;
                EXPECT_EQ(rep.said[0].rfind("Error ", 0), 0u) << rep.said[0];
                EXPECT_EQ(e.P, nullptr);
            });
        }
}

TEST_F(SpecialFiles, PatTexturesEndTheLoadWithAnInputError) {
    auto slot = test::coordTexture();
    for (const std::string& name : names(".pat"))
        returnsPromptly(
            name, [&] { EXPECT_THROW(load(*slot, name, silentReporter()), InputError) << name; });
    EXPECT_EQ((*slot)[1][2], 0x0102u);  // untouched
}

// The viewer's command line with a scene, a texture in a scene and a
// background picture that are special files: a message and status 1 (the
// scene or the background), or a message and the frame drawn (the
// texture); never a hang, which `timeout` turns into status 124.
TEST_F(SpecialFiles, TheViewerRefusesThemAndEnds) {
    const std::string korvane = "timeout 20 " + std::string(KV_KORVANE_BIN);
    const std::string out = (dir / "out.bmp").string();
    const std::string scene = (dir / "tex.3ds").string();
    test::writeFile(scene, "0 0 0\r\nxpipe.bmp (0)\r\nxzero.bmp (0)\r\n");
    const struct {
        std::string args;
        int status;
    } runs[] = {
        {"--render /dev/zero --out " + out, 1},
        {"--render " + names(".3ds")[0] + " --out " + out, 1},
        {"--render " + scene + " --out " + out, 0},
        {"--background image:" + names(".bmp")[0] + " --render " + scene + " --out " + out, 1},
    };
    for (const auto& r : runs) {
        const std::string cmd =
            "cd " + dir.string() + " && " + korvane + " " + r.args + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, r.status) << r.args;
    }
}

}  // namespace
}  // namespace kv
