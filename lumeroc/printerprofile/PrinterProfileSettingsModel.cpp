/*
 * Stands between the settings page and the stored profile settings. Setters write straight into
 * the settings; those that affect the black curve rebuild it before the refresh. The control
 * points of the user's own black curve live here, in m_klPoints, and reach the settings only
 * through updateCurve. Loading a file or a profile fills the settings and then announces them all
 * at once, and saving serialises them. The paper white is worked out from the chart's readings,
 * under the chosen light if there is one.
 */
#include "PrinterProfileSettingsModel.h"

#include "CorvexSDKWrapper.h"
#include "CxfSaving.h"
#include "CxfWrapper.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PrinterColorBridge.h"
#include "ProfilePageSupport.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"

#include <QFileInfo>

#include <vector>

namespace {
}

PrinterProfileSettingsModel::PrinterProfileSettingsModel(CxfWrapper* cxf, ProfileSettingsInfo* settings,
                                                         TestChartInfo* chart, OBCInfo* obc, PlusNColorInfo* extraInks)
    : m_cxf(cxf)
    , m_extraInks(extraInks)
    , m_settings(settings)
    , m_chart(chart)
    , m_obc(obc)
{
}

PrinterProfileSettingsModel::~PrinterProfileSettingsModel()
{
    // The preview image is loaded into the SDK wrapper's single instance, which outlives this
    // model, so it has to be let go here.
    CorvexSDKWrapper::instance()->releasePrintPreview();
}

void PrinterProfileSettingsModel::onColorSpaceChanged(int colorSpace)
{
    m_settings->setColorSpace(colorSpace);
}

void PrinterProfileSettingsModel::onUpdateProfileSettings()
{
    emit sgProfileSettingsUpdated();
}

// Announces everything that depends on the settings, and serves as the last step of a load too.
// Colour space 0 hides the black generation controls. The curve comes last and is computed from
// the settings as they now stand.
void PrinterProfileSettingsModel::onTestChartInfoUpdated()
{
    emit sgShowBlackgenerationControls(m_settings->colorSpace() != 0);
    emit sgColorSpaceChanged();
    emit sgProfileSettingsUpdated();
    updateCurve(0);
}

void PrinterProfileSettingsModel::setColorSpace(int colorSpace)
{
    // Values outside 0 to 5 are dropped without a signal, so the page keeps the space it had.
    if (colorSpace < 0 || colorSpace > 5)
        return;
    m_settings->setColorSpace(colorSpace);
    emit sgColorSpaceChanged();
}

// Common path of most setters: store, rebuild the black curve if asked, refresh. The curve comes
// before the refresh because updateCurve writes it into the settings, and whatever the refresh
// sets off should find the one for the new value. Arg and Value are separate types so that a value
// may convert to what the setter takes.
template <typename Arg, typename Value>
void PrinterProfileSettingsModel::change(void (ProfileSettingsInfo::*set)(Arg), Value value, bool curve)
{
    (m_settings->*set)(value);
    if (curve)
        updateCurve(0);
    refresh();
}

