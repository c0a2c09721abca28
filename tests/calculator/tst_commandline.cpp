// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the program's command line, run as a user would: help, version, wrong options and a missing display.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// Upper limit for one run in RunProgram. A program that opens its window instead of ending would
// otherwise block the test for good.
constexpr int FinishMilliseconds = 20000;

// What one run left behind. An exit code of -1 together with "<still running>" marks a run that
// had to be killed.
struct Run {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// What the program wrote, with the line ends of Linux: on Windows text written to a file or pipe ends its
// lines with CR LF.
QString Written(const QByteArray& bytes)
{
    // The expected messages contain „ “ and umlauts, so the bytes have to be decoded as UTF-8
    // before they are compared.
    QString text = QString::fromUtf8(bytes);
#ifdef Q_OS_WIN
    // Only the pair CR LF is replaced; a lone CR stays in the text and would still fail a
    // comparison.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return text;
}

// The program's environment: on Linux the X11 platform with `display` as DISPLAY (unset when empty); Windows
// has its desktop whatever the environment says.
QProcessEnvironment ProgramEnvironment(const QString& display)
{
    // A changed copy of the test's own environment: everything not touched below reaches the
    // program as it is, and the test process keeps its variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifndef Q_OS_WIN
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Removed before the check below, so that an empty `display` leaves the variable unset instead
    // of inheriting the one of the session running the tests.
    environment.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
#else
    Q_UNUSED(display);
#endif
    return environment;
}

// Runs the built program with `arguments` in ProgramEnvironment(`display`), its standard output going to
// `outputFile` when one is given.
Run RunProgram(const QStringList& arguments, const QString& display, const QString& outputFile = QString())
{
    // Environment and output file must be set before start(), which is when QProcess applies them.
    // With an output file the pipe carries nothing, so standardOutput stays empty.
    QProcess program;
    program.setProcessEnvironment(ProgramEnvironment(display));
    if (!outputFile.isEmpty())
        program.setStandardOutputFile(outputFile);
    // The arguments go over as a list with no shell between, so an escape character or a line
    // break in one of them needs no quoting.
    program.start(QStringLiteral(STOVRIN_PROGRAM), arguments);
    Run run;
    if (!program.waitForFinished(FinishMilliseconds)) {
        // The second wait lets the killed process end before `program` is destroyed. The text put
        // into standardError makes a comparison fail with a readable cause, and exitCode keeps its
        // -1.
        program.kill();
        program.waitForFinished();
        run.standardError = QStringLiteral("<still running>");
        return run;
    }
    // An abnormal end gets the negated code, so that a crash reported with 1 or 2 becomes -1 or -2
    // and cannot pass for the exit codes 1 and 2 the tests expect.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -program.exitCode();
    run.standardOutput = Written(program.readAllStandardOutput());
    run.standardError = Written(program.readAllStandardError());
    return run;
}

// The complete output of --version, line end included. The literals are joined at compile time, so
// STOVRIN_VERSION has to be a string literal itself.
const QString Version = QStringLiteral("Stovrin " STOVRIN_VERSION "\n");
// The second line of the error for wrong arguments; the data rows hold just the first, and
// wrongArgumentsEndWithTwo appends this one.
const QString HelpHint = QStringLiteral("„stovrin --help“ zeigt die Optionen.\n");

} // namespace

// Qt Test finds the private slots through moc and runs a slot once for each row that its partner
// ending in _data supplies. Each check starts the built program as a process of its own, so
// nothing carries over from row to row.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void helpSpeaksOfItsSystem();
    void wrongArgumentsEndWithTwo_data();
    void wrongArgumentsEndWithTwo();
    void unwritableOutputIsNoSuccess_data();
    void unwritableOutputIsNoSuccess();
    void noDisplayEndsWithOneLine_data();
    void noDisplayEndsWithOneLine();
    void qtOptionsReachQt();
};

// The expected first line also tells the test which kind of output it has: the version text is
// compared whole, the usage line leads to the checks of the help.
void TestCommandLine::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");

    const QString usage = QStringLiteral("Aufruf: stovrin [Optionen]");
    QTest::newRow("--help") << QStringList{"--help"} << usage;
    QTest::newRow("-h") << QStringList{"-h"} << usage;
    QTest::newRow("--version") << QStringList{"--version"} << Version.trimmed();
    QTest::newRow("-v") << QStringList{"-v"} << Version.trimmed();
    // Here "offscreen" is the value of -platform and must not be taken for an unexpected argument,
    // as "messung.txt" is in wrongArgumentsEndWithTwo_data.
    QTest::newRow("Qt's -platform before --version") << QStringList{"-platform", "offscreen", "--version"}
                                                     << Version.trimmed();
    QTest::newRow("Qt's -style= before --help") << QStringList{"-style=fusion", "--help"} << usage;
    QTest::newRow("Qt's --reverse after -v") << QStringList{"-v", "--reverse"} << Version.trimmed();
}

