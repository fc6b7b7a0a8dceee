/*
 * Takes a display profile from build to installation and turns its measurements into the texts of
 * the result page. The build start lends the profile object to the thread and keeps a copy of the
 * display's present profile; the build's end takes the object back and, after a failure, puts that
 * earlier profile back. Installation is a separate later call that also loads monitor tables,
 * computes the results and writes the display's record. Names, targets and measured values live in
 * the shared options object, while reminder choices are held per display until they are applied.
 */
#include "DisplayIccProfileModel.h"

#include "AmbientMonitorChoices.h"
#include "AppPreferencesDialog.h"
#include "BridgeLog.h"
#include "ColorToolsLogger.h"
#include "CorvexSDKWrapper.h"
#include "CreateProfileThread.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "Cxf3DisplayMeasurementFile.h"
#include "DeviceProfileRecord.h"
#include "DeviceProfileRecordManager.h"
#include "DeviceSettings.h"
#include "DisplayLutRestore.h"
#include "DisplayMeasurementReadings.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayProfileWrapper.h"
#include "DisplayStoreReadings.h"
#include "Folders.h"
#include "LogStream.h"
#include "MonitorSettingsUtil.h"
#include "ProfilesDirectory.h"
#include "Utilities.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cmath>
#include <utility>


namespace {

// The xy and u'v' texts fill %2 and %3 (the formats keep the numbering of the result page).
QString pairText(const QString& format, const QString& a, const QString& b)
{
    // The replacement works on a copy, so the stored format keeps its markers for the next call.
    return QString(format).replace(QLatin1String("%2"), a).replace(QLatin1String("%3"), b);
}

QString number3(double v)
{
    return QString::number(v, 'f', 3);
}

QString illuminantName(int index)
{
    static const char* const names[] = {"CIE Illuminant D50", "CIE Illuminant D55", "CIE Illuminant D65",
                                        "CIE Illuminant D75"};
    // An index outside 0 to 3 gives an empty text; 2 gives "CIE Illuminant D65".
    return index >= 0 && index < 4 ? QLatin1String(names[index]) : QString();
}

QString luminanceText(double value)
{
    // The superscript two is added by its code point, which keeps the source plain ASCII: 120.0
    // becomes "120 cd/m²".
    return QStringLiteral("%1 cd/m").arg(value) + QChar(0x00B2);
}

constexpr int kCxfStream = 1;
constexpr int kReadingsStep = 19;   // the measurement step: a CxF load with the readings
// 64 << 20 is 67,108,864 bytes. sameContents reads both files whole, so this bounds its memory
// use, and larger files count as different.
constexpr qint64 kMaxProfileBytes = 64 << 20;

bool sameContents(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    // A file that cannot be opened also counts as different, which makes restorePreviousProfile
    // choose the cached copy. Comparing the sizes first avoids reading files that cannot match.
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size()
        || first.size() > kMaxProfileBytes)
        return false;
    return first.readAll() == second.readAll();
}

// Whether the tray program starts with the system, kept in the program's settings.
void setLaunchTrayAtStartup(bool launch)
{
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    settings.setValue(QLatin1String(kLaunchTrayAtStartupKey), launch);
}

} // namespace

DisplayIccProfileModel::DisplayIccProfileModel(DisplayProfileOptionsInfo* options, DisplayMeasurementReadings* store)
    : m_options(options), m_store(store), m_notAvailable(tr("n/a")), m_native(tr("Native"))
{
    resetResults();
}

DisplayIccProfileModel::~DisplayIccProfileModel()
{
    // The thread goes first (it is waited for), then the object it used returns to the options.
    deleteProfilingThread();
    m_lease.reset();
}

void DisplayIccProfileModel::setMeasurementStore(DisplayMeasurementInfo* store)
{
    // The constructor's store is enough for the completeness checks, but serialiseDisplayData
    // needs m_info, which is set here.
    m_info = store;
    m_storeReadings = std::make_unique<DisplayStoreReadings>(store);
    // m_store points into the adapter owned by m_storeReadings. It must be set again whenever the
    // adapter is replaced, or it would point at a deleted object.
    m_store = m_storeReadings.get();
}

