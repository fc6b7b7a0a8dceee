/*
 * Takes a profile from a typed name to installed files and keeps the path of the profile being
 * shown. startProfilingThread prepares a temporary folder and a worker, and the worker's finish
 * signal leads through onProfilingThreadFinished to finishBuild, which copies the result to the
 * chosen folders and then saves calibration data. Folder choices are kept in WorkflowSettings, not
 * in the model, so they are read afresh whenever they are needed. The shared state is
 * _profilePath: empty during a build, then set to a finished copy, to the kept temporary file, or
 * to a path given to loadProfile.
 */
#include "IccProfileModel.h"

#include "CorvexSDKWrapper.h"
#include "CreateProfileThread.h"
#include "DisplayProfileOptionsInfo.h"
#include "Exception.h"
#include "GamutWindow.h"
#include "Logger.h"
#include "ProfileFileNames.h"
#include "ProfilePageSupport.h"
#include "ProfilesDirectory.h"
#include "ReplaceableFunction.h"
#include "SaveFile.h"
#include "StringsFactory.h"
#include "Utilities.h"
#include "WorkFlow.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

namespace {

// Hands out a reference to one static string, so setSystemColorFolder can swap the value that
// systemColorFolder reads.
QString& systemFolderSetting()
{
    static QString folder = QStringLiteral("/usr/local/share/color/icc");
    return folder;
}

using ReplaceableCalibrationProvider =
    ReplaceableFunction<IccProfileModel::CalibrationProvider, &IccProfileModel::setDisplayCalibrationProvider>;

// An empty folder becomes "/", the root directory. For that reason existingProfileFile skips empty
// folders before joining, and copyProfileTo refuses them before it touches the target.
QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A profile is a few megabytes at most; anything far larger is not what the build wrote.
constexpr qint64 kMaxProfileBytes = 256 * 1024 * 1024;

} // namespace

IccProfileModel::IccProfileModel() = default;

// The body runs before the members are destroyed, so the worker has ended by the time _tempFolder
// removes the directory it writes into.
IccProfileModel::~IccProfileModel()
{
    deleteProfilingThread();
}

void IccProfileModel::resetProfileName()
{
    _profilePath.clear();
    emit sgWorkFlowTypeChanged();
    emit sgUpdateGamutView();
}

// The "_opt" mark has to go on before the extension. In the printer optimisation workflow the base
// "Proof" becomes "Proof_opt" and then gets the profile extension; in other workflows it gets the
// extension alone.
QString IccProfileModel::defaultProfileName(const QString& base)
{
    QString text = base.isEmpty() ? tr("Default Profile Name") : base;
    if (ProfilePageSupport::currentWorkflowType() == WorkflowPrinterProfileOptimization && !text.endsWith(QLatin1String("_opt")))
        text += QStringLiteral("_opt");
    if (QFileInfo(text).completeSuffix().isEmpty())
        text += WorkspaceUtilities::kProfileExtension;
    return text;
}

QString IccProfileModel::profilePath()
{
    return _profilePath;
}

// Returns an empty string when no usable file name is left, and callers must test for that.
// Separators are dropped, not replaced, so "a/b" and "ab" both lead to the same file.
QString IccProfileModel::profileFileNameFor(const QString& name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            continue;
        cleaned += c;
    }
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String(".."))
        return QString();
    // The code below takes the last four characters as the suffix, so the normalised name must end
    // in a dot and three letters.
    QString fileName = normalizeProfileFileName(cleaned);
    // File systems take 255 bytes per name: shorten the stem, keep the suffix.
    const QString suffix = fileName.right(4);
    QString stem = fileName.left(fileName.size() - 4);
    // The limit counts UTF-8 bytes, not characters. A stem of 200 two-byte letters is 400 bytes
    // and is cut to 125 letters: 250 bytes plus 4 for the suffix gives 254, while 126 letters
    // would give 256. A surrogate pair is removed as a whole, because half of one cannot be
    // encoded.
    while (!stem.isEmpty() && (stem + suffix).toUtf8().size() > 255)
        stem.chop(stem.at(stem.size() - 1).isLowSurrogate() && stem.size() > 1 ? 2 : 1);
    // Shortening can leave a space at the end of the stem, and a name such as "a .icc" has one
    // from the start, so the stem is trimmed and tested again.
    stem = stem.trimmed();
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String(".."))
        return QString();
    return stem + suffix;
}

