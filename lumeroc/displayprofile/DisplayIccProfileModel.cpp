#include "DisplayIccProfileModel.h"

#include "BridgeLog.h"
#include "CurrentWorkflow.h"
#include "DeviceSettings.h"
#include "DisplayMeasurementReadings.h"
#include "DisplayProfileOptionsInfo.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QFileInfo>

#include <cmath>

#define PROFILE_LOCATION QStringLiteral("Sources/Display/DisplayIccProfileModel:%1").arg(__LINE__)

namespace {

// The xy and u'v' texts fill %2 and %3 (the formats keep the numbering of the result page).
QString pairText(const QString& format, const QString& a, const QString& b)
{
    return QString(format).replace(QLatin1String("%2"), a).replace(QLatin1String("%3"), b);
}

QString number3(double v)
{
    return QString::number(v, 'f', 3);
}

QString illuminantName(int index)
{
    static const char* const names[] = {"CIE Illuminant D50", "CIE Illuminant D55", "CIE Illuminant D65",
                                        "CIE Illuminant D75"};
    return index >= 0 && index < 4 ? QLatin1String(names[index]) : QString();
}

QString luminanceText(double value)
{
    return QStringLiteral("%1 cd/m").arg(value) + QChar(0x00B2);
}

} // namespace

DisplayIccProfileModel::DisplayIccProfileModel(DisplayProfileOptionsInfo* options, DisplayMeasurementReadings* store)
    : m_options(options), m_store(store), m_notAvailable(tr("n/a")), m_native(tr("Native"))
{
    resetResults();
}

void DisplayIccProfileModel::clearProfileName()
{
    m_options->profileName.clear();
}

void DisplayIccProfileModel::setProfileName(const QString& name)
{
    m_options->setName(name);
}

QString DisplayIccProfileModel::profileName()
{
    if (m_options->name().isEmpty())
        setProfileName(defaultProfileName(m_options->displayName));
    return m_options->name();
}

bool DisplayIccProfileModel::isDataComplete()
{
    BridgeLog::info(BridgeLog::display(), QStringLiteral("DisplayIccProfileModel::isDataComplete() ----"));
    if (!m_store)
        return false;
    for (int kind : {0, 1})
        if (m_store->patches(kind).isEmpty() || !m_store->isComplete(kind))
            return false;
    const bool flare = m_options->veilmend;
    if (flare && m_options->ambientIlluminance == -1.0)
        return false;
    if (flare && !m_store->hasFlareReadings())
        return false;
    BridgeLog::info(BridgeLog::display(), QStringLiteral("DisplayIccProfileModel::isDataComplete() = success."));
    return true;
}

int DisplayIccProfileModel::measuredPatchCount()
{
    return measuredPatches().size();
}

bool DisplayIccProfileModel::hasMeasurements()
{
    return m_store && m_store->isComplete(0) && m_store->isComplete(1);
}

PatchList_t DisplayIccProfileModel::measuredPatches()
{
    PatchList_t all;
    if (m_store)
        for (int kind : {0, 1, 2, 3})
            all += m_store->patches(kind);
    return all;
}

bool DisplayIccProfileModel::isAmbientMonitoringAvailable()
{
    const int type = CurrentWorkflow::type();
    return DeviceSettings::instance()->defaultDisplayDeviceType() == 11 && type != 2 && type != 4;
}

bool DisplayIccProfileModel::includeCxfData()
{
    return m_options->enableCxf;
}

void DisplayIccProfileModel::setIncludeCxfData(bool include)
{
    m_options->enableCxf = include;
}

void DisplayIccProfileModel::resetResults()
{
    m_resultCct = m_notAvailable;
    m_resultXy = pairText(m_xyFormat, m_notAvailable, m_notAvailable);
    m_resultUv = pairText(m_uvFormat, m_notAvailable, m_notAvailable);
    m_resultLuminance = m_notAvailable;
    m_resultContrast = m_notAvailable;
    m_resultXyValues.clear();
}

bool DisplayIccProfileModel::computeResults()
{
    KvCT::XYZColorValue white = m_options->measuredWhiteResult;
    KvCT::YxyColorValue yxy;
    double kelvin = 0;
    if (!white.toYxy(yxy) || !white.colorTemperature(kelvin)) {
        resetResults();
        return false;
    }
    const double x = yxy.x(), y = yxy.y();
    const double d = -2.0 * x + 12.0 * y + 3.0;
    if (d == 0.0)
        return false;
    m_resultCct = m_cctFormat.arg(std::lround(kelvin));
    m_resultXy = pairText(m_xyFormat, number3(x), number3(y));
    m_resultUv = pairText(m_uvFormat, number3(4.0 * x / d), number3(9.0 * y / d));
    m_resultXyValues = {x, y};
    BridgeLog::info(BridgeLog::display(), QStringLiteral("White Point Result: %1; %2").arg(m_resultCct, m_resultXy));
    m_resultLuminance = luminanceText(double(std::lround(yxy.Y())));
    BridgeLog::info(BridgeLog::display(), QStringLiteral("Luminance Result: %1").arg(m_resultLuminance));
    // A black of 0 (or none measured) gives no ratio: the result says so rather than dividing by it.
    const double black = m_options->measuredBlackResult.Y();
    const double ratio = black > 0 ? yxy.Y() / black : 0.0;
    m_resultContrast = black > 0 && std::isfinite(ratio) && ratio < 2147483647.0
                           ? QString::number(int(ratio))
                           : m_notAvailable;
    BridgeLog::info(BridgeLog::display(), QStringLiteral("Contrast Ratio Result: %1").arg(m_resultContrast));
    return true;
}

