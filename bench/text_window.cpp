// SPDX-License-Identifier: GPL-3.0-or-later
// The second start-up floor: a main window with a menu bar, a label and a line edit in German, so that it pays
// the font set-up every window with text pays.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Stovrin"));
    QMenu* const menu = window.menuBar()->addMenu(QStringLiteral("Grenzwerte"));
    menu->addAction(QStringLiteral("Grafik"));
    auto* client = new QWidget(&window);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(new QLabel(QStringLiteral("Feldstärke am Empfangsort:"), client));
    layout->addWidget(new QLineEdit(QStringLiteral("Störquelle"), client));
    window.setCentralWidget(client);
    window.resize(579, 226);
    window.show();
    return QApplication::exec();
}