// The order matters: finishBuild keeps the last successful copy as the current profile, so the
// user folder wins over the system folder, and that one over the hot folder. The settings are read
// at the time of the call, so a choice changed during a build counts when it ends. Can throw
// through userColorFolder.
QList<IccProfileModel::Destination> IccProfileModel::chosenDestinations()
{
    QList<Destination> destinations;
    if (isHotFolderUsed())
        destinations << Destination{hotFolderPath(), tr("hot folder")};
    if (saveToSystemFolder())
        destinations << Destination{systemColorFolder(), tr("system colour folder")};
    if (saveToUserFolder())
        destinations << Destination{userColorFolder(), tr("user colour folder")};
    return destinations;
}

// Returns the first match in the order of chosenDestinations. An empty result means either that no
// such file exists or that the name is unusable.
QString IccProfileModel::existingProfileFile(const QString& name)
{
    const QString fileName = profileFileNameFor(name);
    if (fileName.isEmpty())
        return QString();
    for (const Destination& destination : chosenDestinations()) {
        if (destination.folder.isEmpty())
            continue;
        const QString target = withSeparator(destination.folder) + fileName;
        if (QFileInfo::exists(target))
            return target;
    }
    return QString();
}

bool IccProfileModel::profileFileExists(const QString& name)
{
    return !existingProfileFile(name).isEmpty();
}

// The argument is a Qt check state, so a partially checked box counts as off.
void IccProfileModel::setSaveToSystemFolder(int checkState)
{
    WorkflowSettings::instance()->setSaveToSystemFolder(checkState == Qt::Checked);
    updateReadyToMakeProfile();
}

void IccProfileModel::setSaveToUserFolder(int checkState)
{
    WorkflowSettings::instance()->setSaveToUserFolder(checkState == Qt::Checked);
    updateReadyToMakeProfile();
}

bool IccProfileModel::saveToSystemFolder()
{
    return WorkflowSettings::instance()->saveToSystemFolder();
}

bool IccProfileModel::saveToUserFolder()
{
    return WorkflowSettings::instance()->saveToUserFolder();
}

// The user's own colour folder is offered in every workflow: the system folder may not exist or
// may not be writable, and the user must always have somewhere to save.
bool IccProfileModel::isUserLevelOptionVisible()
{
    return true;
}

QStringList IccProfileModel::hotFolders() const
{
    return WorkflowSettings::instance()->hotFolders();
}

QString IccProfileModel::selectedHotFolder() const
{
    return WorkflowSettings::instance()->lastHotFolderSelected();
}

namespace {
// The list's entry that stands for no hot folder.
bool isNoHotFolder(const QString& entry)
{
    return entry.isEmpty() || entry == WorkflowSettings::none() || entry == StringsFactory::instance()->noneText;
}
} // namespace

// Turns each form of the "no hot folder" entry into an empty string, so callers need only one
// test.
QString IccProfileModel::chosenHotFolder() const
{
    const QString folder = selectedHotFolder();
    return isNoHotFolder(folder) ? QString() : folder;
}

void IccProfileModel::selectHotFolder(const QString& folder)
{
    WorkflowSettings::instance()->setLastHotFolderSelected(folder);
    updateReadyToMakeProfile();
}

// A folder already in the list is not added twice, but it still becomes the selected one.
void IccProfileModel::addHotFolder(const QString& folder)
{
    QStringList folders = hotFolders();
    if (!folders.contains(folder))
        folders.append(folder);
    WorkflowSettings::instance()->setHotFolders(folders);
    selectHotFolder(folder);
}

// The entry for no hot folder cannot be removed. Afterwards the first remaining entry becomes the
// selection, whichever folder was selected before.
void IccProfileModel::removeHotFolder(const QString& folder)
{
    if (isNoHotFolder(folder))
        return;
    QStringList folders = hotFolders();
    folders.removeOne(folder);
    // Keeps the list from becoming empty, which first() below relies on. Removing the only folder
    // leaves the "none" entry, and that is then selected.
    if (folders.isEmpty())
        folders << WorkflowSettings::none();
    WorkflowSettings::instance()->setHotFolders(folders);
    selectHotFolder(folders.first());
}

void IccProfileModel::updateReadyToMakeProfile()
{
    emit sgReadyToMakeProfile(isAllowedToMakeProfile());
}

void IccProfileModel::deleteProfilingThread()
{
    // The thread's destructor cancels a build that still runs and waits for it.
    delete _profilingThread;
    // Other methods test this pointer before using it, and a second call must not delete the same
    // thread again.
    _profilingThread = nullptr;
}

bool IccProfileModel::isProfiling()
{
    return _profiling;
}

bool IccProfileModel::auxiliaryFlag()
{
    return false;
}

