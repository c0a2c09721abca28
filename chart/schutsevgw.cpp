// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSchuTSEV: the SchuTSEV limit table for every MHz of short wave and the limit curve, rebuilt on every show.
#include "schutsevgw.h"

#include "limittable.h"
#include "listplot.h"
#include "doublearray.h"
#include "numbertext.h"
#include "schutsev.h"
#include "fontsubstitution.h"
#include "localeseparator.h"
#include "windowplacement.h"

#include <QAccessibleWidget>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>

#include <string>

TFormSchuTSEV* FormSchuTSEV = nullptr;

namespace {

// The limit is tabulated and drawn for a 9 kHz measuring bandwidth.
constexpr double MeasuringBandwidthKHz = 9.0;

// The window's client area as it was designed.
constexpr QSize DesignSize(862, 509);

} // namespace

QAccessibleInterface* TFormSchuTSEV::CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TFormSchuTSEV::staticMetaObject.className()))
        if (auto* window = qobject_cast<TFormSchuTSEV*>(object))
            return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

TFormSchuTSEV::TFormSchuTSEV(QWidget* owner)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , Memo1(new LimitTable(this))
    , GBGrafik(new QGroupBox(QStringLiteral("Grafik"), this))
    , Img(new QLabel(GBGrafik))
    , m_owner(owner)
{
    Q_INIT_RESOURCE(schutsevgw);

    setObjectName(QStringLiteral("FormSchuTSEV"));
    setWindowTitle(QStringLiteral("Grenzwerte nach SchuTSEV"));
    setWindowIcon(QIcon(QStringLiteral(":/chart/schutsevgw.png")));
    // 8 points at 96 dpi, as the window was laid out.
    setFont(StandInFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(DesignSize);
    // A chart left open must not keep the program running once the calculator window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 185, 497);
    Memo1->setReadOnly(true);
    Memo1->setAcceptRichText(false);
    // A caret the arrow keys move through the lines, which a screen reader follows and reads line by line.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setLineWrapMode(QTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setPlainText(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Grenzwerttabelle"));
    Memo1->setAccessibleDescription(QStringLiteral("Grenzwert nach SchuTSEV in dBuV/m für jedes MHz"));

    GBGrafik->setObjectName(QStringLiteral("GBGrafik"));
    GBGrafik->setGeometry(200, 8, 657, 497);

    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(8, 16, 641, 473);
    Img->setAccessibleName(QStringLiteral("Grenzwertkurve"));
    Img->setAccessibleDescription(QStringLiteral("Grenzwert nach SchuTSEV in dBuV/m über der Frequenz in MHz"));

    // The window takes no input, so Escape is free to close it, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    escape->setObjectName(QStringLiteral("EscapeCloses"));
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

TFormSchuTSEV::~TFormSchuTSEV()
{
    if (FormSchuTSEV == this)
        FormSchuTSEV = nullptr;
}

void TFormSchuTSEV::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (restoring a minimised window): no rebuild then.
    if (event->spontaneous())
        return;
    FitScreen();
    CenterOverOwner();
    FormShow();
}

void TFormSchuTSEV::FitScreen()
{
    const QSize room = RoomOnScreen(this);
    if (!m_scroll && DesignSize.width() <= room.width() && DesignSize.height() <= room.height())
        return;
    // On a screen too small for it (a small display, a strong scale factor) the window takes what the screen
    // has and its contents scroll, at their designed places and sizes, so the chart is drawn as always.
    if (!m_scroll) {
        auto* const page = new QWidget;
        page->setFixedSize(DesignSize);
        const bool tableFocused = Memo1->hasFocus();
        // A widget given a new parent is hidden until it is shown again.
        Memo1->setParent(page);
        GBGrafik->setParent(page);
        Memo1->show();
        GBGrafik->show();
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("ChartScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidget(page);
        m_scroll->show();
        if (tableFocused)
            Memo1->setFocus(Qt::OtherFocusReason);
    }
    setFixedSize(DesignSize.boundedTo(room));
    m_scroll->setGeometry(rect());
}

void TFormSchuTSEV::CenterOverOwner()
{
    if (!m_owner)
        return;
    CenterFrame(this, m_owner->frameGeometry());
}

void TFormSchuTSEV::FormShow()
{
    // The table gets its fixed-pitch font where it is filled: the window is built hidden at start-up, and
    // laying out the design text in that font then took more than a million instructions before the
    // calculator's first paint, for a text nobody sees. Setting the same font again changes nothing.
    Memo1->setFont(StandInFont(QStringLiteral("Courier New"), 11));
    const char separator = LocaleDecimalSeparator();
    QStringList rows{QStringLiteral("    f    |    E_gw    "), QStringLiteral("  [MHz]  |  [dBuV/m]  "),
                     QStringLiteral("----------------------")};
    for (int i = 1; i <= 30; ++i) {
        const double frequency = i == 30 ? 29.99 : i;
        const double limit = SchuTSEVLimit(frequency, MeasuringBandwidthKHz);
        const std::string row =
            FormatFixed(frequency, 3, separator, 8) + " | " + FormatFixed(limit, 1, separator, 5);
        rows << QString::fromStdString(row);
    }
    Memo1->setPlainText(rows.join(QLatin1Char('\n')));
    // The window opens on the table's first line: a screen reader reads it at once, and the arrow keys move
    // through the lines from there. The table stays out of the Tab order; being the only control that takes
    // the focus, it keeps it while the window is open.
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setFocus(Qt::OtherFocusReason);
    calcGrafik();
}

void TFormSchuTSEV::calcGrafik()
{
    const DoubleArray frequencies = LinearRange(500, 1.0, 29.99);
    DoubleArray limits;
    for (const double frequency : frequencies)
        AppendValue(limits, SchuTSEVLimit(frequency, MeasuringBandwidthKHz));

    // Drawn at the screen's resolution, so that lines, dots and texts stay sharp on a scaled screen.
    TListPlot plot(Img->width(), Img->height(), Img->devicePixelRatio());
    plot.AxisLimits(0, 30, 10, 50);
    plot.xData = frequencies;
    plot.yData = limits;
    plot.Init();
    plot.DrawXGrid(GridValues(0, 30, 5));
    plot.DrawYGrid(GridValues(10, 50, 5));
    plot.DrawXLabel(GridValues(0, 30, 5));
    plot.DrawYLabel(GridValues(10, 50, 10));
    plot.DrawAxis();
    plot.DrawY();
    plot.xTitle(QStringLiteral("f [MHz]"));
    plot.yTitle(QStringLiteral("Egw [dBuV/m]"));
    QPixmap picture = QPixmap::fromImage(plot.image());
    picture.setDevicePixelRatio(plot.devicePixelRatio());
    Img->setPixmap(picture);
}
