#pragma once

#include <QObject>

// What a tab-delimited measurement file holds: device values of a chart colour space, L*a*b*, spectra.
class TabDelimitedInfo : public QObject
{
public:
    TabDelimitedInfo() = default;
    TabDelimitedInfo(const TabDelimitedInfo& other);
    TabDelimitedInfo& operator=(const TabDelimitedInfo& other);

    int inkColorSpace = 1;
    bool writeInkColors = true;
    bool writeLab = false;
    bool writeSpectrum = false;
};