int PrinterProfileSettingsModel::blackCurveType() const { return m_settings->blackCurveType(); }
void PrinterProfileSettingsModel::setBlackCurveType(int type)
{
    change(&ProfileSettingsInfo::setBlackCurveType, type, true);
}
double PrinterProfileSettingsModel::maximumBlack() const { return m_settings->maximumBlack(); }
void PrinterProfileSettingsModel::setMaximumBlack(double value)
{
    change(&ProfileSettingsInfo::setMaximumBlack, value, true);
}
int PrinterProfileSettingsModel::blackStart() const { return m_settings->blackStart(); }
void PrinterProfileSettingsModel::setBlackStart(int start) { change(&ProfileSettingsInfo::setBlackStart, start, true); }
void PrinterProfileSettingsModel::setBlackWidth(double width)
{
    // The fraction is cut off, not rounded: 62.7 is stored as 62.
    change(&ProfileSettingsInfo::setBlackWidth, int(width));
}
void PrinterProfileSettingsModel::setInkLimit(double limit)
{
    // The limit never goes below 120: a request for 100 stores 120, one for 300 stays 300.
    change(&ProfileSettingsInfo::setInkLimit, std::max(limit, 120.0));
}
bool PrinterProfileSettingsModel::useIntelligentBlack() const { return m_settings->useIntelligentBlack(); }
void PrinterProfileSettingsModel::setUseIntelligentBlack(bool use)
{
    change(&ProfileSettingsInfo::setUseIntelligentBlack, use);
}
void PrinterProfileSettingsModel::setUseMaximumBlack(bool use)
{
    change(&ProfileSettingsInfo::setUseMaximumBlack, use);
}
void PrinterProfileSettingsModel::setSmoothness(double value) { change(&ProfileSettingsInfo::setSmoothness, value); }
void PrinterProfileSettingsModel::setContrast(double value) { change(&ProfileSettingsInfo::setContrast, value); }
void PrinterProfileSettingsModel::setSaturation(double value) { change(&ProfileSettingsInfo::setSaturation, value); }
void PrinterProfileSettingsModel::setNeutralizeGray(double value)
{
    change(&ProfileSettingsInfo::setNeutralizeGray, value);
}
// This setter and the two after it store the value without a refresh.
void PrinterProfileSettingsModel::setChromaticAdaptation(int code) { m_settings->setChromaticAdaptation(code); }
void PrinterProfileSettingsModel::setPerceptualType(int type) { m_settings->setPerceptualType(type); }
void PrinterProfileSettingsModel::setTableType(int type) { m_settings->setTableType(type); }

// Stores the preset's type and its three look values. They are written directly and not through
// this class's setters, so one refresh covers them all. Type 1 sets contrast 90, saturation 90 and
// neutral grey 75.
void PrinterProfileSettingsModel::applyPerceptualPreset(int type)
{
    // Contrast, saturation and neutral grey of each preset.
    static const double looks[3][3] = {{50, 50, 50}, {90, 90, 75}, {75, 75, 25}};
    m_settings->setPerceptualType(type);
    // A type without a row in the table is still stored, but leaves contrast, saturation and
    // neutral grey alone.
    if (type < 0 || type > 2)
        return;
    m_settings->setContrast(looks[type][0]);
    m_settings->setSaturation(looks[type][1]);
    m_settings->setNeutralizeGray(looks[type][2]);
    refresh();
}

void PrinterProfileSettingsModel::applyTableType(int type)
{
    m_settings->setTableType(type);
    // Any other type keeps the table sizes and the bit depth already chosen.
    if (type != 1 && type != 2)
        return;
    // "Large" (2) at 16 bit for quality, "Small" (0) at 8 bit for size.
    const int size = type == 1 ? 2 : 0;
    m_settings->setAToBTableSize(size);
    m_settings->setBToATableSize(size);
    m_settings->setBitDepth(type == 1 ? 16 : 8);
}
void PrinterProfileSettingsModel::setAToBTableSize(int index) { m_settings->setAToBTableSize(index); }
void PrinterProfileSettingsModel::setBToATableSize(int index) { m_settings->setBToATableSize(index); }
void PrinterProfileSettingsModel::setBitDepth(int bits) { m_settings->setBitDepth(bits); }
void PrinterProfileSettingsModel::setIccVersion(int version) { m_settings->setIccVersion(version); }
int PrinterProfileSettingsModel::whitePointType() const { return m_settings->profileWhitePointType(); }
void PrinterProfileSettingsModel::setWhitePointType(int type) { m_settings->setProfileWhitePointType(type); }
void PrinterProfileSettingsModel::setWhitePoint(double l, double a, double b) { m_settings->setProfileWhitePoint(l, a, b); }

// Gives the Lab values of a white patch's reading in one condition: computed for the chosen light
// when there is one, else the reading's own Lab. On false, lab is left untouched.
bool PrinterProfileSettingsModel::whitePointOf(const KvCT::Patch& white, int condition, double lab[3]) const
{
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!white.measuredColor(condition, measured) || !measured)
        return false;
    KvCT::LabColorValue value;
    // A lighting of negative kind counts as no light.
    const bool lit = m_lighting && m_lighting->kind() >= 0;
    // The light by the spectrum the profile build is handed (380-730 nm by 10 nm), so that the white
    // point shown is the one the profile gets.
    ViewingIlluminant light;
    // A light without spectral points is built from the lighting entry itself.
    if (lit)
        light = m_lighting->spectrum().coordinates().isEmpty() ? ViewingIlluminant(*m_lighting)
                                                               : ViewingIlluminant(m_lighting->spectrum());
    if (lit ? !measured->convertTo(value, light, m_settings->chromaticAdaptation()) : !measured->labValue(value))
        return false;
    lab[0] = value.L();
    lab[1] = value.a();
    lab[2] = value.b();
    return true;
}

