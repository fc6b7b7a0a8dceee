/*
 * Keeps the workflow pages' remembered choices in one INI file, reached through a single shared
 * object. The typed getters go through read(), which supplies a fallback when the key or the file
 * is absent; the setters go through write(), which locks and rewrites the file on each call. The
 * first instance() opens the file, fills in missing first-start values and hooks the display
 * profile options into the same store. A getter's fallback and its first-start value are separate
 * and sometimes differ, so changing one does not change the other.
 */
#include "WorkflowSettings.h"

#include "DisplayProfileOptionsInfo.h"
#include "SettingsFileLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

// checkUpdatesAtStartup() and its setter spell this key out as a literal, so the text here and
// there must stay the same.
const char* const kCheckUpdatesAtStartupKey = "CheckUpdatesAtStartup";
const char* const kDefaultDisplayDeviceNameKey = "DefaultDisplayDeviceName";

namespace {
// Returns the pointer by reference so that instance() can fill it and the destructor can clear it.
WorkflowSettings*& current()
{
    static WorkflowSettings* settings = nullptr;
    return settings;
}

// Marks a path or configuration that has not been chosen yet. lastMeasurements() compares against
// this text, so it must stay equal to what setDefaults() stores.
const QString kDefault = QStringLiteral("Default");
} // namespace

// The pointer is assigned only after the constructor returns, so nothing the constructor runs may
// call instance(): it would still find null and start building another object. The caller gets a
// plain pointer to the shared object, and deleting that object makes the next call build a new
// one.
WorkflowSettings* WorkflowSettings::instance()
{
    if (!current())
        current() = new WorkflowSettings;
    // The display profile options sit below this layer: they reach these settings through their
    // hooks, installed once.
    static const bool hooked = [] {
        // Both hooks look the object up through instance() on each use instead of capturing a
        // pointer, so they stay valid after the settings object is deleted and rebuilt. The
        // setters must only store the hook: calling it at once would re-enter the initialisation
        // of this static, which is undefined in C++.
        DisplayProfileOptionsInfo::setWorkflowSettingReader(
            [](const QString& key, const QVariant& fallback) { return instance()->read(key, fallback); });
        DisplayProfileOptionsInfo::setWorkflowSettingWriter(
            [](const QString& key, const QVariant& value) { instance()->write(key, value); });
        return true;
    }();
    (void)hooked;
    return current();
}

// The file name has to be set before open(), and setDefaults() comes last because it works on
// m_settings and returns without doing anything while that is null.
WorkflowSettings::WorkflowSettings()
{
    setFileName(QStringLiteral("KvOxelG2WorkflowSettings.ini"));
    open();
    setDefaults();
}

WorkflowSettings::~WorkflowSettings()
{
    if (m_settings) {
        // sync() merges pending changes with what is on disk, so it needs the same lock as write()
        // to keep another program's update from being lost in between.
        SettingsFileLock lock(m_settings->fileName());
        m_settings->sync();
    }
    // A later instance() builds a fresh object instead of handing out this deleted one.
    if (current() == this)
        current() = nullptr;
}

// Translated on each call, so the result follows the translator installed at that moment. Compare
// against a fresh none() and not against a copy kept across a language change.
QString WorkflowSettings::none()
{
    return QCoreApplication::translate("WorkflowSettings", "None");
}

// Only the existence of this file matters; its contents are not read here. With the usual Linux
// setup and an organisation named Acme the path is ~/.config/Acme/automation. The organisation
// name must be set on the application before the first call that depends on it.
QString WorkflowSettings::automationSwitchPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
         + QCoreApplication::organizationName() + QStringLiteral("/automation");
}

// Takes no lock and does not sync, so another program's change is seen only after a later sync.
// The fallback covers a missing key or file, not an unsuitable value: text that is no number under
// LastLuminanceValue reads as 0 through toInt(), not as the fallback -1.
QVariant WorkflowSettings::read(const QString& key, const QVariant& fallback) const
{
    return m_settings ? m_settings->value(key, fallback) : fallback;
}

