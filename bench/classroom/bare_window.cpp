// The yardstick for start-up and memory: a bare Qt window of the given size
// at the screen's top-left, or of the whole screen, and nothing else.
//   bare_window WIDTH HEIGHT | bare_window --full-screen
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    const QStringList args = QApplication::arguments();
    if (args.size() == 3)
        window.setGeometry(0, 0, args[1].toInt(), args[2].toInt());
    else
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return QApplication::exec();
}
