#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "render/motion_state.h"
#include "render/render_thread.h"
#include "render/renderer.h"
#include "render/scene_turn.h"
#include "shell/frame_layout.h"
#include "shell/keyboard.h"
#include "shell/overlay_text.h"
#include "shell/window/display_surface.h"
#include "shell/window/main_window.h"
#include "shell/window/mouse_drag.h"
#include "shell/window/view_overlays.h"
#include "viewer_fixture.h"

namespace kv {
namespace {

// Motion gathers until the window says it is ready, then goes on in one
// piece; releasing hands on the rest at once; a late flush of an ended
// drag and buttons other than the three do nothing.
TEST(MouseDragMotion, GathersUntilReadyAndFlushesOnRelease) {
    struct Applied {
        MouseDrag::Kind kind;
        int dx, dy;
    };
    std::vector<Applied> applied;
    std::vector<std::function<void()>> asked;
    MouseDrag drag(
        [&](MouseDrag::Kind k, int dx, int dy) {
            applied.push_back({k, dx, dy});
        },
        [&](std::function<void()> flush) { asked.push_back(std::move(flush)); });
    EXPECT_FALSE(drag.press(Qt::BackButton, {0, 0}));
    EXPECT_FALSE(drag.move({5, 5}));
    ASSERT_TRUE(drag.press(Qt::LeftButton, {10, 10}));
    for (int i = 1; i <= 100; ++i) drag.move({10 + i, 10 - i / 2});  // a fast drag: one request
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(applied.empty());
    asked[0]();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].kind, MouseDrag::Kind::Turn);
    EXPECT_EQ(applied[0].dx, 100);
    EXPECT_EQ(applied[0].dy, -50);
    drag.move({111, -40});
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(drag.press(Qt::RightButton, {0, 0}));  // a second button changes nothing
    EXPECT_TRUE(drag.release(Qt::RightButton));
    EXPECT_TRUE(drag.release(Qt::LeftButton));  // the rest at once
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1].dx, 1);
    EXPECT_EQ(applied[1].dy, 0);
    EXPECT_EQ(applied[1].kind, MouseDrag::Kind::Turn);

    ASSERT_TRUE(drag.press(Qt::MiddleButton, {0, 0}));
    drag.move({0, 7});
    asked[1]();  // the ended drag's request
    EXPECT_EQ(applied.size(), 2u);
    asked.back()();
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_EQ(applied[2].kind, MouseDrag::Kind::Move);
    EXPECT_EQ(applied[2].dy, 7);
}

void mouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void drag(QWidget& w, Qt::MouseButton button, QPoint from, QPoint to) {
    mouse(w, QEvent::MouseButtonPress, button, from);
    for (int i = 1; i <= 10; ++i) mouse(w, QEvent::MouseMove, button, from + (to - from) * i / 10);
    mouse(w, QEvent::MouseButtonRelease, button, to);
}

// Frozen, a left drag turns the scene about the pivot exactly as the
// auto-rotation's turns by the dragged angles do (half round across the
// frame), and a right drag moves it so the pivot follows the pointer; the
// renderer stays frozen.
TEST_F(Viewer, DragTurnsAndMovesTheSceneWhileFrozen) {
    MainWindow& w = start();
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(scene("a.3ds", test::squaresScene()))));
    State& s = w.state();
    SceneTables expected = s;
    const double perPixel = std::numbers::pi / (s.mx + 1);
    turnScene(expected, 0, -20 * perPixel, 87 * perPixel);
    const double x0 = s.a[1][1].x;
    drag(w, Qt::LeftButton, {200, 200}, {287, 180});
    ASSERT_TRUE(spinUntil([&] { return s.a[1][1].x != x0; }));
    QApplication::processEvents();  // a flush asked for finds nothing left
    for (int i = 1; i <= s.p; ++i)
        for (int j = 1; j <= 4; ++j) {
            EXPECT_DOUBLE_EQ(s.a[i][j].x, expected.a[i][j].x) << i << "," << j;
            EXPECT_DOUBLE_EQ(s.a[i][j].y, expected.a[i][j].y) << i << "," << j;
            EXPECT_DOUBLE_EQ(s.a[i][j].z, expected.a[i][j].z) << i << "," << j;
        }
    EXPECT_TRUE(s.ssp);
    EXPECT_TRUE(w.control().Th()->suspended());

    const double cx = s.cx, cy = s.cy, cz = s.cz;
    drag(w, Qt::RightButton, {100, 100}, {140, 70});
    ASSERT_TRUE(spinUntil([&] { return s.cx != cx; }));
    EXPECT_DOUBLE_EQ(s.cx, cx + 40 * cz / s.scale);
    EXPECT_DOUBLE_EQ(s.cy, cy - 30 * cz / s.scale);
    EXPECT_EQ(s.cz, cz);
    EXPECT_TRUE(w.control().Th()->suspended());
}