// Without an open file the value is dropped silently, and the getter goes on returning its
// fallback. If another program wrote the same key meanwhile, the value given here wins; its
// changes to other keys are kept.
void WorkflowSettings::write(const QString& key, const QVariant& value)
{
    if (!m_settings)
        return;
    // Read-modify-write under the file's lock: sync() reads what other programs wrote meanwhile,
    // merges this change into it and writes the whole back.
    SettingsFileLock lock(m_settings->fileName());
    m_settings->sync();
    m_settings->setValue(key, value);
    // This second sync must happen while the lock is still held; left to QSettings, the write
    // could happen later, outside the lock.
    m_settings->sync();
}

// Tells a stored value from a fallback, which read() alone cannot do.
bool WorkflowSettings::contains(const QString& key) const
{
    return m_settings && m_settings->contains(key);
}

// Adds only keys the file lacks, so choices already stored survive each start. Some getters fall
// back to something else: ProjectorWhitePointLightness is seeded with 60 but falls back to 0, and
// UseEasyMode is seeded with true but falls back to false. Those fallbacks therefore show only
// when the file could not be opened or the key was removed later.
void WorkflowSettings::setDefaults()
{
    if (!m_settings)
        return;
    // The key texts must match those in the getters letter for letter, including
    // LastProfileOptmizationTestChart, which lastMeasurements() reads under this same spelling.
    const QList<QPair<QString, QVariant>> firstStart = {
        {QStringLiteral("LastProfileCreationTestChart"), kDefault},
        {QStringLiteral("LastProfileCreationMeasurements"), kDefault},
        {QStringLiteral("LastUsedProfileConfiguration"), kDefault},
        {QStringLiteral("LastProfileOptmizationTestChart"), kDefault},
        {QStringLiteral("LastProfileOptimizationMeasurements"), kDefault},
        {QStringLiteral("LastOBCTestChart"), kDefault},
        {QStringLiteral("LastOBCMeasurements"), kDefault},
        {QStringLiteral("LastLinearizationTestChart"), kDefault},
        {QStringLiteral("LastLinearizationMeasurements"), kDefault},
        {QStringLiteral("ProjectorWhitePointLightness"), 60},
        {QStringLiteral("ProjectorAlignmentMaxDeltaE"), 3},
        {QStringLiteral("UseEasyMode"), true},
        {QStringLiteral("NeedToClearCalibration"), true},
        {QStringLiteral("MeasurementTolerance"), 1.5},
        {QStringLiteral("MeasurementRGBTolerance"), 0.6},
    };
    SettingsFileLock lock(m_settings->fileName());
    // Reading the file first makes keys written by another program count as present, so they are
    // not replaced with first-start values. The lock spans the check and the write for the same
    // reason.
    m_settings->sync();
    bool changed = false;
    for (const auto& entry : firstStart) {
        if (!m_settings->contains(entry.first)) {
            m_settings->setValue(entry.first, entry.second);
            changed = true;
        }
    }
    // A file that already holds all the keys is not rewritten at startup.
    if (changed)
        m_settings->sync();
}

// Handles four printer profiling types and returns an empty string for other types. A result of
// "Default" means that nothing has been chosen yet, so callers have to expect both values.
QString WorkflowSettings::lastMeasurements(eWorkflowType type) const
{
    switch (type) {
    case WorkflowPrinterProfileDod:
        return read(QStringLiteral("LastProfileCreationMeasurements"), kDefault).toString();
    case WorkflowPrinterProfileOptimization: {
        const QString path = read(QStringLiteral("LastProfileOptimizationMeasurements"), kDefault).toString();
        // Optimisation falls back to its test chart while no measurements are recorded. With
        // measurements "Default" and chart "/charts/a.mxf" the result is the chart path; with both
        // at "Default" it is "Default". An empty stored path is not "Default" and is returned as
        // it is.
        if (path == kDefault)
            return read(QStringLiteral("LastProfileOptmizationTestChart"), kDefault).toString();
        return path;
    }
    case WorkflowPrinterProfileOBC:
        return read(QStringLiteral("LastOBCMeasurements"), kDefault).toString();
    case WorkflowPrinterProfileLinearization:
        return read(QStringLiteral("LastLinearizationMeasurements"), kDefault).toString();
    default:
        return QString();
    }
}

