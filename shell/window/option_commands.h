#pragma once
#include <QObject>

#include "scene/scene_host.h"

class QAction;

namespace kv {

struct MainMenu;
struct RenderOptions;

// The Options menu's four switches and the Quality menu's levels. The
// options are the one state: a command sets its option through
// render/option_switches.h, and every check mark is then drawn from the
// options (updateOptionMarks), the start-up marks as well.
class OptionCommands {
public:
    OptionCommands(const MainMenu& menu, RenderOptions& r);

    // The Options menu's switch for o.
    QAction* action(MenuOption o) const;
    void updateOptionMarks();

private:
    void connectQuality(QAction* a, double density);

    const MainMenu& menu_;
    RenderOptions& r_;
    QObject slots_;  // the menu's connections end with the commands
};

}  // namespace kv