// One destination of the three is enough, but complete data and an idle model are both required.
bool IccProfileModel::isAllowedToMakeProfile()
{
    const bool allowed =
        (saveToSystemFolder() || saveToUserFolder() || isHotFolderUsed()) && isDataComplete() && !_profiling;
    Logger::logDisplay(QStringLiteral("IccProfileModel::isAllowedToMakeProfile() = %1.").arg(allowed ? 1 : 0));
    return allowed;
}

bool IccProfileModel::checkProfilePath(QString&)
{
    return true;
}

// Prepares all state for one build. Replacing _tempFolder deletes the directory of the previous
// build, unless finishBuild turned its automatic removal off.
void IccProfileModel::startProfilingThread(const QString& name)
{
    _profileFileName = profileFileNameFor(name);
    // The build writes into a folder of its own: a name in the shared temporary folder could be
    // taken by another user's file or link.
    _tempFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumeroc-profile-XXXXXX"));
    // An unusable name or a folder that could not be created leaves this path empty. finishBuild
    // then reports every chosen destination as failed and copies nothing.
    _tempProfilePath = _tempFolder->isValid() && !_profileFileName.isEmpty()
        ? _tempFolder->path() + QLatin1Char('/') + _profileFileName
        : QString();
    deleteProfilingThread();
    _profilingThread = new CreateProfileThread(ProfilePageSupport::currentWorkflowType());
    // With the default connection type, a signal emitted in the worker thread is queued to the
    // model's thread, so the handler can use the members without a lock.
    connect(_profilingThread, &CreateProfileThread::sgProfilingThreadFinished, this,
            &IccProfileModel::onProfilingThreadFinished);
    _profiling = true;
    // With no path, buildGamutBoundary returns nothing, so the previous profile is not drawn while
    // a new one is built.
    _profilePath.clear();
    _copyFailures.clear();
}

// The target is filled in before the first check so that a failure message can name it. The reason
// is set only when the result is false.
bool IccProfileModel::copyProfileTo(const QString& folder, QString& target, QString& reason)
{
    target = withSeparator(folder) + _profileFileName;
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || !folderInfo.isDir()) {
        reason = tr("the folder does not exist");
        return false;
    }
    // The name carries no separator, so the target is a file directly inside the folder.
    if (QFileInfo(target).absolutePath() != QDir(folder).absolutePath()) {
        reason = tr("the file name leaves the folder");
        return false;
    }
    // The folder must be writable even if the file already exists, because the save creates a
    // second file there and renames it.
    if (!folderInfo.isWritable()) {
        reason = tr("permission denied (administrator rights are needed)");
        return false;
    }
    const QFileInfo existing(target);
    // A rename needs rights on the folder, not on the file it replaces, so a read-only profile
    // would be overwritten without this test. A directory of the same name is refused too.
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) {
        reason = tr("the existing file cannot be replaced");
        return false;
    }
    QFile source(_tempProfilePath);
    // The size is tested before readAll, so an oversized file is never loaded into memory.
    if (!source.open(QIODevice::ReadOnly) || source.size() > kMaxProfileBytes) {
        reason = tr("the built profile cannot be read");
        return false;
    }
    const QByteArray bytes = source.readAll();
    // Written beside and renamed over: an existing profile stays whole until the new one is complete.
    std::string why;
    if (!os::saveFile(QFile::encodeName(target).toStdString(), bytes.constData(), std::size_t(bytes.size()), &why)) {
        reason = QString::fromLocal8Bit(os::causeOf(why).c_str()); // the page names the file itself
        return false;
    }
    return true;
}

