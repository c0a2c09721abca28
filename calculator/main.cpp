// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the application, the calculator window as main window and the hidden chart window.
#include "commandline.h"
#include "stovrinapp.h"
#include "stovrinu.h"
#include "terminal.h"
#include "version.h"
#include "schutsevgw.h"
#include "guistartguard.h"
#include "windowplacement.h"

#include <QComboBox>
#include <QScreen>
#include <QStringList>

#include <memory>

namespace {

// Help, version and a wrong option are answered before there is an application object, which needs a display.
CommandLineOutcome ReadArguments(int argc, char* argv[])
{
    return ReadCommandLine(ProgramArguments(argc, argv), QStringLiteral(STOVRIN_VERSION), qEnvironmentVariable("QT_QPA_PLATFORM"),
                           qEnvironmentVariable("DISPLAY"));
}

} // namespace

int main(int argc, char* argv[])
{
    const CommandLineOutcome commandLine = ReadArguments(argc, argv);
    if (!commandLine.run)
        return PrintCommandLineOutcome(commandLine);

    auto startGuard = std::make_unique<GuiStartGuard>(commandLine.displayFailure);
    StovrinApp app(argc, argv);
    startGuard.reset();
    // The application name is the title the desktop lists; a display name would also be appended to
    // every window caption by the platform, so none is set.
    StovrinApp::setApplicationName(QStringLiteral("Stovrin"));
    StovrinApp::setDesktopFileName(QStringLiteral("org.stovrin.Stovrin"));

    // The window makes itself Form1 before its FormCreate runs the first computation.
    auto calculator = std::make_unique<TForm1>();
    auto chart = std::make_unique<TFormSchuTSEV>(Form1);
    FormSchuTSEV = chart.get();

    const QRect screen = Form1->screen()->availableGeometry();
    CenterFrame(Form1, screen);
    Form1->CBoxSvalue->setFocus();
    Form1->show();
    const int exitCode = StovrinApp::exec();

    FormSchuTSEV = nullptr;
    chart.reset();
    calculator.reset();
    return exitCode;
}
