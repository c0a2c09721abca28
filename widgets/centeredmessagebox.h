// SPDX-License-Identifier: GPL-3.0-or-later
// CenteredMessageBox: a message box whose frame stands in the centre of the screen.
#pragma once

#include <QMessageBox>

class QScrollArea;
class QShowEvent;

// Qt centres a box by a guess at the window manager's frame and by its size before the box has laid out its
// text; this box is placed by its final size and frame, and before its window is made, so that the window
// carries its position from the start and the window manager places nothing of its own. Whatever changes its
// size or its frame while it is shown, it is centred again on what it ends with. A box larger than the
// screen's free area (a long text on a small or strongly scaled screen) is made as wide as that area and its
// text scrolls, so that the whole box and its buttons stay on the screen.
class CenteredMessageBox : public QMessageBox {
    Q_OBJECT

public:
    CenteredMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                       QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void center();
    void centerAgainIfChanged();
    void fitScreen();
    void keepFittedSize();

    // The size and the frame margins the box was last centred with: a box whose size or frame changes after it
    // was placed (its layout settling late, a window manager that decorates it late or twice) is centred again.
    QSize m_centeredSize;
    QMargins m_centeredFrame;

    // The scroll area the text was moved into, once the box had to fit a screen too small for it, and the
    // size the box was given then.
    QScrollArea* m_textScroll = nullptr;
    QSize m_fittedSize;
};