// Not an exact mirror of lastMeasurements(): types without a case of their own are stored under
// the profile creation key, which the getter reads back only for WorkflowPrinterProfileDod.
void WorkflowSettings::setLastMeasurements(eWorkflowType type, const QString& path)
{
    switch (type) {
    case WorkflowPrinterProfileOptimization:
        write(QStringLiteral("LastProfileOptimizationMeasurements"), path);
        break;
    case WorkflowPrinterProfileOBC:
        write(QStringLiteral("LastOBCMeasurements"), path);
        break;
    case WorkflowPrinterProfileLinearization:
        write(QStringLiteral("LastLinearizationMeasurements"), path);
        break;
    default:
        write(QStringLiteral("LastProfileCreationMeasurements"), path);
        break;
    }
}

// Works on its own copy, so the caller's list is unchanged. It matters for a key stored with an
// empty value: QVariant turns an empty string into a list holding one empty entry, which this
// reduces to an empty list. Entries made of spaces are kept.
QStringList WorkflowSettings::withoutEmptyEntries(QStringList list)
{
    // Going from the end keeps the indexes still to be visited valid after a removal. For {"",
    // "A", ""} it removes index 2, keeps 1, then removes 0, leaving {"A"}.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).isEmpty())
            list.removeAt(i);
    }
    return list;
}

// Returned as stored, without the removal of empty entries that printerNames() and the similar
// lists apply.
QStringList WorkflowSettings::paperNames() const
{
    return read(QStringLiteral("PaperNames"), QStringList()).toStringList();
}

void WorkflowSettings::setPaperNames(const QStringList& names)
{
    write(QStringLiteral("PaperNames"), names);
}

// While nothing is stored the list holds the single translated "None" entry, so it is not empty
// and its first entry need not be a folder.
QStringList WorkflowSettings::hotFolders() const
{
    return read(QStringLiteral("HotFolder"), QStringList{none()}).toStringList();
}

void WorkflowSettings::setHotFolders(const QStringList& folders)
{
    write(QStringLiteral("HotFolder"), folders);
}

// Kept as text and compared exactly, so "1" or "True" written into the file by hand counts as off,
// whereas the toBool() getters would accept both.
bool WorkflowSettings::fastModeOn() const
{
    return read(QStringLiteral("FastModeOn"), QStringLiteral("false")).toString() == QLatin1String("true");
}

void WorkflowSettings::setFastModeOn(bool on)
{
    write(QStringLiteral("FastModeOn"), on ? QStringLiteral("true") : QStringLiteral("false"));
}

// On while the key is missing; a stored text other than exactly "true" turns it off.
bool WorkflowSettings::performCalibration() const
{
    return read(QStringLiteral("PerformCalibration"), QStringLiteral("true")).toString() == QLatin1String("true");
}

bool WorkflowSettings::needToClearCalibration() const
{
    return read(QStringLiteral("NeedToClearCalibration"), false).toBool();
}

// While the automation switch file exists, a request to clear is stored as false, so
// needToClearCalibration() then returns false even right after a call with true. The file is
// looked up on each call, so creating or removing it takes effect without a restart, but does not
// alter a value already stored.
void WorkflowSettings::setNeedToClearCalibration(bool clear)
{
    const bool automation = QFileInfo::exists(automationSwitchPath());
    write(QStringLiteral("NeedToClearCalibration"), clear && !automation);
}

// Expects six numbers separated by single spaces. A missing key gives one empty part and a doubled
// space gives seven parts; both return false and leave the outputs untouched. A part that is not a
// number still counts and becomes 0.
bool WorkflowSettings::readPrimaries(const QString& key, double* out[6]) const
{
    const QStringList parts = read(key, QString()).toString().split(QLatin1Char(' '));
    if (parts.size() != 6)
        return false;
    for (int i = 0; i < 6; ++i)
        *out[i] = parts.at(i).toDouble();
    return true;
}

