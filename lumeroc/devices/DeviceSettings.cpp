#include "DeviceSettings.h"

#include "Customization.h"
#include "DeviceConstants.h"
#include "Logger.h"
#include "SpectrelGen2DeviceController.h"

#include <QSettings>

namespace {

const char* const kKey = "DefaultDisplayDeviceName";

QSettings settings()
{
    return QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
}

void logDisplayError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->displayLoggerFileName())
        ->error(where, message);
}

} // namespace

DeviceSettings* DeviceSettings::instance()
{
    static auto* object = new DeviceSettings();
    return object;
}

DeviceSettings::DeviceSettings() = default;

QString DeviceSettings::defaultDisplayDevice() const
{
    const QString stored = settings().value(kKey, kSpectrelName).toString();
    if (stored.isEmpty())
        return kGlimraName;
    if (stored == kSpectrelShortName)
        return kSpectrelName;
    return stored;
}

void DeviceSettings::setDefaultDisplayDevice(const QString& name)
{
    displayDeviceTypeForName(name);
    settings().setValue(kKey, name);
    emit sgDefaultDisplayDeviceChanged();
}

void DeviceSettings::setDefaultDisplayDeviceFamily(const QByteArray& family)
{
    QString name;
    if (family == QByteArray::fromStdString(DeviceConstants::kKvDeviceIdentifierSpectrel))
        name = kSpectrelName;
    else if (family == QByteArray::fromStdString(DeviceConstants::kGlimra3FamilyName))
        name = kGlimraName;
    else
        logDisplayError(LOG_HERE, "Unsupported display device.");
    setDefaultDisplayDevice(name);
}

bool DeviceSettings::hasDefaultDisplayDevice() const
{
    return settings().contains(kKey);
}

int DeviceSettings::defaultDisplayDeviceType()
{
    if (m_type == -1)
        displayDeviceTypeForName(defaultDisplayDevice());
    return m_type;
}

QByteArray DeviceSettings::displayDeviceFamily()
{
    switch (defaultDisplayDeviceType()) {
    case 0:
        return QByteArray::fromStdString(DeviceConstants::kKvDeviceIdentifierSpectrel);
    case 11:
        return QByteArray::fromStdString(DeviceConstants::kGlimra3FamilyName);
    default:
        logDisplayError(LOG_HERE, "Unsupported display device.");
        return QByteArray();
    }
}

void DeviceSettings::displayDeviceTypeForName(const QString& name)
{
    if (name == kSpectrelName || name == kSpectrelShortName || name.contains(kSpectrelShortName, Qt::CaseSensitive))
        m_type = 0;
    else if (name == kGlimraName)
        m_type = 11;
    else
        logDisplayError(LOG_HERE, QString("Unsupported device type: %1").arg(name));
}

double DeviceSettings::displayMeasureTimeEstimate(int patchCount)
{
    double secondsPerPatch = 0.0;
    switch (defaultDisplayDeviceType()) {
    case 11:
        secondsPerPatch = 0.9;
        break;
    case 0: {
        auto* gen2 = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(
            TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel));
        secondsPerPatch = gen2 && !gen2->isAcceleratedMode() && gen2->isSecondGeneration() ? 3.25 : 2.3;
        break;
    }
    default:
        Logger::instance(Customization::instance()->loggerFileName())
            ->error(LOG_HERE,
                    QStringLiteral("Device is not supported for display estimation time"));
        return -1.0;
    }
    return secondsPerPatch * 1000.0 * patchCount;
}
