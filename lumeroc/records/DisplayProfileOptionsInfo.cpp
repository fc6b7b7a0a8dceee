/*
 * Keeps the target settings of one profiling run and gives them their starting values. reset()
 * lays fixed defaults first, then stored QSettings values and the last workflow choices on top, so
 * its order decides which value wins. Workflow choices are read and written through two
 * replaceable functions, which keeps this record independent of the code that stores them. The
 * white point and the patch and grid counts are worked out from the fields on each call, so they
 * follow any field a page changes.
 */
#include "DisplayProfileOptionsInfo.h"

#include "CorvexUtilities.h"
#include "Customization.h"
#include "ReplaceableFunction.h"

#include <QSettings>

#include <utility>

namespace {

using ReplaceableSettingReader =
    ReplaceableFunction<DisplayProfileOptionsInfo::SettingReader, &DisplayProfileOptionsInfo::setWorkflowSettingReader>;

using ReplaceableSettingWriter =
    ReplaceableFunction<DisplayProfileOptionsInfo::SettingWriter, &DisplayProfileOptionsInfo::setWorkflowSettingWriter>;

// Goes through the replaceable reader on each call, so a reader installed later takes effect at
// the next reset.
QVariant workflowSetting(const QString& key, const QVariant& fallback)
{
    const auto& reader = ReplaceableSettingReader::current();
    return reader ? reader(key, fallback) : fallback;
}

// The luminance levels of the luminance-source list.
double standardLuminance(int index)
{
    static const double levels[] = {80.0, 100.0, 120.0, 160.0, 250.0};
    // An index outside 0 to 4 gives -1.0, which reset() takes as no level: index 3 gives 160,
    // index 5 gives -1.0.
    return index >= 0 && index < 5 ? levels[index] : -1.0;
}

} // namespace

DisplayProfileOptionsInfo::DisplayProfileOptionsInfo()
{
    // A virtual call in a constructor runs this class's own version, so an override in a derived
    // class is not reached from here.
    reset(1);
}

DisplayProfileOptionsInfo::~DisplayProfileOptionsInfo() = default;

DisplayProfileOptionsInfo* DisplayProfileOptionsInfo::instance()
{
    // Created at the first call and not deleted here, so pointers to it stay valid while the
    // program shuts down.
    static DisplayProfileOptionsInfo* record = new DisplayProfileOptionsInfo;
    return record;
}

DisplayProfileOptionsInfo::SettingReader DisplayProfileOptionsInfo::setWorkflowSettingReader(SettingReader reader)
{
    return ReplaceableSettingReader::replace(std::move(reader));
}

DisplayProfileOptionsInfo::SettingWriter DisplayProfileOptionsInfo::setWorkflowSettingWriter(SettingWriter writer)
{
    return ReplaceableSettingWriter::replace(std::move(writer));
}

void DisplayProfileOptionsInfo::writeWorkflowSetting(const QString& key, const QVariant& value)
{
    if (ReplaceableSettingWriter::current())
        ReplaceableSettingWriter::current()(key, value);
}

