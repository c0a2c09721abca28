// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: its own two options, Qt's options passed on, and what to do about them.
#include "commandline.h"

#include "terminal.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsageError = 2;

// The options Qt's application object takes away itself, by the name it knows them under; they are read here
// only so that they are not taken for unknown ones, and are passed on untouched. Qt has no call that lists them:
// QGuiApplication and QApplication take them out of the arguments only in their constructors, which need a
// display, while help, version and a wrong option are answered without one. So the list follows the
// constructors' documentation of Qt 6; an option a later Qt adds is called unknown until it is added here.
constexpr std::initializer_list<const char*> QtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "geometry", "title", "icon", "display", "name", "visual", "session", "style", "stylesheet",
    "qmljsdebugger", "dialogs", "fontengine",
};
constexpr std::initializer_list<const char*> QtFlags = {
    "reverse", "widgetcount", "sync", "nograb", "dograb", "testability",
};

const QString ProgramName = QStringLiteral("stovrin");

// An argument as it may be shown on a terminal: control and format characters and line separators, which
// would move the cursor, change colours or reorder the line, are written as escapes (ESC as \x1B).
QString Shown(const QString& argument)
{
    QString shown;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        char32_t c = argument.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < argument.size() && argument.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(argument.at(i), argument.at(i + 1));
            ++i;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        {
            const QString digits = QString::number(uint(c), 16).toUpper();
            if (c < 0x100)
                shown += QStringLiteral("\\x") + digits.rightJustified(2, QLatin1Char('0'));
            else if (c < 0x10000)
                shown += QStringLiteral("\\u") + digits.rightJustified(4, QLatin1Char('0'));
            else
                shown += QStringLiteral("\\U") + digits.rightJustified(8, QLatin1Char('0'));
            break;
        }
        default:
            shown += QString::fromUcs4(&c, 1);
            break;
        }
    }
    return shown;
}

QString HelpText()
{
    const QString about = QStringLiteral(
        "Aufruf: stovrin [Optionen]\n"
        "Schätzt aus der Beobachtung am Empfänger die Störfeldstärke an einer Störquelle\n"
        "und vergleicht sie mit dem Grenzwert der SchuTSEV. Alle Eingaben macht man im\n"
        "Programmfenster.\n"
        "\n"
        "Optionen:\n");
#ifdef Q_OS_WIN
    // Windows has no manual page and no X11 display. Started without a console, the program shows this text in a
    // box, whose font is not fixed-pitch: each description stands below its option, where no column of spaces
    // has to line it up with text of another width.
    return about
        + QStringLiteral("  -h, --help\n"
                         "      diese Hilfe zeigen und beenden\n"
                         "  -v, --version\n"
                         "      die Version zeigen und beenden\n"
                         "\n"
                         "Dazu versteht das Programm die Optionen von Qt, etwa -platform NAME\n"
                         "und -style NAME.\n");
#else
    return about
        + QStringLiteral("  -h, --help       diese Hilfe zeigen und beenden\n"
                         "  -v, --version    die Version zeigen und beenden\n"
                         "\n"
                         "Dazu versteht das Programm die Optionen von Qt, etwa -platform NAME,\n"
                         "-display ANZEIGE und -style NAME; mehr in stovrin(1).\n");
#endif
}

QString UsageError(const QString& problem)
{
    return ProgramName + QStringLiteral(": ") + problem + QStringLiteral("\n„") + ProgramName
        + QStringLiteral(" --help“ zeigt die Optionen.\n");
}

// The argument as typed that names `option`, with its dashes.
QString TypedOption(const QStringList& arguments, const QString& option)
{
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        QString name = argument;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        if (name.section(QLatin1Char('='), 0, 0) == option)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return option;
}

// The option taking no value that was given one, as typed up to its "=" ("--help" of "--help=x"), if any.
QString FlagGivenAValue(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')) || !argument.contains(QLatin1Char('=')))
            continue;
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        QString name = typed;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        bool flag = name == QLatin1String("h") || name == QLatin1String("help") || name == QLatin1String("v")
            || name == QLatin1String("version");
        for (const char* qtFlag : QtFlags)
            flag = flag || name == QLatin1String(qtFlag);
        if (flag)
            return typed;
    }
    return QString();
}

bool TakesValue(QString argument)
{
    while (argument.startsWith(QLatin1Char('-')))
        argument.remove(0, 1);
    for (const char* option : QtOptionsWithValue) {
        if (argument == QLatin1String(option))
            return true;
    }
    return false;
}

