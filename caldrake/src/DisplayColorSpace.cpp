/*
 * Holds the table of known colour spaces and builds a target from one of its rows. The static
 * lookups and the constructor use the identifier as the table index, so each checks its range
 * first. Spaces with explicit primaries take their chromaticities from the table, while the others
 * ask the matching engine for their white.
 */
#include "DisplayColorSpace.h"

#include "CorvexDisplayMatching.h"
#include "Logger.h"

namespace caldrake {

namespace {

struct Row
{
    const char* name;
    int engine;
    double luminance;
    double gamma;
    double xy[8];   // red, green, blue, white; zero when the engine supplies them
};

// The row order is the identifier order, so a row moved or inserted changes the meaning of
// identifiers. Engine code -1 marks rows the engine has no code for; these carry their own
// primaries and gamma.
const Row kRows[] = {
    {"custom", -1, 250, 2.2, {0.64, 0.33, 0.21, 0.71, 0.15, 0.06, 0.313, 0.329}},
    {"Adobe RGB", 1, 250, 0, {}},
    {"sRGB", 0, 120, 0, {}},
    {"Rec. 601", 3, 120, 0, {}},
    {"Rec. 709", 2, 120, 0, {}},
    {"DCI-P3", 5, 50, 0, {}},
    {"SMPTE-C", 4, 120, 0, {}},
    {"native", 6, 300, 0, {}},
    {"NTSC", -1, 120, 2.2, {0.67, 0.33, 0.21, 0.71, 0.14, 0.08, 0.31, 0.316}},
    {"PAL/SECAM", -1, 120, 2.8, {0.64, 0.33, 0.29, 0.60, 0.15, 0.06, 0.313, 0.329}},
};

} // namespace

QString DisplayColorSpace::nameOf(int identifier)
{
    if (identifier == -1)
        return QStringLiteral("unknown");
    if (identifier < 0 || identifier > 9)
        return {};
    return QLatin1String(kRows[identifier].name);
}

int DisplayColorSpace::engineCode(int identifier)
{
    return identifier >= 0 && identifier <= 9 ? kRows[identifier].engine : -1;
}

bool DisplayColorSpace::standardLuminance(int identifier, double& luminance)
{
    // Narrower than the table: identifiers 8 and 9 have a luminance there but are refused here,
    // and the output is then left alone.
    if (identifier < 0 || identifier > 7) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Unsupported colorspace %1.").arg(identifier));
        return false;
    }
    luminance = kRows[identifier].luminance;
    return true;
}

DisplayColorSpace::DisplayColorSpace(int identifier)
    : m_identifier(identifier)
{
    // An identifier out of range still yields an object, with its luminance and gamma at zero;
    // identifier() returns the bad number.
    if (identifier < 0 || identifier > 9) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Unknown display colorspace %1.").arg(identifier));
        return;
    }
    const Row& row = kRows[identifier];
    m_luminance = row.luminance;
    m_gamma = row.gamma;
    if (hasExplicitPrimaries(identifier)) {
        // Coordinates lie in x, y pairs: channel 1 of the first row reads elements 2 and 3, giving
        // green 0.21, 0.71. The white follows at 6 and 7.
        for (int c = 0; c < 3; ++c)
            m_primaries[c].setValue(row.xy[2 * c], row.xy[2 * c + 1]);
        m_white.setValue(row.xy[6], row.xy[7]);
        return;
    }
    // The white of a named space comes from the engine (none for the native space).
    int status = 0;
    KvDisplayMatchingParamsRef params = KvDisplayMatchingParamsCreate(&status);
    KvDisplayMatchingParamsSetRGBColorSpace(params, row.engine, &status);
    KvColorRef white = status == 0 ? KvDisplayMatchingParamsGetWhiteChromaticity(params, &status) : nullptr;
    if (status == 0 && white) {
        double xy[2] = {0, 0};
        KvColorGetCoordinates(white, xy, &status);
        m_white.setValue(xy[0], xy[1]);
    }
    if (status != 0)
        Logger::instance()->error(CALDRAKE_HERE,
                                  QStringLiteral("Failed to initialize whitepoint for color space %1.").arg(row.engine));
    KvColorRelease(white);
    KvDisplayMatchingParamsRelease(params);
}

} // namespace caldrake