void TestCommandLine::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);

    // The empty display leaves DISPLAY unset on Linux, so a program that connected to the X server
    // before answering would fail here.
    const Run run = RunProgram(arguments, QString());
    // Compared before the exit code, so that a failure shows what the program said and not merely
    // a number.
    QCOMPARE(run.standardError, QString());
    QCOMPARE(run.exitCode, 0);
    // Section 0 is the text before the first line feed, which is why the rows use the version
    // without its line end.
    QCOMPARE(run.standardOutput.section(QLatin1Char('\n'), 0, 0), firstLine);
    QVERIFY(run.standardOutput.endsWith(QLatin1Char('\n')));
    if (firstLine == Version.trimmed()) {
        QCOMPARE(run.standardOutput, Version);
    } else {
        // The leading line feed ties the option to the start of a line, so a mention within a
        // sentence does not count.
        QVERIFY(run.standardOutput.contains(QStringLiteral("\n  -h, --help")));
        QVERIFY(run.standardOutput.contains(QStringLiteral("\n  -v, --version")));
    }
}

void TestCommandLine::helpSpeaksOfItsSystem()
{
    const Run run = RunProgram(QStringList{QStringLiteral("--help")}, QString());
    QCOMPARE(run.exitCode, 0);
#ifdef Q_OS_WIN
    // Windows has no manual page and no X11 display; without a console the help is shown in a box in a
    // proportional font, where spaces between a text and its neighbour in the next column cannot line them up.
    QVERIFY2(!run.standardOutput.contains(QStringLiteral("-display")), qPrintable(run.standardOutput));
    QVERIFY2(!run.standardOutput.contains(QStringLiteral("stovrin(1)")), qPrintable(run.standardOutput));
    const QStringList lines = run.standardOutput.split(QLatin1Char('\n'));
    // Trimming first leaves indentation out of account: "  -h, --help" passes, while two spaces
    // between an option and its text fail.
    for (const QString& line : lines)
        QVERIFY2(!line.trimmed().contains(QStringLiteral("  ")), qPrintable(QStringLiteral("aligned by spaces: ") + line));
#else
    QVERIFY2(run.standardOutput.contains(QStringLiteral("-display ANZEIGE")), qPrintable(run.standardOutput));
    QVERIFY2(run.standardOutput.contains(QStringLiteral("stovrin(1)")), qPrintable(run.standardOutput));
#endif
}

void TestCommandLine::wrongArgumentsEndWithTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown long option") << QStringList{"--frobnicate"}
                                         << QStringLiteral("stovrin: unbekannte Option „--frobnicate“\n");
    QTest::newRow("unknown short option") << QStringList{"-x"}
                                          << QStringLiteral("stovrin: unbekannte Option „-x“\n");
    // The message names the option up to the equals sign, so "--colour=red" is reported as
    // "--colour".
    QTest::newRow("unknown option with a value") << QStringList{"--colour=red"}
                                                 << QStringLiteral("stovrin: unbekannte Option „--colour“\n");
    // A valid --help does not hide a later mistake: the arguments are judged as a whole before
    // anything is printed.
    QTest::newRow("unknown option after --help") << QStringList{"--help", "--frobnicate"}
                                                 << QStringLiteral("stovrin: unbekannte Option „--frobnicate“\n");
    QTest::newRow("an argument, though the program takes none")
        << QStringList{"messung.txt"} << QStringLiteral("stovrin: unerwartetes Argument „messung.txt“\n");
    QTest::newRow("Qt's -platform without its value")
        << QStringList{"-platform"} << QStringLiteral("stovrin: der Option „-platform“ fehlt ihr Wert\n");
    QTest::newRow("--help with a value") << QStringList{"--help=x"}
                                         << QStringLiteral("stovrin: die Option „--help“ nimmt keinen Wert\n");
    QTest::newRow("-v with a value") << QStringList{"-v=1"}
                                     << QStringLiteral("stovrin: die Option „-v“ nimmt keinen Wert\n");
    QTest::newRow("Qt's --reverse with a value")
        << QStringList{"--reverse=ja"} << QStringLiteral("stovrin: die Option „--reverse“ nimmt keinen Wert\n");
    // The argument holds a real escape character; the expected text holds a backslash, "x1B" and
    // the rest as plain characters, so the message cannot recolour the terminal.
    QTest::newRow("terminal colour codes in an option shown escaped")
        << QStringList{QStringLiteral("--\x1b[31mrot")}
        << QStringLiteral("stovrin: unbekannte Option „--\\x1B[31mrot“\n");
    // Unescaped, the line feed would split the message in two. It becomes "\x0A" and the carriage
    // return "\x0D", two hexadecimal digits each.
    QTest::newRow("line break in an argument shown escaped")
        << QStringList{QStringLiteral("a\nb\r")} << QStringLiteral("stovrin: unerwartetes Argument „a\\x0Ab\\x0D“\n");
    QTest::newRow("direction override in an argument shown escaped")
        << QStringList{QStringLiteral("\u202Etxt.exe")}
        << QStringLiteral("stovrin: unerwartetes Argument „\\u202Etxt.exe“\n");
    // The name has to match as a whole: with the bell at its end this is an unknown option, not
    // -platform lacking its value.
    QTest::newRow("bell in an unknown option shown escaped")
        << QStringList{QStringLiteral("-platform\a")} << QStringLiteral("stovrin: unbekannte Option „-platform\\x07“\n");
}

