/*
 * Drives the real main window through the Viewer fixture and checks what a user would see or
 * cause: layout, menus, keys, wheel, dialogs, opened scenes, frames and log. A test first writes
 * the files that start-up reads, then calls start(), which leaves the renderer frozen, and acts
 * through the window's menu, scenes, dialogs and events. Warnings, messages, modal boxes and
 * opened documents end up in the fixture's lists, where the tests compare them. Frames come from a
 * render thread, so tests that need them run the event loop with spinUntil until the surface's
 * count has grown. Keys and wheel steps pass a rate gate, so now_ is moved on before those that
 * must act.
 */
#include "shell/window/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "render/render_thread.h"
#include "shell/window/about_box.h"
#include "shell/window/display_surface.h"
#include "shell/window/fov_dialog.h"
#include "shell/window/loading_window.h"
#include "viewer_fixture.h"

namespace kv {
namespace {

// The client area is 536 x 328 without the menu bar, which gives a 435 x 326 frame and a scale of
// 243.75. The log shows a single resize line, so start-up lays the window out once.
TEST_F(Viewer, StartsFrozenWithTheInitialLayout) {
    MainWindow& w = start();
    State& s = w.state();
    EXPECT_EQ(w.windowTitle(), "KoRVaNe RenDereR");
    EXPECT_EQ(w.centralWidget()->size(), QSize(536, 328));
    EXPECT_EQ(w.DXDraw1->geometry(), QRect(50, 1, 435, 326));
    EXPECT_EQ(s.scale, 243.75);
    EXPECT_TRUE(s.ssp);
    ASSERT_NE(w.control().Th(), nullptr);
    EXPECT_TRUE(w.control().Th()->suspended());
    EXPECT_EQ(s.CPU_Hz, 1e9);
    EXPECT_EQ(w.info().fRootDir, dir_->path(""));
    EXPECT_EQ(w.info().isDebug, "RELEASE");
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(log(), (std::vector<std::string>{"Korvane log.", "resize"}));
}

// The caption takes the number found in the file, 41, and the file is left holding the next one,
// 42, for the following start.
TEST_F(Viewer, BuildNumberFileSetsTheCaption) {
    test::writeFile(dir_->path("korvanebuild.txt"), "41\r\n");
    MainWindow& w = start();
    EXPECT_EQ(w.windowTitle(), "Korvane renderer build 41");
    EXPECT_EQ(w.info().bld, 41);
    EXPECT_EQ(test::readFile(dir_->path("korvanebuild.txt")), "42\r\n");
}

// A failing start-up step is reported, and every later step still runs.
TEST_F(Viewer, FailedStartUpStepsAreReportedAndStartUpCompletes) {
    // Both files must be spoilt before start(), which reads them. The warnings are compared by
    // position: the log is tried before the build number.
    test::writeFile(dir_->path("korvanebuild.txt"), "not a number");
    std::filesystem::create_directory(dir_->path("korvane.log"));  // the log cannot be created
    MainWindow& w = start();
    ASSERT_EQ(warnings_.size(), 2u);
    EXPECT_NE(warnings_[0].find("korvane.log"), std::string::npos);
    EXPECT_NE(warnings_[1].find("Invalid numeric input"), std::string::npos);
    // With no number read, the caption stays the one shown when there is no build file at all.
    EXPECT_EQ(w.windowTitle(), "KoRVaNe RenDereR");
    EXPECT_EQ(w.info().isDebug, "RELEASE");
    EXPECT_EQ(w.info().fRootDir, dir_->path(""));
    EXPECT_EQ(w.state().eQuality, 1.2);
    ASSERT_NE(w.control().Th(), nullptr);
}

// The scale goes with the last row of the frame: 600 rows against the initial 326 give 243.75 x
// 599 / 325 = 449.25. The resize must neither freeze a running renderer nor leave it suspended.
TEST_F(Viewer, ResizeRescalesAndKeepsTheFreezeState) {
    MainWindow& w = start();
    w.Button1Click();  // running
    // The window's height includes the menu bar, so it is added here to get a client area of
    // exactly 802 x 602.
    w.resize(802, 602 + w.menuBar()->height());
    ASSERT_TRUE(spinUntil([&] { return w.centralWidget()->size() == QSize(802, 602); }));
    EXPECT_EQ(w.DXDraw1->geometry(), QRect(1, 3, 800, 600));
    EXPECT_DOUBLE_EQ(w.state().scale, 449.25);
    EXPECT_FALSE(w.state().ssp);
    EXPECT_FALSE(w.control().Th()->suspended());
    // A 2 x 2 client area leaves a 1 x 1 frame, whose last column and row are 0. The next layout
    // must still find 243.75 again, which a plain ratio to the previous height could not give.
    w.layoutClient(2, 2);  // smaller than the margins
    EXPECT_EQ(w.state().mx, 0);
    EXPECT_EQ(w.state().my, 0);
    w.layoutClient(536, 328);
    EXPECT_EQ(w.state().scale, 243.75);
}

// The menu and the state exist only once a test has started the window, so a case holds functions
// that fetch the action and the option instead of pointers to them. The option's function also
// turns its stored form, a flag or a number equal to 1, into a bool.
struct OptionCase {
    const char* name;
    std::function<QAction*(MainMenu&)> item;
    bool initially;
    std::function<bool(State&)> variable;
};

// Every switch flips its check mark and its option together.
TEST_F(Viewer, OptionSwitchesKeepCheckMarkAndVariableEqual) {
    MainWindow& w = start();
    State& s = w.state();
    const OptionCase cases[] = {
        {"fsaa", [](MainMenu& m) { return m.FullscreenAntialiasing1; }, false,
         [](State& st) { return bool(st.fsaaChecked); }},
        {"light", [](MainMenu& m) { return m.Lighting1; }, false,
         [](State& st) { return st.mpLight == 1; }},
        {"pcor", [](MainMenu& m) { return m.Perspcorrection1; }, true,
         [](State& st) { return st.pcOn == 1; }},
        {"zbuf", [](MainMenu& m) { return m.Zbuffer1; }, false,
         [](State& st) { return bool(st.zBufferOn); }},
    };
    for (const auto& c : cases) {
        QAction* a = c.item(w.menu());
        EXPECT_EQ(a->isChecked(), c.initially) << c.name;
        EXPECT_EQ(c.variable(s), c.initially) << c.name;
        // Two clicks are needed: the first must give the opposite of the start value and the
        // second must bring it back, so an option that is only ever set, or only ever cleared, is
        // caught.
        for (int click = 1; click <= 2; ++click) {
            a->trigger();
            const bool want = click == 1 ? !c.initially : c.initially;
            EXPECT_EQ(a->isChecked(), want) << c.name << " click " << click;
            EXPECT_EQ(c.variable(s), want) << c.name << " click " << click;
        }
    }
}

// Choosing a level sets its quality value and clears the other marks. Choosing the checked level
// again must leave it checked, unlike the on/off switches, which would flip.
TEST_F(Viewer, QualityLevelsAreOneExclusiveGroup) {
    MainWindow& w = start();
    MainMenu& m = w.menu();
    EXPECT_TRUE(m.Low1->isChecked());
    m.Medium1->trigger();
    EXPECT_EQ(w.state().eQuality, 1.8);
    m.Low1->trigger();
    EXPECT_EQ(w.state().eQuality, 1.2);
    EXPECT_TRUE(m.Low1->isChecked());
    EXPECT_FALSE(m.Medium1->isChecked());
    m.High1->trigger();
    m.High1->trigger();  // the checked one again
    EXPECT_EQ(w.state().eQuality, 3.0);
    EXPECT_TRUE(m.High1->isChecked());
    EXPECT_FALSE(m.Low1->isChecked());
}

// Menu shortcuts go to the menu, never to the key handler.
TEST_F(Viewer, ShortcutsReachTheMenuNotTheKeys) {
    MainWindow& w = start();
    // Qt gives a window's shortcuts their keys only while that window is active, so the test waits
    // for this before it sends Ctrl+A.
    w.activateWindow();
    ASSERT_TRUE(spinUntil([&] { return QApplication::activeWindow() == &w; }));
    const double zc = w.state().zc;
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(w.state().fsaaChecked);
    EXPECT_EQ(w.state().zc, zc);
    // Without this step the plain A would come too soon after start-up and the gate would drop it.
    now_ += 1;
    QTest::keyClick(&w, Qt::Key_A);  // the key handler's A
    EXPECT_LT(w.state().zc, zc);
    EXPECT_TRUE(w.state().fsaaChecked);
}

// The field shows the scale rounded to a whole number and held within 50 to 500, so 575.25 shows
// 500 and 12.5 shows 50. A half goes to the even number: 100.5 shows 100. OK then stores what is
// shown, so even an untouched 243.75 becomes 244.
TEST_F(Viewer, FieldOfViewShowsTheRoundedScaleAndOkStoresTheField) {
    MainWindow& w = start();
    State& s = w.state();
    const struct {
        double scale;
        int shown;
    } cases[] = {{243.75, 244}, {575.25, 500}, {12.5, 50}, {100.5, 100}};
    for (const auto& c : cases) {
        s.scale = c.scale;
        w.dialogs().adjFOV();
        EXPECT_TRUE(form3_->isVisible());
        EXPECT_EQ(form3_->SpinEdit1->value(), c.shown) << c.scale;
        form3_->SpeedButton1->click();
        EXPECT_EQ(s.scale, c.shown) << c.scale;
    }
    // An empty field counts as the lower limit, 50.
    form3_->SpinEdit1->clear();
    form3_->SpeedButton1->click();
    EXPECT_EQ(s.scale, 50.0);

    // A number beyond the range, typed while the field keeps the focus.
    w.dialogs().adjFOV();
    form3_->activateWindow();
    form3_->SpinEdit1->setFocus();
    // The old number is selected so that the typed digits replace it and are not added to it.
    form3_->SpinEdit1->selectAll();
    QTest::keyClicks(form3_->SpinEdit1, "600");
    // click() does not move the focus to the button, so the field has had no loss of focus to
    // correct its text. OK takes the typed 600 as it is, though opening the dialog would show at
    // most 500.
    form3_->SpeedButton1->click();
    EXPECT_EQ(s.scale, 600.0);
}

// The page's path is recorded whether or not it can be shown. The second request fails and its
// warning must name the path that was tried. The About text ends with the same build mode that
// start-up stores in info().
TEST_F(Viewer, HelpOpensThePageAndAboutIsModal) {
    MainWindow& w = start();
    w.menu().GeneralHelp1->trigger();
    ASSERT_EQ(documents_.size(), 1u);
    EXPECT_TRUE(documents_[0].ends_with("/help/help.htm")) << documents_[0];
    EXPECT_TRUE(warnings_.empty());
    documentsOpen_ = false;  // no program on the machine shows the page
    w.menu().GeneralHelp1->trigger();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(documents_[1]), std::string::npos) << warnings_[0];
    w.menu().About1->trigger();
    EXPECT_EQ(modal_, (std::vector<std::string>{"About"}));
    EXPECT_TRUE(form5_->Memo1->toPlainText().endsWith("\nCompiled in RELEASE mode"));
    EXPECT_TRUE(
        form5_->Memo1->toPlainText().startsWith("                      [Korvane Renderer]\n"
                                                "             final release 1.66 build 350\n"));
}

TEST_F(Viewer, CancelledOpenLeavesTheRendererFrozenUntilSpace) {
    MainWindow& w = start();
    for (const bool running : {true, false}) {
        // Brings the renderer to the state this round needs, clicking only when it differs. It is
        // frozen at first, so the running round clicks once; that round ends running, so the
        // frozen round clicks once too.
        if (running != !w.state().ssp) w.Button1Click();
        Trd* th = w.control().Th();
        w.scenes().Open1Click();  // choice_ is empty: cancelled
        // The same thread object shows that a cancelled Open only suspends the renderer and does
        // not replace it.
        EXPECT_EQ(w.control().Th(), th);
        EXPECT_TRUE(w.state().ssp);
        EXPECT_TRUE(th->suspended());
        w.Button1Click();  // one SPACE resumes it
        EXPECT_FALSE(th->suspended()) << (running ? "was running" : "was frozen");
    }
}

// The renderer is set running first, so that its being frozen afterwards is the work of Open. The
// scene lies in a subfolder to show that the current folder moves to the scene's own.
TEST_F(Viewer, OpenReadsTheSceneInItsFolderAndWaitsForSpace) {
    MainWindow& w = start();
    w.Button1Click();
    std::filesystem::create_directory(dir_->path("scenes"));
    choice_ = QString::fromStdString(scene("scenes/squares.3ds", test::squaresScene()));
    ASSERT_FALSE(w.control().Th()->suspended());
    w.scenes().Open1Click();
    EXPECT_EQ(messages_, (std::vector<std::string>{"Press SPACE to unfreeze the renderer."}));
    EXPECT_EQ(w.state().p, 8);
    EXPECT_EQ(w.state().u, 2);
    EXPECT_EQ(QDir::currentPath().toStdString(), dir_->path("scenes"));
    ASSERT_NE(w.control().Th(), nullptr);  // a new thread, waiting for SPACE
    EXPECT_TRUE(w.control().Th()->suspended());
    EXPECT_TRUE(w.state().ssp);
    EXPECT_EQ(w.scenes().currentScene(), choice_);
    EXPECT_TRUE(w.menu().Reload1->isEnabled());
}

// A file that cannot be read, whole, changes nothing: after the warning
// the scene shown before, its options and its renderer are as they were,
// frozen as after every Open, and one SPACE draws the very same frame.
TEST_F(Viewer, FailedOpenKeepsTheSceneAndSaysWhereItStopped) {
    MainWindow& w = start();
    State& s = w.state();
    ASSERT_TRUE(
        w.scenes().openFile(QString::fromStdString(scene("good.3ds", test::squaresScene()))));
    s.zsign = s.zsign * 0.000001;  // no turning: every frame is the same
    w.Button1Click();
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 2; }));
    // frame() returns a reference to the surface's image, so a copy is kept to compare with frames
    // shown later.
    const QImage before = w.DXDraw1->frame().copy();
    const bool light = w.menu().Lighting1->isChecked();
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"0 0 0\r\n++light\r\n//1 2 3 (1)\r\n1 2 x 4 5 6 7 8 9 10 11 12\r\n",
         "Invalid numeric input\n%, line 4"},
        {"0 0 0\r\n//1 2 z (1)\r\n", "Error on third parameter of RGB definition\n%, line 2"},
    };
    for (const auto& c : cases) {
        // The good open has left its "Press SPACE" message and an earlier case its warning; both
        // lists must start empty for the exact comparisons below.
        messages_.clear();
        warnings_.clear();
        const std::string bad = scene("bad.3ds", c.text);
        choice_ = QString::fromStdString(bad);
        Trd* th = w.control().Th();
        w.scenes().Open1Click();
        std::string expected = c.message;
        // The scratch folder's path is known only at run time, so the expected text carries a %
        // where the file's path belongs.
        expected.replace(expected.find('%'), 1, bad);
        EXPECT_EQ(warnings_, std::vector<std::string>{expected});
        EXPECT_TRUE(messages_.empty()) << "no Press SPACE after a failed read";
        EXPECT_EQ(w.control().Th(), th) << "the renderer was replaced";
        EXPECT_TRUE(s.ssp);
        EXPECT_EQ(s.p, 8);
        EXPECT_EQ(w.menu().Lighting1->isChecked(), light);
        const long shown = w.DXDraw1->framesShown();
        w.Button1Click();  // one SPACE resumes the scene shown before
        // Waits two frames beyond the count taken while frozen, so that the image compared is one
        // shown after the resume.
        ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= shown + 2; }));
        EXPECT_EQ(w.DXDraw1->frame(), before);
    }
    warnings_.clear();
    choice_ = QString::fromStdString(dir_->path("missing.3ds"));
    w.scenes().Open1Click();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(dir_->path("missing.3ds")), std::string::npos) << warnings_[0];
    // The last line is still from the second bad file: the missing file added none after it. The
    // log holds the message alone, without the path and line number that the warning adds.
    EXPECT_EQ(log().back(), "Error on third parameter of RGB definition");
}

