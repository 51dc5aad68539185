#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "render/state.h"
#include "shell/window/colour_swatch.h"
#include "shell/window/display_surface.h"
#include "viewer_fixture.h"

namespace kv {
namespace {

using BackgroundOptions = Viewer;

bool enabled(QWidget* w) { return w->isEnabled(); }

TEST_F(BackgroundOptions, FirstShowingFollowsTheStartUpValues) {
    start();
    BackgroundDialog& d = *form6_;
    d.show();
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_EQ(d.CB->currentText(), "Centered");
    EXPECT_EQ(d.Shape1->colour(), 0xCE0000u);  // 0x0000CE in platform order: blue 206
    EXPECT_EQ(d.Shape2->colour(), 0x052F6Eu);
    EXPECT_EQ(d.Shape3->colour(), 0x008D1Au);
    EXPECT_FALSE(enabled(d.Shape1) || enabled(d.Shape2) || enabled(d.Shape3) || enabled(d.CB));
    EXPECT_EQ(d.windowTitle(), "Background Options");
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(0xAA, 0xAA, 0xCC));
}

TEST_F(BackgroundOptions, SolidRedAndOk) {
    MainWindow& w = start();
    BackgroundDialog& d = *form6_;
    d.show();
    d.RadioButton2->click();
    EXPECT_TRUE(enabled(d.Shape1));
    EXPECT_FALSE(enabled(d.Shape2));
    colourChoice_ = 0x0000FF;                      // red, platform order
    QTest::mouseClick(d.Shape1, Qt::RightButton);  // any button
    d.Button1->click();
    EXPECT_EQ(w.state().opMethod, 1);
    EXPECT_EQ(w.state().opSolid, 0xFF0000u);
    EXPECT_FALSE(d.isVisible());

    // A disabled swatch does not react.
    d.show();
    d.RadioButton1->click();
    colourChoice_ = 0x00FF00;
    QTest::mouseClick(d.Shape1, Qt::LeftButton);
    EXPECT_EQ(d.Shape1->colour(), 0x0000FFu);
}

TEST_F(BackgroundOptions, ImageChoice) {
    MainWindow& w = start();
    BackgroundDialog& d = *form6_;
    QImage two(2, 1, QImage::Format_RGB888);
    two.setPixel(0, 0, qRgb(255, 0, 0));
    two.setPixel(1, 0, qRgb(0, 0, 255));
    ASSERT_TRUE(two.save(QString::fromStdString(dir_->path("two.bmp")), "BMP"));
    d.show();

    d.RadioButton4->click();  // cancelled file dialog: back to black
    EXPECT_EQ(pictureDialogs_, 1);
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_FALSE(enabled(d.CB));

    pictureChoice_ = QString::fromStdString(dir_->path("two.bmp"));
    d.RadioButton4->click();
    EXPECT_EQ(pictureDialogs_, 2);
    ASSERT_EQ(d.ex().MX, 2);
    EXPECT_EQ(d.ex().P[0], 0xFF0000u);
    EXPECT_EQ(d.ex().P[1], 0x0000FFu);
    EXPECT_TRUE(enabled(d.CB));
    EXPECT_FALSE(enabled(d.Shape1));
    d.RadioButton4->click();  // already the choice: no dialog
    EXPECT_EQ(pictureDialogs_, 2);

    d.CB->setCurrentIndex(1);
    d.Button3->click();  // Apply, the dialog stays
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(w.state().opMethod, 3);
    EXPECT_EQ(w.state().opDType, 1);
    const TRawImage applied = w.state().opBakpic.get();
    EXPECT_EQ(applied.P, d.ex().P);  // one shared pixel block

    // A second picture that does not load leaves the pending and the
    // applied picture as they were, colours and all.
    test::writeFile(dir_->path("broken.bmp"), "BM not a picture");
    pictureChoice_ = QString::fromStdString(dir_->path("broken.bmp"));
    d.RadioButton2->click();
    d.RadioButton4->click();
    EXPECT_EQ(warnings_.size(), 1u);  // the loader's message is a warning
    EXPECT_EQ(d.ex().P, applied.P);
    EXPECT_EQ(applied.P[0], 0xFF0000u);

    // A new picture gets a block of its own: the applied one keeps its colours.
    QImage green(1, 1, QImage::Format_RGB888);
    green.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(green.save(QString::fromStdString(dir_->path("green.bmp")), "BMP"));
    pictureChoice_ = QString::fromStdString(dir_->path("green.bmp"));
    d.RadioButton2->click();
    d.RadioButton4->click();
    EXPECT_NE(d.ex().P, applied.P);
    EXPECT_EQ(w.state().opBakpic.get().P[0], 0xFF0000u);
    EXPECT_EQ(w.state().opBakpic.get().P[1], 0x0000FFu);
}

// Cancel stores nothing; the dialog keeps its choice, while the enabled
// swatches follow the stored method.
TEST_F(BackgroundOptions, CancelKeepsTheChoiceButStoresNothing) {
    MainWindow& w = start();
    BackgroundDialog& d = *form6_;
    d.show();
    d.RadioButton3->click();
    d.Button2->click();
    EXPECT_EQ(w.state().opMethod, 0);
    d.show();
    EXPECT_TRUE(d.RadioButton3->isChecked());
    EXPECT_FALSE(enabled(d.Shape2));
    d.Button1->click();
    EXPECT_EQ(w.state().opMethod, 2);
}

// Apply changes the frames being drawn while the dialog stays open.
TEST_F(BackgroundOptions, ApplyChangesTheRunningFrame) {
    MainWindow& w = start();
    BackgroundDialog& d = *form6_;
    w.Button1Click();
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 1; }));
    EXPECT_EQ(w.DXDraw1->frame().pixel(0, 0) & 0xFFFFFF, 0u);
    d.show();
    d.RadioButton2->click();
    d.Button3->click();
    EXPECT_TRUE(
        spinUntil([&] { return (w.DXDraw1->frame().pixel(0, 0) & 0xFFFFFF) == 0x0000CEu; }));
}

}  // namespace
}  // namespace kv
