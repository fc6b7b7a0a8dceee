/*
 * Each figure starts from a cell's emissive measurement, looked up in the record by cell index and
 * grey level. Luminance and the two differences are derived from its XYZ, while the measurement
 * supplies the colour temperature itself. The difference methods look up the centre cell the same
 * way and compare against it. Nothing is cached or written back, so the calls may come in any
 * order. A cell without a reading is passed over silently, while a failed conversion or a missing
 * centre reading is usually logged.
 */
#include "DisplayUniformityResultsModel.h"

#include "ColorValue.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayUniformityInfo.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "UVPrimeColorValue.h"
#include "XYZColorValue.h"

#include <cmath>

namespace {

constexpr int kEmissive = 5;

void logError(const QMessageLogContext& where, const QString& message)
{
    displayLog()->error(where, message);
}

// Fills uv only when every step works, so the caller's array stays unset after false. The
// measurement must not be null: callers pass only what emissiveMeasurement has accepted.
bool uvOf(const KvCT::MeasuredColorValue* measured, double uv[2])
{
    KvCT::ColorValue* value = nullptr;
    KvCT::XYZColorValue* xyz = nullptr;
    if (!measured->colorValue(KV_CS_XYZ, value) || !value || !value->asXYZ(xyz) || !xyz)
        return false;
    KvCT::UVPrimeColorValue prime;
    if (!xyz->toUVPrime(prime))
        return false;
    uv[0] = prime.uPrime();
    uv[1] = prime.vPrime();
    return true;
}

// CIELAB of XYZ relative to a white.
void labOf(const double xyz[3], const double white[3], double lab[3])
{
    // The cube root and the straight segment meet at t = 216/24389, where both give 24/116, about
    // 0.207, so the result has no jump there. A sample equal to the white gives f = 1 three times,
    // hence L = 100 and a = b = 0.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    lab[0] = 116.0 * fy - 16.0;
    lab[1] = 500.0 * (fx - fy);
    lab[2] = 200.0 * (fy - fz);
}

} // namespace

DisplayUniformityResultsModel::DisplayUniformityResultsModel(DisplayUniformityInfo* record)
    : m_record(record)
{
}

const QList<QMap<int, KvCT::Patch>>& DisplayUniformityResultsModel::cells() const
{
    return m_record->cells();
}

bool DisplayUniformityResultsModel::emissiveMeasurement(int cell, int greyLevel, KvCT::MeasuredColorValue*& out) const
{
    const auto& cells = m_record->cells();
    if (cell < 0 || cell >= cells.size())
        return false;
    // A missing cell or level returns before out is touched, so callers start with a null pointer
    // of their own.
    const auto level = cells[cell].constFind(greyLevel);
    if (level == cells[cell].constEnd())
        return false;
    out = nullptr;
    return level->measuredColor(kEmissive, out) && out;
}

KvCT::MeasuredColorValue* DisplayUniformityResultsModel::measurementFor(int cell, int greyLevel, double& out) const
{
    KvCT::MeasuredColorValue* measured = nullptr;
    if (emissiveMeasurement(cell, greyLevel, measured))
        return measured;
    out = 0;
    return nullptr;
}

bool DisplayUniformityResultsModel::luminance(int cell, int greyLevel, double& out) const
{
    KvCT::MeasuredColorValue* measured = measurementFor(cell, greyLevel, out);
    if (!measured)
        return false;
    // A measurement exists from here on, so a failure is logged, and out keeps the caller's value
    // instead of becoming 0.
    KvCT::ColorValue* value = nullptr;
    KvCT::XYZColorValue* xyz = nullptr;
    if (!measured->colorValue(KV_CS_XYZ, value) || !value || !value->asXYZ(xyz) || !xyz) {
        logError(LOG_HERE, QStringLiteral("Failed to get XYZ from emissive measurement"));
        return false;
    }
    out = xyz->Y();
    return true;
}

