// Program entry: the application, the calculator window as main window and the hidden chart window.
#include "calculator/stovrinapp.h"
#include "calculator/stovrinu.h"
#include "chart/schutsevgw.h"
#include "platform/windowplacement.h"

#include <QComboBox>
#include <QScreen>

#include <memory>

int main(int argc, char* argv[])
{
    TStovrinApp app(argc, argv);
    // The application name is the title the desktop lists; a display name would also be appended to
    // every window caption by the platform, so none is set.
    TStovrinApp::setApplicationName(QStringLiteral("Stovrin"));
    TStovrinApp::setDesktopFileName(QStringLiteral("org.stovrin.Stovrin"));

    // The window makes itself Form1 before its FormCreate runs the first computation.
    auto calculator = std::make_unique<TForm1>();
    auto chart = std::make_unique<TFormSchuTSEV>(Form1);
    FormSchuTSEV = chart.get();

    const QRect screen = Form1->screen()->availableGeometry();
    CentreFrame(Form1, screen);
    Form1->CBoxSvalue->setFocus();
    Form1->show();
    const int exitCode = TStovrinApp::exec();

    FormSchuTSEV = nullptr;
    chart.reset();
    calculator.reset();
    return exitCode;
}