// Frames reach the display surface top row first, and keep coming.
TEST_F(Viewer, FramesAreShownTopRowAtTheTop) {
    MainWindow& w = start();
    State& s = w.state();
    // The gradient is set while the renderer is still frozen, so no frame is being drawn from the
    // old values.
    s.opMethod = 2;  // vertical gradient
    s.opGrad1 = 0x112233;
    s.opGrad2 = 0xCCDDEE;
    w.Button1Click();
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 3; }));
    const QImage& f = w.DXDraw1->frame();
    ASSERT_EQ(f.size(), QSize(435, 326));
    // The mask drops the alpha byte, leaving the colour to compare. Row 0 must have the first
    // colour and row 325, the last of 326, the second.
    EXPECT_EQ(f.pixel(10, 0) & 0xFFFFFF, 0x112233u);
    EXPECT_EQ(f.pixel(10, 325) & 0xFFFFFF, 0xCCDDEEu);
}

// The render thread draws one frame per display refresh, not as many as
// it can: 30 frames more take at least the refresh ticks between them,
// however fast the machine (a slow or busy one only takes longer).
TEST_F(Viewer, FramesComeOncePerDisplayRefresh) {
    MainWindow& w = start();
    ASSERT_TRUE(w.DXDraw1->paced());
    const double interval = w.DXDraw1->refreshNanoseconds();
    w.Button1Click();
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 2; }));
    const long first = w.DXDraw1->framesShown();
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= first + 30; }));
    const double ticks = t.nsecsElapsed() / interval;
    // Only too many frames fail. The tenth and the extra frame allow for timing at the edges: 30
    // frames in 29 ticks are within 32.9, while 30 frames in 2 ticks would exceed 3.2.
    EXPECT_LE(w.DXDraw1->framesShown() - first, ticks * 1.1 + 1) << "in " << ticks << " ticks";
}

