// SPDX-License-Identifier: GPL-3.0-or-later
// TProps: keeps a canvas's pen and brush for the length of one drawing operation.
#pragma once

#include "tcanvas.h"

class TProps {
public:
    // Copies pen and brush of `canvas`; the destructor writes them back. The font is not kept.
    explicit TProps(TCanvas& canvas);
    ~TProps();

    TProps(const TProps&) = delete;
    TProps& operator=(const TProps&) = delete;

private:
    TCanvas& m_canvas;
    TCanvas::Brush m_brush;
    TCanvas::Pen m_pen;
};
