/*
 * Serves eight built-in grey reflectance curves from one constant table. Each getter passes its
 * own member and its column number to filled, which copies the column out of the table on the
 * first request and afterwards returns the member as it is. The members belong to the object, so
 * callers of instance() share one set. The file also holds the gloss level names that OBCInfo
 * writes and looks up.
 */
#include "GlossLevels.h"

#include "WavelengthRange.h"

namespace {

// Both ends count: (730 - 380) / 10 + 1 = 36 rows.
constexpr int kBands = 36;
constexpr int kKvgaStandard = 1;

// One row per wavelength (380 to 730 nm), one column per curve in the order of the getters.
const double kCurves[kBands][8] = {
    {0.1054, 0.0914, 0.0705, 0.0447, 0.1283, 0.1186, 0.0916, 0.0647},
    {0.1940, 0.1606, 0.1119, 0.0632, 0.2078, 0.1787, 0.1261, 0.0760},
    {0.3666, 0.2668, 0.1600, 0.0794, 0.3613, 0.2719, 0.1649, 0.0852},
    {0.5295, 0.3396, 0.1847, 0.0862, 0.5070, 0.3372, 0.1845, 0.0893},
    {0.5956, 0.3616, 0.1913, 0.0880, 0.5668, 0.3570, 0.1900, 0.0902},
    {0.6101, 0.3680, 0.1945, 0.0896, 0.5797, 0.3623, 0.1926, 0.0911},
    {0.6147, 0.3727, 0.1976, 0.0915, 0.5827, 0.3663, 0.1948, 0.0920},
    {0.6167, 0.3755, 0.1994, 0.0924, 0.5836, 0.3683, 0.1959, 0.0923},
    {0.6171, 0.3751, 0.1989, 0.0918, 0.5845, 0.3679, 0.1959, 0.0920},
    {0.6148, 0.3721, 0.1969, 0.0902, 0.5829, 0.3649, 0.1946, 0.0911},
    {0.6125, 0.3691, 0.1949, 0.0890, 0.5809, 0.3619, 0.1932, 0.0903},
    {0.6118, 0.3679, 0.1939, 0.0883, 0.5803, 0.3605, 0.1927, 0.0899},
    {0.6106, 0.3674, 0.1936, 0.0882, 0.5793, 0.3599, 0.1924, 0.0897},
    {0.6107, 0.3683, 0.1942, 0.0886, 0.5794, 0.3607, 0.1928, 0.0898},
    {0.6114, 0.3696, 0.1949, 0.0892, 0.5800, 0.3621, 0.1934, 0.0900},
    {0.6105, 0.3699, 0.1950, 0.0895, 0.5795, 0.3626, 0.1936, 0.0901},
    {0.6101, 0.3700, 0.1951, 0.0896, 0.5791, 0.3627, 0.1936, 0.0901},
    {0.6094, 0.3697, 0.1949, 0.0896, 0.5788, 0.3626, 0.1935, 0.0899},
    {0.6079, 0.3689, 0.1949, 0.0898, 0.5782, 0.3619, 0.1934, 0.0898},
    {0.6100, 0.3707, 0.1965, 0.0908, 0.5805, 0.3635, 0.1944, 0.0901},
    {0.6093, 0.3706, 0.1970, 0.0912, 0.5802, 0.3632, 0.1946, 0.0901},
    {0.6090, 0.3699, 0.1970, 0.0912, 0.5805, 0.3625, 0.1947, 0.0900},
    {0.6072, 0.3675, 0.1957, 0.0905, 0.5793, 0.3604, 0.1938, 0.0895},
    {0.6048, 0.3646, 0.1938, 0.0893, 0.5781, 0.3576, 0.1928, 0.0891},
    {0.6022, 0.3613, 0.1915, 0.0879, 0.5766, 0.3544, 0.1916, 0.0886},
    {0.5984, 0.3571, 0.1888, 0.0862, 0.5738, 0.3507, 0.1898, 0.0880},
    {0.5966, 0.3539, 0.1866, 0.0850, 0.5729, 0.3481, 0.1888, 0.0876},
    {0.5947, 0.3508, 0.1845, 0.0838, 0.5717, 0.3453, 0.1877, 0.0873},
    {0.5932, 0.3479, 0.1825, 0.0827, 0.5712, 0.3425, 0.1868, 0.0870},
    {0.5900, 0.3442, 0.1801, 0.0812, 0.5691, 0.3390, 0.1854, 0.0865},
    {0.5865, 0.3402, 0.1776, 0.0799, 0.5665, 0.3353, 0.1839, 0.0860},
    {0.5839, 0.3370, 0.1755, 0.0788, 0.5650, 0.3327, 0.1830, 0.0858},
    {0.5823, 0.3343, 0.1738, 0.0778, 0.5644, 0.3303, 0.1823, 0.0856},
    {0.5808, 0.3313, 0.1718, 0.0768, 0.5635, 0.3279, 0.1815, 0.0854},
    {0.5781, 0.3281, 0.1699, 0.0759, 0.5620, 0.3253, 0.1807, 0.0853},
    {0.5766, 0.3256, 0.1682, 0.0749, 0.5617, 0.3234, 0.1803, 0.0852},
};

} // namespace