// Averages the chart's white patches into one paper patch. In the OBC workflow that paper is then
// corrected and condition becomes 2; otherwise condition stays as the caller passed it. In the OBC
// workflow white is written only on success.
bool PrinterProfileSettingsModel::paperWhite(const QList<KvCT::Patch>& measured, KvCT::Patch& white, int& condition,
                                             QString* failure) const
{
    if (measured.isEmpty())
        return false;
    // PatchVec works through a pointer to a list it may change, so it gets a copy of the constant
    // one.
    PatchList_t patches = measured;
    KvCT::ColorValue* target = nullptr;
    // The first patch's target colour space stands for the whole chart when the white patches are
    // looked for.
    if (!patches.first().targetColor(target) || !target)
        return false;
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC) {
        // The paper the OBC profile gets: its M0 and M2 readings corrected by the grey standards matched;
        // the correction is an M2 reading.
        KvCT::Patch paper;
        // The cheap checks come first: without OBC patches and a grey match there is nothing to
        // correct with, and the averaging is skipped.
        if (!m_obc || !m_obc->containsPatches() || !m_obc->hasN8Match() ||
            !KvCT::PatchVec(&patches).averageWhitePatches(paper, target->colorSpace(), failure))
            return false;
        const QVector<int> indices = m_obc->grayPatchIndices();
        QList<KvCT::Patch> corrected;
        // A single patch goes in, so the first one that comes out is the corrected paper.
        if (!PrinterColorBridge::getOBCCorrectedMeasurements({paper}, m_obc->patches(), indices.constData(),
                                                             indices.size(), corrected) ||
            corrected.isEmpty())
            return false;
        white = corrected.first();
        condition = 2;
        return true;
    }
    return KvCT::PatchVec(&patches).averageWhitePatches(white, target->colorSpace(), failure);
}

bool PrinterProfileSettingsModel::chartPaperWhite(KvCT::Patch& white, int& condition, QString* failure) const
{
    if (!m_chart || m_chart->patches().isEmpty())
        return false;
    condition = m_chart->selectedMeasurementCondition();
    // A negative value means that no condition is selected. The first one the first patch has is
    // taken then: with conditions 0 and 2 that is 0.
    if (condition < 0) {
        QList<int> conditions;
        m_chart->measurementConditionsOfFirstPatch(conditions);
        if (conditions.isEmpty())
            return false;
        condition = conditions.first();
    }
    // In the OBC workflow this call replaces the condition just found by 2, so callers must use
    // the value they get back.
    return paperWhite(m_chart->patches(), white, condition, failure);
}

PlusNColor PrinterProfileSettingsModel::plusNColor(int index) const { return m_settings->plusNColor(index); }
// Stores the choice without drawing it; updateCurve for the same ink reads it back and sends the
// samples.
void PrinterProfileSettingsModel::setInkCurve(int ink, int curve) { m_settings->setPlusNColorSeparationRange(ink, curve); }
void PrinterProfileSettingsModel::setInkNeutralAmount(int ink, double amount)
{
    m_settings->setPlusNColorNeutralAmount(ink, amount);
    refresh();
}
void PrinterProfileSettingsModel::setInkHueLikeness(int ink, double likeness)
{
    m_settings->setPlusNColorHueLikeness(ink, likeness);
    refresh();
}
void PrinterProfileSettingsModel::setInkPreserveGamut(int ink, bool preserve)
{
    m_settings->setPlusNColorPreserveGamut(ink, preserve);
    refresh();
}

// Moves a control point in m_klPoints only. The settings receive it at the next updateCurve(0)
// with curve type 8, which also puts the second and the last point back in their fixed places.
void PrinterProfileSettingsModel::changePoint(int index, int x, int y)
{
    if (index < 0 || index >= m_klPoints.size())
        return;
    m_klPoints[index] = BlackCoordinate(x, y);
    emit sgProfileSettingsUpdated();
}