bool WorkflowSettings::writePrimaries(const QString& key, const double values[6])
{
    QString text = QStringLiteral("%1 %2 %3 %4 %5 %6");
    for (int i = 0; i < 6; ++i)
        text = text.arg(values[i], 0, 'g', 6);
    write(key, text);
    return true;
}

bool WorkflowSettings::rgbPrimariesXy(double& rx, double& ry, double& gx, double& gy, double& bx, double& by) const
{
    // The order red, green, blue, with x before y, must match the array in setRgbPrimariesXy(),
    // since the stored text carries no labels. On false the caller's variables keep their earlier
    // values.
    double* out[6] = {&rx, &ry, &gx, &gy, &bx, &by};
    return readPrimaries(QStringLiteral("LastRGBPrimary_xy"), out);
}

bool WorkflowSettings::setRgbPrimariesXy(double rx, double ry, double gx, double gy, double bx, double by)
{
    const double values[6] = {rx, ry, gx, gy, bx, by};
    return writePrimaries(QStringLiteral("LastRGBPrimary_xy"), values);
}

// Stored apart from the xy set, with no conversion between them: setting one leaves the other as
// it was, so a caller that needs both in step has to set both.
bool WorkflowSettings::rgbPrimariesUv(double& ru, double& rv, double& gu, double& gv, double& bu, double& bv) const
{
    double* out[6] = {&ru, &rv, &gu, &gv, &bu, &bv};
    return readPrimaries(QStringLiteral("LastRGBPrimary_uv"), out);
}

bool WorkflowSettings::setRgbPrimariesUv(double ru, double rv, double gu, double gv, double bu, double bv)
{
    const double values[6] = {ru, rv, gu, gv, bu, bv};
    return writePrimaries(QStringLiteral("LastRGBPrimary_uv"), values);
}

QString WorkflowSettings::defaultDisplayDeviceName(const QString& fallback) const
{
    return read(QString::fromLatin1(kDefaultDisplayDeviceNameKey), fallback).toString();
}

void WorkflowSettings::setDefaultDisplayDeviceName(const QString& name)
{
    write(QString::fromLatin1(kDefaultDisplayDeviceNameKey), name);
}

// Lets a caller tell a stored name from the fallback it passed to defaultDisplayDeviceName(). The
// key is not among the first-start values, so this stays false until a name is written.
bool WorkflowSettings::hasDefaultDisplayDeviceName() const
{
    return contains(QString::fromLatin1(kDefaultDisplayDeviceNameKey));
}

QString WorkflowSettings::lastHotFolderSelected() const
{
    return read(QStringLiteral("LastHotFolderSelected"), none()).toString();
}

void WorkflowSettings::setLastHotFolderSelected(const QString& value)
{
    write(QStringLiteral("LastHotFolderSelected"), value);
}

// Independent of saveToUserFolder(): each has its own key, so both can be on or both off. With
// nothing stored, only this one is on.
bool WorkflowSettings::saveToSystemFolder() const
{
    return read(QStringLiteral("SaveToSystemFolder"), true).toBool();
}

void WorkflowSettings::setSaveToSystemFolder(bool value)
{
    write(QStringLiteral("SaveToSystemFolder"), value);
}

bool WorkflowSettings::saveToUserFolder() const
{
    return read(QStringLiteral("SaveToUserFolder"), false).toBool();
}

void WorkflowSettings::setSaveToUserFolder(bool value)
{
    write(QStringLiteral("SaveToUserFolder"), value);
}

double WorkflowSettings::measurementTolerance() const
{
    return read(QStringLiteral("MeasurementTolerance"), 1.5).toDouble();
}

void WorkflowSettings::setMeasurementTolerance(double value)
{
    write(QStringLiteral("MeasurementTolerance"), value);
}

