// Build-time helper of the demo scenes: converts a BMP picture to a JPEG.
//   bmp_to_jpeg IN.bmp OUT.jpg
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bmp_to_jpeg IN.bmp OUT.jpg\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]), "BMP");
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "JPG", 90)) {
        std::fprintf(stderr, "bmp_to_jpeg: cannot convert %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