// The status is both input and output: it becomes 53 when all copies succeed but the calibration
// is not saved, and 1 when a copy fails or no destination is chosen. With two destinations of
// which one fails, the good copy becomes the current profile, the temporary file goes, calibration
// is skipped and the status is 1.
void IccProfileModel::finishBuild(bool profileCreationResult, int& kvStatus)
{
    if (!profileCreationResult || (kvStatus != 0 && kvStatus != 79)) {
        Utilities::beepThreeTimes();
        return;
    }
    QStringList failures;
    QString lastCopied;
    // Fetched once, so the loop and the later tests for an empty list see the same choices.
    const QList<Destination> destinations = chosenDestinations();
    for (const Destination& destination : destinations) {
        QString target, reason;
        if (_tempProfilePath.isEmpty()) {
            target = withSeparator(destination.folder) + _profileFileName;
            reason = tr("the profile has no file name");
        } else if (copyProfileTo(destination.folder, target, reason)) {
            lastCopied = target;
            continue;
        }
        failures << QStringLiteral("%1 (%2: %3)").arg(target, destination.what, reason);
        ProfilePageSupport::logError(LOG_HERE,
                QStringLiteral("Copy to '%1' failed: %2").arg(target, reason));
    }
    _copyFailures = failures;
    if (!lastCopied.isEmpty()) {
        _profilePath = lastCopied;
        QFile::remove(_tempProfilePath);
        _tempFolder.reset();
    } else if (_tempFolder) {
        // Nothing holds the profile but the temporary file: keep it for the user.
        _tempFolder->setAutoRemove(false);
        _profilePath = _tempProfilePath;
    }
    // An empty failure list alone is not success, since it also results when there was nothing to
    // copy to.
    const bool allCopied = failures.isEmpty() && !destinations.isEmpty();
    bool saved = allCopied;
    if (allCopied) {
        // Must come after _profilePath is set, because the calibration is saved under that path.
        saved = saveCalibration();
        if (!saved)
            kvStatus = 53;
    }
    if (saved)
        Utilities::beep(1);
    else
        Utilities::beepThreeTimes();
    if (!allCopied) {
        QString text = tr("Error saving the profile to:\n%1").arg(failures.join(QLatin1Char('\n')));
        if (destinations.isEmpty())
            text = tr("Error saving the profile: no destination is chosen.");
        if (lastCopied.isEmpty() && QFileInfo::exists(_tempProfilePath))
            text += QLatin1Char('\n') + tr("The profile is kept in:\n%1").arg(_tempProfilePath);
        emit sgSaveFailed(text);
        kvStatus = 1;
    }
}

QString IccProfileModel::buildErrorText() const
{
    return _profilingThread ? _profilingThread->failureMessage() : QString();
}

// Clears the busy flag first, so slots called from here find the model idle. The finish signal
// comes after finishBuild because it carries the status that finishBuild may have changed. A
// failed copy is reported through sgSaveFailed and leaves the build's own error text as it was.
void IccProfileModel::onProfilingThreadFinished(bool profileCreationResult, int kvStatus)
{
    _profiling = false;
    QString lastError = buildErrorText();
    try {
        finishBuild(profileCreationResult, kvStatus);
    } catch (const std::exception& e) {
        // Nothing may escape into the event loop: the page still hears that the build ended.
        const QString message = QString::fromUtf8(e.what());
        ProfilePageSupport::logError(LOG_HERE, message);
        emit sgSaveFailed(tr("Error saving the profile:\n%1").arg(message));
        lastError = message;
        kvStatus = 1;
    }
    emit sgProfileCreationFinish(profileCreationResult, lastError, kvStatus);
    const eWorkflowType type = ProfilePageSupport::currentWorkflowType();
    // The creation result stays true when only the saving failed, so the status must be tested as
    // well. Status 79 lets finishBuild copy the file, but no loaded signal follows.
    if (type != WorkflowEasyScannerProfile && type != WorkflowScannerProfile && profileCreationResult && kvStatus == 0)
        emit sgProfileLoaded();
}

// True also covers the cases with nothing to save. False means the controller refused the folder
// or the save, which finishBuild turns into status 53.
bool IccProfileModel::saveCalibration()
{
    const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
    if (options->whitePointKind == 4 && options->colorSpaceType == 6 && options->luminanceChoice == 3) {
        Logger::logDisplay(QStringLiteral("Calibration is NATIVE; no calibration data to save."));
        return true;
    }
    // Only a calibration the monitor took is kept: a file of a run that failed would later load
    // tables that were never made.
    if (!options->isHardwareCalibrated()) {
        Logger::logDisplay(QStringLiteral("The display was not calibrated in hardware; no calibration data to save."));
        return true;
    }
    const CalibrationProvider& provider = ReplaceableCalibrationProvider::current();
    // An empty provider and one that returns null are treated alike: there is nothing to save, and
    // that is no error.
    DisplayCalibrationSaver* controller = provider ? provider() : nullptr;
    if (!controller || !controller->isSaveCalibrationSupported())
        return true;
    const QString folder = WorkspaceUtilities::calibrationsFolder();
    if (!controller->stateSetCalibrationPath(folder)) {
        ProfilePageSupport::logError(LOG_HERE,
                QStringLiteral("Failed to set calibration directory path '%1'.").arg(folder));
        return false;
    }
    if (controller->stateSave(_profilePath))
        return true;
    ProfilePageSupport::logError(LOG_HERE,
            QStringLiteral("Failed to save calibration data for '%1'.").arg(_profilePath));
    return false;
}

