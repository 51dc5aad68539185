/*
 * Ties the option and quality actions to the render options: a triggered action changes the
 * options first, then updateOptionMarks sets the marks of all of them from the result.
 */
#include "shell/window/option_commands.h"

#include <QAction>

#include "render/option_switches.h"
#include "shell/window/main_menu.h"

namespace kv {

OptionCommands::OptionCommands(const MainMenu& menu, RenderOptions& r) : menu_(menu), r_(r) {
    for (const MenuOption o : kMenuOptions)
        QObject::connect(action(o), &QAction::triggered, &slots_, [this, o] {
            setOption(r_, o, !optionOn(r_, o));
            updateOptionMarks();
        });
    connectQuality(menu_.Low1, quality::kLow);
    connectQuality(menu_.Medium1, quality::kMedium);
    connectQuality(menu_.High1, quality::kHigh);
    updateOptionMarks();
}

void OptionCommands::connectQuality(QAction* a, double density) {
    QObject::connect(a, &QAction::triggered, &slots_, [this, density] {
        setQuality(r_, density);
        // Needed even when the level stays the same, as a click may have changed the mark.
        updateOptionMarks();
    });
}

QAction* OptionCommands::action(MenuOption o) const {
    switch (o) {
        case MenuOption::Fsaa:
            return menu_.FullscreenAntialiasing1;
        case MenuOption::Pcor:
            return menu_.Perspcorrection1;
        case MenuOption::Light:
            return menu_.Lighting1;
        case MenuOption::Zbuf:
            return menu_.Zbuffer1;
    }
    return nullptr;
}

void OptionCommands::updateOptionMarks() {
    for (const MenuOption o : kMenuOptions) action(o)->setChecked(optionOn(r_, o));
    const double q = r_.eQuality;
    // The comparison is exact, so a density equal to none of the three levels clears all three
    // marks.
    menu_.Low1->setChecked(q == quality::kLow);
    menu_.Medium1->setChecked(q == quality::kMedium);
    menu_.High1->setChecked(q == quality::kHigh);
}

}  // namespace kv