void DisplayProfileOptionsInfo::reset(int workflowType)
{
    settingsName = tr("Default Settings");
    measuredWhiteCoordinates.clear();
    customWhiteYxy = {1.0, 0.313, 0.329};
    customWhiteUpVp = {0.198, 0.468};
    colorTemperature = 5000;
    measuredWhiteName.clear();
    whiteMeasurementMode = 0;

    const int type = workflowSetting(QStringLiteral("LastLuminanceTypeSelected"), -1).toInt();
    // Types 5 to 7 take the stored level, the others go through the fixed list. Type 1 gives 100;
    // type 6 with a stored 95 gives 95; no stored type gives -1 and so 120 below.
    const double level = type >= 5 && type <= 7
                             ? workflowSetting(QStringLiteral("LastLuminanceValue"), -1).toDouble()
                             : standardLuminance(type);
    luminance = level == -1.0 ? 120.0 : level;

    nativeLuminance = -1;
    ambientIlluminance = -1.0;
    measuredLuminanceCoordinates.clear();
    measuredLuminanceName.clear();
    luminanceMeasurementMode = 0;
    // Converted from float, so it equals the header's default exactly; a plain 0.3 is a slightly
    // different double.
    measuredBlackLuminance = customBlackLuminance = double(0.3f);
    contrastRatioType = 0;
    contrastProfilePath.clear();
    contrastRatio = -1;
    veilmend = false;
    useCIECAM02 = false;
    gammaType = 0;
    gammaValue = 2.2;
    useDefaults = true;
    profileVersion = 1;   // version 4 on every system this runs on
    profileType = 1;
    profileName.clear();
    chromaticAdaptation = 0;
    enableCxf = true;
    extractedImageFilePath.clear();
    displayName.clear();
    displayIndex = 0;
    appleDisplay = false;
    contrastClipping = false;
    ddcCalibrationFailed = false;
    hardwareCalibrated = false;
    standardChartType = 0;
    beforeProfilePath.clear();
    createdProfilePath.clear();
    measuredWhiteResult = KvCT::XYZColorValue(0.0, 0.0, 0.0);
    measuredBlackResult = KvCT::XYZColorValue(0.0, 0.0, 0.0);
    profileBuilt = false;
    clipTestPassed = false;

    const QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    const bool display = workflowType == 1 || workflowType == 3;
    const bool projector = workflowType == 2 || workflowType == 4;
    if (display || projector) {
        // The prefix keeps two sets of stored values apart, for instance DisplayGammaType and
        // ProjectorGammaType. The defaults set above serve as fallbacks, so they must be in place
        // before these reads.
        const QString prefix = display ? QStringLiteral("Display") : QStringLiteral("Projector");
        useDefaults = settings.value(prefix + QStringLiteral("UseDefaults"), useDefaults).toBool();
        chromaticAdaptation = settings.value(prefix + QStringLiteral("ChromaticAdaptation"), chromaticAdaptation).toInt();
        gammaType = settings.value(prefix + QStringLiteral("GammaType"), gammaType).toInt();
        gammaValue = settings.value(prefix + QStringLiteral("GammaValue"), gammaValue).toDouble();
        profileVersion = settings.value(prefix + QStringLiteral("ProfileVersion"), profileVersion).toInt();
        profileType = settings.value(prefix + QStringLiteral("ProfileType"), profileType).toInt();
        enableDDC = false;
        preCalibration = true;
    }
    if (display) {
        // The automatic display control choice of the last display profiling run.
        enableDDC = workflowSetting(QStringLiteral("AutomaticDisplayControl"), false).toBool();
        // Automatic control and manual pre-calibration exclude each other after a reset.
        preCalibration = !enableDDC;
        const int index = settings.value(QStringLiteral("White Point Index"), 2).toInt();
        // A stored index outside 0 to 3 falls back to 2. For a workflow type outside 1 to 4
        // neither branch runs, and the white point and luminance choice keep their values.
        illuminantIndex = index >= 0 && index <= 3 ? index : 2;
        whitePointKind = 3;
        const int source = workflowSetting(QStringLiteral("LastLuminanceSourceSelected"), -1).toInt();
        luminanceChoice = source == -1 ? 0 : source;
        hitTargetLuminance = true;
    } else if (projector) {
        illuminantIndex = -1;
        whitePointKind = 4;
        luminanceChoice = 3;
        hitTargetLuminance = false;
    }
    currentLuminance = -1;
    whitePointLuminance = -1;
    releaseDisplayProfileObject();
}

QList<double> DisplayProfileOptionsInfo::whitePointCoordinates() const
{
    QList<double> xy;
    switch (whitePointKind) {
    case 0:
        xy = CorvexUtilities::convertColorTempTo_xy(colorTemperature);
        break;
    case 3:
        xy = CorvexUtilities::daylightWhitePoint_xy(illuminantIndex);
        break;
    case 4:
        // The native white is not known in advance, so the list is empty and callers must not
        // index it unchecked.
        return {};
    default:
        return customWhiteYxy;
    }
    return QList<double>{1.0} + xy;
}

int DisplayProfileOptionsInfo::numIterativeGridPoints() const
{
    static const int points[] = {4, 5, 7};
    // A chart type outside 0 to 2 gives 0 here and in numInitialPatchSet(). Type 1 gives 5 grid
    // points and 19 patches.
    return standardChartType >= 0 && standardChartType <= 2 ? points[standardChartType] : 0;
}

int DisplayProfileOptionsInfo::numInitialPatchSet() const
{
    static const int patches[] = {11, 19, 27};
    return standardChartType >= 0 && standardChartType <= 2 ? patches[standardChartType] : 0;
}

bool DisplayProfileOptionsInfo::setRedPrimary(double x, double y)
{
    redPrimaryXy = {x, y};
    return true;
}

bool DisplayProfileOptionsInfo::setGreenPrimary(double x, double y)
{
    greenPrimaryXy = {x, y};
    return true;
}

bool DisplayProfileOptionsInfo::setBluePrimary(double x, double y)
{
    bluePrimaryXy = {x, y};
    return true;
}

bool DisplayProfileOptionsInfo::setName(const QString& name)
{
    QString cleaned = name;
    for (QChar c : QStringLiteral("<>:\"/\\|?*"))
        cleaned.remove(c);
    // The name becomes a file name: nothing, "." and ".." name no file of their own.
    if (cleaned.trimmed().isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String(".."))
        return false;
    profileName = cleaned;
    return true;
}

void DisplayProfileOptionsInfo::releaseDisplayProfileObject()
{
    // The flag is cleared with the object, so a profile counted as built does not outlast the
    // object it came from.
    profileObject.release();
    profileBuilt = false;
}

int DisplayProfileOptionsInfo::displayPreset() const
{
    bool ok = false;
    const int preset = workflowSetting(QStringLiteral("CalibrationPreset"), 1).toInt(&ok);
    // A stored value that is no number gives 1; a number is returned without a range check.
    return ok ? preset : 1;
}

void DisplayProfileOptionsInfo::setDisplayPreset(int preset)
{
    writeWorkflowSetting(QStringLiteral("CalibrationPreset"), preset);
}
