#pragma once

#include <QString>

// The workspace's folders. This holds what start-up needs; the asset pages add the rest.
class WorkspaceUtilities
{
public:
    // The common organisation data folder, the application name, "SpotColors", each with a separator.
    static QString spotColorsFolder();
    // Creates the spot-colour folder with its missing parents; false when it cannot be made.
    static bool createSpotColorsFolder();
};
