/*
 * Sets the edition's names in the constructor and gives the answers that are not written inline in
 * the header.
 */
#include "LumerocCustomization.h"

LumerocCustomization::LumerocCustomization()
{
    setApplicationName(QStringLiteral("Lumeroc Display"));
    setOrganizationName(QStringLiteral("Lumeroc"));
    // The key stays untranslated; only the shown name goes through tr.
    defaultDeviceTypeNames().insert(QStringLiteral("Glimra"), tr("Glimra"));
}

bool LumerocCustomization::showsCalibrationMatrixChoice(const QString& displayName) const
{
    return !isHardwareCalibratableDisplay(displayName);
}

QString LumerocCustomization::supportUrl() const
{
    return QStringLiteral("https://www.lumeroc.org/support/display");
}

bool LumerocCustomization::isHelpTopicAvailable(const QString& topic) const
{
    // The comparison is exact and case-sensitive; any other topic is available.
    return topic != QLatin1String("selectyourdisplay");
}
