#pragma once

#include <QString>

// One extra ink of a CMYK+N chart: its name and Lab colour, and its ink-generation settings.
struct PlusNColor {
    QString name;
    double L = 0.0, a = 0.0, b = 0.0;
    bool preserveGamut = true;
    int curveKind = 2;
    double neutralAmount = 50.0;
    double hueLikeness = 50.0;
    int index = 0;

    bool operator==(const PlusNColor& other) const;
    bool operator!=(const PlusNColor& other) const { return !(*this == other); }
};

// The extra inks 1 to 4 of a CMYK+N chart, and their text form in documents: nine fields joined by
// "|" (name, L, a, b, preserve-gamut switch, curve kind, neutral amount, hue likeness, index).
class PlusNColorInfo
{
public:
    PlusNColorInfo();
    PlusNColorInfo(const PlusNColorInfo& other) = default;
    PlusNColorInfo& operator=(const PlusNColorInfo& other) = default;

    // index 1 to 4; other indexes give a default ink and are not stored.
    PlusNColor color(int index) const;
    void setColor(int index, const PlusNColor& color);
    void resetColor(int index);
    void resetColors();

    static PlusNColor defaultColor(int index);
    static QString colorText(const PlusNColor& color);
    // A text that does not split into nine fields gives the default ink; a field that is not a number
    // reads as 0.
    static PlusNColor colorFromText(const QString& text);

private:
    PlusNColor m_colors[4];
};
