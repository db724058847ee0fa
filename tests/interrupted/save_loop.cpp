// Saves one coloured page over and over, alternating two pictures, and
// writes one byte to its output after each complete save. The interrupted
// save test kills it at random moments and then looks at the page; given a
// count, it stops after that many saves.
#include "picture_file.h"
#include "platform_error.h"

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3)
        return 2;
    const QString page = QString::fromLocal8Bit(argv[1]);
    const unsigned long rounds = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 0;
    QImage pictures[2] = {QImage(200, 150, QImage::Format_RGB32),
                          QImage(200, 150, QImage::Format_RGB32)};
    pictures[0].fill(qRgb(255, 0, 0));
    pictures[1].fill(qRgb(0, 0, 255));
    for (unsigned long round = 0; rounds == 0 || round < rounds; ++round) {
        try {
            binimus::savePictureBmp(pictures[round % 2], page);
        } catch (const binimus::PlatformError&) {
            return 1;
        }
        if (::write(STDOUT_FILENO, "s", 1) != 1)
            return 1;
    }
    return 0;
}