QString DisplayFailureLine(const QCommandLineParser& parser, const QString& platformEnvironment,
                           const QString& displayEnvironment)
{
    const QString platform =
        parser.isSet(QStringLiteral("platform")) ? parser.value(QStringLiteral("platform")) : platformEnvironment;
    QString plugin = platform.section(QLatin1Char(':'), 0, 0);
#ifdef Q_OS_WIN
    // Windows always has its desktop: only a platform that does not start keeps the program from its window.
    if (plugin.isEmpty())
        plugin = QStringLiteral("windows");
#endif
    if (!plugin.isEmpty() && plugin != QLatin1String("xcb"))
        return ProgramName + QStringLiteral(": keine grafische Oberfläche: die Qt-Plattform „") + Shown(plugin)
            + QStringLiteral("“ lässt sich nicht starten");
    const QString display =
        parser.isSet(QStringLiteral("display")) ? parser.value(QStringLiteral("display")) : displayEnvironment;
    if (display.isEmpty())
        return ProgramName + QStringLiteral(": keine grafische Anzeige erreichbar: DISPLAY ist nicht gesetzt");
    return ProgramName + QStringLiteral(": die grafische Anzeige „") + Shown(display)
        + QStringLiteral("“ ist nicht erreichbar");
}

// Why a write failed, in the program's language; the C library's own texts follow the user's locale only as
// far as it is installed.
QString WriteFailure(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("kein Platz mehr auf dem Gerät");
    case EPIPE:
        return QStringLiteral("der Empfänger hat die Leitung geschlossen");
    case EBADF:
        return QStringLiteral("die Standardausgabe ist geschlossen");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    default:
        break;
    }
    return QStringLiteral("Fehler Nr. %1").arg(error);
}

} // namespace

int PrintCommandLineOutcome(const CommandLineOutcome& outcome)
{
    errno = 0;
    const bool written = WriteToTerminal(outcome.standardOutput, stdout);
    const int error = errno;
    WriteToTerminal(outcome.standardError, stderr);
    if (written)
        return outcome.exitCode;
    // Help or version that did not arrive is no success: a script that saves them must learn of it.
    WriteToTerminal(ProgramName + QStringLiteral(": die Ausgabe ließ sich nicht schreiben: ") + WriteFailure(error)
                 + QLatin1Char('\n'),
             stderr);
    return outcome.exitCode != 0 ? outcome.exitCode : ExitFailure;
}

CommandLineOutcome ReadCommandLine(const QStringList& arguments, const QString& version,
                                   const QString& platformEnvironment, const QString& displayEnvironment)
{
    QCommandLineParser parser;
    // Qt's own options are words after a single dash, such as -platform or -style.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(showVersion);
    for (const char* name : QtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLineOutcome outcome;
    outcome.exitCode = ExitUsageError;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            outcome.standardError = UsageError(QStringLiteral("unbekannte Option „")
                                               + Shown(TypedOption(arguments, unknown.first()))
                                               + QStringLiteral("“"));
        } else if (const QString flag = FlagGivenAValue(arguments); !flag.isEmpty()) {
            outcome.standardError =
                UsageError(QStringLiteral("die Option „") + Shown(flag) + QStringLiteral("“ nimmt keinen Wert"));
        } else if (TakesValue(arguments.last())) {
            outcome.standardError = UsageError(QStringLiteral("der Option „") + Shown(arguments.last())
                                               + QStringLiteral("“ fehlt ihr Wert"));
        } else {
            // Qt's parser has no other errors; its texts are English, so none of them is shown.
            outcome.standardError = UsageError(QStringLiteral("die Argumente lassen sich nicht lesen"));
        }
        return outcome;
    }
    if (!parser.positionalArguments().isEmpty()) {
        outcome.standardError = UsageError(QStringLiteral("unerwartetes Argument „")
                                           + Shown(parser.positionalArguments().first()) + QStringLiteral("“"));
        return outcome;
    }
    outcome.exitCode = 0;
    if (parser.isSet(help)) {
        outcome.standardOutput = HelpText();
        return outcome;
    }
    if (parser.isSet(showVersion)) {
        outcome.standardOutput = QStringLiteral("Stovrin ") + version + QLatin1Char('\n');
        return outcome;
    }
    outcome.run = true;
    outcome.displayFailure = DisplayFailureLine(parser, platformEnvironment, displayEnvironment);
    return outcome;
}
