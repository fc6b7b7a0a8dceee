#pragma once

#include <QString>

// Where the colour engine finds the program's reference ICC profiles.
class ProfilesDirectory
{
public:
    static ProfilesDirectory* instance();

    // The ICC profile the engine reports for a monitor; empty when there is none (callers then use
    // the sRGB reference profile).
    QString displayProfilePath(int display) const;

    QString labProfilePath() const;
    QString xyzProfilePath() const;
    QString srgbProfilePath() const;
    QString cmykProfilePath() const;
    // CMYK with 1 to 4 extra colorants, kept in the common data folder and copied there from the
    // program's "Profiles" folder when missing.
    QString cmykPlusProfilePath(int extraColorants) const;

    // The program's "Profiles" folder (beside the executable unless LUMEROC_PROFILES_DIR names one).
    QString programProfilesFolder() const;
    void setProgramProfilesFolder(const QString& folder);

private:
    ProfilesDirectory();
    QString m_programFolder;
};