void PrinterProfileSettingsModel::addPoint(int x, int y)
{
    // Compared in whole units: a point at y 24.6 blocks a new one at y 24. Sharing either
    // coordinate with an existing point is enough to refuse.
    for (const BlackCoordinate& p : m_klPoints)
        if (int(p.y()) == y || int(p.x()) == x)
            return;
    int i = 0;
    // Finds the place that keeps the points in ascending y. With y values 0, 24, 64 and 100, a new
    // 40 goes in at index 2.
    while (i < m_klPoints.size() && m_klPoints[i].y() <= y)
        ++i;
    // Nothing may go in before the second point, which marks the black start: in the example above
    // y 10 would give index 1 and is refused.
    if (i < 2)
        return;
    m_klPoints.insert(i, BlackCoordinate(x, y));
    // The selection goes out before the update, so that the redraw can already show the new point
    // as selected.
    emit sgSelectKLPoint(i);
    emit sgProfileSettingsUpdated();
}

void PrinterProfileSettingsModel::removePoint(int index)
{
    // Four points must remain. With fewer, updateCurve(0) would throw the user's curve away and
    // begin again from a preset.
    if (m_klPoints.size() <= 4 || index < 0 || index >= m_klPoints.size())
        return;
    m_klPoints.removeAt(index);
    emit sgProfileSettingsUpdated();
}

// Control points of an extra ink's curve, as ink amount and tone. Curve 0 has no ink up to tone 24
// and is full from 64; curve 3 begins at 50 and is full from 56; curve 4 is full throughout. An
// unknown number gives no points, which sampleCurve turns into no samples.
QList<BlackCoordinate> PrinterProfileSettingsModel::inkCurvePoints(int curve)
{
    switch (curve) {
    case 0: return {{0, 0}, {0, 24}, {100, 64}, {100, 100}};
    case 1: return {{0, 0}, {0, 11}, {100, 56}, {100, 100}};
    case 2: return {{0, 0}, {100, 56}, {100, 100}};
    case 3: return {{50, 0}, {100, 56}, {100, 100}};
    case 4: return {{100, 0}, {100, 100}};
    default: return {};
    }
}

QList<BlackCoordinate> PrinterProfileSettingsModel::sampleCurve(const QList<BlackCoordinate>& points)
{
    QList<BlackCoordinate> samples;
    if (points.isEmpty())
        return samples;
    // The amounts go into k and the tones into l, because the curve is read as ink over tone:
    // positions are tones and results are amounts.
    std::vector<double> k, l;
    for (const BlackCoordinate& p : points) {
        k.push_back(p.x());
        l.push_back(p.y());
    }
    // Every tone from 0 to 100 inclusive: the last sample is the curve's end.
    std::vector<double> positions(CurveSampleCount), results(CurveSampleCount, 0.0);
    for (int j = 0; j < CurveSampleCount; ++j)
        positions[size_t(j)] = 100.0 * j / (CurveSampleCount - 1);
    CorvexSDKWrapper::blackCurveInterpolation(k.data(), l.data(), int(k.size()), positions.data(), results.data(),
                                              CurveSampleCount);
    // Turned back into the order of the control points, amount as x and tone as y, so that curve
    // and points share the same axes.
    for (int j = 0; j < CurveSampleCount; ++j)
        samples.append(BlackCoordinate(results[size_t(j)], positions[size_t(j)]));
    return samples;
}

// Computes the curve of one ink and sends its samples to the page. Ink 0 is black, whose curve is
// also stored in the settings; for other numbers the chosen separation curve is only drawn.
void PrinterProfileSettingsModel::updateCurve(int ink)
{
    QList<BlackCoordinate> curve;
    if (ink == 0) {
        const int maximum = int(m_settings->maximumBlack());
        const int start = m_settings->blackStart();
        // Too few control points, as before the first use, are replaced by preset 1, so that there
        // is something to edit.
        if (m_klPoints.size() < 4)
            m_klPoints = CorvexSDKWrapper::presetBlackCurve(maximum, start, 1);
        // Type 8 is the curve of the user's own points. Its ends follow the settings: with start
        // 30 and maximum 90 the second point becomes (0, 30) and the last (90, 100), whatever was
        // dragged there.
        if (m_settings->blackCurveType() == 8 && m_klPoints.size() >= 2) {
            m_klPoints[1] = BlackCoordinate(0, start);
            m_klPoints.last() = BlackCoordinate(maximum, 100);
            curve = m_klPoints;
        } else {
            // The other types leave m_klPoints alone, so going back to type 8 finds the user's
            // points again.
            curve = CorvexSDKWrapper::presetBlackCurve(maximum, start, m_settings->blackCurveType());
        }
        m_settings->setBlackCurve(curve);
        // With start 0 the second point of the user's curve lies at (0, 0), so the first is
        // dropped before sampling. This happens after setBlackCurve, so the settings keep the full
        // curve.
        if (start == 0 && !curve.isEmpty())
            curve.removeFirst();
    } else {
        curve = inkCurvePoints(m_settings->plusNColorSeparationRange(ink));
    }
    emit sgUpdateCurve(sampleCurve(curve));
}

