// SPDX-License-Identifier: GPL-3.0-or-later
// CenteredMessageBox: a message box whose frame stands in the centre of the screen.
#include "centeredmessagebox.h"

#include "windowplacement.h"

#include <QScreen>
#include <QShowEvent>

CenteredMessageBox::CenteredMessageBox(Icon icon, const QString& title, const QString& text,
                                       StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent)
{
}

void CenteredMessageBox::setVisible(bool visible)
{
    // A placed box keeps its place through Qt's own showing, and its window is made with it.
    if (visible && !isVisible())
        CenterFrame(this, screen()->availableGeometry());
    QMessageBox::setVisible(visible);
}

void CenteredMessageBox::showEvent(QShowEvent* event)
{
    // The box takes its final size here; the show event comes before the window is mapped.
    QMessageBox::showEvent(event);
    if (!event->spontaneous())
        CenterFrame(this, screen()->availableGeometry());
}
