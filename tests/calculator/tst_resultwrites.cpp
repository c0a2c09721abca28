// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of how a computation writes its results: each result field changes at most once per computation, and
// not at all when its value stays, so assistive technology hears of real changes only.
#include "stovrinu.h"
#include "windowstate.h"
#include "editalign.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

// Checks how often one explicit computation changes the text of the result fields. For each data
// row, a fresh window gets a frequency and a distance, signal spies are attached to the result
// editors, and calc() runs once. A row lists the fields expected to change, and the others must
// stay silent. Inputs are set before the spies attach, so only changes from that point on count.
class TestResultWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void eachFieldChangesAtMostOnce_data();
    void eachFieldChangesAtMostOnce();
};

void TestResultWrites::init()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ResetWindowState();
}

void TestResultWrites::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestResultWrites::eachFieldChangesAtMostOnce_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QStringList>("changed");

    // Expects silence, so it relies on a new window already showing the results for 10 and 50.
    QTest::newRow("same inputs") << "10" << "50" << QStringList{};
    QTest::newRow("other distance") << "10" << "100"
                                    << QStringList{"EditPathLoss", "EditFSDist", "EditGWdiff"};
    QTest::newRow("other frequency") << "7" << "50"
                                     << QStringList{"EditGW", "EditFSvictim", "EditPathLoss", "EditFSDist",
                                                    "EditGWdiff"};
    // The fields that depend on distance must still change exactly once when the computation stops
    // early; the limit and EditFSvictim keep their text.
    QTest::newRow("unreadable distance stops") << "10" << "x"
                                               << QStringList{"EditPathLoss", "EditFSDist", "EditGWdiff"};
}

void TestResultWrites::eachFieldChangesAtMostOnce()
{
    QFETCH(QString, frequency);
    QFETCH(QString, distance);
    QFETCH(QStringList, changed);

    const auto window = std::make_unique<TForm1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->EditFreq->setText(frequency);
    window->EditDist->setText(distance);

    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    // EditRXpeak and EditRXpeaklin appear in no row's list, so they must stay unchanged
    // throughout.
    for (TEditAlign* field : {window->EditRXpeak, window->EditRXpeaklin, window->EditFSvictim, window->EditPathLoss,
                              window->EditFSDist, window->EditGW, window->EditGWdiff}) {
        auto* editor = qobject_cast<QLineEdit*>(field->editor());
        QVERIFY(editor);
        spies[field->objectName()] = std::make_unique<QSignalSpy>(editor, &QLineEdit::textChanged);
    }
    window->calc();

    // The count must match exactly: clearing and then refilling a listed field gives 2 and fails,
    // as does a missing change with 0.
    for (const auto& [name, spy] : spies)
        QVERIFY2(spy->count() == (changed.contains(name) ? 1 : 0),
                 qPrintable(name + QStringLiteral(" changed %1 times").arg(spy->count())));
}

QTEST_MAIN(TestResultWrites)
#include "tst_resultwrites.moc"
