/*
 * Reads and writes user preferences through QSettings, each under a fixed key or one computed from
 * an enum value or the current workflow. Getters supply a default when the key is absent and do
 * not store it; the constructor alone seeds two keys. Asset-tree nodes have the most involved
 * keys, put together from the workflow, the asset kind and, for some workflows, the colour space.
 * The key texts are the stored format: changing one makes the value saved under the old text
 * unreachable.
 */
#include "QuorlenSettings.h"

#include "CurrentWorkflow.h"

// The header's extern declarations give these constants external linkage; a const pointer at
// namespace scope would otherwise be local to this file.
const char* const kLastDeviceSelectionIndexKey = "Last Device Selection Index";
const char* const kLastDeviceSelectionKey = "Last Device Selection";
const char* const kUpdateServerKey = "UpdateServer";
const char* const kCalibrationMatrixDownloadedKey = "CalibrationMatrixDownloaded";
const char* const kScannerTargetTypeKey = "Scanner Target Type";
const char* const kSelectedDensityTypeKey = "Selected Density Type";
const char* const kIncludeDensityKey = "Include Density";
const char* const kMinusPaperKey = "Minus Paper";
const char* const kScannerTargetPathKey = "Scanner Target Path";
const char* const kUniformityCalibrationKey = "Uniformity Calibration";

namespace {
// Indexed by ReferenceFile, so the order must match the enum: Kodak4x5Transmissive is 5 and
// selects "Kodak 4x5 Transmissive Reference File". A new kind needs its entry at the same position
// in both.
const char* const kReferenceFileKeys[] = {
    "Torvane Tintgrid24 Reference File",
    "Torvane TintgridSG Reference File",
    "Torvane Reflective Reference File",
    "Torvane Transmissive Reference File",
    "Kodak Reflective Reference File",
    "Kodak 4x5 Transmissive Reference File",
    "Kodak 35mm Transmissive Reference File",
    "Ostrem Morvay Reflective Reference File",
    "Ostrem Morvay 4x5 Transmissive Reference File",
    "Ostrem Morvay 35mm Transmissive Reference File",
    "LaserSoft Reflective Reference File",
    "LaserSoft 4x5 Transmissive Reference File",
    "LaserSoft 35mm Transmissive Reference File",
    "Ferrow HCT Reflective Reference File",
    "Ferrow HCT Transmissive Reference File",
    "Ferrow HCT Transmissive 35mm Reference File",
};

// Indexed by Section, in the order of that enum.
const char* const kSectionKeys[] = {"DisplayProfilingMenu", "ProjectorProfilingMenu", "PrinterProfilingMenu",
                                    "ScannerProfilingMenu", "ToolsMenu"};

// First part of a node key. Workflow types without a case give an empty prefix, so they share
// their node keys with one another.
QString workflowPrefix(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Display ");
    case 2: return QStringLiteral("Projector ");
    case 6: return QStringLiteral("Dod ");
    case 7: return QStringLiteral("Optimization ");
    case 8: return QStringLiteral("OBC ");
    case 9: return QStringLiteral("Linearization ");
    case 10: return QStringLiteral("Display QA ");
    case 11: return QStringLiteral("Display Uniformity ");
    case 12: return QStringLiteral("Projector QA");
    case 13: return QStringLiteral("Printer QA ");
    case 14: return QStringLiteral("Sievegrid ");
    case 15: return QStringLiteral("DA ");
    case 20: return QStringLiteral("DeviceLink ");
    case 25: return QStringLiteral("Lighting ");
    case 26: return QStringLiteral("PatchSetEditor ");
    default: return QString();
    }
}

