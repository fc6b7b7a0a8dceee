#pragma once

#include <QString>

// Profile file names and the folder installed profiles go to.

// The user's ICC folder with a trailing separator; throws Exception("Unable to get color
// directory.") when there is none.
QString systemColorDirectory();
// The name as it is when it ends in ".icc" or ".icm" (any case), else with ".icm" appended.
QString normalizeProfileFileName(const QString& name);
// Whether a profile of that file name is installed in the user's ICC folder.
bool isProfileInColorDirectory(const QString& fileName);
