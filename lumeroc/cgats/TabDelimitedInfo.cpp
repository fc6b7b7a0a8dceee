#include "TabDelimitedInfo.h"

TabDelimitedInfo::TabDelimitedInfo(const TabDelimitedInfo& other)
    : QObject()
{
    *this = other;
}

TabDelimitedInfo& TabDelimitedInfo::operator=(const TabDelimitedInfo& other)
{
    inkColorSpace = other.inkColorSpace;
    writeInkColors = other.writeInkColors;
    writeLab = other.writeLab;
    writeSpectrum = other.writeSpectrum;
    return *this;
}