bool DisplayIccProfileModel::targetWhitePointTexts(QString& cct, QString& xy, QString& uv)
{
    cct = QStringLiteral("CCT: %1").arg(m_notAvailable);
    xy = pairText(m_xyFormat, m_notAvailable, m_notAvailable);
    uv = pairText(m_uvFormat, m_notAvailable, m_notAvailable);
    const int kind = m_options->whitePointKind;
    QList<double> coordinates;
    if (kind == 4) {
        xy = pairText(m_xyFormat, m_native, m_native);
        uv = pairText(m_uvFormat, m_native, m_native);
    } else {
        coordinates = m_options->whitePointCoordinates();
        const QList<double> upvp = m_options->whiteUpVpCoordinates();
        if (coordinates.size() == 3)
            xy = pairText(m_xyFormat, number3(coordinates.at(1)), number3(coordinates.at(2)));
        if (upvp.size() == 2)
            uv = pairText(m_uvFormat, number3(upvp.at(0)), number3(upvp.at(1)));
    }
    switch (kind) {
    case 0:
        cct = QStringLiteral("CT: %1K").arg(m_options->colorTemperature);
        return true;
    case 3:
        cct = QStringLiteral("CCT: %1").arg(illuminantName(m_options->illuminantIndex));
        return true;
    case 4:
        cct = QStringLiteral("CCT: %1").arg(m_native);
        return true;
    case 1: case 2: case 5: case 6: {
        if (coordinates.size() != 3)
            return true;
        KvCT::XYZColorValue xyz;
        if (!KvCT::YxyColorValue(coordinates.at(0), coordinates.at(1), coordinates.at(2)).toXYZ(xyz)) {
            BridgeLog::error(BridgeLog::display(), PROFILE_LOCATION, QStringLiteral("Error converting Yxy white point to XYZ."));
            return false;
        }
        double kelvin = 0;
        if (!xyz.colorTemperature(kelvin)) {
            BridgeLog::error(BridgeLog::display(), PROFILE_LOCATION,
                             QStringLiteral("Error computing color temperature of XYZ white point."));
            return false;
        }
        cct = m_cctFormat.arg(std::lround(kelvin));
        return true;
    }
    default:
        return false;
    }
}

bool DisplayIccProfileModel::achievedWhitePointTexts(QString& cct, QString& xy, QString& uv) const
{
    cct = m_resultCct;
    xy = m_resultXy;
    uv = m_resultUv;
    return true;
}

bool DisplayIccProfileModel::targetWhiteXy(QList<double>& xy) const
{
    xy = m_options->whitePointCoordinates().mid(1);
    return xy.size() == 2;
}

bool DisplayIccProfileModel::achievedWhiteXy(QList<double>& xy) const
{
    xy = m_resultXyValues;
    return xy.size() == 2;
}

QString DisplayIccProfileModel::targetLuminanceText() const
{
    return m_options->luminanceChoice == 3 ? m_native : luminanceText(m_options->luminance);
}

QString DisplayIccProfileModel::targetContrastText() const
{
    const int kind = m_options->contrastRatioType;
    if (kind == 0)
        return m_native;
    if (kind >= 1 && kind <= 5)
        return QString::number(m_options->contrastRatio);
    return m_notAvailable;
}

double DisplayIccProfileModel::measuredBlackLuminance() const
{
    return m_options->measuredBlackResult.Y();
}

QString DisplayIccProfileModel::settingsName() const
{
    return m_options->settingsName;
}

void DisplayIccProfileModel::setSettingsName(const QString& name)
{
    m_options->settingsName = name;
}

bool DisplayIccProfileModel::previousProfileExists() const
{
    return !m_options->beforeProfilePath.isEmpty() && QFileInfo(m_options->beforeProfilePath).isFile();
}

void DisplayIccProfileModel::onDisplayNameChanged(const QString& displayName)
{
    if (!displayName.isEmpty())
        setProfileName(displayName + WorkspaceUtilities::kProfileExtension);
}

void DisplayIccProfileModel::onDisplayMeasurementsUpdated(const QString& title)
{
    if (!title.isEmpty() && title != tr("Default Measurement"))
        m_options->setName(title);
    onTestChartInfoUpdated();
}
