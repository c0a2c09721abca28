// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the tests' watch over modal windows: it acts once on each modal window it takes, and a window its
// action leaves open is closed by force and named, so that a test reports it instead of hanging.
#include "everymodal.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QTest>

namespace {

// A box that refuses every close but its buttons', as a window stuck in its own handling would.
class StubbornBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

class TestEveryModal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void actsOnceOnEachWindow();
    void windowLeftOpenIsClosedByForceAndNamed();
};

void TestEveryModal::actsOnceOnEachWindow()
{
    QStringList seen;
    const EveryModal watch([&seen](QWidget* modal) {
        seen << modal->windowTitle();
        modal->close();
        return true;
    });
    for (const QString& title : {QStringLiteral("Erste"), QStringLiteral("Zweite")}) {
        QMessageBox box(QMessageBox::Information, title, QStringLiteral("Text"), QMessageBox::Ok);
        box.exec();
    }
    QCOMPARE(seen, QStringList({QStringLiteral("Erste"), QStringLiteral("Zweite")}));
    QCOMPARE(watch.closedByForce(), QStringList());
}

void TestEveryModal::windowLeftOpenIsClosedByForceAndNamed()
{
    int actions = 0;
    const EveryModal watch(
        [&actions](QWidget* modal) {
            ++actions;
            modal->close();
            return true;
        },
        300);
    StubbornBox box(QMessageBox::Information, QStringLiteral("Stur"), QStringLiteral("Text"), QMessageBox::Ok);
    box.exec();
    QVERIFY(!box.isVisible());
    QCOMPARE(actions, 1);
    QCOMPARE(watch.closedByForce(), QStringList({QStringLiteral("Stur")}));
}

QTEST_MAIN(TestEveryModal)
#include "tst_everymodal.moc"