// Uses the Qt file dialog filter form, a label followed by the patterns in brackets; a stored
// replacement should keep that form.
QString WorkflowSettings::measurementFilesFilter() const
{
    return read(QStringLiteral("MeasurementFilesFilter"), QStringLiteral("Measurement Files (*.mxf)")).toString();
}

void WorkflowSettings::setMeasurementFilesFilter(const QString& value)
{
    write(QStringLiteral("MeasurementFilesFilter"), value);
}

bool WorkflowSettings::lastPrintPreviewImageTypeCustom() const
{
    return read(QStringLiteral("LastPrintPreviewImageTypeCustom"), false).toBool();
}

void WorkflowSettings::setLastPrintPreviewImageTypeCustom(bool value)
{
    write(QStringLiteral("LastPrintPreviewImageTypeCustom"), value);
}

// The standard and the custom image name have separate keys, so storing one does not disturb the
// other or the type flag.
QString WorkflowSettings::lastPrintPreviewStandardImageName() const
{
    return read(QStringLiteral("LastPrintPreviewStandardImageName"), QString()).toString();
}

void WorkflowSettings::setLastPrintPreviewStandardImageName(const QString& value)
{
    write(QStringLiteral("LastPrintPreviewStandardImageName"), value);
}

QString WorkflowSettings::lastPrintPreviewCustomImageName() const
{
    return read(QStringLiteral("LastPrintPreviewCustomImageName"), QString()).toString();
}

void WorkflowSettings::setLastPrintPreviewCustomImageName(const QString& value)
{
    write(QStringLiteral("LastPrintPreviewCustomImageName"), value);
}

// This flag and the other NodeExpanded flags below read as false until they are first stored.
bool WorkflowSettings::perceptualNodeExpanded() const
{
    return read(QStringLiteral("PerceptualNodeExpanded"), false).toBool();
}

void WorkflowSettings::setPerceptualNodeExpanded(bool value)
{
    write(QStringLiteral("PerceptualNodeExpanded"), value);
}

bool WorkflowSettings::whitePointNodeExpanded() const
{
    return read(QStringLiteral("WhitePointNodeExpanded"), false).toBool();
}

void WorkflowSettings::setWhitePointNodeExpanded(bool value)
{
    write(QStringLiteral("WhitePointNodeExpanded"), value);
}

bool WorkflowSettings::tablesNodeExpanded() const
{
    return read(QStringLiteral("TablesNodeExpanded"), false).toBool();
}

void WorkflowSettings::setTablesNodeExpanded(bool value)
{
    write(QStringLiteral("TablesNodeExpanded"), value);
}

bool WorkflowSettings::advancedNodeExpanded() const
{
    return read(QStringLiteral("AdvancedNodeExpanded"), false).toBool();
}

void WorkflowSettings::setAdvancedNodeExpanded(bool value)
{
    write(QStringLiteral("AdvancedNodeExpanded"), value);
}

bool WorkflowSettings::deviceNodeExpanded() const
{
    return read(QStringLiteral("DeviceNodeExpanded"), false).toBool();
}

void WorkflowSettings::setDeviceNodeExpanded(bool value)
{
    write(QStringLiteral("DeviceNodeExpanded"), value);
}

bool WorkflowSettings::paperNodeExpanded() const
{
    return read(QStringLiteral("PaperNodeExpanded"), false).toBool();
}

void WorkflowSettings::setPaperNodeExpanded(bool value)
{
    write(QStringLiteral("PaperNodeExpanded"), value);
}

bool WorkflowSettings::patchNodeExpanded() const
{
    return read(QStringLiteral("PatchNodeExpanded"), false).toBool();
}

void WorkflowSettings::setPatchNodeExpanded(bool value)
{
    write(QStringLiteral("PatchNodeExpanded"), value);
}

int WorkflowSettings::calibrationPreset() const
{
    return read(QStringLiteral("CalibrationPreset"), 1).toInt();
}

void WorkflowSettings::setCalibrationPreset(int value)
{
    write(QStringLiteral("CalibrationPreset"), value);
}

