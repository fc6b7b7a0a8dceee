#pragma once

#include <QString>
#include <QVector>

// Installing display profiles and loading video look-up tables through the colour engine. A LUT
// set is 768 16-bit values: the red, green and blue curves of 256 entries each, indexed by the
// 8-bit drive level. Displays are named by the identifier of the engine's display list.
namespace DisplayProfileUtil {

constexpr int kLutEntries = 768;

// Installs and activates the profile for the display and loads its video LUTs. The message is
// cleared and, on failure, set to a text for the user that ends with the engine's reason in
// brackets ("<status name>: <the file>: <the system's cause>"). An empty path does nothing and
// succeeds.
bool installDisplayProfile(const QString& profilePath, int displayIndex, QString& message);
// Uninstalls a profile of the user's ICC folder: the desktop's colour manager and the X display
// forget it, and the file is deleted. False when the profile is not installed there or any of it
// is refused (a refused forget keeps the file).
bool uninstallDisplayProfile(const QString& profilePath);
// Loads the video LUTs of a profile this suite made; other profiles are left alone (true).
bool setDisplayLutsFromProfile(const QString& profilePath, int displayIndex);
// The profile's display LUT data (its 'vcgt'); false unless the engine gives exactly 768 values.
bool extractDisplayLuts(const QString& profilePath, QVector<unsigned short>& luts);

// The same through the engine's plain LUT extraction; the vector is untouched on failure.
bool extractLuts(const QString& profilePath, QVector<unsigned short>& luts);
// Loads the tables into the display; refuses any count but 768 without asking the engine. On
// failure reason (when given) says why: the engine's "<status name>: <reason>" (the video-LUT file
// it could not write and the cause, on a display whose card keeps no tables).
bool setLuts(int displayIndex, const QVector<unsigned short>& luts, QString* reason = nullptr);
bool setLinearLuts(int displayIndex);
// The display's current tables; empty on failure.
QVector<unsigned short> currentLuts(int displayIndex);

} // namespace DisplayProfileUtil