bool DisplayIccProfileModel::serialiseDisplayData(QString& text)
{
    if (!m_info)
        return false;
    KvProfileParamsRef params = m_options->createDisplayParams(CurrentWorkflow::type());
    if (!params)
        return false;
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(kCxfStream));
    // An empty text counts as a failure even if the save reports success, because the text is what
    // the build thread is given. The parameters are released below in either case.
    const bool ok = file.saveToString(*m_info, params, text, true) && !text.isEmpty();
    KvProfileDisplayParamsRelease(params);
    return ok;
}

void DisplayIccProfileModel::startProfilingThread(const QString& name)
{
    // The base call has to come first: the thread fetched and connected below is the one that
    // belongs to this run.
    IccProfileModel::startProfilingThread(name);
    CreateProfileThread* thread = profilingThread();
    // Connected before the build starts, so that even a very short run cannot end unheard.
    connect(thread, &CreateProfileThread::sgProfilingThreadFinished, this, &DisplayIccProfileModel::onBuildEnded);
    // An object still on loan goes back to the options before it is asked for again below.
    m_lease.reset();
    QString text;
    bool ok = serialiseDisplayData(text);
    // The run built the object with these parameters; new parameters drop the built profile, so an
    // object not built yet takes the options' present parameters and is built on the thread.
    const bool saveOnly = m_options->profileBuilt;
    // A failed serialisation leaves the object null. That, a missing object and a refused
    // parameter update all end with no lease, so one check below handles every case.
    KvDisplayProfileObjectRef object = ok ? m_options->profileObject.object() : nullptr;
    if (object && !saveOnly) {
        KvProfileParamsRef params = m_options->createDisplayParams(CurrentWorkflow::type());
        ok = params && DisplayProfileWrapper::updateDisplayProfileObject(object, params);
        if (params)
            KvProfileDisplayParamsRelease(params);
    }
    if (ok && object)
        m_lease = m_options->profileObject.lend();
    if (!m_lease) {
        if (LogStream* log = KvCT::ColorToolsLogger::stream(kCxfStream))
            log->error(LOG_HERE, QStringLiteral("Failed to serialize DisplayInfo"));
        emit sgProfileNotStarted();
        // Nothing ran: the display was not touched and the cached previous profile is an older one.
        onProfilingThreadFinished(false, 53);
        return;
    }
    // The path and the copy must be taken before the build starts, because the build may replace
    // the file under the same name. restorePreviousProfile later compares the two to decide which
    // one to install.
    m_options->beforeProfilePath = ProfilesDirectory::instance()->displayProfilePath(m_options->displayIndex);
    CorvexSDKWrapper::instance()->cacheBeforeProfile(m_options->displayIndex);
    // If the thread does not start, no end signal will come to release the object, so the lease is
    // dropped here and the end is reported directly.
    if (!thread->startDisplayBuild(m_lease->object(), text, tempProfilePath(), saveOnly)) {
        m_lease.reset();
        onProfilingThreadFinished(false, 53);
    }
}

// Ends a run by taking the object back before anything else, so it is free after success and
// failure alike. The sender test is skipped for a direct call, which has no sender.
void DisplayIccProfileModel::onBuildEnded(bool result, int kvStatus)
{
    // The end of a thread that has since been replaced belongs to nothing here (its object went
    // back to the options when that thread was deleted).
    if (sender() && sender() != profilingThread())
        return;
    // Reporting is the thread's last step: the object is free again.
    m_lease.reset();
    if (isCreationSuccess(result, kvStatus))
        return;
    // The run left its own LUTs in the display; without a new profile the display goes back to
    // what it showed before.
    BridgeLog::info(BridgeLog::display(), QStringLiteral("Profile creation failed: the previous profile is restored."));
    restorePreviousProfile();
}