// Running, a drag changes the picture and the renderer runs on.
TEST_F(Viewer, DragWhileRunningChangesThePicture) {
    MainWindow& w = start();
    ASSERT_TRUE(
        w.scenes().openFile(QString::fromStdString(scene("a.3ds", test::squaresScene())), true));
    State& s = w.state();
    s.zsign = s.zsign * 0.000001;  // no turning by itself
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 3; }));
    const QImage before = w.DXDraw1->frame().copy();
    drag(w, Qt::LeftButton, {200, 200}, {300, 200});
    const long shown = w.DXDraw1->framesShown();
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= shown + 3; }));
    EXPECT_NE(w.DXDraw1->frame(), before);
    EXPECT_FALSE(w.control().Th()->suspended());
}

// The overlays are drawn over the frame on the surface, never into it:
// the frame a screenshot saves stays the same, the surface shows more.
// The empty viewer's hint is in the middle until a scene opens (a failed
// open keeps it); with the key help and the frame rate off the surface
// then shows the frame alone.
TEST_F(Viewer, OverlaysAreOnTheSurfaceNotInTheFrame) {
    MainWindow& w = start();
    State& s = w.state();
    s.opMethod = 1;
    s.opSolid = 0x00FF00;
    w.Button1Click();
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 2; }));
    w.Button1Click();  // frozen: the frame stays
    const QImage frame = w.DXDraw1->frame().copy();
    const auto surface = [&] {
        return w.DXDraw1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto darkerInRow = [](const QImage& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += qGreen(img.pixel(x, y)) < 0xFF;
        return n;
    };
    const QImage empty = surface();
    EXPECT_TRUE(w.view().overlays().emptyHintShown());
    EXPECT_GT(darkerInRow(empty, empty.height() / 2), empty.width() / 2) << "no hint";
    EXPECT_EQ(darkerInRow(empty, 8), 0);
    EXPECT_EQ(darkerInRow(frame, frame.height() / 2), 0);
    EXPECT_FALSE(w.scenes().openFile(QString::fromStdString(dir_->path("missing.3ds"))));
    EXPECT_EQ(surface(), empty);
    // A tiny far square: the frame, frozen, stays as it was.
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(
        scene("tiny.3ds", "0 0 0\r\n//255 0 0 (1)\r\n0 0 0 0.01 0 0 0 0.01 0 0.01 0.01 0\r\n"))));
    EXPECT_FALSE(w.view().overlays().emptyHintShown());
    EXPECT_EQ(surface(), frame);

    w.menu().KeyHelp1->trigger();
    w.menu().FrameRate1->trigger();
    EXPECT_TRUE(w.view().overlays().keyHelpShown());
    EXPECT_TRUE(w.view().overlays().frameRateShown());
    const QImage over = surface();
    EXPECT_EQ(w.DXDraw1->frame(), frame);
    ASSERT_EQ(over.size(), frame.size());
    // Darker than the green frame top right and left of the middle (the
    // key help below the frame rate: side by side they would not fit),
    // the frame below.
    EXPECT_LT(qGreen(over.pixel(8, over.height() / 2)), 0xFF);
    EXPECT_LT(qGreen(over.pixel(over.width() - 8, 8)), 0xFF);
    EXPECT_EQ(over.pixel(over.width() - 8, over.height() - 8),
              frame.pixel(over.width() - 8, over.height() - 8));
    EXPECT_EQ(w.view().overlays().frameRateText(), "0.0 fps");

    w.menu().KeyHelp1->trigger();
    w.menu().FrameRate1->trigger();
    EXPECT_EQ(surface(), frame);
}

