#include "WorkspaceUtilities.h"

#include "FileUtilities.h"

#include <QCoreApplication>
#include <QDir>

QString WorkspaceUtilities::spotColorsFolder()
{
    return FileUtilities::instance()->commonOrganizationDataFolder() + QCoreApplication::applicationName()
         + QDir::separator() + QStringLiteral("SpotColors") + QDir::separator();
}

bool WorkspaceUtilities::createSpotColorsFolder()
{
    return FileUtilities::instance()->ensureFolder(spotColorsFolder());
}
