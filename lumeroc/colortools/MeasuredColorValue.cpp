/*
 * Fills a measurement from instrument representations, converts it to Lab or sRGB and averages it
 * with others. Representations become colour values by name, each taking the place of the held one
 * of the same colour space, while illuminance goes to its own field. The conversions choose their
 * source among the held values in a fixed order, with a stored Lab last. Averaging takes one sum
 * per further measurement and then one divide. Colour values handed in receive this measurement's
 * owner, but a copied measurement starts without one, so whoever keeps the copy has to call
 * setOwner.
 */
#include "MeasuredColorValue.h"

#include "ColorToolsLogger.h"
#include "LabColorValue.h"
#include "Measurement.h"
#include "MeasurementRep.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"

#include <QMap>

#include <memory>

namespace KvCT {

MeasuredColorValue::MeasuredColorValue() = default;

MeasuredColorValue::MeasuredColorValue(int condition, Patch* owner)
    : m_condition(condition)
    , m_owner(owner)
{
}

// QObject cannot be copied, so its part is built afresh. The owner is left null on purpose of the
// default: the copy does not belong to the source's patch.
MeasuredColorValue::MeasuredColorValue(const MeasuredColorValue& other)
    : QObject()
    , m_condition(other.m_condition)
    , m_values(other.m_values)
    , m_lux(other.m_lux)
    , m_colorTemperature(other.m_colorTemperature)
{
}

MeasuredColorValue& MeasuredColorValue::operator=(const MeasuredColorValue& other)
{
    // Self-assignment has to leave here, since the next step empties the values that would be
    // copied.
    if (this == &other)
        return *this;
    m_values.clear();
    m_condition = other.m_condition;
    m_values.appendCopies(other.m_values);
    // The owner is reset rather than kept, so a measurement that already sits in a patch needs
    // setOwner again after being assigned to.
    m_owner = nullptr;
    m_lux = other.m_lux;
    m_colorTemperature = other.m_colorTemperature;
    return *this;
}

MeasuredColorValue::~MeasuredColorValue() = default;

// Returns to the state of a default-built measurement, in which -1 stands for no condition, no
// illuminance and no colour temperature.
void MeasuredColorValue::clear()
{
    m_values.clear();
    m_condition = -1;
    m_owner = nullptr;
    m_lux = -1;
    m_colorTemperature = -1;
}

void MeasuredColorValue::setMeasurementCondition(int condition)
{
    // A second setting is logged but still takes effect. A MeasuredColor finds its values by this
    // code, so changing it on a held value also changes what the list finds.
    if (m_condition != -1)
        KVCT_LOG_ERROR(QString("MeasuredColorValue::setMeasurementCondition(): Condition already set to %1").arg(m_condition));
    m_condition = condition;
}

void MeasuredColorValue::setOwner(Patch* owner)
{
    m_owner = owner;
    // The colour values keep their own owner pointer, so both levels have to be updated together.
    m_values.setOwner(owner);
}

bool MeasuredColorValue::addColorValue(ColorValue* value)
{
    if (!value)
        return false;
    value->setOwner(m_owner);
    return m_values.append(value);
}

// Differs from addColorValue in that a held value of the same colour space gives way to the new
// one instead of staying beside it.
bool MeasuredColorValue::setColorValue(ColorValue* value)
{
    if (!value)
        return false;
    value->setOwner(m_owner);
    return m_values.replaceColorValue(value);
}

bool MeasuredColorValue::removeColorValue(int colorSpace)
{
    bool removed = false;
    // Runs from the end so that a removal shifts only entries already visited. With matches at 1
    // and 2, going upwards would move the second into place 1 and step over it.
    for (int i = m_values.size() - 1; i >= 0; --i) {
        if (m_values.at(i)->colorSpace() == colorSpace) {
            delete m_values.at(i);
            m_values.remove(i);
            removed = true;
        }
    }
    return removed;
}

bool MeasuredColorValue::colorValue(int colorSpace, ColorValue*& out) const
{
    return m_values.colorValue(colorSpace, out);
}

bool MeasuredColorValue::colorValueByIndex(int index, ColorValue*& out) const
{
    // On a bad index out keeps its old value, so callers have to look at the result and not at the
    // pointer.
    if (index < 0 || index >= m_values.size())
        return false;
    out = m_values.at(index);
    return true;
}

int MeasuredColorValue::colorSpaceCount(int colorSpace) const
{
    int count = 0;
    for (const ColorValue* value : m_values)
        count += value->colorSpace() == colorSpace ? 1 : 0;
    return count;
}

bool MeasuredColorValue::findColorValue(const ColorTypeList& types, ColorValue*& out) const
{
    return m_values.findColorValue(types, out);
}

// The flag is accepted but has no influence on the result.
bool MeasuredColorValue::firstColorValue(bool, ColorValue*& out) const
{
    return m_values.first(out);
}

bool MeasuredColorValue::lux(double& out) const
{
    // -1 marks an unset value, so 0 counts as a valid illuminance.
    if (m_lux == -1) {
        KVCT_LOG_ERROR("MeasuredColorValue::lux(): Value not defined.");
        return false;
    }
    out = m_lux;
    return true;
}

bool MeasuredColorValue::colorTemperature(double& out) const
{
    if (m_colorTemperature == -1) {
        KVCT_LOG_ERROR("MeasuredColorValue::colorTemperature(): Value not defined.");
        return false;
    }
    // A stored temperature is given out for ambient (4) and emissive (5) measurements only; under
    // M0, for example, the call fails even after setColorTemperature.
    if (m_condition != 4 && m_condition != 5) {
        KVCT_LOG_ERROR(QString("MeasuredColorValue::colorTemperature(): Measurement condition must be ambient or "
                               "emissive. Found %1.")
                           .arg(m_condition));
        return false;
    }
    out = m_colorTemperature;
    return true;
}

bool MeasuredColorValue::spectralValue(SpectralColorValue*& out) const
{
    ColorValue* value = nullptr;
    // The lookup alone is not enough: asSpectral also has to yield the spectral type before out
    // can be used.
    return colorValue(KV_CS_SPECTRAL, value) && value->asSpectral(out);
}

bool MeasuredColorValue::labValue(LabColorValue& out) const
{
    ColorValue* value = nullptr;
    XYZColorValue* xyz = nullptr;
    // A failed conversion does not end the search here: the spectrum is tried next, then a stored
    // D50 Lab.
    if (colorValue(KV_CS_XYZ, value) && value->asXYZ(xyz) && xyz->convertTo(out, 1, 0))
        return true;
    SpectralColorValue* spectrum = nullptr;
    if (spectralValue(spectrum) && spectrum->convertTo(out, 1, 0))
        return true;
    LabColorValue* lab = nullptr;
    if (LabColorValue::findD50Lab(m_values, lab)) {
        out = *lab;
        return true;
    }
    return false;
}

bool MeasuredColorValue::convertTo(ColorValue& out, const ViewingIlluminant& illuminant, int adaptation) const
{
    // Only a Lab value can receive the result; other kinds of target are refused before any source
    // is looked up.
    LabColorValue* target = nullptr;
    if (!out.asLab(target))
        return false;
    ColorValue* value = nullptr;
    XYZColorValue* xyz = nullptr;
    // The first source found decides. If XYZ is present and its conversion fails, the spectrum is
    // not tried, unlike in labValue.
    if (colorValue(KV_CS_XYZ, value) && value->asXYZ(xyz))
        return xyz->convertTo(*target, illuminant, adaptation);
    SpectralColorValue* spectrum = nullptr;
    if (spectralValue(spectrum))
        return spectrum->convertTo(*target, illuminant, adaptation);
    LabColorValue* lab = nullptr;
    if (colorValue(KV_CS_LAB, value) && value->asLab(lab)) {
        *target = *lab;
        return true;
    }
    return false;
}

bool MeasuredColorValue::convertTo(RgbColorValue& out) const
{
    ColorValue* value = nullptr;
    // A spectrum takes precedence over Lab, and its failure is final even when a Lab value is held
    // too. XYZ is not used as a source, so a measurement with XYZ alone ends in the last error.
    if (colorValue(KV_CS_SPECTRAL, value)) {
        if (value->convertToSrgb(out))
            return true;
        KVCT_LOG_ERROR(" MeasuredColorValue::convertTo(sRGB): spectral-to-srgb failed.");
        return false;
    }
    if (colorValue(KV_CS_LAB, value)) {
        if (value->convertToSrgb(out))
            return true;
        KVCT_LOG_ERROR(" MeasuredColorValue::convertTo(sRGB): lab-to-srgb failed.");
        return false;
    }
    KVCT_LOG_ERROR(" MeasuredColorValue::convertTo(sRGB): No spectral or lab values found.");
    return false;
}

bool MeasuredColorValue::matches(const MeasuredColorValue& other) const
{
    if (m_values.size() != other.m_values.size())
        return false;
    // The order counts: Spectral then Lab does not match Lab then Spectral, though both hold the
    // same kinds.
    for (int i = 0; i < m_values.size(); ++i) {
        const ColorValue* mine = m_values.at(i);
        const ColorValue* theirs = other.m_values.at(i);
        if (mine->colorSpace() != theirs->colorSpace() || mine->coordinates().size() != theirs->coordinates().size())
            return false;
    }
    return true;
}

bool MeasuredColorValue::sum(const MeasuredColorValue& other)
{
    // matches would refuse this as well; the separate test lets the log give both counts.
    if (m_values.size() != other.m_values.size()) {
        KVCT_LOG_ERROR(QString("MeasuredColorValue::sum(): sizes are different: this=%1, mc=%2")
                           .arg(m_values.size())
                           .arg(other.m_values.size()));
        return false;
    }
    // All pairs are checked before any is added: a sum that stopped half way would average wrongly.
    if (!matches(other)) {
        KVCT_LOG_ERROR("MeasuredColorValue::sum(): the values differ in colorspace or coordinate count.");
        return false;
    }
    // Only colour values are added; illuminance and colour temperature keep this measurement's
    // figures.
    for (int i = 0; i < m_values.size(); ++i)
        *m_values[i] += *other.m_values[i];
    return true;
}

// The last step of averaging: for three measurements, sum is called twice on the first and then
// divide with 3, the first one included in the count.
bool MeasuredColorValue::divide(int n)
{
    for (ColorValue* value : m_values)
        *value /= double(n);
    return true;
}

QString MeasuredColorValue::conditionName() const
{
    switch (m_condition) {
    case 0: return tr("M0");
    case 1: return tr("M1");
    case 2: return tr("M2");
    case 4: return tr("Ambient");
    case 5: return tr("Emissive");
    // Also reached for custom (3) and for no condition (-1).
    default: return tr("Unknown");
    }
}

int MeasuredColorValue::colorSpaceOfName(const QString& name)
{
    // Built on the first call and shared afterwards. Names are matched exactly, case included, so
    // "lab" gives the unknown code.
    static const QMap<QString, int> codes{{"XYZ", KV_CS_XYZ}, {"Lab", KV_CS_LAB}, {"Spectral", KV_CS_SPECTRAL}, {"yxY", KV_CS_YXY}};
    return codes.value(name, KV_CS_UNKNOWN);
}

bool MeasuredColorValue::setFromMeasurementRep(const TorvaneDevice::MeasurementRep& rep)
{
    const QString name = QString::fromStdString(rep.colorspace());
    const int code = colorSpaceOfName(name);
    // Illuminance arrives as a representation but is no colour space, so it is caught before the
    // factory is asked. Its first number is stored and no colour value is made.
    if (code == KV_CS_UNKNOWN && name == "LUX") {
        const std::vector<double> values = rep.values();
        if (values.empty()) {
            ColorToolsLogger::reportMessage("Unable to create color value from TorvaneDevice::Measurement");
            return false;
        }
        m_lux = values.front();
        return true;
    }
    // The unique_ptr deletes the value on the early returns below; release hands it over only once
    // it has coordinates.
    std::unique_ptr<ColorValue> value(ColorValue::colorValueFactory(code));
    if (!value) {
        ColorToolsLogger::reportMessage(QString("Unable to create color value from colorspace [%1]").arg(code));
        return false;
    }
    value->setCoordinates(rep);
    if (!value->hasCoordinates()) {
        ColorToolsLogger::reportMessage("Unable to create color value from TorvaneDevice::Measurement");
        return false;
    }
    value->setOwner(m_owner);
    return setColorValue(value.release());
}

// Takes one representation per colour space and leaves the condition as it is. It stops at the
// first failure, and the values set before that stay.
bool MeasuredColorValue::setFromDeviceMeasurement(const TorvaneDevice::Measurement& measurement)
{
    for (const std::string& name : measurement.availableColorspaceRepresentations()) {
        if (!setFromMeasurementRep(measurement.representationForColorspace(name)))
            return false;
    }
    return true;
}

} // namespace KvCT
