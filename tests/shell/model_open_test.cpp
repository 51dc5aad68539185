#include "shell/headless/model_open.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "render/render_thread.h"
#include "shell/window/display_surface.h"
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
    ASSERT_TRUE(w.openFile(QString::fromStdString(obj), true));
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_EQ(w.state().p, 1) << "the square's two triangles are one polygon";
    EXPECT_TRUE(w.menu().Lighting1->isChecked());
    EXPECT_TRUE(w.menu().Zbuffer1->isChecked());
    EXPECT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 1; }));
    EXPECT_FALSE(form2_->isVisible()) << "the converting window is gone";
}

// Cancel in the converting window ends the child; the open fails as a
// failed read does, naming the model, and the scene shown stays.
TEST_F(ModelViewer, CancelStopsTheConversionAndKeepsTheScene) {
    MainWindow& w = start();
    ASSERT_TRUE(w.openFile(QString::fromStdString(scene("good.3ds", test::squaresScene()))));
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
    EXPECT_FALSE(w.openFile(QString::fromStdString(obj)));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "Cannot convert the model: cancelled\n" + obj);
    EXPECT_EQ(w.state().p, polygons);
    EXPECT_FALSE(form2_->isVisible());
    EXPECT_FALSE(form2_->Cancel->isVisible());
}

}  // namespace
}  // namespace kv
