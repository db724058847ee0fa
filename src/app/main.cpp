#include "book_scale.h"
#include "display_scale.h"
#include "file_system.h"
#include "form2.h"
#include "program_end.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The book is drawn as large as its screen allows, or at the size a
    // parent chose; Qt must know the factor before it starts. The settings
    // are read quietly here: the book notes a fault in them as it opens.
    const binimus::book::BookSize size =
        binimus::book::readBookSettings(binimus::programFolderPath()).settings.size;
    // The screen is asked once: each question is a connection to the X
    // server of its own, before Qt makes its own.
    const QSize screen = binimus::screenDevicePixels();
    binimus::handToQt(binimus::displayFactor(screen, binimus::bookSizeFactor(size, screen)));
    QApplication application(argc, argv);
    // A program told to stop ends like one that quits: the book keeps the page.
    binimus::quitOnTerminationSignals();
    QApplication::setApplicationDisplayName(QStringLiteral("Binimus"));
    // The book lives in the folder that holds the program; the splash window
    // opens it.
    binimus::Form2 splash(binimus::programFolderPath());
    splash.Show();
    binimus::endProcessNow(QApplication::exec());
}
