// Makes the programs' icons at build time, in the layout of the hicolor
// icon theme under the folder given: scalable/apps/NAME.svg and
// SIZExSIZE/apps/NAME.png for the usual sizes. One description of each
// icon gives both, so the SVG and the pictures always agree.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "packaging/icons/icon_art.h"
#include "packaging/icons/icon_writers.h"

namespace {

bool writeText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0 && f.flush();
}

bool makeIcon(const QDir& root, const icons::Icon& icon) {
    const QString name = QString::fromStdString(icon.name);
    if (!root.mkpath("scalable/apps") ||
        !writeText(root.filePath("scalable/apps/" + name + ".svg"), icons::iconSvg(icon)))
        return false;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1x%1/apps").arg(size);
        if (!root.mkpath(folder) ||
            !icons::iconImage(icon, size).save(root.filePath(folder + "/" + name + ".png"), "PNG"))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const icons::Icon& icon :
         {icons::viewerIcon(), icons::reliefIcon(), icons::ribbonIcon()}) {
        if (!makeIcon(root, icon)) {
            std::fprintf(stderr, "make_icons: cannot write the icon %s under %s\n",
                         icon.name.c_str(), argv[1]);
            return 1;
        }
    }
    return 0;
}