bool DisplayIccProfileModel::installCreatedProfile()
{
    // With no saved path the installation is skipped, but the previews, monitor tables, results
    // and record are still brought up to date.
    const QString saved = profilePath();
    if (!saved.isEmpty()) {
        QString error;
        if (!DisplayProfileUtil::installDisplayProfile(saved, m_options->displayIndex, error)) {
            BridgeLog::error(BridgeLog::display(), LOG_HERE, error);
            emit sgInstallFailed(error);
            return false;
        }
        // Set only after the installation succeeded. The next startProfilingThread then saves the
        // object as it is instead of giving it new parameters.
        m_options->profileBuilt = true;
    }
    // The kept previews show the display as it was before this profile.
    m_beforeImage = m_afterImage = QPixmap();
    m_beforeImagePath.clear();
    m_afterImagePath.clear();
    // A failure here returns before the results, the record and createdProfilePath are touched, so
    // these still describe the earlier profile.
    if (!loadTablesIntoMonitor(saved))
        return false;
    computeResults();
    DeviceProfileRecordManager* records = DeviceProfileRecordManager::instance();
    records->setDisplayValue(QStringLiteral("ProfileCreatedDate"), QDateTime::currentDateTime().toString(Qt::ISODate),
                             m_options->displayName);
    applyMonitorSettings();
    records->setDisplayValue(QStringLiteral("ProfileFilename"), QFileInfo(saved).fileName(), m_options->displayName);
    // applyMonitorSettings syncs too, but the file name is written after it and needs this second
    // sync.
    records->sync();
    m_options->createdProfilePath = saved;
    return true;
}

bool DisplayIccProfileModel::loadTablesIntoMonitor(const QString& profilePath)
{
    const int display = m_options->displayIndex;
    MonitorSettingsUtil* monitor = MonitorSettingsUtil::instance();
    // A display that is not hardware calibrated, or a monitor without the interface, has no tables
    // to load; that counts as success so the installation goes on.
    if (!m_options->isHardwareCalibrated() || !monitor->isInterfaceMonitor(display))
        return true;
    const auto tell = [this](const QString& text) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE, text);
        emit sgMonitorTablesError(text);
    };
    // The order is restore, load, save. A failed restore or save is reported and the work goes on;
    // only a failure to load the tables makes the method return false.
    if (!monitor->restoreSettings(display, false))
        tell(tr("Failed to restore the calibration settings."));
    QString error;
    if (!monitor->setInternalLuts(display, profilePath, error)) {
        tell(error);
        return false;
    }
    if (!monitor->saveSettings(display, false))
        tell(tr("Failed to restore the saved settings."));
    return true;
}

// Each array must have room for 256 values. When false is returned, none of them has been written.
bool DisplayIccProfileModel::readProfileLuts(double* red, double* green, double* blue)
{
    QVector<unsigned short> luts;
    if (profilePath().isEmpty() || !DisplayProfileUtil::extractDisplayLuts(profilePath(), luts)
        || luts.size() != DisplayProfileUtil::kLutEntries)
        return false;
    // The list holds red from index 0, green from 256 and blue from 512. The shift reduces 16 bits
    // to 8: 65535 becomes 255 and 32768 becomes 128.
    for (int i = 0; i < 256; ++i) {
        red[i] = luts.at(i) >> 8;
        green[i] = luts.at(256 + i) >> 8;
        blue[i] = luts.at(512 + i) >> 8;
    }
    return true;
}

bool DisplayIccProfileModel::restorePreviousProfile()
{
    // Installing copies the file into the colour folder under its own name: the previous profile
    // itself is installed while it is unchanged, and the copy kept at the build's start only when
    // the build replaced it (same name) or it has gone.
    const QString cached = CorvexSDKWrapper::cachedBeforeProfilePath();
    QString path = cached;
    if (previousProfileExists() && (!QFileInfo(cached).isFile() || sameContents(cached, m_options->beforeProfilePath)))
        path = m_options->beforeProfilePath;
    QString error;
    if (restoreDisplayLutsAndProfile(path, m_options->displayIndex, true, &error))
        return true;
    BridgeLog::error(BridgeLog::display(), LOG_HERE, error);
    BridgeLog::info(BridgeLog::display(), QStringLiteral("Setting linear luts..."));
    // Last resort when neither file could be restored. True from this method can therefore also
    // mean that the display now has linear tables rather than its previous profile.
    return DisplayProfileUtil::setLinearLuts(m_options->displayIndex);
}

bool DisplayIccProfileModel::reapplyNewProfile()
{
    // With no new profile there is nothing to apply again, which is not an error.
    if (profilePath().isEmpty())
        return true;
    QString error;
    if (restoreDisplayLutsAndProfile(profilePath(), m_options->displayIndex, false, &error))
        return true;
    emit sgReapplyFailed(error);
    return false;
}

