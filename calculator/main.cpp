// Program entry: a placeholder window until the calculator window exists.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Stovrin"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stovrin"));
    window.show();
    return app.exec();
}