// The outputs are reset before the checks, so a caller gets null pointers and counts of -1 when
// there is nothing to draw.
void IccProfileModel::buildGamutBoundary(float*& vertices, int*& faces, int& vertexCount, int& faceCount)
{
    vertices = nullptr;
    faces = nullptr;
    vertexCount = faceCount = -1;
    if (measuredPatchCount() < 1 || _profilePath.isEmpty() || !hasMeasurements())
        return;
    GamutWindow::extractGamutBoundary(vertices, faces, vertexCount, faceCount, measuredPatches(), true, _profilePath);
}

void IccProfileModel::measuredLabPoints(float*& points, int& count)
{
    points = nullptr;
    count = -1;
    GamutWindow::buildMeasuredPoints(points, count, measuredPatches(), hasMeasurements());
}

// Ignored while a build runs, since the build sets _profilePath itself when it ends.
void IccProfileModel::loadProfile(const QString& path)
{
    if (_profilingThread && _profilingThread->isRunning())
        return;
    const eWorkflowType type = ProfilePageSupport::currentWorkflowType();
    // Stays empty for workflows not named below, and then no step is animated.
    QList<int> steps;
    if (type == WorkflowDisplayProfile || type == WorkflowProjectorProfile)
        steps = {16, 17, 18, 19, 20};
    else if (type == WorkflowPrinterProfileDod || type == WorkflowPrinterProfileOBC)
        steps = {6, 7, 8, 11, 14};
    for (int step : steps)
        emit sgAnimateUpdate(eWorkflowStep(step));
    setProfileName(CorvexSDKWrapper::instance()->profileDescription(path));
    // Set before the signals, so that a directly connected slot already reads the new path.
    _profilePath = path;
    emit sgUpdateIndependentTitleString(QFileInfo(path).completeBaseName());
    emit sgProfileLoaded();
}

void IccProfileModel::setAuxiliaryValues(int, int) {}

// Only asks the worker to stop. The model counts as profiling until onProfilingThreadFinished
// runs.
void IccProfileModel::cancelProfileCreation()
{
    // Every build stops at its next step; the engine's own stop commands belong to the printer
    // and device-link builds.
    if (_profilingThread && _profilingThread->isRunning())
        _profilingThread->cancel();
}

bool IccProfileModel::includeCxfData()
{
    return false;
}

void IccProfileModel::setIncludeCxfData(bool) {}

// Returns the member itself, so a change made through the reference alters which file finishBuild
// copies and removes.
QString& IccProfileModel::tempProfilePath()
{
    return _tempProfilePath;
}

// The gamut boundary combines the measured patches with the profile at _profilePath, so a changed
// chart drops the profile. During a build the update is ignored.
void IccProfileModel::onTestChartInfoUpdated()
{
    if (_profilingThread && _profilingThread->isRunning())
        return;
    _profilePath.clear();
    emit sgResetView();
}

// Filled on the first call, so the names keep the language that was active then. The keys are the
// indexes that versionIndex returns.
QMap<int, QString> IccProfileModel::profileVersionNames()
{
    static QMap<int, QString> names;
    if (names.isEmpty()) {
        names.insert(0, QObject::tr("Version 2"));
        names.insert(1, QObject::tr("Version 4 (default)"));
    }
    return names;
}

// Major version 4 gives 1, the key of "Version 4 (default)". The -1 for other versions has no
// entry in that map.
int IccProfileModel::versionIndex(int iccMajorVersion)
{
    switch (iccMajorVersion) {
    case 2:
        return 0;
    case 4:
        return 1;
    default:
        return -1;
    }
}

QString IccProfileModel::systemColorFolder()
{
    return withSeparator(systemFolderSetting());
}

// Returns the previous folder, so a caller can put it back later.
QString IccProfileModel::setSystemColorFolder(const QString& folder)
{
    return std::exchange(systemFolderSetting(), folder);
}

// Creates the folder if it is missing, even when the caller only wants to look for an existing
// file. A failed creation is not reported here; copyProfileTo finds the folder missing and gives
// the reason.
QString IccProfileModel::userColorFolder()
{
    const QString folder = ProfilesDirectory::userColorFolder();
    if (folder.isEmpty())
        throw Exception(QStringLiteral("Unable to get color directory."));
    QDir().mkpath(folder);
    return withSeparator(folder);
}

// saveCalibration asks for the current provider on each save, so a replacement takes effect from
// the next one.
IccProfileModel::CalibrationProvider IccProfileModel::setDisplayCalibrationProvider(CalibrationProvider provider)
{
    return ReplaceableCalibrationProvider::replace(std::move(provider));
}
