#pragma once

#include <QString>

// The process-wide program version number: major, minor, build and revision, 0 until set.
void setProgramVersion(int major, int minor, int build, int revision);
// The first four sections of the text split at "."; a missing or non-numeric section gives 0.
void parseProgramVersion(const QString& text);
// The version this program was built as (the project version of the build).
QString builtProgramVersion();
QString programVersionString();        // "major.minor.build"
QString programVersionStringFull();    // "major.minor.build.revision"