void TestCommandLine::wrongArgumentsEndWithTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Run run = RunProgram(arguments, QString());
    QCOMPARE(run.standardError, error + HelpHint);
    QCOMPARE(run.standardOutput, QString());
    // 2 stands for a mistake in the arguments; output that cannot be written and a missing display
    // end with 1.
    QCOMPARE(run.exitCode, 2);
}

void TestCommandLine::unwritableOutputIsNoSuccess_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("--version") << QStringList{"--version"} << 1;
    QTest::newRow("--help") << QStringList{"--help"} << 1;
}

void TestCommandLine::unwritableOutputIsNoSuccess()
{
    QFETCH(QStringList, arguments);

    // Every write to /dev/full fails as on a full disk.
    const Run run = RunProgram(arguments, QString(), QStringLiteral("/dev/full"));
    // QTEST fetches the column by its name, so this one needs no QFETCH.
    QTEST(run.exitCode, "exitCode");
    QCOMPARE(run.standardError,
             QStringLiteral("stovrin: die Ausgabe ließ sich nicht schreiben: kein Platz mehr auf dem Gerät\n"));
}

void TestCommandLine::noDisplayEndsWithOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("line");

    QTest::newRow("DISPLAY unset") << QStringList{} << QString()
                                   << "stovrin: keine grafische Anzeige erreichbar: DISPLAY ist nicht gesetzt\n";
    // No X server listens on display 1234 here.
    QTest::newRow("DISPLAY unreachable") << QStringList{} << ":1234"
                                         << "stovrin: die grafische Anzeige „:1234“ ist nicht erreichbar\n";
    // The option and DISPLAY name different displays, so the 1235 in the message proves that the
    // option wins.
    QTest::newRow("Qt's -display unreachable")
        << QStringList{"-display", ":1235"} << ":1234"
        << "stovrin: die grafische Anzeige „:1235“ ist nicht erreichbar\n";
    // The option also overrides the xcb that ProgramEnvironment sets, so the message is about the
    // platform although DISPLAY is unset too.
    QTest::newRow("Qt's -platform names none there is")
        << QStringList{"-platform", "keine"} << QString()
        << "stovrin: keine grafische Oberfläche: die Qt-Plattform „keine“ lässt sich nicht starten\n";
}

void TestCommandLine::noDisplayEndsWithOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
#ifdef Q_OS_WIN
    // Windows has no display to miss, and Qt itself answers a platform that does not start with a box of its
    // own, before the program can say anything.
    QSKIP("no display to miss on Windows");
#endif

    const Run run = RunProgram(arguments, display);
    // One line instead of Qt's several and an abort.
    QTEST(run.standardError, "line");
    QCOMPARE(run.standardOutput, QString());
    QCOMPARE(run.exitCode, 1);
}

void TestCommandLine::qtOptionsReachQt()
{
    // Without a display only Qt's -platform offscreen lets the program start: it is then up and waiting.
    QProcess program;
    // RunProgram does not fit here: it takes a program that keeps running for a failure, and that
    // is the success this test looks for.
    program.setProcessEnvironment(ProgramEnvironment(QString()));
    program.start(QStringLiteral(STOVRIN_PROGRAM), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(program.waitForStarted());
    // Still running after this time counts as started. A passing run waits it out in full, so a
    // larger value slows each pass.
    constexpr int StartedMilliseconds = 3000;
    const bool ended = program.waitForFinished(StartedMilliseconds);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    // If the program ended early, its own error output explains why.
    QVERIFY2(!ended, qPrintable(QString::fromUtf8(program.readAllStandardError())));
}

// The test opens no window itself, so it runs without a GUI application and needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
