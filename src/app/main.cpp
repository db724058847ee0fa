#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Binimus"));
    // The book lives in the folder that holds the program.
    binimus::Form1 book(QApplication::applicationDirPath());
    book.Show();
    return QApplication::exec();
}
