// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt 6 Widgets program that shows a window: the lowest floor the start-up is measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stovrin"));
    window.resize(579, 226);
    window.show();
    return QApplication::exec();
}