// Second part of a node key. Kinds that share a text also share one expansion state within a
// workflow: kinds 4, 14, 20 and 25 all read and write the same "ICC Profile " key.
QString assetKindText(int kind)
{
    switch (kind) {
    case 4: case 14: case 20: case 25: return QStringLiteral("ICC Profile ");
    case 6: case 18: case 58: return QStringLiteral("Patchsets ");
    case 7: return QStringLiteral("Testcharts ");
    case 8: case 19: case 24: return QStringLiteral("Measurements ");
    case 9: return QStringLiteral("reference ");
    case 10: return QStringLiteral("results ");
    case 11: return QStringLiteral("data ");
    case 12: return QStringLiteral("Lighting Settings ");
    case 13: case 17: case 22: return QStringLiteral("Profile Settings ");
    case 15: return QStringLiteral("report ");
    case 16: case 21: return QStringLiteral("Settings ");
    case 30: return QStringLiteral("Uniformity Measurements ");
    case 39: case 40: return QStringLiteral("Workflow ");
    case 42: return QStringLiteral("DeviceLink Profile ");
    case 43: return QStringLiteral("DeviceLink Profile Settings ");
    case 46: return QStringLiteral("DisplayLink ");
    case 47: return QStringLiteral("RgbPrinterLink ");
    case 48: return QStringLiteral("CmykPrinterLink ");
    case 49: return QStringLiteral("5ColorPrinterLink ");
    case 50: return QStringLiteral("6ColorPrinterLink ");
    case 51: return QStringLiteral("7ColorPrinterLink ");
    case 52: return QStringLiteral("8ColorPrinterLink ");
    default: return QString();
    }
}

// Tells whether nodes are remembered separately for each colour space. Types not listed, including
// unknown ones, answer true.
bool workflowHasColorSpace(int type)
{
    switch (type) {
    case 1: case 2: case 9: case 10: case 12: case 13: case 14: case 15: case 20: case 25: return false;
    default: return true;
    }
}

QString colorSpaceText(int colorSpace)
{
    static const char* const names[] = {"RGB", "CMYK", "5COLOR", "6COLOR", "7COLOR", "8COLOR"};
    // The range test guards the array; a colour space outside 0 to 5 adds nothing to the key.
    return colorSpace >= 0 && colorSpace < 6 ? QString::fromLatin1(names[colorSpace]) : QString();
}
} // namespace

QuorlenSettings::QuorlenSettings()
    : QSettings()
{
    // The contains() tests keep values saved by an earlier run; without them each start would
    // reset both settings.
    if (!contains(kLastDeviceSelectionIndexKey))
        setValue(kLastDeviceSelectionIndexKey, 0);
    if (!contains(kScannerTargetTypeKey))
        setValue(kScannerTargetTypeKey, -1);
}

QuorlenSettings* QuorlenSettings::instance()
{
    // QSettings takes the organisation and application names when it is constructed, so a first
    // call before they are set would bind this object to the wrong store for the whole run. The
    // object is not deleted here, so it remains usable during static destruction.
    static QuorlenSettings* settings = new QuorlenSettings;
    return settings;
}

int QuorlenSettings::lastDeviceSelectionIndex() const
{
    // The default still matters although the constructor seeds this key, since the key can be
    // removed later.
    return value(kLastDeviceSelectionIndexKey, 0).toInt();
}

void QuorlenSettings::setLastDeviceSelectionIndex(int index)
{
    setValue(kLastDeviceSelectionIndexKey, index);
}

QString QuorlenSettings::lastDeviceSelection() const
{
    return value(kLastDeviceSelectionKey, QString()).toString();
}

void QuorlenSettings::setLastDeviceSelection(const QString& text)
{
    setValue(kLastDeviceSelectionKey, text);
}

QString QuorlenSettings::nodeKey(int assetKind)
{
    // The workflow is read at the time of the call, so the same asset kind leads to another key
    // after the user changes workflow or colour space.
    const int type = CurrentWorkflow::type();
    // Type 7, kind 6 and colour space 1 give "Optimization Patchsets CMYK node". Type 1 with kind
    // 4 skips the colour space and gives "Display ICC Profile  node", with two spaces because the
    // kind's text ends in one and the suffix starts with one.
    QString key = workflowPrefix(type) + assetKindText(assetKind);
    if (workflowHasColorSpace(type))
        key += colorSpaceText(CurrentWorkflow::colorSpace());
    return key + QStringLiteral(" node");
}

