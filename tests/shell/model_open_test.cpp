#include "shell/headless/model_open.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "render/render_thread.h"
#include "shell/scene_folder.h"
#include "shell/window/display_surface.h"
#include "shell/window/scene_watch.h"
#include "viewer_fixture.h"

namespace kv {
namespace {

// A square of two triangles as an OBJ file.
const char* const kSquareObj = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n";

// The viewer with the real converter (the program), or a stand-in.
class ModelViewer : public Viewer {
protected:
    void SetUp() override { setConverterProgram(KV_KORVANE_BIN); }
    void TearDown() override {
        Viewer::TearDown();
        setConverterProgram(KV_KORVANE_BIN);
    }
};

TEST_F(ModelViewer, OpensAModelAsItsScene) {
    MainWindow& w = start();
    const std::string obj = scene("square.obj", kSquareObj);
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(obj), true));
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_EQ(w.state().p, 1) << "the square's two triangles are one polygon";
    EXPECT_TRUE(w.menu().Lighting1->isChecked());
    EXPECT_TRUE(w.menu().Zbuffer1->isChecked());
    EXPECT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 1; }));
    EXPECT_FALSE(form2_->isVisible()) << "the converting window is gone";
}

// Reload on Change converts a model again when it changes on disk.
TEST_F(ModelViewer, ReloadOnChangeConvertsTheModelAgain) {
    MainWindow& w = start();
    const std::string obj = scene("square.obj", kSquareObj);
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(obj), true));
    ASSERT_EQ(w.state().p, 1);
    w.menu().ReloadOnChange1->trigger();
    ASSERT_TRUE(w.watching().watch().active());
    // A second square beside the first, folded away from it: two polygons.
    test::writeFile(obj, std::string(kSquareObj) + "v 1 0 1\nv 1 1 1\nf 2 5 6\nf 2 6 3\n");
    ASSERT_TRUE(spinUntil([&] { return w.state().p == 2; })) << "the model was not read again";
    EXPECT_TRUE(warnings_.empty());
}

// Cancel in the converting window ends the child; the open fails as a
// failed read does, naming the model, and the scene shown stays.
TEST_F(ModelViewer, CancelStopsTheConversionAndKeepsTheScene) {
    MainWindow& w = start();
    ASSERT_TRUE(
        w.scenes().openFile(QString::fromStdString(scene("good.3ds", test::squaresScene()))));
    const int polygons = w.state().p;
    const std::string slow = scene("slow.sh", "#!/bin/sh\nexec sleep 60\n");
    std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
    setConverterProgram(slow);
    const std::string obj = scene("square.obj", kSquareObj);
    // Click Cancel once the converting window shows it.
    QTimer clicker;
    clicker.callOnTimeout([&] {
        if (form2_->isVisible() && form2_->Cancel->isVisible()) form2_->Cancel->click();
    });
    clicker.start(20);
    EXPECT_FALSE(w.scenes().openFile(QString::fromStdString(obj)));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "Cannot convert the model: cancelled\n" + obj);
    EXPECT_EQ(w.state().p, polygons);
    EXPECT_FALSE(form2_->isVisible());
    EXPECT_FALSE(form2_->Cancel->isVisible());
}

TEST(ModelFolder, NextAndPreviousTakeModelsAmongTheScenes) {
    const test::ScratchFolder& dir = test::scratch();
    for (const char* n : {"a.3ds", "b.obj", "c.STL", "d.mtl", "notes.txt"})
        test::writeFile(dir.path(n), "");
    EXPECT_EQ(neighbourScene(dir.path("a.3ds"), 1), dir.path("b.obj"));
    EXPECT_EQ(neighbourScene(dir.path("b.obj"), 1), dir.path("c.STL"));
    EXPECT_EQ(neighbourScene(dir.path("c.STL"), 1), dir.path("a.3ds"));
    EXPECT_EQ(neighbourScene(dir.path("a.3ds"), -1), dir.path("c.STL"));
}

}  // namespace
}  // namespace kv
