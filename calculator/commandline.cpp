// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: its own two options, Qt's options passed on, and what to do about them.
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <initializer_list>

namespace {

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

QString HelpText()
{
    return QStringLiteral(
        "Aufruf: stovrin [Optionen]\n"
        "Schätzt aus der Beobachtung am Empfänger die Störfeldstärke an einer Störquelle\n"
        "und vergleicht sie mit dem Grenzwert der SchuTSEV. Alle Eingaben macht man im\n"
        "Programmfenster.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help       diese Hilfe zeigen und beenden\n"
        "  -v, --version    die Version zeigen und beenden\n"
        "\n"
        "Dazu versteht das Programm die Optionen von Qt, etwa -platform NAME,\n"
        "-display ANZEIGE und -style NAME; mehr in stovrin(1).\n");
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
    const QString plugin = platform.section(QLatin1Char(':'), 0, 0);
    if (!plugin.isEmpty() && plugin != QLatin1String("xcb"))
        return ProgramName + QStringLiteral(": keine grafische Oberfläche: die Qt-Plattform „") + plugin
            + QStringLiteral("“ lässt sich nicht starten");
    const QString display =
        parser.isSet(QStringLiteral("display")) ? parser.value(QStringLiteral("display")) : displayEnvironment;
    if (display.isEmpty())
        return ProgramName + QStringLiteral(": keine grafische Anzeige erreichbar: DISPLAY ist nicht gesetzt");
    return ProgramName + QStringLiteral(": die grafische Anzeige „") + display
        + QStringLiteral("“ ist nicht erreichbar");
}

} // namespace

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
                                               + TypedOption(arguments, unknown.first()) + QStringLiteral("“"));
        } else if (TakesValue(arguments.last())) {
            outcome.standardError =
                UsageError(QStringLiteral("der Option „") + arguments.last() + QStringLiteral("“ fehlt ihr Wert"));
        } else {
            outcome.standardError = UsageError(parser.errorText());
        }
        return outcome;
    }
    if (!parser.positionalArguments().isEmpty()) {
        outcome.standardError = UsageError(QStringLiteral("unerwartetes Argument „")
                                           + parser.positionalArguments().first() + QStringLiteral("“"));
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
