/*
 * Treats a display as three measured primaries and solves for how much of each makes up a given
 * XYZ colour. The primaries arrive through setPatches; rgbFromXYZ reads their XYZ values back from
 * m_patches, builds a matrix, inverts it and applies it. A derived step therefore has to store
 * red, green and blue with their readings before it asks for a conversion. The static helpers
 * build patches and unwrap colour values without touching a member.
 */
#include "PreCalBaseModel.h"

#include "ColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include "XYZColorValue.h"

#include <cmath>

namespace {
// The measurement condition of a display's own light.
constexpr int kEmissiveCondition = 5;
} // namespace

PreCalBaseModel::PreCalBaseModel(DisplayProfileOptionsInfo* options)
    : m_options(options)
{
}

PreCalBaseModel::~PreCalBaseModel() = default;

Logger* PreCalBaseModel::displayLog()
{
    return Logger::display();
}

bool PreCalBaseModel::setPatches(QList<KvCT::Patch> patches)
{
    // The count is not checked here; rgbFromXYZ refuses a list shorter than three when it needs
    // the primaries.
    m_patches = patches;
    return true;
}

KvCT::Patch PreCalBaseModel::rgbPatch(int red, int green, int blue)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(red, green, blue));
    return patch;
}

QColor PreCalBaseModel::targetColour(const KvCT::Patch& patch)
{
    KvCT::ColorValue* target = nullptr;
    if (!patch.targetColorByIndex(0, target) || !target)
        return Qt::black;
    auto* rgb = dynamic_cast<KvCT::RgbColorValue*>(target);
    return rgb ? rgb->toQColor() : QColor(Qt::black);
}

QList<KvCT::Patch> PreCalBaseModel::primaryPatches()
{
    return {rgbPatch(255, 0, 0), rgbPatch(0, 255, 0), rgbPatch(0, 0, 255)};
}

KvCT::XYZColorValue* PreCalBaseModel::xyzOf(const KvCT::MeasuredColorValue& value)
{
    KvCT::ColorValue* color = nullptr;
    if (!value.colorValue(KV_CS_XYZ, color) || !color)
        return nullptr;
    return dynamic_cast<KvCT::XYZColorValue*>(color);
}

KvCT::MeasuredColorValue* PreCalBaseModel::emissiveCopy(const KvCT::MeasuredColorValue& reading)
{
    // Allocated with new and returned raw, so the caller must delete it or hand it to an owner.
    auto* copy = new KvCT::MeasuredColorValue(reading);
    if (copy->measurementCondition() != kEmissiveCondition)
        copy->setMeasurementCondition(kEmissiveCondition);
    return copy;
}

bool PreCalBaseModel::getXYZColorValue(const KvCT::Patch& patch, KvCT::XYZColorValue** out) const
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::XYZColorValue* xyz = nullptr;
    if (patch.measuredColor(5, measured) && measured)
        xyz = xyzOf(*measured);
    if (!xyz) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("PreCalBaseModel::getXYZColorValue() - Could not get XYZ measurement for patch"));
        return false;
    }
    *out = xyz;
    return true;
}

// Divides the cofactors by the determinant. `out` must be a different array from `m`, because
// later entries still read `m` after the first ones are written. On false `out` is untouched.
bool PreCalBaseModel::invertMatrix(const double m[9], double out[9])
{
    const double c00 = m[4] * m[8] - m[5] * m[7];
    const double c01 = m[5] * m[6] - m[3] * m[8];
    const double c02 = m[3] * m[7] - m[4] * m[6];
    const double det = m[0] * c00 + m[1] * c01 + m[2] * c02;
    double sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += std::fabs(m[i]);
    // The limit is the mean absolute element times 1.2e-6: a diagonal of 2, 4, 5 has the sum 11
    // and a limit of about 1.5e-6, so its determinant 40 passes. A NaN element makes the
    // determinant non-finite and is refused too.
    if (det == 0.0 || !std::isfinite(det) || std::fabs(det) < sum / 9.0 * 1.2e-6)
        return false;
    out[0] = c00 / det;
    out[1] = (m[2] * m[7] - m[1] * m[8]) / det;
    out[2] = (m[1] * m[5] - m[2] * m[4]) / det;
    out[3] = c01 / det;
    out[4] = (m[0] * m[8] - m[2] * m[6]) / det;
    out[5] = (m[2] * m[3] - m[0] * m[5]) / det;
    out[6] = c02 / det;
    out[7] = (m[1] * m[6] - m[0] * m[7]) / det;
    out[8] = (m[0] * m[4] - m[1] * m[3]) / det;
    return true;
}

bool PreCalBaseModel::rgbFromXYZ(const QList<double>& xyz, QList<double>& out) const
{
    if (m_patches.size() < 3 || xyz.size() < 3) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("PreCalBaseModel::getXYZColorValue() - Could not get XYZ measurement for patch"));
        return false;
    }
    double m[9];
    for (int j = 0; j < 3; ++j) {
        KvCT::XYZColorValue* primary = nullptr;
        if (!getXYZColorValue(m_patches[j], &primary))
            return false;
        // Each primary fills a row, not a column, so the weights come from multiplying `xyz` as a
        // row vector by the inverse.
        m[3 * j] = primary->X();
        m[3 * j + 1] = primary->Y();
        m[3 * j + 2] = primary->Z();
    }
    double inverse[9];
    if (!invertMatrix(m, inverse)) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("Matrix of primaries not invertable"));
        return false;
    }
    // The weights are appended, so a caller that reads indexes 0 to 2 must pass an empty list.
    const int first = out.size();
    out << 0.0 << 0.0 << 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[first + i] += inverse[3 * j + i] * xyz[j];
    return true;
}