// The texture is saved beside the scene and named without a folder. The order of the lines is part
// of the check: the scale is written last, when the window closes, and has the value of the last
// layout. After the close the render thread must also end within two seconds.
TEST_F(Viewer, LogRecordsStartResizeOpenAndClose) {
    QImage tex(2, 2, QImage::Format_RGB888);
    tex.fill(Qt::red);
    ASSERT_TRUE(tex.save(QString::fromStdString(dir_->path("red.bmp")), "BMP"));
    MainWindow& w = start();
    w.scenes().openFile(QString::fromStdString(
        scene("tex.3ds", "0 0 0\r\nred.bmp (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n")));
    w.layoutClient(802, 602);
    w.close();
    EXPECT_EQ(log(), (std::vector<std::string>{"Korvane log.", "resize", "Loading : red.bmp",
                                               "Load Successful", "resize", "Scale : 449.25"}));
    EXPECT_TRUE(w.renderEnded(std::chrono::milliseconds(2000)));
}

// The first SPACE is dropped by the gate, so the renderer stays frozen; the same key acts once the
// clock has moved on.
TEST_F(Viewer, KeysThroughTheWindowPassTheGate) {
    MainWindow& w = start();
    QTest::keyClick(&w, Qt::Key_Space);  // too soon after start-up
    EXPECT_TRUE(w.state().ssp);
    now_ += 1;
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_FALSE(w.state().ssp);
    now_ += 1;
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(w.state().zlimit, 1.0);
    EXPECT_FALSE(w.control().Th()->suspended());  // the move held it only for the edit
    // Tab is a key like any other: it restarts the interval, so a SPACE
    // right after it is too soon.
    now_ += 1;
    QTest::keyClick(&w, Qt::Key_Tab);
    QTest::keyClick(&w, Qt::Key_Space);
    // Still running. Had Qt used Tab to move the focus before the key handler saw it, this SPACE
    // would have passed the gate and frozen the renderer.
    EXPECT_FALSE(w.state().ssp);
}

