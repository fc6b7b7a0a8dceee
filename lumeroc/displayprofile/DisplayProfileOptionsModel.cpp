/*
 * Turns the user's choices, fresh readings, saved measurement files and loaded settings into one
 * shared options object, and signals the view when it should read that object again. White point,
 * luminance and contrast each have a choice code beside their values, and the code tells which
 * values count. A fresh reading is kept in the model before it is copied to the options, so it can
 * be applied again later. Saved measurements are looked up by base name in two ambient folders.
 * Settings files and profiles share one loading path, which reads the parameters and then brings
 * the kept white reading and the colour space object into line with them.
 */
#include "DisplayProfileOptionsModel.h"
#include "LogLocation.h"
#include "DisplaySettingsFile.h"

#include "BridgeLog.h"
#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
#include "CxfWrapper.h"
#include "DisplayColorSpace.h"
#include "DisplayMeasurementReadings.h"
#include "DisplayProfileOptionsInfo.h"
#include "FileUtilities.h"
#include "GammaTypes.h"
#include "QuorlenSettings.h"
#include "SpectralColorValue.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"
#include "xyColorValue.h"

#include "CorvexCxf3.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <cmath>
#include <utility>


namespace {

// The caller passes its own location, so the log points at the place that failed and not at this
// helper.
void logError(const QMessageLogContext& location, const QString& message)
{
    BridgeLog::error(BridgeLog::display(), location, message);
}

void logInfo(const QString& message)
{
    BridgeLog::info(BridgeLog::display(), message);
}

// Copying through the iterator pair works whether or not QVector and QList are the same type in
// the Qt in use.
QList<double> toList(const QVector<double>& values)
{
    return QList<double>(values.begin(), values.end());
}

// The options a failed read may leave half changed (the colour space is taken before the rest is
// known to be readable); put back when the read fails.
struct ColorSpaceFields {
    int type;
    std::pair<double, double> red, green, blue;
};

// The braces follow the member order of the struct. Swapping two primaries there or here would
// still compile but would restore them to the wrong colours.
ColorSpaceFields colorSpaceFields(const DisplayProfileOptionsInfo& o)
{
    return {o.colorSpaceType, o.redPrimaryXy, o.greenPrimaryXy, o.bluePrimaryXy};
}

void restoreColorSpaceFields(DisplayProfileOptionsInfo& o, const ColorSpaceFields& f)
{
    o.colorSpaceType = f.type;
    o.redPrimaryXy = f.red;
    o.greenPrimaryXy = f.green;
    o.bluePrimaryXy = f.blue;
}

// True only for a file directly in the folder: for folder /a/b, /a/b/x matches and /a/b/c/x does
// not. cleanPath settles ".." and doubled slashes in the text first. An empty folder is refused
// because QDir would take it for the current directory.
bool isInside(const QString& path, const QString& folder)
{
    const QString dir = QDir::cleanPath(QFileInfo(path).absolutePath());
    return !folder.isEmpty() && dir == QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace

// options must not be null and has to stay valid while the model is used, since the setters
// dereference it untested. store may be null; each use of it is guarded.
DisplayProfileOptionsModel::DisplayProfileOptionsModel(DisplayProfileOptionsInfo* options,
                                                       DisplayMeasurementReadings* store)
    : m_options(options), m_store(store)
{
}

DisplayProfileOptionsModel::~DisplayProfileOptionsModel() = default;

// The one gate for getting Yxy out of a reading. The cast relies on the KV_CS_YXY request to fix
// the type, and out is left untouched when there is no such value.
bool DisplayProfileOptionsModel::readingYxy(const KvCT::MeasuredColorValue& measured, KvCT::YxyColorValue& out)
{
    KvCT::ColorValue* value = nullptr;
    if (!measured.colorValue(KV_CS_YXY, value) || !value)
        return false;
    out = *static_cast<KvCT::YxyColorValue*>(value);
    return true;
}

// The luminance setters call this before they write anything, so the previous luminance choice
// stays in force after a rejected reading.
void DisplayProfileOptionsModel::invalidLuminance()
{
    emit sgInvalidLuminance(tr("Invalid luminance measurement."));
}

bool DisplayProfileOptionsModel::keptWhiteYxy(KvCT::YxyColorValue& yxy) const
{
    if (DisplayProfileOptionsModel::readingYxy(m_keptWhite, yxy))
        return true;
    logError(LOG_HERE, QStringLiteral("Selected From Measurement but no measurement available."));
    return false;
}

// White point ------------------------------------------------------------------------------------

void DisplayProfileOptionsModel::setWhitePointTemperature(int kelvin)
{
    // Kind codes: 0 colour temperature, 1 xy, 2 u'v', 3 illuminant, 4 native, 5 saved file, 6
    // fresh reading. Values belonging to other kinds are not all cleared on a switch, so check the
    // kind before using one.
    m_options->whitePointKind = 0;
    m_options->colorTemperature = kelvin;
}

void DisplayProfileOptionsModel::setWhitePointXy(double x, double y)
{
    m_options->whitePointKind = 1;
    // A typed chromaticity carries no luminance, so Y is fixed at 1.0; a measured white passes its
    // real Y instead.
    m_options->setCustomWhiteYxy(1.0, x, y);
}

void DisplayProfileOptionsModel::setWhitePointUv(double u, double v)
{
    m_options->whitePointKind = 2;
    m_options->setCustomWhiteUpVp(u, v);
}

void DisplayProfileOptionsModel::setWhitePointIlluminant(int illuminant)
{
    m_options->whitePointKind = 3;
    m_options->illuminantIndex = illuminant;
}

void DisplayProfileOptionsModel::setNativeWhitePoint()
{
    m_options->whitePointKind = 4;
}

void DisplayProfileOptionsModel::setWhitePointFile(QString path)
{
    // The kind is set before the file is read, so it is 5 even if the read then fails and the old
    // white coordinates remain.
    m_options->whitePointKind = 5;
    selectMeasurementFilePath(path, true, true);
}

void DisplayProfileOptionsModel::setMeasuredWhitePoint(double Y, double x, double y)
{
    m_options->whitePointKind = 6;
    m_options->setCustomWhiteYxy(Y, x, y);
}

void DisplayProfileOptionsModel::setWhitePointKind(int kind)
{
    // Only kind 6 has something to bring back. Going from 6 to 1 and back overwrites the custom
    // white with the typed xy, and the kept reading then restores it. Without a kept reading the
    // kind still changes but the coordinates stay.
    m_options->whitePointKind = kind;
    if (kind != 6)
        return;
    KvCT::YxyColorValue yxy;
    if (!keptWhiteYxy(yxy))
        return;
    m_options->setCustomWhiteYxy(yxy.Y(), yxy.x(), yxy.y());
}

bool DisplayProfileOptionsModel::keepWhitePointMeasurement(const KvCT::MeasuredColorValue& measured)
{
    // The reading is kept before it is checked, so a rejected one still replaces its predecessor.
    m_keptWhite = measured;
    KvCT::YxyColorValue yxy;
    // Written as "not greater than zero" so that NaN is refused along with zero and negative
    // values; a plain x <= 0 would let NaN through.
    if (!DisplayProfileOptionsModel::readingYxy(measured, yxy) || !(yxy.x() > 0) || !(yxy.y() > 0))
        return false;
    setMeasuredWhitePoint(yxy.Y(), yxy.x(), yxy.y());
    // The options are already updated here, so slots that read them back see the new white.
    emit sgUpdateWhitePoints(CurrentWorkflow::type());
    emit sgUpdateView();
    return true;
}

int DisplayProfileOptionsModel::whitePointKind() const { return m_options->whitePointKind; }
int DisplayProfileOptionsModel::whitePointIlluminant() const { return m_options->illuminantIndex; }
int DisplayProfileOptionsModel::whitePointTemperature() const { return m_options->colorTemperature; }
QString DisplayProfileOptionsModel::whitePointFile() const { return m_options->measuredWhiteName; }
bool DisplayProfileOptionsModel::isWhitePointNative() const { return m_options->isWhitePointNative(); }
QList<double> DisplayProfileOptionsModel::whitePointXy() const { return m_options->whitePointCoordinates(); }
QList<double> DisplayProfileOptionsModel::whitePointUv() const { return m_options->whiteUpVpCoordinates(); }
void DisplayProfileOptionsModel::setWhiteMeasureMode(int mode) { m_options->whiteMeasurementMode = mode; }
int DisplayProfileOptionsModel::whiteMeasureMode() const { return m_options->whiteMeasurementMode; }

// Luminance --------------------------------------------------------------------------------------

void DisplayProfileOptionsModel::setStandardLuminance(int preset)
{
    static const double values[] = {80.0, 100.0, 120.0, 160.0, 250.0};
    // Preset 2 gives 120.0, while an index outside 0 to 4 gives -1.0, meaning no target. The same
    // -1.0 in ambientIlluminance means no ambient reading, so a lux value from an earlier
    // measurement cannot linger beside a preset.
    m_options->luminanceChoice = 0;
    m_options->luminance = preset >= 0 && preset < 5 ? values[preset] : -1.0;
    m_options->ambientIlluminance = -1.0;
}

void DisplayProfileOptionsModel::setCustomLuminance(int cd)
{
    m_options->luminanceChoice = 1;
    m_options->luminance = cd;
    m_options->ambientIlluminance = -1.0;
}

void DisplayProfileOptionsModel::setNativeLuminance()
{
    // The luminance and ambient figures are left as they were, so callers must ask
    // isNativeLuminance before trusting luminance().
    m_options->luminanceChoice = 3;
}

void DisplayProfileOptionsModel::setMeasuredLuminance(int cd)
{
    // The argument is already a whole number: a reading of 0.8 arrives as 0 and is refused here.
    if (cd <= 0) {
        invalidLuminance();
        return;
    }
    m_options->luminanceChoice = 5;
    m_options->luminance = cd;
    m_options->ambientIlluminance = -1.0;
}

void DisplayProfileOptionsModel::setMeasuredAmbientLuminance(double lux, int cd)
{
    if (cd <= 0) {
        invalidLuminance();
        return;
    }
    m_options->luminanceChoice = 5;
    m_options->ambientIlluminance = lux;
    m_options->luminance = cd;
}

void DisplayProfileOptionsModel::setLuminanceKind(int kind)
{
    m_options->luminanceChoice = kind;
    if (kind != 5)
        return;
    KvCT::YxyColorValue yxy;
    if (!keptWhiteYxy(yxy))
        return;
    m_options->luminance = yxy.Y();
    double lux = -1.0;
    m_options->ambientIlluminance = m_keptLuminance.lux(lux) ? lux : -1.0;
}

void DisplayProfileOptionsModel::setLuminanceFile(QString path, int kind)
{
    m_options->luminanceChoice = kind;
    // The load emits signals, and a slot may call back into this method. The flag lets such a
    // nested call set the choice and return, where it would otherwise load the file again and
    // could recurse.
    if (m_loadingLuminanceFile)
        return;
    m_loadingLuminanceFile = true;
    // The view signal is asked for only with kind 2; the same-as-white route arrives with kind 4
    // and does without it.
    selectMeasurementFilePath(path, false, kind == 2);
    m_loadingLuminanceFile = false;
}

void DisplayProfileOptionsModel::setLuminanceSameAsWhite()
{
    // A white from a file is loaded a second time as luminance, under choice 4. A fresh white
    // reading is copied from the kept one below. With any other white kind there is no measured
    // luminance to share, and nothing changes.
    if (m_options->whitePointKind == 5) {
        setLuminanceFile(m_options->measuredWhiteName, 4);
        return;
    }
    if (m_options->whitePointKind != 6)
        return;
    KvCT::YxyColorValue yxy;
    if (!DisplayProfileOptionsModel::readingYxy(m_keptWhite, yxy))
        return;
    if (!(yxy.Y() > 0)) {
        invalidLuminance();
        return;
    }
    m_options->luminanceChoice = 4;
    // Y is stored unrounded here, whereas keepLuminanceMeasurement cuts it to a whole number:
    // 119.7 stays 119.7 on this path and becomes 119 on that one.
    m_options->luminance = yxy.Y();
    double lux = -1.0;
    // A missing lux value is not fatal: the luminance still holds, and -1.0 marks the ambient
    // figure as absent.
    if (m_keptWhite.lux(lux)) {
        m_options->ambientIlluminance = lux;
    } else {
        logError(LOG_HERE, QStringLiteral("Failed to compute LUX values"));
        m_options->ambientIlluminance = -1.0;
    }
    emit sgUpdateView();
}

bool DisplayProfileOptionsModel::keepLuminanceMeasurement(const KvCT::MeasuredColorValue& measured)
{
    m_keptLuminance = measured;
    KvCT::YxyColorValue yxy;
    if (!DisplayProfileOptionsModel::readingYxy(measured, yxy))
        return false;
    // The cast drops the fraction, so 119.8 becomes 119, and 0.9 becomes 0, which both setters
    // below refuse.
    const int cd = int(yxy.Y());
    double lux = -1.0;
    // Whether the reading can give lux decides the setter. For a positive luminance both end at
    // choice 5; they differ only in storing the lux value or -1.0.
    if (measured.lux(lux))
        setMeasuredAmbientLuminance(lux, cd);
    else
        setMeasuredLuminance(cd);
    emit sgUpdateLuminanceComboBox(true);
    emit sgUpdateView();
    return true;
}

bool DisplayProfileOptionsModel::hasLuminanceMeasurement() const
{
    // The kept reading counts only if a Yxy value can be taken from it, so a default-constructed
    // or spectral-only one may not pass.
    KvCT::YxyColorValue yxy;
    return DisplayProfileOptionsModel::readingYxy(m_keptLuminance, yxy);
}

int DisplayProfileOptionsModel::luminanceKind() const { return m_options->luminanceChoice; }
bool DisplayProfileOptionsModel::isNativeLuminance() const { return m_options->luminanceChoice == 3; }
double DisplayProfileOptionsModel::ambientLux() const { return m_options->ambientIlluminance; }
QString DisplayProfileOptionsModel::luminanceFile() const { return m_options->measuredLuminanceName; }
int DisplayProfileOptionsModel::luminance() const { return int(m_options->luminance); }
void DisplayProfileOptionsModel::setLuminanceMeasureMode(int mode) { m_options->luminanceMeasurementMode = mode; }
int DisplayProfileOptionsModel::luminanceMeasureMode() const { return m_options->luminanceMeasurementMode; }

// Contrast and black point -----------------------------------------------------------------------

void DisplayProfileOptionsModel::setNativeContrast()
{
    // Contrast codes: 0 native, 1 typed ratio, 2 the fixed ratio below, 3 from a profile, 4 typed
    // black luminance, 5 measured black luminance. A ratio of -1 goes with native and means none
    // is set.
    m_options->contrastRatioType = 0;
    m_options->contrastRatio = -1;
}

void DisplayProfileOptionsModel::setContrastRatio(int ratio)
{
    m_options->contrastRatioType = 1;
    m_options->contrastRatio = ratio;
}

void DisplayProfileOptionsModel::setPcsBlackPointContrast()
{
    m_options->contrastRatioType = 2;
    m_options->contrastRatio = 287;
}

bool DisplayProfileOptionsModel::setContrastFromProfile(QString path)
{
    double ratio = -1.0;
    // The finite test protects the cast below, because converting NaN or infinity to int is
    // undefined behaviour in C++.
    const bool ok = CorvexSDKWrapper::instance()->getContrastRatio(path, ratio) && std::isfinite(ratio);
    if (ok) {
        m_options->contrastProfilePath = path;
        m_options->contrastRatioType = 3;
        // Rounds to the nearest whole ratio, halves upward: 287.4 gives 287 and 287.5 gives 288.
        m_options->contrastRatio = int(std::floor(ratio + 0.5));
    }
    // Sent on failure too. The options are then unchanged, so the view can fall back to the
    // contrast that still applies.
    emit sgUpdateView();
    return ok;
}

// A black luminance gives the contrast ratio of the target luminance to it, truncated.
static bool setBlackLuminance(DisplayProfileOptionsInfo& options, int kind, double black, double& field)
{
    // Zero would divide by zero below, and this form of the test also stops NaN. Nothing in the
    // options has changed at this point.
    if (!(black > 0)) {
        logError(LOG_HERE, QStringLiteral("Black luminance must be > 0."));
        return false;
    }
    options.contrastRatioType = kind;
    // field refers to a member of the same options object, which lets typed and measured black
    // luminance share this code and still be stored apart.
    field = black;
    // With a target of 120 and a black of 0.35 the quotient is 342.86 and 342 is stored. It is
    // worked out once, from the luminance held now; the luminance setters do not refresh it, so
    // the target has to be set first.
    options.contrastRatio = int(options.luminance / black);
    return true;
}

void DisplayProfileOptionsModel::setCustomBlackLuminance(double black)
{
    setBlackLuminance(*m_options, 4, black, m_options->customBlackLuminance);
}

void DisplayProfileOptionsModel::setMeasuredBlackLuminance(double black)
{
    setBlackLuminance(*m_options, 5, black, m_options->measuredBlackLuminance);
}

int DisplayProfileOptionsModel::contrastKind() const { return m_options->contrastRatioType; }
int DisplayProfileOptionsModel::contrastRatio() const { return m_options->contrastRatio; }
QString DisplayProfileOptionsModel::contrastProfilePath() const { return m_options->contrastProfilePath; }
double DisplayProfileOptionsModel::customBlackLuminance() const { return m_options->customBlackLuminance; }
double DisplayProfileOptionsModel::measuredBlackLuminance() const { return m_options->measuredBlackLuminance; }
// These two types carry a black luminance of their own, with the ratio derived from it; the others
// start from a ratio.
bool DisplayProfileOptionsModel::hasFixedBlackPoint() const
{
    return m_options->contrastRatioType == 4 || m_options->contrastRatioType == 5;
}

// Tone response, colour space and the rest -------------------------------------------------------

namespace {

// Display and projector work remember their gamma choice under separate keys. For a workflow type
// other than 1 or 2 nothing is written, so the choice lives only in the options.
void storeGammaSetting(const char* displayKey, const char* projectorKey, const QVariant& value)
{
    const int type = CurrentWorkflow::type();
    if (type == 1)
        QuorlenSettings::instance()->setValue(QLatin1String(displayKey), value);
    else if (type == 2)
        QuorlenSettings::instance()->setValue(QLatin1String(projectorKey), value);
}

} // namespace

void DisplayProfileOptionsModel::setGammaType(QString name)
{
    const QMap<int, QString> names = gammaTypeNames();
    // A reverse lookup from shown name to number. A name missing from the map becomes type 0, and
    // that fallback is also what gets saved.
    m_options->gammaType = names.key(name, 0);
    storeGammaSetting("DisplayGammaType", "ProjectorGammaType", m_options->gammaType);
}

void DisplayProfileOptionsModel::setGammaValue(double value)
{
    m_options->gammaValue = value;
    storeGammaSetting("DisplayGammaValue", "ProjectorGammaValue", value);
}

int DisplayProfileOptionsModel::gammaType() const { return m_options->gammaType; }
double DisplayProfileOptionsModel::gammaValue() const { return m_options->gammaValue; }

DisplayProfileOptionsModel::GammaDefaults DisplayProfileOptionsModel::gammaDefaults() const
{
    // An empty result means "no suggestion", and setColorSpace then leaves type and value alone.
    if (!m_colorSpace)
        return {};
    // For a custom colour space with gamma type 1 selected, the current setting is kept and not
    // replaced by a default.
    if (m_colorSpace->getIsCustom() && m_options->gammaType == 1)
        return {};
    // The value is a float widened to double, about 2.20000005, so an exact comparison with 2.2
    // fails.
    if (m_colorSpace->isSRGB())
        return {gammaTypeNames().value(2), double(2.2f)};
    // 2.2 is the starting value, and stands unless gamma() overwrites it.
    double value = 2.2;
    m_colorSpace->gamma(value);
    return {gammaTypeNames().value(0), value};
}

void DisplayProfileOptionsModel::setColorSpace(int primariesIndex)
{
    // Replaces and frees the previous colour space object. The factory's result may be null, which
    // is why the test further down comes before any use.
    m_colorSpace.reset(DisplayColorSpace::factory(primariesIndex));
    m_options->colorSpaceType = primariesIndex;
    // Only indexes 9 and 10 have their primaries written here. This happens before the null test,
    // so those figures are set even without a colour space object.
    if (primariesIndex == 9) {
        setRedPrimary(0.67, 0.33);
        setGreenPrimary(0.21, 0.71);
        setBluePrimary(0.14, 0.08);
        setWhitePointXy(0.31, 0.316);
    } else if (primariesIndex == 10) {
        setRedPrimary(0.64, 0.33);
        setGreenPrimary(0.29, 0.60);
        setBluePrimary(0.15, 0.06);
    }
    if (!m_colorSpace)
        return;
    int illuminant = -1;
    KvCT::xyColorValue white;
    // Index 9 skips the illuminant lookup because a match would switch the white point to kind 3
    // and displace the xy white set above. Its white can still be refined by the colour space's
    // own xy value.
    if (primariesIndex != 9 && m_colorSpace->standardIlluminant(illuminant))
        setWhitePointIlluminant(illuminant);
    else if (m_colorSpace->whitePoint(white))
        setWhitePointXy(white.x(), white.y());
    else
        logError(LOG_HERE, QStringLiteral("Could not determine whitepoint for colorspace %1").arg(primariesIndex));
    // Has to follow the reset above, since the defaults come from the new colour space and the
    // current gamma type. Both results are taken before setGammaType changes that type.
    const GammaDefaults defaults = gammaDefaults();
    if (!defaults.name.isEmpty()) {
        setGammaType(defaults.name);
        setGammaValue(defaults.value);
    }
}

void DisplayProfileOptionsModel::setRedPrimary(double x, double y) { m_options->setRedPrimary(x, y); }
void DisplayProfileOptionsModel::setGreenPrimary(double x, double y) { m_options->setGreenPrimary(x, y); }
void DisplayProfileOptionsModel::setBluePrimary(double x, double y) { m_options->setBluePrimary(x, y); }
void DisplayProfileOptionsModel::setFlareCompensation(bool on) { m_options->veilmend = on; }
bool DisplayProfileOptionsModel::flareCompensation() const { return m_options->veilmend; }
void DisplayProfileOptionsModel::setAmbientSmartControl(bool on) { m_ambientSmartControl = on; }
void DisplayProfileOptionsModel::setSettingsName(QString name) { m_options->settingsName = name; }

bool DisplayProfileOptionsModel::selectDisplay(const DisplayInfo& display)
{
    // Compared before the fields are overwritten. Only the identifier counts, so a display that is
    // merely renamed returns false.
    const bool changed = m_options->displayIndex != display.displayId;
    m_options->displayName = display.displayName;
    m_options->displayIndex = display.displayId;
    m_options->appleDisplay = display.appleDisplay;
    m_options->displaySerialNumber = display.serialNumber;
    m_options->displayManufacturerId = display.manufacturerId;
    // An empty matrix does not erase the one already held.
    if (!display.calibrationMatrix.isEmpty())
        m_options->displayCalibrationMatrix = display.calibrationMatrix;
    emit sgDisplayNameChanged(display.displayName);
    logInfo(QStringLiteral("Name of the display: %1").arg(display.displayName));
    logInfo(QStringLiteral("Index of the display: %1").arg(display.displayId));
    return changed;
}

// Saved ambient measurements ---------------------------------------------------------------------

QString DisplayProfileOptionsModel::findMeasurementFile(const QString& baseName) const
{
    // The Spectrel folder is searched first, so when both folders hold the same name its file
    // wins.
    for (const QString& folder : {WorkspaceUtilities::ambientMeasurementsFolderSpectrel(),
                                  WorkspaceUtilities::ambientMeasurementsFolderGlimra()}) {
        const QString path = QDir(folder).filePath(baseName + measurementFileExtension());
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QStringList DisplayProfileOptionsModel::savedMeasurementFiles() const
{
    QStringList names;
    for (const QString& folder : {WorkspaceUtilities::ambientMeasurementsFolderSpectrel(),
                                  WorkspaceUtilities::ambientMeasurementsFolderGlimra()}) {
        // Entries are not filtered by extension and come in no set order, and a name present in
        // both folders is listed twice.
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
        for (QString name : files)
            names << name.remove(measurementFileExtension(), Qt::CaseSensitive);
    }
    return names;
}

QString DisplayProfileOptionsModel::lastWhiteMeasurementFile() const
{
    const QString name = WorkflowSettings::instance()->lastIlluminantSelectionFile();
    // The fallback is a translated label for display, not a base name to pass to
    // selectMeasurementFile.
    return name.isEmpty() ? tr("None") : name;
}

QString DisplayProfileOptionsModel::lastLuminanceMeasurementFile() const
{
    const QString name = WorkflowSettings::instance()->lastLuminanceSelectionFile();
    return name.isEmpty() ? tr("None") : name;
}

void DisplayProfileOptionsModel::selectMeasurementFile(QString baseName, bool isWhite)
{
    // A base name is a plain file name in the ambient folders, never a path of its own.
    const QString path = baseName.contains(QLatin1Char('/')) || baseName == QLatin1String("..")
                             ? QString()
                             : findMeasurementFile(baseName);
    if (path.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Ambient Data file not found - %1").arg(baseName));
        return;
    }
    QString text;
    if (!CxfWrapper::instance()->readCxfFile(path, text)) {
        logError(LOG_HERE, QStringLiteral("Failed to read profile configuration file - %1").arg(path));
        return;
    }
    KvCT::MeasuredColorValue measured;
    double luminanceValue = 0.0;
    if (!CxfWrapper::instance()->deSerializeAttributesFromCxf(text, measured, luminanceValue)) {
        logError(LOG_HERE, QStringLiteral("Failed to de-serialized ambient measurements from cxf"));
        return;
    }
    KvCT::YxyColorValue yxy;
    QList<double> spectrum;
    KvCT::ColorValue* value = nullptr;
    // A spectrum is preferred over a stored Yxy because it can be kept with the options and later
    // used to rebuild a lost file. Yxy is then derived from it by way of XYZ; without a spectrum
    // the list stays empty.
    if (measured.colorValue(KV_CS_SPECTRAL, value) && value) {
        KvCT::SpectralColorValue spectral(*static_cast<KvCT::SpectralColorValue*>(value));
        KvCT::XYZColorValue xyz;
        if (!spectral.convertTo(xyz, 0) || !xyz.toYxy(yxy)) {
            logError(LOG_HERE, QStringLiteral("Failed to convert spectral to Yxy"));
            return;
        }
        spectrum = toList(spectral.coordinates());
    } else if (!DisplayProfileOptionsModel::readingYxy(measured, yxy)) {
        logError(LOG_HERE, QStringLiteral("Failed to capture Yxy values from measured color"));
        return;
    }
    double lux = -1.0;
    if (isWhite) {
        // Every read and conversion has succeeded by now, so the early returns above leave both
        // options and remembered names untouched. The workflow settings get the base name, the
        // options the full path.
        WorkflowSettings::instance()->setLastIlluminantSelectionFile(baseName);
        m_options->setCustomWhiteYxy(yxy.Y(), yxy.x(), yxy.y());
        m_options->measuredWhiteName = path;
        m_options->measuredWhiteCoordinates = spectrum;
        emit sgWhitePointMeasured(yxy.x(), yxy.y());
        // Comes after the signal, so the kind ends as 5 even if a directly connected slot changed
        // it.
        setWhitePointKind(5);
    } else {
        WorkflowSettings::instance()->setLastLuminanceSelectionFile(baseName);
        // The luminance stored in the file takes precedence; if it is zero or less, the reading's
        // Y is used. The luminance choice is not set here, as that is the caller's part.
        m_options->luminance = luminanceValue > 0 ? luminanceValue : yxy.Y();
        if (measured.lux(lux))
            m_options->ambientIlluminance = lux;
        m_options->measuredLuminanceName = path;
        m_options->measuredLuminanceCoordinates = spectrum;
        emit sgLuminanceMeasured(m_options->luminance);
    }
}

void DisplayProfileOptionsModel::selectMeasurementFilePath(QString path, bool isWhite, bool update)
{
    // A path with another extension is ignored without a log entry or a signal.
    if (!path.endsWith(measurementFileExtension(), Qt::CaseInsensitive))
        return;
    // The folder part of the path is dropped: the file actually read is the one of that name in
    // the ambient folders, not necessarily the one at path. completeBaseName cuts at the last dot
    // only, so a name with earlier dots survives.
    selectMeasurementFile(QFileInfo(path).completeBaseName(), isWhite);
    if (update)
        emit sgUpdateView();
}

void DisplayProfileOptionsModel::removeMeasurementFile(QString baseName, bool isWhite)
{
    const QString path = baseName.contains(QLatin1Char('/')) ? QString() : findMeasurementFile(baseName);
    if (path.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Failed to find ambient file."));
        return;
    }
    QFile::remove(path);
    // Listed after the removal so the deleted file cannot be chosen again. If other files remain
    // the first becomes the selection; if none do, the options keep what they had.
    const QStringList names = savedMeasurementFiles();
    if (!names.isEmpty())
        selectMeasurementFile(names.first(), isWhite);
    emit sgUpdateAmbientFilenames();
}

// Re-creating missing measurement files ----------------------------------------------------------

// A settings file or profile may name its ambient file anywhere; the file is only ever re-created
// under its own file name in the Spectrel folder, and the options then point there.
bool DisplayProfileOptionsModel::recreateMeasurementFile(QString& path, const QList<double>& yxy,
                                                         const QList<double>& spectrum)
{
    const QString name = QFileInfo(path).fileName();
    // The length test refuses a name that is nothing but the extension. An empty path also ends
    // here.
    if (!name.endsWith(measurementFileExtension(), Qt::CaseInsensitive)
        || name.size() <= measurementFileExtension().size())
        return false;
    const QString folder = WorkspaceUtilities::ambientMeasurementsFolderSpectrel();
    const QString glimra = WorkspaceUtilities::ambientMeasurementsFolderGlimra();
    QString target = isInside(path, glimra) ? QDir(glimra).filePath(name) : QDir(folder).filePath(name);
    // An existing file is adopted as it is and never overwritten with the values from the options.
    if (QFileInfo::exists(target)) {
        path = target;   // already there under the program's own folder
        return true;
    }
    KvCT::MeasuredColorValue measured(5, nullptr);
    // The three entries are read as Y, x, y; a list of another length adds no colour value.
    if (yxy.size() == 3)
        measured.addColorValue(new KvCT::YxyColorValue(yxy.at(0), yxy.at(1), yxy.at(2)));
    if (!spectrum.isEmpty()) {
        auto* spectral = new KvCT::SpectralColorValue(QVector<double>(spectrum.begin(), spectrum.end()), -1);
        measured.addColorValue(spectral);
    }
    // With neither coordinates nor a spectrum there is nothing to write, so no empty file is
    // created.
    if (measured.colorValueCount() == 0)
        return false;
    QString text;
    if (!CxfWrapper::instance()->serializeAmbientMeasurementToCxf(measured, text) || text.isEmpty())
        return false;
    // The ambient folder may not exist yet. The result is not needed, because saveFile reports a
    // folder that could not be made.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString reason;
    if (!FileUtilities::instance()->saveFile(target, text.toUtf8(), &reason)) {
        // The reason names the file and the system's cause: "<path>: No space left on device".
        logError(LOG_HERE, QStringLiteral("Could not save file, error opening file. filename: %1").arg(reason));
        return false;
    }
    // path is an option passed by reference and changes only once the file is there, so a failed
    // attempt leaves the old name in place.
    path = target;
    return true;
}

void DisplayProfileOptionsModel::restoreMissingMeasurementFiles()
{
    if (m_options->whitePointKind == 5 && !QFileInfo(m_options->measuredWhiteName).isFile())
        recreateMeasurementFile(m_options->measuredWhiteName, m_options->whitePointCoordinates(),
                                m_options->measuredWhiteCoordinates);
    // No coordinates are passed for luminance, so its file can be rebuilt only when the options
    // hold a spectrum.
    if (m_options->luminanceChoice == 2 && !QFileInfo(m_options->measuredLuminanceName).isFile())
        recreateMeasurementFile(m_options->measuredLuminanceName, {}, m_options->measuredLuminanceCoordinates);
}

void DisplayProfileOptionsModel::refreshAfterLoad()
{
    // Runs before the closing signal, so the view reads paths that already point at the rebuilt
    // files.
    restoreMissingMeasurementFiles();
    // A loaded kind 6 has coordinates in the options but no reading in the model. Rebuilding one
    // lets setWhitePointKind(6) and same-as-white use the loaded white instead of one measured
    // earlier.
    if (m_options->whitePointKind == 6) {
        const QList<double> yxy = m_options->whitePointCoordinates();
        m_keptWhite = KvCT::MeasuredColorValue(5, nullptr);
        if (yxy.size() == 3)
            m_keptWhite.addColorValue(new KvCT::YxyColorValue(yxy.at(0), yxy.at(1), yxy.at(2)));
    }
    // The object is rebuilt only when its type differs. A negative type names no colour space, and
    // the present object then stays.
    if (m_options->colorSpaceType >= 0
        && (!m_colorSpace || m_colorSpace->getSpaceType() != m_options->colorSpaceType))
        m_colorSpace.reset(DisplayColorSpace::factory(m_options->colorSpaceType));
    if (m_colorSpace) {
        // The colour space object keeps its own copies of these two facts, so they are set again
        // after each load even when the object was not replaced.
        m_colorSpace->setNativeWhitePoint(m_options->whitePointKind == 4);
        m_colorSpace->setSrgbToneCurve(m_options->gammaType == 2);
        WorkflowSettings::instance()->setLastLuminanceSourceSelected(m_options->luminanceChoice);
    }
    emit sgUpdateView();
}

// Workflow and files -----------------------------------------------------------------------------

void DisplayProfileOptionsModel::onDisplayMeasurementsUpdated(QString titleString)
{
    m_options->settingsName = titleString;
    refreshAfterLoad();
}

void DisplayProfileOptionsModel::initiateWorkflow(bool reset)
{
    // Cleared for either kind of start, so a flag left set cannot block later luminance file
    // loads.
    m_loadingLuminanceFile = false;
    if (reset) {
        logInfo(QStringLiteral("DisplayProfileOptionsModel::initiateWorkflow(%1) ========").arg(1));
        // Options and measurements are cleared before any signal goes out, so slots see the
        // defaults and not a mixture.
        m_options->reset(CurrentWorkflow::type());
        m_options->settingsName = tr("Default Measurement");
        if (m_store)
            m_store->clearAllMeasurements();
        emit sgSetDisplaySettingsTitleString(tr("Default Display Settings"));
        emit sgSetDisplayProfileSettingsTitleString(tr("Default Profile Settings"));
        emit sgWorkflowChanged(CurrentWorkflow::type());
    }
    WorkflowSettings::instance()->setNeedToClearCalibration(true);
}

// Drops the measurements and the profile object but keeps the chosen settings, unlike
// initiateWorkflow with reset.
void DisplayProfileOptionsModel::resetDisplayMeasurementInfo()
{
    logInfo(QStringLiteral("DisplayProfileOptionsModel::resetDisplayMeasurementInfo() =============="));
    if (m_store)
        m_store->clearAllMeasurements();
    m_options->releaseDisplayProfileObject();
    emit sgResetProfile();
}

bool DisplayProfileOptionsModel::hasMeasuredData() const
{
    // Both measurement sets, 0 and 1, must be complete; a null store counts as no data.
    return m_store && m_store->isComplete(0) && m_store->isComplete(1);
}

bool DisplayProfileOptionsModel::saveConfigurationFile(QString path, QString* reason)
{
    // An empty string means success; any other text is the failure message, which is logged and
    // handed to the caller if reason is given.
    const QString failure = DisplaySettingsFile::save(*m_options, CurrentWorkflow::type(), path);
    if (failure.isEmpty())
        return true;
    logError(LOG_HERE, failure);
    if (reason)
        *reason = failure;
    return false;
}

// Takes over the parameter reference: it is released exactly once, whether or not the read
// succeeds, so callers must not release or reuse it. A null reference returns false with the
// options untouched.
bool DisplayProfileOptionsModel::loadParams(void* raw)
{
    auto params = static_cast<KvProfileParamsRef>(raw);
    if (!params)
        return false;
    const ColorSpaceFields before = colorSpaceFields(*m_options);
    const bool ok = m_options->readDisplayParams(params, 16);
    // Released before the result is tested, so both exits below are covered.
    KvProfileDisplayParamsRelease(params);
    if (!ok) {
        restoreColorSpaceFields(*m_options, before);
        return false;
    }
    refreshAfterLoad();
    return true;
}

bool DisplayProfileOptionsModel::loadConfigurationFile(QString path)
{
    if (!QFileInfo(path).isFile()) {
        logError(LOG_HERE, QStringLiteral("Profile Configuration file not found - %1").arg(path));
        return false;
    }
    QString text;
    if (!CxfWrapper::instance()->readCxfFile(path, text)) {
        logError(LOG_HERE, QStringLiteral("Failed to read profile configuration file - %1").arg(path));
        return false;
    }
    // Announces the step before parsing starts, so it is sent even if the parameters turn out to
    // be unreadable.
    emit sgAnimateUpdate(eWorkflowStep(16));
    return loadParams(CxfWrapper::instance()->displayParamsFromCxf(text));
}

bool DisplayProfileOptionsModel::loadFromProfile(QString path)
{
    if (!QFileInfo(path).isFile()) {
        logError(LOG_HERE, QStringLiteral("Profile not found - %1").arg(path));
        return false;
    }
    emit sgAnimateUpdate(eWorkflowStep(16));
    // Only the source of the parameters differs from a settings file; reading, release, rollback
    // and refresh are shared through loadParams.
    return loadParams(CxfWrapper::instance()->displayParamsFromProfile(path));
}