bool DisplayUniformityResultsModel::colorTemperature(int cell, int greyLevel, double& out) const
{
    KvCT::MeasuredColorValue* measured = measurementFor(cell, greyLevel, out);
    if (!measured)
        return false;
    double kelvin = 0;
    if (!measured->colorTemperature(kelvin)) {
        logError(LOG_HERE, QStringLiteral("Failed to get color temperature"));
        return false;
    }
    out = kelvin;
    return true;
}

bool DisplayUniformityResultsModel::referenceUV(int greyLevel, double out[2]) const
{
    const int count = m_record->cells().size();
    if (count == 0)
        return false;
    KvCT::MeasuredColorValue* measured = nullptr;
    double uv[2];
    // Nine cells give (9 - 1) / 2 = 4, which is row 1, column 1 of a 3 x 3 grid.
    if (!emissiveMeasurement((count - 1) / 2, greyLevel, measured) || !uvOf(measured, uv))
        return false;
    out[0] = uv[0];
    out[1] = uv[1];
    return true;
}

bool DisplayUniformityResultsModel::deltaUV(int cell, int greyLevel, double& out) const
{
    KvCT::MeasuredColorValue* measured = measurementFor(cell, greyLevel, out);
    if (!measured)
        return false;
    double uv[2];
    if (!uvOf(measured, uv)) {
        logError(LOG_HERE, QStringLiteral("Failed to get UV from emissive measurement"));
        return false;
    }
    double reference[2];
    if (!referenceUV(greyLevel, reference)) {
        logError(LOG_HERE, QStringLiteral("Failed to get UV from base patch"));
        return false;
    }
    // Straight-line distance: (0.200, 0.470) against (0.197, 0.466) gives hypot(0.003, 0.004) =
    // 0.005. The centre cell against itself gives 0.
    out = std::hypot(uv[0] - reference[0], uv[1] - reference[1]);
    return true;
}

bool DisplayUniformityResultsModel::xyzOf(int cell, int greyLevel, double xyz[3]) const
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    KvCT::XYZColorValue* held = nullptr;
    if (!emissiveMeasurement(cell, greyLevel, measured) || !measured->colorValue(KV_CS_XYZ, value) || !value
        || !value->asXYZ(held) || !held)
        return false;
    xyz[0] = held->X();
    xyz[1] = held->Y();
    xyz[2] = held->Z();
    return true;
}

bool DisplayUniformityResultsModel::deltaE(int cell, int greyLevel, double& out) const
{
    const int count = m_record->cells().size();
    double xyz[3], centre[3], white[3];
    // A reading that has no XYZ is treated like a missing one here: out is 0 and nothing is
    // logged.
    if (count == 0 || !xyzOf(cell, greyLevel, xyz)) {
        out = 0;
        return false;
    }
    // labOf divides by each white component, so all three must be positive; !(x > 0) also turns
    // away NaN, which x <= 0 would let through. The white is the centre cell's level 0 reading, so
    // that level must be measured whichever level is asked about.
    if (!xyzOf((count - 1) / 2, greyLevel, centre) || !xyzOf((count - 1) / 2, 0, white) || !(white[0] > 0)
        || !(white[1] > 0) || !(white[2] > 0)) {
        logError(LOG_HERE, QStringLiteral("Failed to get XYZ from base patch"));
        return false;
    }
    double lab[3], reference[3];
    labOf(xyz, white, lab);
    labOf(centre, white, reference);
    out = KvCT::LabColorValue(lab[0], lab[1], lab[2]).deltaE(4, KvCT::LabColorValue(reference[0], reference[1], reference[2]));
    return true;
}

QString DisplayUniformityResultsModel::displayTitle() const
{
    return m_record->measurementDisplayName();
}

QString DisplayUniformityResultsModel::displayName() const
{
    return m_record->displayName;
}

int DisplayUniformityResultsModel::gridSize() const
{
    return m_record->gridDimension();
}