// Reads a display's record once and then serves the kept entry. The setters write through the
// returned reference, so their changes stay in memory until applyMonitorSettings stores them.
MonitorReminderSettings& DisplayIccProfileModel::monitorSettings()
{
    const QString display = m_options->displayName;
    auto it = m_monitorSettings.find(display);
    if (it == m_monitorSettings.end()) {
        const DeviceProfileRecord record = DeviceProfileRecordManager::instance()->record(0, display);
        MonitorReminderSettings entry;
        // A period that is not offered falls back on 4, sixty minutes; a stored 1 (five minutes)
        // is such a case.
        entry.ambientCheckPeriod = ambientMonitorIntervals().contains(record.ambientLightPeriod)
            ? record.ambientLightPeriod
            : 4;
        // The record counts days and the page whole weeks, so the rest is dropped: 28 days give 4
        // weeks, 10 days give 1 and would be written back as 7.
        entry.reminderWeeks = record.reminder / 7;
        // A recorded -1 is shown as mode 1, "On (automatic)"; other values are taken as they are.
        entry.ambientMonitorMode = record.ambientMonitoringMode == -1 ? 1 : record.ambientMonitoringMode;
        it = m_monitorSettings.insert(display, entry);
    }
    return it.value();
}

int DisplayIccProfileModel::reminderWeeks() { return monitorSettings().reminderWeeks; }
void DisplayIccProfileModel::setReminderWeeks(int weeks) { monitorSettings().reminderWeeks = weeks; }
QString DisplayIccProfileModel::ambientMonitorModeText()
{
    // A mode missing from the list gives an empty text.
    return ambientMonitorModes().value(monitorSettings().ambientMonitorMode);
}
void DisplayIccProfileModel::setAmbientMonitorMode(int mode) { monitorSettings().ambientMonitorMode = mode; }
int DisplayIccProfileModel::ambientCheckPeriod() { return monitorSettings().ambientCheckPeriod; }
void DisplayIccProfileModel::setAmbientCheckPeriod(int period) { monitorSettings().ambientCheckPeriod = period; }

void DisplayIccProfileModel::applyMonitorSettings()
{
    // This edition has no tray monitoring: the ambient mode written is always off, and only a
    // profile reminder asks for the tray program.
    const int reminderDays = reminderWeeks() * 7;
    const int ambientMode = 0;
    DeviceProfileRecordManager* records = DeviceProfileRecordManager::instance();
    records->setDisplayValue(QStringLiteral("Reminder"), reminderDays, m_options->displayName);
    records->setDisplayValue(QStringLiteral("AmbientMonitoringMode"), ambientMode, m_options->displayName);
    records->setDisplayValue(QStringLiteral("PerformAmbientLightPeriod"), ambientCheckPeriod(), m_options->displayName);
    records->sync();
    // A reminder needs the tray program: the page asks (trayQuestion) once the profile is installed.
    if (reminderDays <= 0)
        setLaunchTrayAtStartup(false);
}

bool DisplayIccProfileModel::needsTrayAtStartup()
{
    // Only the reminder counts here. The ambient mode chosen on the page has no say, in line with
    // applyMonitorSettings, which records it as off.
    return reminderWeeks() > 0;
}

QString DisplayIccProfileModel::trayQuestion()
{
    return tr("The Profile Reminder and Ambient Light Monitoring functions require the Quorlen Tray application to run "
              "continuously in the background. Enabling either of these features will launch the Tray and configure it "
              "to launch automatically at system startup.");
}

QString DisplayIccProfileModel::trayQuestionDetails()
{
    return tr("If you are using Ambient Light Monitoring, the Quorlen Tray application will keep a connection open to "
              "the Glimra Dod device. This may prevent third party applications from connecting to the Glimra Dod.");
}

HelperNotices::Notice DisplayIccProfileModel::launchTrayAtStartup()
{
    // The setting is stored before the launch, so it holds whatever notice the launch returns.
    setLaunchTrayAtStartup(true);
    return Utilities::instance()->launchTrayApplication();
}

void DisplayIccProfileModel::clearProfileName()
{
    m_options->profileName.clear();
}

void DisplayIccProfileModel::setProfileName(const QString& name)
{
    m_options->setName(name);
}

QString DisplayIccProfileModel::profileName()
{
    // This getter also writes: an empty name is replaced by the default for the display, which
    // then stays in the options.
    if (m_options->name().isEmpty())
        setProfileName(defaultProfileName(m_options->displayName));
    return m_options->name();
}