bool WorkflowSettings::automaticDisplayControl() const
{
    return read(QStringLiteral("AutomaticDisplayControl"), false).toBool();
}

void WorkflowSettings::setAutomaticDisplayControl(bool value)
{
    write(QStringLiteral("AutomaticDisplayControl"), value);
}

// -1 stands for nothing stored yet, here and in the two luminance selections that follow, so check
// for it before using the result as a value or an index.
int WorkflowSettings::lastLuminanceValue() const
{
    return read(QStringLiteral("LastLuminanceValue"), -1).toInt();
}

void WorkflowSettings::setLastLuminanceValue(int value)
{
    write(QStringLiteral("LastLuminanceValue"), value);
}

int WorkflowSettings::lastLuminanceTypeSelected() const
{
    return read(QStringLiteral("LastLuminanceTypeSelected"), -1).toInt();
}

void WorkflowSettings::setLastLuminanceTypeSelected(int value)
{
    write(QStringLiteral("LastLuminanceTypeSelected"), value);
}

int WorkflowSettings::lastLuminanceSourceSelected() const
{
    return read(QStringLiteral("LastLuminanceSourceSelected"), -1).toInt();
}

void WorkflowSettings::setLastLuminanceSourceSelected(int value)
{
    write(QStringLiteral("LastLuminanceSourceSelected"), value);
}

// Falls back to the translated none(), not to an empty string, so isEmpty() does not detect a
// missing choice. lastIlluminantSelectionFile() behaves the same way.
QString WorkflowSettings::lastLuminanceSelectionFile() const
{
    return read(QStringLiteral("LastLuminanceSelectionFile"), none()).toString();
}

void WorkflowSettings::setLastLuminanceSelectionFile(const QString& value)
{
    write(QStringLiteral("LastLuminanceSelectionFile"), value);
}

QString WorkflowSettings::lastIlluminantSelectionFile() const
{
    return read(QStringLiteral("LastIlluminantSelectionFile"), none()).toString();
}

void WorkflowSettings::setLastIlluminantSelectionFile(const QString& value)
{
    write(QStringLiteral("LastIlluminantSelectionFile"), value);
}

QString WorkflowSettings::lastPresetSelected() const
{
    return read(QStringLiteral("LastPresetSelected"), QStringLiteral("Custom")).toString();
}

void WorkflowSettings::setLastPresetSelected(const QString& value)
{
    write(QStringLiteral("LastPresetSelected"), value);
}

// A number under its own key, separate from the coordinates in LastRGBPrimary_xy and
// LastRGBPrimary_uv; changing it does not touch them.
int WorkflowSettings::lastRGBPrimary() const
{
    return read(QStringLiteral("LastRGBPrimary"), -1).toInt();
}

void WorkflowSettings::setLastRGBPrimary(int value)
{
    write(QStringLiteral("LastRGBPrimary"), value);
}

bool WorkflowSettings::lastLoadedBAImageTypeCustom() const
{
    return read(QStringLiteral("LastLoadedBAImageTypeCustom"), false).toBool();
}

void WorkflowSettings::setLastLoadedBAImageTypeCustom(bool value)
{
    write(QStringLiteral("LastLoadedBAImageTypeCustom"), value);
}

QString WorkflowSettings::lastLoadedBAImage() const
{
    return read(QStringLiteral("LastLoadedBAImage"), QString()).toString();
}

void WorkflowSettings::setLastLoadedBAImage(const QString& value)
{
    write(QStringLiteral("LastLoadedBAImage"), value);
}

QString WorkflowSettings::lastLoadedCustomBAImage() const
{
    return read(QStringLiteral("LastLoadedCustomBAImage"), QString()).toString();
}

void WorkflowSettings::setLastLoadedCustomBAImage(const QString& value)
{
    write(QStringLiteral("LastLoadedCustomBAImage"), value);
}

// A first start stores true, so false appears only when it was set or when no value can be read.
bool WorkflowSettings::useEasyMode() const
{
    return read(QStringLiteral("UseEasyMode"), false).toBool();
}