// Two scenes in one folder are enough to see the order wrap both ways: Next from b.3ds gives
// a.3ds, and Previous from a.3ds gives b.3ds.
TEST_F(Viewer, ReloadNextPreviousAndDropOpenScenes) {
    MainWindow& w = start();
    EXPECT_FALSE(w.menu().Reload1->isEnabled());  // no scene yet
    const QString a = QString::fromStdString(scene("a.3ds", test::squaresScene()));
    const QString b = QString::fromStdString(
        scene("b.3ds", "0 0 0\r\n//1 2 3 (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n"));
    ASSERT_TRUE(w.scenes().openFile(a));
    w.menu().NextScene1->trigger();
    EXPECT_EQ(w.scenes().currentScene(), b);
    EXPECT_EQ(w.state().p, 1);
    w.menu().NextScene1->trigger();  // round to the first
    EXPECT_EQ(w.scenes().currentScene(), a);
    w.menu().PreviousScene1->trigger();
    EXPECT_EQ(w.scenes().currentScene(), b);

    // Spoils a value that reading b.3ds sets to 1, so the check after Reload shows that the file
    // was really read again.
    w.state().p = 0;
    w.menu().Reload1->trigger();
    EXPECT_EQ(w.state().p, 1);
    EXPECT_EQ(messages_.size(), 1u);  // "Press SPACE" after the first open only

    // They keep a running renderer running, also when the read fails.
    w.Button1Click();
    w.menu().Reload1->trigger();
    EXPECT_FALSE(w.state().ssp);
    EXPECT_FALSE(w.control().Th()->suspended());
    // Breaks the scene now shown, b.3ds, in its third line. The failed Reload must warn once and
    // leave both the scene and the running renderer alone.
    test::writeFile(b.toStdString(), "0 0 0\r\n//1 2 3 (1)\r\n0 0 x\r\n");
    w.menu().Reload1->trigger();
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(w.state().p, 1);
    EXPECT_FALSE(w.state().ssp);
    EXPECT_FALSE(w.control().Th()->suspended());
    w.Button1Click();

    // The drag and drop events keep only a pointer to this data, so it must outlive them.
    // sendEvent delivers at once, so the results can be checked on the next line.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    EXPECT_EQ(w.scenes().currentScene(), a);
    EXPECT_EQ(w.state().p, 8);

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir_->path("notes.txt")))});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// The second argument, true, makes openFile start the renderer itself, so no "Press SPACE" message
// appears.
TEST_F(Viewer, PlayStartsTheRendererWithoutAsking) {
    MainWindow& w = start();
    ASSERT_TRUE(
        w.scenes().openFile(QString::fromStdString(scene("a.3ds", test::squaresScene())), true));
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(w.state().ssp);
    EXPECT_FALSE(w.control().Th()->suspended());
}

// The wheel moves the scene as the cursor keys up and down, through the gate.
TEST_F(Viewer, WheelMovesNearerAndFarther) {
    MainWindow& w = start();
    // Each turn moves the clock on first, or the gate would drop it. A delta of 120 is one notch
    // of a common wheel. Negative turns act as cursor down and add 1 to zlimit, positive ones as
    // cursor up and take 1 away while it is above 1: 0, 1, 2, 1, then 1 again.
    const auto wheel = [&](int dy) {
        now_ += 1;
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    };
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(w.state().zlimit, 2.0);
    wheel(120);
    EXPECT_EQ(w.state().zlimit, 1.0);
    wheel(120);  // 1 < 1 is false: no nearer
    EXPECT_EQ(w.state().zlimit, 1.0);
}

}  // namespace
}  // namespace kv