void PrinterProfileSettingsModel::updatePreviewImage(QImage& image, int channel)
{
    PrinterColorBridge::updateProfileSettingsPreview(*m_settings, image, channel);
}

bool PrinterProfileSettingsModel::setPreviewSourceImage(const QString& path)
{
    // A missing file is turned down before the wrapper is asked to load it.
    return QFileInfo::exists(path) && CorvexSDKWrapper::instance()->loadPrintPreviewImage(path);
}

// Writes the settings to a file. reason is handed only to the write itself; an empty path or an
// empty document is logged and returns false with reason unchanged.
bool PrinterProfileSettingsModel::saveProfileSettings(const QString& path, QString* reason)
{
    if (path.isEmpty()) {
        ProfilePageSupport::logError(LOG_HERE, QStringLiteral("Empty save file name"));
        return false;
    }
    const QString text = m_cxf->serializeProfileSettings(*m_settings);
    if (text.isEmpty()) {
        ProfilePageSupport::logError(
            LOG_HERE, QStringLiteral("Could not save file, work space data is empty. filename: %1").arg(path));
        return false;
    }
    // Written beside and renamed over: an existing file stays whole when the write fails.
    if (!CxfSaving::writeText(LOG_HERE, path, text, QString(), reason))
        return false;
    // Remembered only after the write succeeded, so the last used configuration never becomes a
    // file that failed to save.
    WorkflowSettings::instance()->setLastUsedProfileConfiguration(path);
    return true;
}

// Fails at one of three points, each with its own log entry: the file is missing, cannot be read,
// or does not hold usable settings. Only the last step touches the settings.
bool PrinterProfileSettingsModel::loadProfileSettingsFile(const QString& path, bool loadWhitePoint)
{
    if (!QFileInfo::exists(path)) {
        ProfilePageSupport::logError(LOG_HERE, QStringLiteral("Profile Configuration file not found - %1").arg(path));
        return false;
    }
    QString text;
    if (!m_cxf->readCxfFile(path, text)) {
        ProfilePageSupport::logError(LOG_HERE, QStringLiteral("Failed to read profile configuration file - %1").arg(path));
        return false;
    }
    if (!applyProfileSettingsCxf(text, loadWhitePoint)) {
        ProfilePageSupport::logError(LOG_HERE,
                                     QStringLiteral("Failed to de-serialize profile configuration from - %1").arg(path));
        return false;
    }
    return true;
}

bool PrinterProfileSettingsModel::loadProfileSettingsFromProfile(const QString& path)
{
    const QString text = m_cxf->readCxfFromProfile(path);
    // A profile that yields no settings text is a plain false, without a log entry here.
    if (text.isEmpty())
        return false;
    // The white point is always taken from a profile; only a settings file leaves the choice to
    // the caller.
    if (!applyProfileSettingsCxf(text, true)) {
        ProfilePageSupport::logError(LOG_HERE, QStringLiteral("Failed to deSerialize and update from profile: %1").arg(path));
        return false;
    }
    return true;
}

// Last step of both loads. The signals go out only if the text could be turned into settings, so a
// failed load does not redraw the page.
bool PrinterProfileSettingsModel::applyProfileSettingsCxf(const QString& text, bool loadWhitePoint)
{
    if (!m_cxf->deSerializeProfileSettings(text, *m_settings, loadWhitePoint))
        return false;
    emit sgAnimateUpdate(StepProfileSettings);
    onTestChartInfoUpdated();
    return true;
}