bool DisplayIccProfileModel::isDataComplete()
{
    BridgeLog::info(BridgeLog::display(), QStringLiteral("DisplayIccProfileModel::isDataComplete() ----"));
    if (!m_store)
        return false;
    // Kinds 0 and 1 must each have patches and be complete. hasMeasurements is less strict: it
    // does not ask for a non-empty list and ignores the flare readings.
    for (int kind : {0, 1})
        if (m_store->patches(kind).isEmpty() || !m_store->isComplete(kind))
            return false;
    const bool flare = m_options->veilmend;
    // -1.0 marks an illuminance that has not been set. A value of 0 is accepted, since a dark room
    // is a real reading.
    if (flare && m_options->ambientIlluminance == -1.0)
        return false;
    if (flare && !m_store->hasFlareReadings())
        return false;
    BridgeLog::info(BridgeLog::display(), QStringLiteral("DisplayIccProfileModel::isDataComplete() = success."));
    return true;
}

int DisplayIccProfileModel::measuredPatchCount()
{
    return measuredPatches().size();
}

bool DisplayIccProfileModel::hasMeasurements()
{
    return m_store && m_store->isComplete(0) && m_store->isComplete(1);
}

PatchList_t DisplayIccProfileModel::measuredPatches()
{
    PatchList_t all;
    // Takes in all four kinds, whereas the completeness checks look at the first two only. Without
    // a store the list is empty and the count 0.
    if (m_store)
        for (int kind : {0, 1, 2, 3})
            all += m_store->patches(kind);
    return all;
}

bool DisplayIccProfileModel::isAmbientMonitoringAvailable()
{
    const int type = CurrentWorkflow::type();
    return DeviceSettings::instance()->defaultDisplayDeviceType() == 11 && type != 2 && type != 4;
}

bool DisplayIccProfileModel::includeCxfData()
{
    return m_options->enableCxf;
}

void DisplayIccProfileModel::setIncludeCxfData(bool include)
{
    m_options->enableCxf = include;
}

void DisplayIccProfileModel::resetResults()
{
    // The pair formats are kept with "n/a" in both places. Clearing the xy values as well makes
    // achievedWhiteXy return false until a result exists.
    m_resultCct = m_notAvailable;
    m_resultXy = pairText(m_xyFormat, m_notAvailable, m_notAvailable);
    m_resultUv = pairText(m_uvFormat, m_notAvailable, m_notAvailable);
    m_resultLuminance = m_notAvailable;
    m_resultContrast = m_notAvailable;
    m_resultXyValues.clear();
}

bool DisplayIccProfileModel::computeResults()
{
    KvCT::XYZColorValue white = m_options->measuredWhiteResult;
    KvCT::YxyColorValue yxy;
    double kelvin = 0;
    // A white that cannot be converted, or that has no colour temperature, clears the earlier
    // results, so they are not shown for the new profile.
    if (!white.toYxy(yxy) || !white.colorTemperature(kelvin)) {
        resetResults();
        return false;
    }
    const double x = yxy.x(), y = yxy.y();
    // Common denominator of u' = 4x/d and v' = 9y/d. For x 0.3457 and y 0.3585, d is 6.6106, which
    // gives u' 0.209 and v' 0.488.
    const double d = -2.0 * x + 12.0 * y + 3.0;
    if (d == 0.0)
        return false;
    m_resultCct = m_cctFormat.arg(std::lround(kelvin));
    m_resultXy = pairText(m_xyFormat, number3(x), number3(y));
    m_resultUv = pairText(m_uvFormat, number3(4.0 * x / d), number3(9.0 * y / d));
    m_resultXyValues = {x, y};
    BridgeLog::info(BridgeLog::display(), QStringLiteral("White Point Result: %1; %2").arg(m_resultCct, m_resultXy));
    // Rounded for display only, so 119.6 reads as 120; the contrast below uses the unrounded
    // luminance.
    m_resultLuminance = luminanceText(double(std::lround(yxy.Y())));
    BridgeLog::info(BridgeLog::display(), QStringLiteral("Luminance Result: %1").arg(m_resultLuminance));
    // A black of 0 (or none measured) gives no ratio: the result says so rather than dividing by it.
    const double black = m_options->measuredBlackResult.Y();
    const double ratio = black > 0 ? yxy.Y() / black : 0.0;
    // The upper limit keeps the conversion to int in range. The fraction is cut off, not rounded:
    // 120 over 0.11 is 1090.9 and shows as 1090.
    m_resultContrast = black > 0 && std::isfinite(ratio) && ratio < 2147483647.0
                           ? QString::number(int(ratio))
                           : m_notAvailable;
    BridgeLog::info(BridgeLog::display(), QStringLiteral("Contrast Ratio Result: %1").arg(m_resultContrast));
    return true;
}

