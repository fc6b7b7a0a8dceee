#pragma once

#include "ResourcePictures.h"

#include <QIcon>

// The icon of a folding section's button: the closed arrow while the button is off (the section
// folded), the open arrow while it is on.
inline QIcon foldingSectionIcon()
{
    QIcon icon;
    addPicture(icon, QStringLiteral(":/Expert close.png"), QIcon::Normal, QIcon::Off);
    addPicture(icon, QStringLiteral(":/Expert open.png"), QIcon::Normal, QIcon::On);
    return icon;
}
