// SPDX-License-Identifier: GPL-3.0-or-later
// TProps: pen and brush of a canvas restored when one drawing operation ends.
#include "tprops.h"

TProps::TProps(TCanvas& canvas)
    : m_canvas(canvas)
    , m_brush(canvas.brush)
    , m_pen(canvas.pen)
{
}

TProps::~TProps()
{
    m_canvas.brush = m_brush;
    m_canvas.pen = m_pen;
}
