// TProps: pen and brush of a canvas restored when one drawing operation ends.
#include "tprops.h"

TProps::TProps(TCanvas& canvas)
    : canvas_(canvas)
    , brush_(canvas.brush)
    , pen_(canvas.pen)
{
}

TProps::~TProps()
{
    canvas_.brush = brush_;
    canvas_.pen = pen_;
}