GlossLevels::GlossLevels(QObject* parent) : QObject(parent) {}

// Created at the first call and kept for the rest of the run; it has no parent and is not deleted
// here, so returned pointers and curve references stay valid.
GlossLevels* GlossLevels::instance()
{
    static GlossLevels* levels = new GlossLevels;
    return levels;
}

QVector<double> GlossLevels::tableColumn(int curve)
{
    QVector<double> values;
    if (curve < 0 || curve > 7)
        return values;
    values.reserve(kBands);
    for (int band = 0; band < kBands; ++band)
        values << kCurves[band][curve];
    return values;
}

// Empty coordinates are the only mark of a curve not yet filled. The test and the fill take no
// lock, so first requests must not run in parallel on one object; OBCInfo::standardGrayPatches
// makes its requests while its guarded local static is being initialised. The reference is
// writable, and a change made through it is seen by later callers.
KvCT::SpectralColorValue& GlossLevels::filled(KvCT::SpectralColorValue& curve, int column)
{
    if (curve.coordinates().isEmpty())
        curve.setCoordinates(tableColumn(column), kKvgaStandard);
    return curve;
}

// The number must match the table's column order, or a getter would silently return another grey's
// curve. High gloss takes columns 0 to 3 and matte 4 to 7 with the greys in the same order, so N5
// is 2 in high gloss and 2 + 4 = 6 in matte.
KvCT::SpectralColorValue& GlossLevels::highGlossN8() { return filled(m_highGlossN8, 0); }
KvCT::SpectralColorValue& GlossLevels::highGlossN65() { return filled(m_highGlossN65, 1); }
KvCT::SpectralColorValue& GlossLevels::highGlossN5() { return filled(m_highGlossN5, 2); }
KvCT::SpectralColorValue& GlossLevels::highGlossN35() { return filled(m_highGlossN35, 3); }
KvCT::SpectralColorValue& GlossLevels::matteN8() { return filled(m_matteN8, 4); }
KvCT::SpectralColorValue& GlossLevels::matteN65() { return filled(m_matteN65, 5); }
KvCT::SpectralColorValue& GlossLevels::matteN5() { return filled(m_matteN5, 6); }
KvCT::SpectralColorValue& GlossLevels::matteN35() { return filled(m_matteN35, 7); }

// OBCInfo searches this map by text as well as by level, so each name must stay unique.
const QMap<int, QString>& glossLevelNames()
{
    static const QMap<int, QString> names{
        {-1, QStringLiteral("Unknown")}, {0, QStringLiteral("High Gloss")}, {1, QStringLiteral("Matte")}};
    return names;
}
