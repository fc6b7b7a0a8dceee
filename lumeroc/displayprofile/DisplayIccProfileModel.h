#pragma once

#include "IccProfileModel.h"

#include "DisplayProfileObjectHolder.h"
#include "HelperNotices.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <memory>

class DisplayMeasurementInfo;
class DisplayMeasurementReadings;
class DisplayProfileOptionsInfo;
class DisplayStoreReadings;

// The reminder and ambient-light monitoring choices of one display: the ambient check interval
// code (2, 3, 4), the reminder in weeks (0 none) and the ambient monitor mode (0 off).
struct MonitorReminderSettings
{
    int ambientCheckPeriod = 4;
    int reminderWeeks = 0;
    int ambientMonitorMode = 0;
};

// The profile step of the display and projector workflows: the profile name kept in the display
// options (defaulting to the display's name), data completeness from the measurement store, and
// the texts of the target and achieved white point, luminance and contrast shown on the result.
// A build serialises the store as CxF3 text, saves (or first builds) the options' engine object on
// the profiling thread, and the page then installs and activates the saved profile for the display.
// A build that fails puts the display's previous profile and LUTs back.
class DisplayIccProfileModel : public IccProfileModel
{
    Q_OBJECT

public:
    DisplayIccProfileModel(DisplayProfileOptionsInfo* options, DisplayMeasurementReadings* store);
    ~DisplayIccProfileModel() override;

    // The program's measurement store: read through the readings seam and serialised into the
    // profile at a build. Without one a build fails at its start (status 53).
    void setMeasurementStore(DisplayMeasurementInfo* store);

    // A creation the page goes on with: the build succeeded and the profile was saved (status 0,
    // or 53 when only the calibration could not be kept).
    static bool isCreationSuccess(bool result, int kvStatus) { return result && (kvStatus == 0 || kvStatus == 53); }

    void clearProfileName() override;
    void setProfileName(const QString& name) override;
    QString profileName() override;
    bool isDataComplete() override;
    int measuredPatchCount() override;
    bool hasMeasurements() override;
    PatchList_t measuredPatches() override;
    bool isAmbientMonitoringAvailable() override;
    bool includeCxfData() override;
    void setIncludeCxfData(bool include) override;
    void startProfilingThread(const QString& name) override;

    // After a successful creation: installs and activates the saved profile for the display with
    // its video LUTs, then computes the results and notes the profile in the display's record.
    // False (the failure reported by sgInstallFailed or sgMonitorTablesError, nothing else done)
    // when the installation fails.
    virtual bool installCreatedProfile();
    // A profile reminder needs the tray program: once the profile is installed the page asks
    // trayQuestion (with its details) and, on the user's OK, launchTrayAtStartup launches the tray
    // and has it start with the system.
    bool needsTrayAtStartup();
    static QString trayQuestion();
    static QString trayQuestionDetails();
    // Has the tray start with the system and launches it; the warning for the page when the tray
    // cannot be started (Utilities::launchTrayApplication), else an empty notice.
    HelperNotices::Notice launchTrayAtStartup();
    // The saved profile's video LUT as 256 values (0-255) per channel; false when the profile has
    // none of 768 entries. The caller gives three arrays of 256.
    bool readProfileLuts(double* red, double* green, double* blue);
    // The display as before the build (the cached previous profile, else the one it had; linear
    // LUTs when that fails) and back to the new profile (a failure reported by sgReapplyFailed).
    bool restorePreviousProfile();
    bool reapplyNewProfile();

    // The image as the display shows it with its previous profile (before) or the new one (after):
    // transformed from its embedded profile to the display's active profile, or to the linear
    // display profile when useLinearProfile. The last image of each side is kept while its path is
    // the same; a new profile drops both. Null when the image cannot be transformed.
    QPixmap previewImage(const QString& imagePath, bool after, bool useLinearProfile);
    // The readings a profile this program made carries (its embedded CxF data); false for another
    // profile or one without them. The shared options are left as they are.
    bool loadProfileReadings(const QString& profilePath, DisplayMeasurementInfo& readings) const;

    // The current display's reminder and ambient choices (read from its record on first use; the
    // record is written after a successful creation only).
    virtual int reminderWeeks();
    virtual void setReminderWeeks(int weeks);
    virtual QString ambientMonitorModeText();
    virtual void setAmbientMonitorMode(int mode);
    virtual int ambientCheckPeriod();
    virtual void setAmbientCheckPeriod(int period);

    // The achieved results from the options' measured white and black; false (and the results
    // reset or kept, as the failure says) when they cannot be computed.
    bool computeResults();
    void resetResults();

    bool targetWhitePointTexts(QString& cct, QString& xy, QString& uv);
    bool achievedWhitePointTexts(QString& cct, QString& xy, QString& uv) const;
    bool targetWhiteXy(QList<double>& xy) const;
    bool achievedWhiteXy(QList<double>& xy) const;
    QString targetLuminanceText() const;
    QString targetContrastText() const;
    QString achievedLuminanceText() const { return m_resultLuminance; }
    QString achievedContrastText() const { return m_resultContrast; }
    double measuredBlackLuminance() const;
    QString settingsName() const;
    void setSettingsName(const QString& name);
    bool previousProfileExists() const;
    const DisplayProfileOptionsInfo* options() const { return m_options; }

signals:
    // What went wrong, for the page to tell: a build that could not start (nothing ran), an
    // installation the system refused, the monitor's own tables not loaded or settings not kept
    // (the message says which), the new profile not put back into the display.
    void sgProfileNotStarted();
    void sgInstallFailed(const QString& message);
    void sgMonitorTablesError(const QString& message);
    void sgReapplyFailed(const QString& message);

public slots:
    void onDisplayNameChanged(const QString& displayName);
    void onDisplayMeasurementsUpdated(const QString& title);

private slots:
    void onBuildEnded(bool result, int kvStatus);

private:
    bool serialiseDisplayData(QString& text);
    MonitorReminderSettings& monitorSettings();
    void applyMonitorSettings();
    // A monitor that holds its own calibration takes the profile's video tables into its internal
    // tables, on top of the settings kept after its calibration; false when the tables could not
    // be loaded (sgMonitorTablesError says why, as it does for settings not restored or saved).
    bool loadTablesIntoMonitor(const QString& profilePath);

    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementReadings* m_store;
    const QString m_notAvailable;
    const QString m_cctFormat = QStringLiteral("CCT: %1K");
    const QString m_xyFormat = QStringLiteral("x: %2, y: %3");
    const QString m_uvFormat = QStringLiteral("u': %2, v': %3");
    const QString m_native;
    QString m_resultCct, m_resultXy, m_resultUv;
    QList<double> m_resultXyValues;
    QString m_resultLuminance;
    QString m_resultContrast;
    std::unique_ptr<DisplayStoreReadings> m_storeReadings;
    DisplayMeasurementInfo* m_info = nullptr;
    // The engine object while the profiling thread has it.
    std::unique_ptr<DisplayProfileObjectHolder::Lease> m_lease;
    QMap<QString, MonitorReminderSettings> m_monitorSettings;
    QPixmap m_beforeImage, m_afterImage;
    QString m_beforeImagePath, m_afterImagePath;
};
