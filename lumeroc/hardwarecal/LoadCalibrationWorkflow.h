#pragma once

#include "DisplayProfileOptionsInfo.h"
#include "DisplaySelectionWorkflow.h"

#include <functional>

// The load-calibration workflow (type 27): keeps the display, calibration file and preset the
// load page has chosen, has the display's hardware controller read the chosen calibration file,
// looks up the profile saved with it, and installs that profile once the calibration has been
// loaded into the display (a failure is reported for the load page to show). The associated
// profile is the calibration's profile name: a full path, or a profile of that name (.icc, .icm)
// beside the calibration file; it counts only when it is an existing ICC profile file. GUI thread
// only.
class LoadCalibrationWorkflow : public DisplaySelectionWorkflow
{
    Q_OBJECT
public:
    using ProfileInstaller = std::function<bool(const QString& path, int displayId, QString& error)>;

    // Without a source: the controller table's controller of the selected display.
    explicit LoadCalibrationWorkflow(ControllerSource source = {});
    ~LoadCalibrationWorkflow() override;

    // Installs and activates a profile for a display (DisplayProfileUtil::installDisplayProfile in
    // the program). Returns the previous one.
    static ProfileInstaller setProfileInstaller(ProfileInstaller installer);
    // Whether a file is an ICC profile: a regular file of sane size with the profile signature.
    static bool isIccProfileFile(const QString& path);

    int preset() const { return m_preset; }
    QString associatedProfile() const { return m_associatedProfile; }
    bool isAssociatedProfileFound() const { return m_associatedProfileFound; }

public slots:
    void onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset);
    void onSelectFile(QString path);
    void onSelectDisplay(DisplayInfo display);
    // True when the associated profile was installed; sgProfileNotApplied tells when installing it
    // failed.
    bool onLoadCalibrationFinished(bool success);

signals:
    // The associated profile could not be installed after the calibration had loaded; `reason` is
    // the installer's.
    void sgProfileNotApplied(const QString& reason);

private:
    void findAssociatedProfile();

    int m_preset = 1;
    QString m_calibrationFile;
    QString m_associatedProfile;
    bool m_associatedProfileFound = false;
};
