// SPDX-License-Identifier: GPL-3.0-or-later
// StovrinStyle: the program's tweaks of the platform's widget style.
#include "stovrinstyle.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include <algorithm>

namespace {

// The caption starts this far from the box's left edge and keeps this gap to the frame line on either side.
constexpr int CaptionIndent = 8;
constexpr int CaptionGap = 2;
// The etched line: a shadow line with a light line beside it.
constexpr int FrameLineWidth = 2;

// Check boxes in the caption are left to the platform's style; no window of the program has one.
const QStyleOptionGroupBox* PlainGroupBox(QStyle::ComplexControl control, const QStyleOptionComplex* option)
{
    if (control != QStyle::CC_GroupBox)
        return nullptr;
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box || (box->subControls & QStyle::SC_GroupBoxCheckBox))
        return nullptr;
    return box;
}

int CaptionHeight(const QStyleOptionGroupBox& box)
{
    return box.text.isEmpty() ? 0 : box.fontMetrics.height();
}

} // namespace

#ifdef Q_OS_WIN
// Windows' themed style draws edit boxes from the theme and ignores their colours, so the exceedance would
// never be red or green there; the classic Windows style draws them in the colours set, as designed.
StovrinStyle::StovrinStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("windows")))
{
}
#else
StovrinStyle::StovrinStyle() = default;
#endif

QRect StovrinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl subControl, const QWidget* widget) const
{
    const QStyleOptionGroupBox* const box = PlainGroupBox(control, option);
    if (!box)
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    const QRect whole = box->rect;
    const int captionHeight = CaptionHeight(*box);
    switch (subControl) {
    case SC_GroupBoxFrame:
        return whole.adjusted(0, captionHeight / 2, 0, 0);
    case SC_GroupBoxLabel: {
        if (box->text.isEmpty())
            return {};
        const int textWidth = box->fontMetrics.horizontalAdvance(box->text, Qt::TextShowMnemonic);
        return {whole.left() + CaptionIndent, whole.top(), textWidth + 2 * CaptionGap, captionHeight};
    }
    case SC_GroupBoxContents:
        return whole.adjusted(FrameLineWidth, std::max(captionHeight, FrameLineWidth), -FrameLineWidth,
                              -FrameLineWidth);
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void StovrinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const
{
    const QStyleOptionGroupBox* const box = PlainGroupBox(control, option);
    if (!box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }

    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    painter->save();
    if (box->subControls & SC_GroupBoxFrame) {
        // The caption interrupts the top line.
        painter->setClipRegion(QRegion(box->rect).subtracted(caption));
        const QRect outer = frame.adjusted(0, 0, -FrameLineWidth, -FrameLineWidth);
        painter->setPen(box->palette.color(QPalette::Mid));
        painter->drawRect(outer);
        painter->setPen(box->palette.color(QPalette::Light));
        painter->drawRect(outer.translated(1, 1));
        painter->setClipping(false);
    }
    if ((box->subControls & SC_GroupBoxLabel) && !caption.isEmpty()) {
        const bool enabled = box->state & State_Enabled;
        proxy()->drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette, enabled,
                              box->text, QPalette::WindowText);
    }
    painter->restore();
}

void StovrinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    // Fusion fills a menu bar's title only while its menu is open (selected and sunken). In the bar's keyboard
    // mode, after F10 or Alt, the title the arrows are on is selected but not sunken and would look like the
    // others, so nobody could see that the bar has the keyboard or which menu Enter opens. The bar has the focus
    // only in that mode; a title under the mouse is selected too and stays as the platform draws it.
    const auto* const item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && (item->state & State_Selected) && !(item->state & State_Sunken)
        && widget && widget->hasFocus()) {
        QStyleOptionMenuItem keyboardItem = *item;
        keyboardItem.state |= State_Sunken;
        QProxyStyle::drawControl(element, &keyboardItem, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
