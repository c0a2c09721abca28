// SPDX-License-Identifier: GPL-3.0-or-later
// CenteredMessageBox: a message box whose frame stands in the centre of the screen.
#include "centeredmessagebox.h"

#include "windowplacement.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>

#include <algorithm>

CenteredMessageBox::CenteredMessageBox(Icon icon, const QString& title, const QString& text,
                                       StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent)
{
}

void CenteredMessageBox::setVisible(bool visible)
{
    // A placed box keeps its place through Qt's own showing, and its window is made with it.
    if (visible && !isVisible())
        center();
    QMessageBox::setVisible(visible);
}

void CenteredMessageBox::showEvent(QShowEvent* event)
{
    // The box takes its size here; the show event comes before the window is mapped.
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) {
        fitScreen();
        center();
    }
}

void CenteredMessageBox::center()
{
    m_centeredSize = size();
    m_centeredFrame = KnownFrameMargins(this);
    CenterFrame(this, screen()->availableGeometry());
}

void CenteredMessageBox::centerAgainIfChanged()
{
    // The user cannot resize a box, and moving it changes neither its size nor its frame: a box the user moved
    // stays where it was put.
    if (size() == m_centeredSize && KnownFrameMargins(this) == m_centeredFrame)
        return;
    m_centeredSize = size();
    m_centeredFrame = KnownFrameMargins(this);
    // Not from within the event that told of the change, which may come from the window manager.
    QMetaObject::invokeMethod(this, &CenteredMessageBox::center, Qt::QueuedConnection);
}

void CenteredMessageBox::fitScreen()
{
    const QSize room = RoomOnScreen(this);
    if (width() <= room.width() && height() <= room.height())
        return;
    // Qt sizes the box by its text alone, however tall that makes it, and offers no scrolling of the text. The
    // text label is the one Qt names "qt_msgbox_label"; there is no other way to reach it. Without it the
    // box is only cut to the screen.
    auto* const label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* const grid = qobject_cast<QGridLayout*>(layout());
    if (!label || !grid) {
        setFixedSize(size().boundedTo(room));
        return;
    }
    grid->activate();
    // What the box needs beside and above and below its text.
    const QSize around = size() - (m_textScroll ? m_textScroll->size() : label->size());
    if (!m_textScroll) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        grid->removeWidget(label);
        m_textScroll = new QScrollArea(this);
        m_textScroll->setFrameShape(QFrame::NoFrame);
        m_textScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_textScroll->setWidgetResizable(true);
        label->setWordWrap(true);
        m_textScroll->setWidget(label);
        grid->addWidget(m_textScroll, row, column, rowSpan, columnSpan);
        // Made while the box is being shown, after Qt has shown its children: it is shown by hand.
        m_textScroll->show();
    }
    const int textWidth = room.width() - around.width();
    const int needed = around.height() + label->heightForWidth(textWidth);
    m_fittedSize = QSize(room.width(), std::min(needed, room.height()));
    keepFittedSize();
}

void CenteredMessageBox::keepFittedSize()
{
    // Qt's sizing unwraps the text; in the scroll area the text wraps at the area's width.
    if (auto* const label = qobject_cast<QLabel*>(m_textScroll->widget()))
        label->setWordWrap(true);
    if (size() != m_fittedSize)
        setFixedSize(m_fittedSize);
}

bool CenteredMessageBox::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (isVisible() && (type == QEvent::Resize || type == QEvent::Move || type == QEvent::WindowActivate))
        centerAgainIfChanged();
    // QMessageBox sizes itself anew from its text at every layout request, back to the size that does not fit;
    // the window manager would then move the box to hold that size. A fitted box skips that sizing, and only
    // the dialog's own handling runs.
    if (type == QEvent::LayoutRequest && m_textScroll) {
        const bool handled = QDialog::event(event);
        keepFittedSize();
        return handled;
    }
    return QMessageBox::event(event);
}
