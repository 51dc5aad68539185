#pragma once
#include <QString>

namespace kv {

// The help page that Help, Contents opens: "help/help.htm" under the start
// folder (ending in "/") first, then beside the program (its build
// folder), then where the installed package keeps it, found from the
// program's folder. When none exists, the first: the desktop then says
// that it is missing.
QString helpPage(const QString& startFolder, const QString& programFolder);

}  // namespace kv
