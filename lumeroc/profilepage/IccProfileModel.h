#pragma once

#include "PatchList.h"
#include "WorkflowTypes.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CreateProfileThread;
class QTemporaryDir;

// What the page needs of a display's hardware controller to keep the calibration next to a new
// display profile. The display sequence's controller implements it; the page asks the provider
// installed with IccProfileModel::setDisplayCalibrationProvider for the current display's one.
class DisplayCalibrationSaver
{
public:
    virtual ~DisplayCalibrationSaver() = default;
    virtual bool isSaveCalibrationSupported() const = 0;
    virtual bool stateSetCalibrationPath(const QString& folder) = 0;
    virtual bool stateSave(const QString& profilePath) = 0;
};

// The model half of the page on which a profile is named, built and copied to its destinations.
// The workflow models derive from it and supply the data (completeness, measured patches, hot
// folder) and the thread starter; the base keeps the temporary profile, copies it to every chosen
// destination when the build ends and reports the outcome (status 0 saved everywhere, 1 a copy
// failed, 53 the calibration could not be kept or the build could not start, otherwise the engine's).
class IccProfileModel : public QObject
{
    Q_OBJECT

public:
    using CalibrationProvider = std::function<DisplayCalibrationSaver*()>;

    IccProfileModel();
    ~IccProfileModel() override;

    virtual void resetProfileName();
    virtual QString defaultProfileName(const QString& base);
    virtual void clearProfileName() = 0;
    virtual void setProfileName(const QString& name) = 0;
    virtual QString profileName() = 0;
    virtual QString profilePath();
    virtual bool profileFileExists(const QString& name);
    // The first existing file a build under that name would replace (empty when none): the file the
    // overwrite question is about.
    virtual QString existingProfileFile(const QString& name);
    virtual void setSaveToSystemFolder(int checkState);
    virtual void setSaveToUserFolder(int checkState);
    virtual bool saveToSystemFolder();
    virtual bool saveToUserFolder();
    virtual bool isUserLevelOptionVisible();
    virtual void updateReadyToMakeProfile();
    virtual void deleteProfilingThread();
    virtual bool isProfiling();
    virtual bool isDataComplete() = 0;
    virtual bool auxiliaryFlag();
    virtual bool isAllowedToMakeProfile();
    virtual bool checkProfilePath(QString& message);
    virtual void startProfilingThread(const QString& name);
    virtual void buildGamutBoundary(float*& vertices, int*& faces, int& vertexCount, int& faceCount);
    virtual void measuredLabPoints(float*& points, int& count);
    virtual void loadProfile(const QString& path);
    // The hot folder a build copies the profile to: the chosen one (see chosenHotFolder).
    virtual QString hotFolderPath() { return chosenHotFolder(); }
    virtual bool isHotFolderUsed() { return !chosenHotFolder().isEmpty(); }
    // The hot folders the page offers: the workflow settings' list, whose "None" entry stands for no
    // hot folder, and the entry last chosen. Adding chooses the new folder; removing chooses the
    // list's first entry. Each change re-evaluates whether a build may start.
    QStringList hotFolders() const;
    QString selectedHotFolder() const;
    // The chosen hot folder, or empty when "None" is chosen.
    QString chosenHotFolder() const;
    void selectHotFolder(const QString& folder);
    void addHotFolder(const QString& folder);
    void removeHotFolder(const QString& folder);
    virtual int measuredPatchCount() = 0;
    virtual bool hasMeasurements() = 0;
    virtual PatchList_t measuredPatches() = 0;
    virtual bool isAmbientMonitoringAvailable() = 0;
    virtual void setAuxiliaryValues(int, int);
    virtual void cancelProfileCreation();
    virtual bool includeCxfData();
    virtual void setIncludeCxfData(bool include);
    QString& tempProfilePath();
    virtual bool saveCalibration();

    // The file name a profile name is saved under: path separators and control characters
    // removed, surrounding blanks trimmed, ".icm" appended unless it ends in ".icc" or ".icm", at
    // most 255 bytes; empty for a name that leaves nothing, "." or "..".
    static QString profileFileNameFor(const QString& name);

    static QMap<int, QString> profileVersionNames();
    static int versionIndex(int iccMajorVersion);

    // The destination folders, each with a trailing separator. The system folder is
    // "/usr/local/share/color/icc" unless replaced (tests); the user folder is the user's ICC
    // folder and throws Exception("Unable to get color directory.") when there is none.
    static QString systemColorFolder();
    static QString setSystemColorFolder(const QString& folder);
    static QString userColorFolder();
    // The display controller that keeps the calibration; answers the provider it replaced.
    static CalibrationProvider setDisplayCalibrationProvider(CalibrationProvider provider);

    // The destinations of the last build that did not get their copy, each "path: reason".
    const QStringList& lastCopyFailures() const { return _copyFailures; }

signals:
    void sgProfileCreationFinish(bool result, const QString& lastError, int kvStatus);
    void sgReadyToMakeProfile(bool ready);
    void sgWorkFlowTypeChanged();
    void sgUpdateGamutView();
    void sgResetView();
    void sgProfileLoaded();
    void sgAnimateUpdate(eWorkflowStep step);
    void sgUpdateIndependentTitleString(const QString& titleString);
    // Build progress, 0-100 (the display build reports its stages).
    void sgBuildProgress(int value);
    // A built profile that could not be saved (every destination that failed named, or the reason),
    // reported before sgProfileCreationFinish: the page tells the user.
    void sgSaveFailed(const QString& message);

public slots:
    void onProfilingThreadFinished(bool profileCreationResult, int kvStatus);
    virtual void onTestChartInfoUpdated();

protected:
    CreateProfileThread* profilingThread() const { return _profilingThread; }
    // The error text the build reported (empty when none): the build thread's failure message.
    virtual QString buildErrorText() const;

private:
    struct Destination {
        QString folder;
        QString what;
    };
    QList<Destination> chosenDestinations();
    void finishBuild(bool profileCreationResult, int& kvStatus);
    bool copyProfileTo(const QString& folder, QString& target, QString& reason);

    QString _profilePath;
    QString _tempProfilePath;
    QString _profileFileName;
    bool _profiling = false;
    CreateProfileThread* _profilingThread = nullptr;
    std::unique_ptr<QTemporaryDir> _tempFolder;
    QStringList _copyFailures;
};