bool DisplayIccProfileModel::targetWhitePointTexts(QString& cct, QString& xy, QString& uv)
{
    // All three texts are filled before anything can fail, so the caller has something to show
    // even when false is returned.
    cct = QStringLiteral("CCT: %1").arg(m_notAvailable);
    xy = pairText(m_xyFormat, m_notAvailable, m_notAvailable);
    uv = pairText(m_uvFormat, m_notAvailable, m_notAvailable);
    const int kind = m_options->whitePointKind;
    QList<double> coordinates;
    // A native white has no target coordinates, so the word takes the place of both numbers.
    if (kind == 4) {
        xy = pairText(m_xyFormat, m_native, m_native);
        uv = pairText(m_uvFormat, m_native, m_native);
    } else {
        coordinates = m_options->whitePointCoordinates();
        const QList<double> upvp = m_options->whiteUpVpCoordinates();
        // The list is in Yxy order, so the luminance at index 0 is passed over.
        if (coordinates.size() == 3)
            xy = pairText(m_xyFormat, number3(coordinates.at(1)), number3(coordinates.at(2)));
        if (upvp.size() == 2)
            uv = pairText(m_uvFormat, number3(upvp.at(0)), number3(upvp.at(1)));
    }
    switch (kind) {
    case 0:
        // The temperature here is the user's own setting, shown as it is; for kinds 1, 2, 5 and 6
        // it has to be computed from the coordinates.
        cct = QStringLiteral("CT: %1K").arg(m_options->colorTemperature);
        return true;
    case 3:
        cct = QStringLiteral("CCT: %1").arg(illuminantName(m_options->illuminantIndex));
        return true;
    case 4:
        cct = QStringLiteral("CCT: %1").arg(m_native);
        return true;
    case 1: case 2: case 5: case 6: {
        // Without a full set of coordinates the temperature stays "n/a", and that is still a valid
        // answer. False is kept for failed conversions and unknown kinds.
        if (coordinates.size() != 3)
            return true;
        KvCT::XYZColorValue xyz;
        if (!KvCT::YxyColorValue(coordinates.at(0), coordinates.at(1), coordinates.at(2)).toXYZ(xyz)) {
            BridgeLog::error(BridgeLog::display(), LOG_HERE, QStringLiteral("Error converting Yxy white point to XYZ."));
            return false;
        }
        double kelvin = 0;
        if (!xyz.colorTemperature(kelvin)) {
            BridgeLog::error(BridgeLog::display(), LOG_HERE,
                             QStringLiteral("Error computing color temperature of XYZ white point."));
            return false;
        }
        cct = m_cctFormat.arg(std::lround(kelvin));
        return true;
    }
    default:
        return false;
    }
}

bool DisplayIccProfileModel::achievedWhitePointTexts(QString& cct, QString& xy, QString& uv) const
{
    // Before the first successful computeResults these are the "n/a" texts, and the method still
    // returns true.
    cct = m_resultCct;
    xy = m_resultXy;
    uv = m_resultUv;
    return true;
}

bool DisplayIccProfileModel::targetWhiteXy(QList<double>& xy) const
{
    // Dropping the leading luminance leaves x and y. An empty or short list gives false, though
    // the caller's list has been overwritten by then.
    xy = m_options->whitePointCoordinates().mid(1);
    return xy.size() == 2;
}

bool DisplayIccProfileModel::achievedWhiteXy(QList<double>& xy) const
{
    xy = m_resultXyValues;
    return xy.size() == 2;
}

QString DisplayIccProfileModel::targetLuminanceText() const
{
    // Choice 3 asks for the display's own luminance, so the stored number is not shown.
    return m_options->luminanceChoice == 3 ? m_native : luminanceText(m_options->luminance);
}

