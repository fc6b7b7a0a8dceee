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
    // Holds the stored default inks of the four positions (the built-in ones where none is stored).
    PlusNColorInfo();
    PlusNColorInfo(const PlusNColorInfo& other) = default;
    PlusNColorInfo& operator=(const PlusNColorInfo& other) = default;

    // index 1 to 4; other indexes give a default ink and are not stored.
    PlusNColor color(int index) const;
    void setColor(int index, const PlusNColor& color);
    // Back to the position's stored default ink.
    void resetColor(int index);
    void resetColors();

    static PlusNColor defaultColor(int index);

    // ---- the per-user default inks of the four positions (the settings store of the program's
    // organisation and application, keys "<prefix>+1" to "<prefix>+4", each "name|L_a_b"), so that the
    // next start offers the inks last used. A position without an entry, or with one that does not
    // read as a name and three numbers, has its built-in ink: Orange, Green, Red, Blue.
    static PlusNColor builtInDefault(int index);
    static PlusNColor storedDefault(int index, int keyPrefix = -1);
    // Makes the ink's name and colour the default of its position; positions other than 1 to 4 are
    // not stored.
    static void storeAsDefault(int index, const PlusNColor& ink, int keyPrefix = -1);
    // The ink has the name of the position's default and each Lab coordinate within 0.1 of it.
    static bool isDefaultColor(int index, const PlusNColor& ink, int keyPrefix = -1);
    // Resets the four inks to the stored defaults.
    void loadDefaults(int keyPrefix = -1);
    static QString colorText(const PlusNColor& color);
    // A text that does not split into nine fields gives the default ink; a field that is not a number
    // reads as 0.
    static PlusNColor colorFromText(const QString& text);

private:
    PlusNColor m_colors[4];
};
