#include "BlankSwatch.h"

namespace sorvanta {

BlankSwatch* BlankSwatch::instance()
{
    // Made once, on first request, by whichever thread asks first; never destroyed.
    static BlankSwatch* const blank = new BlankSwatch;
    return blank;
}

void BlankSwatch::GetSourceDataSpectralRange(int* start, int* end, int* step) const
{
    if (start)
        *start = 0;
    if (end)
        *end = 0;
    if (step)
        *step = 0;
}

const std::vector<double>& BlankSwatch::empty()
{
    static const std::vector<double> none;
    return none;
}

} // namespace sorvanta