// The frame rate counts the frames shown over half a second: at most the
// frames the test saw shown since it was switched on, over at least the
// 0.45 s the sample timer may take (a coarse timer may fire 5% early, and
// a little more for its rounding), and at least those frames less the
// one or two that came after the sample, over the time the test waited;
// milliseconds per frame are its inverse.
TEST_F(Viewer, FrameRateFollowsTheFramesShown) {
    MainWindow& w = start();
    const long before = w.DXDraw1->framesShown();
    QElapsedTimer t;
    t.start();
    w.menu().FrameRate1->trigger();
    w.Button1Click();
    ASSERT_TRUE(spinUntil([&] { return w.view().overlays().frameRateText() != "0.0 fps"; }));
    const double waited = t.nsecsElapsed() * 1e-9;
    const long frames = w.DXDraw1->framesShown() - before;
    const QString text = w.view().overlays().frameRateText();
    ASSERT_TRUE(text.contains(" fps  ") && text.endsWith(" ms")) << text.toStdString();
    const double fps = text.section(' ', 0, 0).toDouble();
    const double ms = text.section(' ', 3, 3).toDouble();
    EXPECT_LE(fps, frames / 0.45 + 0.05) << frames << " frames";
    EXPECT_GE(fps, (frames - 2) / waited - 0.05) << frames << " frames in " << waited << " s";
    EXPECT_NEAR(fps * ms, 1000, fps * 0.05 + ms * 0.05 + 1) << text.toStdString();
    EXPECT_LT(fps, 1e9 / w.DXDraw1->refreshNanoseconds() * 1.2 + 1);
}

// The key help shows the options as they are, after a key or a command.
TEST_F(Viewer, KeyHelpFollowsTheOptions) {
    MainWindow& w = start();
    w.menu().KeyHelp1->trigger();
    const QImage off = w.DXDraw1->grab().toImage();
    w.menu().Lighting1->trigger();
    QApplication::processEvents();
    const QImage on = w.DXDraw1->grab().toImage();
    EXPECT_NE(on, off);
    w.menu().Lighting1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.DXDraw1->grab().toImage(), off);
}

// The names in the key help's key column (split at spaces, commas and
// slashes, below the heading).
std::set<std::string> helpKeys(const std::vector<std::string>& lines) {
    const size_t width = lines.at(0).find("Does");
    std::set<std::string> keys;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string name;
        for (const char ch : lines[i].substr(0, width) + " ") {
            if (ch != ' ' && ch != ',' && ch != '/') {
                name += ch;
            } else if (!name.empty()) {
                keys.insert(name);
                name.clear();
            }
        }
    }
    return keys;
}

// Whether key acts, in a state where every key can (the scene may come
// nearer): it calls an action or changes the motion state.
bool keyActs(int key) {
    struct Recorder : KeyActions {
        bool called = false;
        void freezeSwitch() override { called = true; }
        void inclines() override { called = true; }
        void moveWorld(double, double, double) override { called = true; }
    } act;
    MotionState before, after;
    before.zlimit = 100;
    after.zlimit = 100;
    actOnKey(after, key, act);
    return act.called || std::memcmp(&before, &after, sizeof(MotionState)) != 0;
}

