#include "display_scale.h"
#include "file_system.h"
#include "form2.h"
#include "program_end.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The book is drawn as large as its screen allows; Qt must know the
    // factor before it starts.
    binimus::prepareDisplayScale();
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