QString DisplayIccProfileModel::targetContrastText() const
{
    const int kind = m_options->contrastRatioType;
    if (kind == 0)
        return m_native;
    // Type 0 is native, 1 to 5 show the stored ratio, and other types read "n/a".
    if (kind >= 1 && kind <= 5)
        return QString::number(m_options->contrastRatio);
    return m_notAvailable;
}

double DisplayIccProfileModel::measuredBlackLuminance() const
{
    return m_options->measuredBlackResult.Y();
}

QString DisplayIccProfileModel::settingsName() const
{
    return m_options->settingsName;
}

void DisplayIccProfileModel::setSettingsName(const QString& name)
{
    m_options->settingsName = name;
}

QPixmap DisplayIccProfileModel::previewImage(const QString& imagePath, bool after, bool useLinearProfile)
{
    // The references select the cache pair that the rest of the method reads and fills, so the
    // before and after images do not displace each other.
    QPixmap& cached = after ? m_afterImage : m_beforeImage;
    QString& cachedPath = after ? m_afterImagePath : m_beforeImagePath;
    if (!cached.isNull() && cachedPath == imagePath)
        return cached;
    // The after flag has no part in this choice. What the image shows depends on useLinearProfile
    // and on the profile the display has at the time of the call.
    QString destination = useLinearProfile ? ProfilesDirectory::instance()->linearDisplayProfilePath()
                                           : ProfilesDirectory::instance()->displayProfilePath(m_options->displayIndex);
    if (destination.isEmpty())
        destination = ProfilesDirectory::instance()->srgbProfilePath();   // a display without a profile
    const QString folder = os::Folders::privateTempFolder();
    if (folder.isEmpty()) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE, QStringLiteral("No temporary folder for the preview"));
        cached = QPixmap();
        return QPixmap();
    }
    // The source's suffix is kept, so "photo.tif" gives "transformed_image.tif". Images with the
    // same suffix share this output name, and the cache holds the pixmap, not the file.
    const QString output = folder + QDir::separator() + QStringLiteral("transformed_image.") + QFileInfo(imagePath).suffix();
    try {
        cached = CorvexSDKWrapper::instance()->transformImage(imagePath, output, destination);
    } catch (const std::exception&) {
        // An exception is turned into a null image, so it ends in the same failure branch as a
        // transform that returned nothing.
        cached = QPixmap();
        BridgeLog::error(BridgeLog::display(), LOG_HERE, QStringLiteral("Exception thrown in transform image from Corvex"));
    }
    if (cached.isNull()) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         after ? QStringLiteral("Error transform AFTER image from Corvex")
                               : QStringLiteral("Error transform BEFORE image from Corvex"));
        return QPixmap();
    }
    // The path is recorded only with a good image. After a failure the cached image is null, so
    // the next call tries the transform again.
    cachedPath = imagePath;
    return cached;
}

bool DisplayIccProfileModel::loadProfileReadings(const QString& profilePath, DisplayMeasurementInfo& readings) const
{
    // Profiles made by other programs are refused before their contents are read, and the caller's
    // readings stay as they were.
    if (!CorvexSDKWrapper::instance()->isCreatedByApplication(profilePath))
        return false;
    DisplayProfileOptionsInfo scratch;   // the profile's settings are not wanted here
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(kCxfStream));
    return file.loadFromProfile(profilePath, scratch, readings, kReadingsStep);
}

bool DisplayIccProfileModel::previousProfileExists() const
{
    // The file is looked up on each call, because it may have gone since its path was noted at the
    // build's start.
    return !m_options->beforeProfilePath.isEmpty() && QFileInfo(m_options->beforeProfilePath).isFile();
}

void DisplayIccProfileModel::onDisplayNameChanged(const QString& displayName)
{
    // The new name replaces whatever profile name was set, including one typed by the user; an
    // empty display name changes nothing.
    if (!displayName.isEmpty())
        setProfileName(displayName + WorkspaceUtilities::kProfileExtension);
}

void DisplayIccProfileModel::onDisplayMeasurementsUpdated(const QString& title)
{
    // The title is compared with the translated default, so the placeholder is recognised in the
    // language in use and does not become a profile name. The chart update below follows in either
    // case.
    if (!title.isEmpty() && title != tr("Default Measurement"))
        m_options->setName(title);
    onTestChartInfoUpdated();
}

// The next file of a unity batch defines its own.