void WorkflowSettings::setUseEasyMode(bool value)
{
    write(QStringLiteral("UseEasyMode"), value);
}

bool WorkflowSettings::checkUpdatesAtStartup() const
{
    return read(QStringLiteral("CheckUpdatesAtStartup"), true).toBool();
}

void WorkflowSettings::setCheckUpdatesAtStartup(bool value)
{
    write(QStringLiteral("CheckUpdatesAtStartup"), value);
}

bool WorkflowSettings::appSettingsNode() const
{
    return read(QStringLiteral("AppSettingsNode"), true).toBool();
}

void WorkflowSettings::setAppSettingsNode(bool value)
{
    write(QStringLiteral("AppSettingsNode"), value);
}

QString WorkflowSettings::lastUsedProfileConfiguration() const
{
    return read(QStringLiteral("LastUsedProfileConfiguration"), QStringLiteral("Default")).toString();
}

void WorkflowSettings::setLastUsedProfileConfiguration(const QString& value)
{
    write(QStringLiteral("LastUsedProfileConfiguration"), value);
}

double WorkflowSettings::measurementRGBTolerance() const
{
    return read(QStringLiteral("MeasurementRGBTolerance"), 0.6).toDouble();
}

// The fallback 0 differs from the seeded 60, just as projectorAlignmentMaxDeltaE() falls back to 0
// and not to the seeded 3. A caller may therefore receive 0 when the file is not available.
int WorkflowSettings::projectorWhitePointLightness() const
{
    return read(QStringLiteral("ProjectorWhitePointLightness"), 0).toInt();
}

int WorkflowSettings::projectorAlignmentMaxDeltaE() const
{
    return read(QStringLiteral("ProjectorAlignmentMaxDeltaE"), 0).toInt();
}

// Empty entries are dropped on reading only; setPrinterNames() stores the list as given. The lists
// below follow the same pattern, so a list read back can be shorter than the one stored, and
// positions in the two need not agree.
QStringList WorkflowSettings::printerNames() const
{
    return withoutEmptyEntries(read(QStringLiteral("PrinterNames"), QStringList()).toStringList());
}

void WorkflowSettings::setPrinterNames(const QStringList& names)
{
    write(QStringLiteral("PrinterNames"), names);
}

QStringList WorkflowSettings::companyNames() const
{
    return withoutEmptyEntries(read(QStringLiteral("CompanyNames"), QStringList()).toStringList());
}

void WorkflowSettings::setCompanyNames(const QStringList& names)
{
    write(QStringLiteral("CompanyNames"), names);
}

QStringList WorkflowSettings::locationNames() const
{
    return withoutEmptyEntries(read(QStringLiteral("LocationNames"), QStringList()).toStringList());
}

void WorkflowSettings::setLocationNames(const QStringList& names)
{
    write(QStringLiteral("LocationNames"), names);
}

QStringList WorkflowSettings::clientNames() const
{
    return withoutEmptyEntries(read(QStringLiteral("ClientNames"), QStringList()).toStringList());
}

void WorkflowSettings::setClientNames(const QStringList& names)
{
    write(QStringLiteral("ClientNames"), names);
}

QStringList WorkflowSettings::brandNames() const
{
    return withoutEmptyEntries(read(QStringLiteral("BrandNames"), QStringList()).toStringList());
}

void WorkflowSettings::setBrandNames(const QStringList& names)
{
    write(QStringLiteral("BrandNames"), names);
}

QStringList WorkflowSettings::jobIDNames() const
{
    return withoutEmptyEntries(read(QStringLiteral("JobIDNames"), QStringList()).toStringList());
}

void WorkflowSettings::setJobIDNames(const QStringList& names)
{
    write(QStringLiteral("JobIDNames"), names);
}

QStringList WorkflowSettings::substrateNames() const
{
    return withoutEmptyEntries(read(QStringLiteral("SubstrateNames"), QStringList()).toStringList());
}

void WorkflowSettings::setSubstrateNames(const QStringList& names)
{
    write(QStringLiteral("SubstrateNames"), names);
}
