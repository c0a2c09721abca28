// SPDX-License-Identifier: GPL-3.0-or-later
// StovrinStyle: the program's tweaks of the platform's widget style.
#pragma once

#include <QProxyStyle>

class StovrinStyle : public QProxyStyle {
    Q_OBJECT

public:
    StovrinStyle();

    // A group box as the window layouts assume it: the frame line runs through the middle of the caption,
    // so the frame's top lies half a caption height below the box's top.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // The menu title the keyboard is on is highlighted as the title of an open menu is.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