// The key help names every key the key handler acts on, every menu
// shortcut and every mouse button a drag takes: found by what they do, so
// a key or button added without its line in the help is caught.
TEST_F(Viewer, KeyHelpNamesEveryKeyAndButtonTheViewerTakes) {
    MainWindow& w = start();
    const std::set<std::string> named = helpKeys(keyHelpLines(w.state(), w.state(), w.state()));
    int shortcuts = 0;
    for (const QAction* a : w.findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts()) {
            ++shortcuts;
            const std::string text = k.toString(QKeySequence::PortableText).toStdString();
            EXPECT_TRUE(named.contains(text)) << text << " (" << a->text().toStdString() << ")";
        }
    EXPECT_GT(shortcuts, 10);

    const std::map<int, std::string> keyNames = {
        {vk::Space, "SPACE"},  {vk::Left, "cursor"},   {vk::Up, "cursor"},
        {vk::Right, "cursor"}, {vk::Down, "cursor"},   {vk::Add, "+"},
        {vk::Subtract, "-"},   {vk::OpenBracket, "["}, {vk::CloseBracket, "]"}};
    int keys = 0;
    for (int key = 1; key < 256; ++key) {
        if (!keyActs(key)) continue;
        ++keys;
        const auto known = keyNames.find(key);
        const std::string name = key >= 'A' && key <= 'Z'
                                     ? std::string(1, static_cast<char>(key))
                                     : (known != keyNames.end() ? known->second : "");
        ASSERT_FALSE(name.empty()) << "a key of code " << key << " acts; name it here";
        EXPECT_TRUE(named.contains(name)) << name;
    }
    EXPECT_GT(keys, 20);

    const std::map<Qt::MouseButton, std::string> buttonNames = {
        {Qt::LeftButton, "left"}, {Qt::RightButton, "right"}, {Qt::MiddleButton, "middle"}};
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                    Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3}) {
        MouseDrag drag([](MouseDrag::Kind, int, int) {}, [](std::function<void()>) {});
        if (!drag.press(b, {0, 0})) continue;
        ASSERT_TRUE(buttonNames.contains(b)) << "button " << b << " drags; name it here";
        EXPECT_TRUE(named.contains(buttonNames.at(b))) << buttonNames.at(b);
    }
}

// Full screen: no menu bar, the frame centred on black, the menu's
// shortcuts still work; Escape (or F11 again) leaves it.
TEST_F(Viewer, FullScreenCentresTheFrameAndEscapeLeaves) {
    MainWindow& w = start();
    const QRect windowed = w.DXDraw1->geometry();
    w.menu().FullScreen1->trigger();
    ASSERT_TRUE(spinUntil(
        [&] { return w.isFullScreen() && w.centralWidget()->size() != QSize(536, 328); }));
    ASSERT_TRUE(spinUntil([&] { return !w.menuBar()->isVisible(); }));
    const QSize client = w.centralWidget()->size();
    const FrameGeometry g = centredFrameGeometry(client.width(), client.height());
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->geometry() == QRect(g.ox, g.oy, g.W, g.H); }))
        << client.width() << "x" << client.height();
    EXPECT_EQ(w.state().mx + 1, g.W);
    EXPECT_EQ(w.centralWidget()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(w.centralWidget()->autoFillBackground());

    w.activateWindow();
    ASSERT_TRUE(spinUntil([&] { return QApplication::activeWindow() == &w; }));
    QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);  // a shortcut without the menu bar
    EXPECT_EQ(w.state().mpLight, 1);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.menu().FullScreen1->isChecked());
    ASSERT_TRUE(spinUntil([&] { return !w.isFullScreen() && w.DXDraw1->geometry() == windowed; }));
    EXPECT_TRUE(w.menuBar()->isVisible());
    EXPECT_FALSE(w.centralWidget()->autoFillBackground());
}

}  // namespace
}  // namespace kv
