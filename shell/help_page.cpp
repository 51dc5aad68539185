/*
 * Tries up to three places for the help page and answers the first that exists on disk, so the
 * order of the array is the order of preference.
 */
#include "shell/help_page.h"

#include <QDir>
#include <QFileInfo>

#include "korvane_build.h"

namespace kv {

QString helpPage(const QString& startFolder, const QString& programFolder) {
    const QString pages[] = {
        startFolder + "help/help.htm",
        programFolder + "/help/help.htm",
        QDir::cleanPath(programFolder + "/" + kHelpFolderFromPrograms + "/help.htm"),
    };
    for (const QString& page : pages)
        if (QFileInfo::exists(page)) return page;
    return pages[0];
}

}  // namespace kv
