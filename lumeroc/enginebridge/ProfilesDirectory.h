#pragma once

#include <QString>
#include <QStringList>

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
    // A display with linear video LUTs and no profile of its own, as previews assume it: sRGB
    // primaries and white with a 2.2 tone curve ("Torvane_LinearProfile.icc").
    QString linearDisplayProfilePath() const;
    QString cmykProfilePath() const;
    // The print preview's profiles: the composite preview's printer profile and the CMYK profile of
    // the ink preview.
    QString labPreviewProfilePath() const;
    QString cmykPreviewProfilePath() const;
    // CMYK with 1 to 4 extra colorants, kept in the common data folder and copied there from the
    // program's "Profiles" folder when missing (a copy that fails leaves no file and a line with its
    // reason in the main log).
    QString cmykPlusProfilePath(int extraColorants) const;
    // The four by name: "CMYK_1-Profile.icc" to "CMYK_4-Profile.icc".
    QString cmykPlus1ProfilePath() const { return cmykPlusProfilePath(1); }
    QString cmykPlus2ProfilePath() const { return cmykPlusProfilePath(2); }
    QString cmykPlus3ProfilePath() const { return cmykPlusProfilePath(3); }
    QString cmykPlus4ProfilePath() const { return cmykPlusProfilePath(4); }

    // The folder installed ICC profiles go to: the user's ICC folder (os::Folders::colorFolder).
    static QString userColorFolder();
    // The folders installed profiles are read from, in order: the user's, then the system's
    // "/usr/local/share/color/icc" and "/usr/share/color/icc".
    static QStringList colorReadFolders();
    // The path of an installed profile by its file name (no folder part; an ICC suffix), from the
    // first of colorReadFolders that has it; empty when none has it or the name is not a plain one.
    static QString findInstalledProfile(const QString& fileName);

    // The program's "Profiles" folder (in its files folder, os::Folders::programFilesFolder, unless
    // LUMEROC_PROFILES_DIR names one).
    QString programProfilesFolder() const;
    void setProgramProfilesFolder(const QString& folder);

private:
    ProfilesDirectory();
    QString m_programFolder;
};
