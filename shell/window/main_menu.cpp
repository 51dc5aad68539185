/*
 * Creates the menus from left to right in the order of the calls and records each action in a
 * MainMenu, through which the window later connects commands and sets check marks. Nothing is
 * connected here, so an entry does nothing until that is done. The struct holds plain pointers:
 * Qt's parent objects own the actions, and the pointers are good only as long as the window's menu
 * bar lives.
 */
#include "shell/window/main_menu.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kv {

namespace {

// The menu becomes the action's parent and deletes it. Without a shortcut the entry is reached by
// mouse or access letter.
QAction* item(QMenu* m, const char* caption, const char* shortcut = nullptr) {
    QAction* a = m->addAction(caption);
    if (shortcut) a->setShortcut(QKeySequence(shortcut));
    return a;
}

// A command with a check mark, unticked: the window draws the marks from
// what they stand for.
QAction* check(QMenu* m, const char* caption, const char* shortcut = nullptr) {
    QAction* a = item(m, caption, shortcut);
    a->setCheckable(true);
    return a;
}

// The order of these calls is the order of the entries on the screen.
void buildFile(QMenuBar* bar, MainMenu& mm) {
    QMenu* m = bar->addMenu("&File");
    mm.Open1 = item(m, "&Open", "Ctrl+O");
    mm.Reload1 = item(m, "&Reload", "F5");
    mm.NextScene1 = item(m, "&Next scene", "PgDown");
    mm.PreviousScene1 = item(m, "P&revious scene", "PgUp");
    mm.ReloadOnChange1 = check(m, "Reload on &Change", "Shift+F5");
    mm.Screenshot1 = item(m, "&Screenshot");
    m->addSeparator();
    mm.Exit1 = item(m, "E&xit");
}

void buildOptions(QMenuBar* bar, MainMenu& mm) {
    QMenu* m = bar->addMenu("&Options");
    mm.FullscreenAntialiasing1 = check(m, "&Full-screen Anti-aliasing", "Ctrl+A");
    mm.Background1 = item(m, "&Background...");
    mm.Lighting1 = check(m, "&Lighting", "Ctrl+L");
    mm.Perspcorrection1 = check(m, "&Perspective correction", "Ctrl+P");
    mm.Zbuffer1 = check(m, "&Z-buffer", "Ctrl+Z");
}

// The owner deletes the group; the actions still belong to their menu.
void buildQuality(QMenuBar* bar, MainMenu& mm, QObject* owner) {
    QMenu* m = bar->addMenu("&Quality");
    mm.QualityGroup = new QActionGroup(owner);
    // Ticking one quality clears the other two, and a click on the ticked one leaves it ticked. No
    // quality is ticked until the window sets one.
    mm.QualityGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    mm.Low1 = check(m, "&Low");
    mm.Medium1 = check(m, "&Medium");
    mm.High1 = check(m, "&High");
    for (QAction* a : {mm.Low1, mm.Medium1, mm.High1}) mm.QualityGroup->addAction(a);
}

}  // namespace

MainMenu buildMainMenu(QMainWindow* w) {
    MainMenu mm;
    QMenuBar* bar = w->menuBar();
    buildFile(bar, mm);
    QMenu* view = bar->addMenu("&View");
    mm.FieldofView1 = item(view, "&Field of View");
    mm.Statistics1 = item(view, "&Statistics");
    view->addSeparator();
    mm.FullScreen1 = check(view, "F&ull Screen", "F11");
    // H here and F below are shortcuts without a modifier. Qt matches shortcuts before it delivers
    // a key press, so while these actions are enabled the two letters do not reach the window's
    // key handler.
    mm.KeyHelp1 = check(view, "&Key Help", "H");
    mm.FrameRate1 = check(view, "Frame &Rate", "F");
    buildOptions(bar, mm);
    buildQuality(bar, mm, w);
    QMenu* help = bar->addMenu("&Help");
    mm.GeneralHelp1 = item(help, "&Contents", "F1");
    help->addSeparator();
    mm.About1 = item(help, "&About", "F2");
    return mm;
}

}  // namespace kv