bool QuorlenSettings::isNodeExpanded(int assetKind) const
{
    // A node never stored counts as collapsed, unlike the sidebar sections, which start expanded.
    return value(nodeKey(assetKind), false).toBool();
}

void QuorlenSettings::setNodeExpanded(int assetKind, bool expanded)
{
    setValue(nodeKey(assetKind), expanded);
}

QString QuorlenSettings::updateServer() const
{
    return value(kUpdateServerKey, QString()).toString();
}

void QuorlenSettings::setCalibrationMatrixDownloaded(int value)
{
    // The parameter hides QSettings::value() inside this method; it is the number to store.
    setValue(kCalibrationMatrixDownloadedKey, value);
}

int QuorlenSettings::scannerTargetType() const
{
    // -1 is both the seeded value and the fallback, so callers see the same result whether or not
    // the key exists.
    return value(kScannerTargetTypeKey, -1).toInt();
}

void QuorlenSettings::setScannerTargetType(int type)
{
    setValue(kScannerTargetTypeKey, type);
}

QString QuorlenSettings::scannerTargetPath(const QString& defaultPath) const
{
    // The caller's default is returned but not stored, so a later call with another default gets
    // that one until a path is set.
    return value(kScannerTargetPathKey, defaultPath).toString();
}

void QuorlenSettings::setScannerTargetPath(const QString& path)
{
    setValue(kScannerTargetPathKey, path);
}

QString QuorlenSettings::selectedDensityType() const
{
    // "Status T" is returned until a type has been chosen. The text is stored and returned
    // unchecked.
    return value(kSelectedDensityTypeKey, QStringLiteral("Status T")).toString();
}

void QuorlenSettings::setSelectedDensityType(const QString& type)
{
    setValue(kSelectedDensityTypeKey, type);
}

bool QuorlenSettings::includeDensity() const
{
    return value(kIncludeDensityKey, false).toBool();
}

void QuorlenSettings::setIncludeDensity(bool include)
{
    setValue(kIncludeDensityKey, include);
}

bool QuorlenSettings::minusPaper() const
{
    return value(kMinusPaperKey, false).toBool();
}

void QuorlenSettings::setMinusPaper(bool minus)
{
    setValue(kMinusPaperKey, minus);
}

QString QuorlenSettings::referenceFileKey(ReferenceFile kind)
{
    // The kind is used as an array index without a range test, so it must be one of the
    // enumerators.
    return QString::fromLatin1(kReferenceFileKeys[kind]);
}

QString QuorlenSettings::referenceFilePath(ReferenceFile kind, const QString& defaultPath) const
{
    // The two read-only kinds are looked up in the store like the others; a path found there wins
    // over the default.
    return value(referenceFileKey(kind), defaultPath).toString();
}

bool QuorlenSettings::setReferenceFilePath(ReferenceFile kind, const QString& path)
{
    // Refused before anything is written, so a value already in the store for these two kinds
    // stays untouched.
    if (kind == TorvaneTintgrid24 || kind == TorvaneTintgridSG)
        return false;
    setValue(referenceFileKey(kind), path);
    return true;
}

bool QuorlenSettings::uniformityCalibration() const
{
    // On unless the user has turned it off; the density switches above default to off.
    return value(kUniformityCalibrationKey, true).toBool();
}

void QuorlenSettings::setUniformityCalibration(bool calibrate)
{
    setValue(kUniformityCalibrationKey, calibrate);
}

QString QuorlenSettings::sectionKey(Section section)
{
    // No range test here either; the section must be one of the five enumerators.
    return QString::fromLatin1(kSectionKeys[section]);
}

bool QuorlenSettings::isSectionExpanded(Section section) const
{
    // Sections are shown expanded until a state has been saved for them.
    return value(sectionKey(section), true).toBool();
}

void QuorlenSettings::setSectionExpanded(Section section, bool expanded)
{
    setValue(sectionKey(section), expanded);
}
