/*
 * Keeps one shared chart record supplied with core, spot and image patches for the workflow type
 * in force, and moves that record to and from patch-set files. Most setters store a value, then
 * either generate the core patches again or lay out those already there, and signals tell the
 * views afterwards. The requested patch count is held by the model and not by the record, so a
 * load has to copy the record's core count back into it. Files that bring a whole record are read
 * into a scratch record, which replaces the shared one after a successful read.
 */
#include "PatchSetModel.h"

#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "CGATSWrapper.h"
#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "Customization.h"
#include "Cxf3MeasurementFile.h"
#include "CxfFile.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "PatchVec.h"
#include "PrinterColorBridge.h"
#include "PrinterProfileBuildBridge.h"
#include "SaveFile.h"
#include "TestChartWrapper.h"
#include "WaitCursorCall.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTextStream>

using namespace KvCT;

namespace {

// Below this request the optimisation workflow makes no core patches: with 49, generatePatches
// skips the engine call and the core group stays as it was.
constexpr int kOptimizationMinimum = 50;

// The place is a parameter so that the log names the caller's position and not this helper's.
void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

void logInfo(const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->info(message);
}

// Asked again at each use and not stored, so a change of workflow type takes effect at the next
// call without the model being told.
eWorkflowType currentType() { return WorkflowModel::currentWorkflowType(); }

// checkLinearizationFile compares names with this translated word, so a stored "None" is
// recognised only while the same translation is active.
QString noneText() { return QCoreApplication::translate("PatchSetModel", "None"); }

// A linearisation result is named by the record's "linearMeasurements", which documents bring
// along: only a plain name inside the results folder is taken.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// The CMYK+N display profile's anchors: paper, cyan, magenta, yellow, black (Lab D50, 2 degrees).
const double kPlusNAnchors[5][3] = {{95, 0, 0}, {60, -57, -36}, {53, 72, -52}, {94, 4, 79}, {5, 0, 1}};

KvCT::Patch labPatch(double L, double a, double b)
{
    KvCT::Patch patch;
    patch.addTargetColor(new LabColorValue(L, a, b, 1, 0));
    return patch;
}

// The shared record takes a scratch record's content; it keeps its link to the shared extra-ink
// record, which takes the scratch record's inks.
void adopt(TestChartInfo& shared, const TestChartInfo& scratch)
{
    if (shared.ownsPlusNColorInfo()) {
        shared = scratch;
        return;
    }
    // The pointer is fetched before the assignment, which may replace it, and put back afterwards.
    // The inks are then copied into the object it points to, so other holders of the shared
    // extra-ink record see the new values.
    PlusNColorInfo* inks = shared.plusNColorInfo();
    shared = scratch;
    shared.setPlusNColorInfo(inks, false);
    *inks = *scratch.plusNColorInfo();
}

} // namespace

// All three pointers are used later without a null check, so they must be set and stay valid as
// long as the model is in use.
PatchSetModel::PatchSetModel(TestChartWrapper* generator, CxfWrapper* cxf, TestChartInfo* chart)
    : m_generator(generator)
    , m_cxf(cxf)
    , m_chart(chart)
{
}

PatchSetModel::~PatchSetModel() = default;

// ---- workflow type, defaults and generation ----------------------------------------------------

void PatchSetModel::workflowTypeChanged(bool initialize)
{
    // The record's space comes first because updateDisplayColors clears the display transforms of
    // the space named in the record. Without initialisation this assignment and the signal are all
    // that happens: inks and patches stay.
    m_chart->setColorSpace(WorkflowModel::currentColorSpace());
    if (initialize) {
        // The inks are put into the record before updateDisplayColors runs, since the display
        // profile is built from the record's values. Ink indices run from 1 to 4.
        m_chart->resetPlusNColors();
        for (int i = 1; i <= 4; ++i)
            m_chart->setPlusNColor(i, defaultPlusNColor(i));
        // The display profile of this run's extra inks exists before the first patches are drawn:
        // on a first CMYK+N run there is none yet, and an earlier run may have left other inks in it.
        updateDisplayColors(false);
        initializePatchSet();
    }
    emit sgWorkFlowTypeChanged();
}

// The count given here replaces the default of the workflow type. When linearising it is a number
// of steps, not of patches.
void PatchSetModel::initializePatchSet(int patchCount)
{
    applyColorSpaceDefaults();
    startPatchSet(patchCount);
}

void PatchSetModel::initializePatchSet()
{
    applyColorSpaceDefaults();
    // The optimisation workflow starts at 0, so no core patches are made until a count is asked
    // for. The 28 for linearisation is a step count: totalPatchCount makes 8 * 28 - 7 = 217
    // patches of it.
    switch (currentType()) {
    case WorkflowPrinterProfileOptimization: startPatchSet(0); break;
    case WorkflowPrinterProfileLinearization: startPatchSet(28); break;
    default: startPatchSet(2033); break;
    }
}

// The answer is in the unit that setPatchCount takes, so for linearisation it is a number of
// steps. In the first two types only the spaces with three and four extra inks raise the minimum
// above 400.
int PatchSetModel::minimumPatchCount()
{
    const int cs = WorkflowModel::currentColorSpace();
    switch (currentType()) {
    case WorkflowPrinterProfileEasy:
    case WorkflowPrinterProfileDod:
        return cs == ChartColorSpaceCMYK3 ? 600 : cs == ChartColorSpaceCMYK4 ? 1000 : 400;
    case WorkflowPrinterProfileOptimization: return 0;
    case WorkflowPrinterProfileOBC: return cs >= ChartColorSpaceCMYK && cs <= ChartColorSpaceCMYK4 ? 1400 : 729;
    case WorkflowPrinterProfileLinearization: return 28;
    default: return 400;
    }
}

void PatchSetModel::applyColorSpaceDefaults()
{
    m_chart->setColorCorrectionPatchCount(0);
    const int cs = WorkflowModel::currentColorSpace();
    const bool linear = currentType() == WorkflowPrinterProfileLinearization;
    int chartType = -1;
    int limit = 0;
    if (cs >= ChartColorSpaceRGB && cs <= ChartColorSpaceCMYK4) {
        // A space value of 1 gives chart type 14, or 20 when linearising, and an ink limit of 400.
        // Outside the range the type stays -1 and the limit 0.
        chartType = (linear ? 19 : 13) + cs;
        limit = 300 + 100 * cs;
    }
    m_chart->setTestChartType(chartType);
    m_chart->setInkLimit(limit);
}

void PatchSetModel::startPatchSet(int patchCount)
{
    const eWorkflowType type = currentType();
    const bool scramble = type == WorkflowPrinterProfileEasy || type == WorkflowPrinterProfileLinearization;
    // The chart type set by applyColorSpaceDefaults survives this reset because resetChartRecord
    // puts it back. The empty path makes setOptimizationProfile clear the calibration and the
    // profile and return before it generates or signals anything.
    if (type == WorkflowPrinterProfileOptimization) {
        resetChartRecord();
        setOptimizationProfile(QString());
    }
    // Stored directly in the record, because setScramblePatches would generate a chart at once,
    // before the new count is known.
    m_chart->setScramblePatches(scramble);
    m_chart->clearPatches();
    // Both branches generate exactly once. The second does not use the count passed in: it
    // generates with the requested count already held and sends the view signal itself, which
    // setPatchCount does through regenerateAndNotify.
    if (m_easyModeSetup || type != WorkflowPrinterProfileEasy) {
        setPatchCount(patchCount);
    } else {
        generatePatches();
        emit sgUpdateColorPatchesView();
    }
}

// Works in three steps: fill the core group by workflow type, scramble it if asked, then let the
// generator lay out the record. The order matters, since the layout is made from the patches as
// they stand in the record. Returns the number of patches on the chart.
int PatchSetModel::generatePatches()
{
    const eWorkflowType type = currentType();
    if (type == WorkflowPrinterProfileOptimization) {
        // Without a profile, with too small a count or when the engine fails, the core group keeps
        // its previous patches and the layout below is still made.
        const QString profile = m_chart->optimizeProfile();
        if (!profile.isEmpty() && m_requestedCount >= kOptimizationMinimum) {
            PatchList_t patches;
            if (PrinterColorBridge::generateOptimizationPatchesFromProfile(CorvexString(profile), m_requestedCount,
                                                                            patches))
                m_chart->setCorePatches(patches);
        }
    } else if (type == WorkflowPrinterProfileLinearization) {
        if (m_generator->getLinearizationPatchSet(m_chart->numLinearSteps(), m_chart) <= 0)
            logError(LOG_HERE, QStringLiteral("Failed to generate patches"));
    } else {
        // A result of zero or less is a failure. The user is told only if the generator gives a
        // reason; otherwise the log entry is the only trace.
        if (m_generator->generatePatchSet(m_chart->testChartType(), m_chart->darkLightRatio(), m_requestedCount,
                                          m_chart) <= 0) {
            logError(LOG_HERE, QStringLiteral("Failed to generate patches"));
            const QString why = m_generator->generationError();
            if (!why.isEmpty())
                emit sgPatchesNotMade(tr("The chart's patches could not be made.\n\n%1").arg(why));
        }
    }
    if (m_chart->scramblePatches()) {
        PatchList_t core = m_chart->corePatches();
        shuffle(core);
        m_chart->setCorePatches(core);
    }
    // A negative result is replaced by the record's own patch count, so the title and the return
    // value still carry a usable number.
    int count = m_generator->createTestChartGenerator(m_chart);
    if (count < 0)
        count = m_chart->patchCount();
    // When optimising, the title is left alone, so one set by a loaded file survives a new
    // generation.
    if (type != WorkflowPrinterProfileOptimization)
        m_chart->setTitleString(tr("Chart %1 Patches").arg(count));
    return count;
}

void PatchSetModel::shuffle(PatchList_t& patches)
{
    // Fewer than two patches cannot be reordered, and the early return also keeps the modulo below
    // from dividing by zero on an empty list.
    const int n = patches.size();
    if (n < 2)
        return;
    // A generator of its own: the shared one of the GUI thread is neither reseeded nor advanced.
    QRandomGenerator random(8);
    // The seed is fixed, so the same number of patches is always reordered in the same way and an
    // unchanged chart keeps its layout when generated again. A list of 3 gets 6 swaps, some of
    // which may swap a patch with itself. Changing the seed, the number of passes or the modulo
    // changes the order of scrambled charts.
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < n; ++j) {
            const int k = int(random.generate() % quint32(n));
            patches.swapItemsAt(j, k);
        }
    }
}

// Lays out the patches already in the record without making new core patches, which is enough
// after a change to the spot, image or correction patches.
void PatchSetModel::rebuildGenerator() { m_generator->createTestChartGenerator(m_chart); }

// ---- accessors and setters -----------------------------------------------------------------------

PatchList_t PatchSetModel::groupPatches(const QString& group) const
{
    if (group == QLatin1String("All"))
        return m_chart->patchList();
    return m_chart->groupPatches(group);
}

int PatchSetModel::numberOfPages() { return m_generator->numberOfPages(); }

// Undoes the 13 + space rule of applyColorSpaceDefaults: type 16 gives 16 - 13 = 3. Types of 19
// and above, which are set for linearisation, give -1.
int PatchSetModel::colorSpaceOfChartType(int chartType)
{
    if ((chartType >= 0 && chartType <= 3) || chartType == 13)
        return 0;
    if ((chartType >= 4 && chartType <= 12) || chartType == 14)
        return 1;
    if (chartType >= 15 && chartType <= 18)
        return chartType - 13;
    return -1;
}

// Translates the record's space number into the engine's numbering: 2 becomes 13 and 5 becomes 16.
// An unlisted value, -1 included, gives 29 and not an error.
int PatchSetModel::engineColorSpace(int chartColorSpace)
{
    switch (chartColorSpace) {
    case 0: return 5;
    case 1: return 9;
    case 2: case 3: case 4: case 5: return 11 + chartColorSpace;
    default: return 29;
    }
}

// Reads back what setPatchCount stored for linearisation, which is steps. In the other types it is
// the number of core patches really present, which can differ from the number requested.
int PatchSetModel::patchCount() const
{
    if (currentType() == WorkflowPrinterProfileLinearization)
        return m_chart->numLinearSteps();
    return m_chart->numberCorePatches();
}

int PatchSetModel::totalPatchCount() const
{
    // Computed from the step count and not counted in the record: 28 steps give 217, 1 step gives
    // 1.
    if (currentType() == WorkflowPrinterProfileLinearization)
        return 8 * m_chart->numLinearSteps() - 7;
    return m_chart->patchCount();
}

// The common end of the setters that affect core patches. While easy mode is being set up the
// patches are still made, but the view signal is held back.
void PatchSetModel::regenerateAndNotify()
{
    generatePatches();
    if (!m_easyModeSetup)
        emit sgUpdateColorPatchesView();
}

// The count has two homes: the record for linearisation steps and the model for everything else.
// Setting one leaves the other unchanged, so a later change of type finds its old value.
void PatchSetModel::setPatchCount(int count)
{
    if (currentType() == WorkflowPrinterProfileLinearization)
        m_chart->setNumLinearSteps(count);
    else
        m_requestedCount = count;
    regenerateAndNotify();
}

void PatchSetModel::setDarkLightRatio(int ratio)
{
    m_chart->setDarkLightRatio(ratio);
    regenerateAndNotify();
}

void PatchSetModel::setScramblePatches(bool scramble)
{
    m_chart->setScramblePatches(scramble);
    regenerateAndNotify();
}

void PatchSetModel::setInkLimit(int limit)
{
    m_chart->setInkLimit(limit);
    regenerateAndNotify();
}

void PatchSetModel::setColorCorrectionPatchCount(int option)
{
    // Core patches do not depend on this option here, so the chart is only laid out again and only
    // the spot colour view is told.
    m_chart->setColorCorrectionPatchCount(option);
    rebuildGenerator();
    emit sgUpdateSpotColorView();
}

void PatchSetModel::clearCorePatches()
{
    if (m_initialize)
        m_chart->clearCorePatches();
}

// The colour space and chart type are saved and restored around the reset, since startPatchSet
// calls this after both have been chosen for the workflow.
void PatchSetModel::resetChartRecord()
{
    const TestChartColorSpace colorSpace = m_chart->colorSpace();
    const int chartType = m_chart->testChartType();
    m_chart->reset();
    m_chart->setColorSpace(colorSpace);
    m_chart->setTestChartType(chartType);
}

void PatchSetModel::setWriteProtected(bool on)
{
    // The signal goes out before the record changes. A directly connected slot must therefore use
    // the value passed to it, because the record still holds the old one.
    emit sgUpdateWriteProtection(m_chart->lockWriteProtection(), on);
    m_chart->setWriteProtected(on);
}

// ---- slots ---------------------------------------------------------------------------------------

void PatchSetModel::onTestChartInfoUpdated()
{
    // Display colours are refreshed before the views redraw, so the redraw already shows them. The
    // requested count is then taken from the record, so the next generation asks for as many core
    // patches as the record now has.
    updateDisplayColors(false);
    emit sgUpdateView();
    m_requestedCount = m_chart->numberCorePatches();
}

void PatchSetModel::onWorkflowLoaded() { updateDisplayColors(false); }

// This flag gates clearCorePatches, clearSpotColors and clearImagePatches: while it is false they
// leave the patches in the record.
void PatchSetModel::onInitializePatches(bool initialize) { m_initialize = initialize; }

void PatchSetModel::onColorSpaceChanged(TestChartColorSpace colorSpace) { m_chart->setColorSpace(colorSpace); }

// ---- colour sources: optimisation profile --------------------------------------------------------

bool PatchSetModel::openProfileFile(const QString& path, bool convertSpotColors)
{
    // An empty path means that no profile is wanted: calibration and path are cleared, and the
    // false returned makes setOptimizationProfile stop there.
    if (path.isEmpty()) {
        m_chart->setAnchorCalibration(-1);
        m_chart->setOptimizeProfile(QString());
        return false;
    }
    // The profile is read before anything changes; the workflow object is replaced only once it
    // turned out usable, so a refused profile leaves the workflow's calibration and conditions.
    const QString text = m_cxf->readCxfFromProfile(path);
    if (text.isEmpty()) {
        emit sgProfileUnreadable(tr("Error opening profile file: \n'%1'.").arg(path));
        return false;
    }
    // Only the anchor calibration is taken from this scratch record; the other data embedded in
    // the profile are dropped with it.
    TestChartInfo anchor;
    if (!m_cxf->deSerializeTestChartInfoFromCxf(text, anchor, currentType(), StepPatchSet)) {
        logError(LOG_HERE, QStringLiteral("Error loading anchor CxF data from profile '%1'.").arg(path));
        return false;
    }
    WorkFlow::setCurrentWorkflow(currentType());
    m_chart->setAnchorCalibration(anchor.getAnchorCalibration());
    // The space is read from the profile itself and not from its embedded data. Space and path
    // must both be in the record before the spot colours are converted, since that call is given
    // no profile of its own.
    m_chart->setColorSpace(ColorValue::profileColorSpace(path));
    m_chart->setOptimizeProfile(path);
    if (convertSpotColors)
        m_chart->convertSpotColorsWithProfile();
    return true;
}

bool PatchSetModel::setOptimizationProfile(const QString& path)
{
    if (!openProfileFile(path, true))
        return false;
    // Core and image patches both depend on the profile, so they are made again for the new one.
    // The image is reloaded without its own signal, so the views are told once, after everything
    // is in place. A failed image reload does not undo the new profile: the result is still true.
    if (m_requestedCount > 0)
        generatePatches();
    if (hasImageFile())
        loadImage(imagePath(), imagePatchCount(), false);
    emit sgUpdateView();
    return true;
}

bool PatchSetModel::hasOptimizationProfile() const
{
    const QString path = m_chart->optimizeProfile();
    return !path.isEmpty() && QFileInfo::exists(path);
}

// ---- spot colours ----------------------------------------------------------------------------------

bool PatchSetModel::setSpotColors(const PatchList_t& patches)
{
    m_chart->setSpotColors(patches);
    rebuildGenerator();
    emit sgUpdateView();
    return true;
}

bool PatchSetModel::addSpotColors(const PatchList_t& patches)
{
    m_chart->addSpotColors(patches);
    rebuildGenerator();
    emit sgUpdateView();
    return true;
}

// Only fills the record: unlike addSpotColors it neither lays out the chart again nor signals the
// views.
bool PatchSetModel::addSpotColorsFromEngineColors(const QVector<KvColorRef>& colors)
{
    return m_chart->addSpotColorsFromEngineColors(colors);
}

bool PatchSetModel::loadSpotColorsFromFile(const QString& path, bool emitUpdate)
{
    PatchList_t patches;
    // A file that reads well but holds no colours counts as a failure too. The patches are
    // collected in a local list, so the record is unchanged in both cases.
    if (!m_cxf->importCxfColorsToDevice(m_chart->optimizeProfile(), path, patches) || patches.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Error loading patch file : %1").arg(path));
        return false;
    }
    m_chart->addSpotColors(patches);
    if (emitUpdate)
        emit sgUpdateView();
    return true;
}

void PatchSetModel::clearSpotColors()
{
    if (m_initialize)
        m_chart->clearSpotColors();
    rebuildGenerator();
    emit sgUpdateView();
}

// ---- image colours ---------------------------------------------------------------------------------

int PatchSetModel::imageColorCount() const
{
    const int n = m_chart->numberImagePatches();
    // With no image patches the answer is a starting value of 20, so it must not be read as proof
    // that image patches exist.
    return n == 0 ? 20 : n;
}

bool PatchSetModel::loadImage(const QString& path, int colorCount, bool emitUpdate)
{
    // The thumbnail the colours are taken from is a private file of this load, removed afterwards
    // (a fixed name in the shared temporary folder could be replaced by anyone and stayed behind).
    // It is a TIFF, lossless and read by the engine's image reader.
    QTemporaryFile thumbnail(QDir::tempPath() + QStringLiteral("/lumeroc-thumbnail-XXXXXX.tif"));
    // Stays empty until the thumbnail is completely written, and so serves as the success mark of
    // this stage: each later step tests it.
    QString thumbnailPath;
    QPixmap pixmap;
    if (!pixmap.load(path)) {
        logError(LOG_HERE, QStringLiteral("Failed to open image to be saved as thumbnail: %1").arg(path));
    } else if (thumbnail.open()) {
        // The height becomes 80 and the width follows in proportion: 4000 x 2000 turns into 160 x
        // 80. The fast transformation picks existing pixels and does not blend neighbours, so no
        // mixed colours arise that the image does not contain. Converting to RGB888 drops any
        // alpha channel.
        const QImage scaled =
            pixmap.scaledToHeight(80, Qt::FastTransformation).toImage().convertToFormat(QImage::Format_RGB888);
        QImageWriter writer(&thumbnail, "tiff");
        // This only adds detail to the log, and the write below is still tried. The list of
        // formats shows whether the TIFF plugin is there.
        if (!writer.canWrite()) {
            logError(LOG_HERE, QStringLiteral("QImageWrite can't write, "));
            logError(LOG_HERE, writer.errorString() + QStringLiteral(", "));
            QStringList formats;
            for (const QByteArray& f : QImageWriter::supportedImageFormats())
                formats << QString::fromLatin1(f);
            logError(LOG_HERE, formats.join(QStringLiteral(", ")) + QStringLiteral(", "));
        }
        // The flush is needed because the engine opens the file by name while this object still
        // holds it open; bytes left in the buffer would be missing there.
        if (writer.write(scaled) && thumbnail.flush()) {
            thumbnailPath = thumbnail.fileName();
        } else {
            logError(LOG_HERE, writer.errorString());
            logError(LOG_HERE, QStringLiteral("Failed to save thumbnail image to %1.").arg(thumbnail.fileName()));
        }
    } else {
        logError(LOG_HERE, QStringLiteral("Failed to save thumbnail image to %1.").arg(thumbnail.fileTemplate()));
    }

    bool ok = false;
    PatchList_t patches;
    if (!thumbnailPath.isEmpty() && colorCount > 0 &&
        PrinterColorBridge::extractColorsFromImage(patches, thumbnailPath, colorCount)) {
        // The extracted colours are Lab values and need device values of the optimisation profile
        // as well. If the profile's colour space is not known, the whole load fails even though
        // colours were found.
        const QString profile = m_chart->optimizeProfile();
        if (ColorValue::profileColorSpace(profile) >= 0) {
            ok = true;
            // One colour that cannot be converted refuses the whole image. The patches are still
            // local, so the record never gets a partly converted set.
            for (KvCT::Patch& patch : patches) {
                ColorValue* lab = nullptr;
                ColorValue* device = nullptr;
                if (!patch.targetColorValue(KV_CS_LAB, lab) || !lab ||
                    !static_cast<LabColorValue*>(lab)->exportWithProfile(profile, device) || !device) {
                    logError(LOG_HERE,
                             QStringLiteral("Failed to convert LAB values to profile color space. Profiler[ %1 ]")
                                 .arg(profile));
                    ok = false;
                    break;
                }
                patch.addTargetColor(device);
            }
        }
    } else if (!thumbnailPath.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Unable to extract colors from image: %1").arg(thumbnailPath));
    }
    if (!ok) {
        // With the path cleared, hasImageFile answers false until another image is loaded. The
        // record's image patches are not touched here.
        m_chart->setImagePath(QString());
        logError(LOG_HERE, QStringLiteral("Error extracting colors from image %1").arg(path));
        return false;
    }
    m_chart->setImagePatches(patches);
    m_chart->setImagePath(path);
    rebuildGenerator();
    if (emitUpdate)
        emit sgUpdateView();
    return true;
}

void PatchSetModel::setImageColorCount(int count)
{
    // A new count means extracting the colours again from the image file. If that file is gone,
    // nothing changes and no signal is sent.
    if (hasImageFile())
        loadImage(imagePath(), count, true);
}

void PatchSetModel::clearImagePatches()
{
    if (m_initialize) {
        m_chart->clearImagePatches();
        m_chart->setImagePath(QString());
        rebuildGenerator();
    }
    emit sgUpdateView();
}

bool PatchSetModel::hasImageFile() const
{
    const QString path = m_chart->imagePath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

// ---- display colours and extra inks ------------------------------------------------------------

QString PatchSetModel::makePlusNDisplayProfile(const TestChartInfo& chart, int colorSpace, const QString& fallback)
{
    QList<KvCT::Patch> inks;
    for (const auto& anchor : kPlusNAnchors)
        inks << labPatch(anchor[0], anchor[1], anchor[2]);
    // The space value minus one is the number of extra inks: 2 adds one ink and makes six patches,
    // 5 adds four and makes nine. The inks follow the five anchors in index order.
    for (int i = 1; i <= colorSpace - 1; ++i) {
        const PlusNColor ink = chart.plusNColor(i);
        inks << labPatch(ink.L, ink.a, ink.b);
    }
    QString error;
    // An empty result means success, so the fallback must not be empty, or a failure without an
    // error text would pass for success.
    if (PrinterProfileBuildBridge::createCmykPlusNProfile(&inks, &error))
        return QString();
    return error.isEmpty() ? fallback : error;
}

void PatchSetModel::updateDisplayColors(bool emitUpdate)
{
    const int cs = WorkflowModel::currentColorSpace();
    // Spaces without extra inks need no profile made here. The early return also leaves the last
    // profile error in place.
    if (cs < ChartColorSpaceCMYK1 || cs > ChartColorSpaceCMYK4)
        return;
    // The user sees a failure: the patches would otherwise show in the colours of an older profile.
    m_displayProfileError =
        makePlusNDisplayProfile(*m_chart, cs, tr("The display profile of the extra inks could not be made."));
    if (!m_displayProfileError.isEmpty()) {
        logError(LOG_HERE, m_displayProfileError);
        emit sgDisplayProfileFailed(m_displayProfileError);
    }
    // The transforms must go before the refresh, otherwise colours could still be computed with
    // the former display profile. This runs after a failed profile as well, so the patches are
    // refreshed in either case.
    ColorValue::clearDisplayTransforms({engineColorSpace(m_chart->colorSpace())});
    KvCT::PatchVec(&m_chart->patches()).refreshDisplayColors();
    PatchList_t all = m_chart->groupPatches(QStringLiteral("All"));
    KvCT::PatchVec(&all).refreshDisplayColors();
    // Callers that send a wider signal afterwards pass false, which spares the view a second
    // redraw.
    if (emitUpdate)
        emit sgUpdateColorPatchesView();
}

bool PatchSetModel::plusNColorsFromProfile(const QString& path, QList<PlusNColor>& out)
{
    QVector<QVector<double>> colors;
    if (!CorvexSDKWrapper::instance()->getExtraColorData(path, colors))
        return false;
    // At most four inks are taken. The list counts from 0 and the inks from 1, so entry 0 is
    // matched with ink 1. An entry with fewer than three values keeps the record's ink. Results
    // are appended to the caller's list, and the record is not changed.
    for (int i = 0; i < colors.size() && i < 4; ++i) {
        PlusNColor ink = m_chart->plusNColor(i + 1);
        if (colors[i].size() >= 3) {
            ink.L = colors[i][0];
            ink.a = colors[i][1];
            ink.b = colors[i][2];
        }
        out << ink;
    }
    return true;
}

bool PatchSetModel::isDefaultPlusNColor(int index) const
{
    // The stored default can be the user's own choice, so the answer may change when new inks are
    // stored even though the record stays the same.
    return m_chart->plusNColor(index) == defaultPlusNColor(index);
}

PlusNColor PatchSetModel::defaultPlusNColor(int index)
{
    // The inks last set by the user, else the usual extra inks of CMYK+N printers in the order
    // printers add them (orange, green, red, blue).
    return PlusNColorInfo::storedDefault(index);
}

// ---- linearisation -------------------------------------------------------------------------------

bool PatchSetModel::isValidLinearizationFile(const QString& name)
{
    // The checks go from cheap to costly: the name, the file's existence, its patches, then its
    // step count. The file is read into a local record, so the question never alters the
    // workflow's chart.
    if (!isPlainName(name))
        return false;
    const QString path =
        QDir(WorkspaceUtilities::linearizationResultsFolder(m_chart->colorSpace())).filePath(name + ".rxf");
    if (!QFileInfo(path).isFile())
        return false;
    TestChartInfo results;
    try {
        int version = 0;
        QString unreadable;
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, version, unreadable));
        // A question, not a load: a file that does not read is no linearisation file, and the log says why.
        if (!unreadable.isEmpty())
            logError(LOG_HERE, unreadable);
        if (!file || !file->load(results, int(WorkflowPrinterProfileLinearization)))
            return false;
        QMap<QString, QString> attributes;
        if (!file->readCustomAttributes(attributes))
            return false;
        bool number = false;
        // A missing attribute or a text such as "12a" leaves the flag false, so neither is
        // mistaken for a step count. At least one step and one patch are required.
        const int steps = attributes.value(QStringLiteral("numLinearSteps")).toInt(&number, 10);
        return number && steps >= 1 && results.patchCount() > 0;
    } catch (const Exception&) {
        return false;
    }
}

bool PatchSetModel::checkLinearizationFile(const QString& name)
{
    // The "None" entry skips the file check and is stored like any other name. A refused name
    // leaves the record's former choice and patches as they were.
    if (name != noneText() && !isValidLinearizationFile(name)) {
        emit sgInvalidLinearizationFile();
        return false;
    }
    m_chart->setLinearMeasurements(name);
    generatePatches();
    return true;
}

void PatchSetModel::selectLinearization(const QString& name)
{
    // The result is ignored on purpose of the signal: the views are told after a refusal too, so
    // one that reads the record shows the former choice again.
    checkLinearizationFile(name);
    emit sgUpdateView();
}

void PatchSetModel::selectLinearizationResultsFile(const QString& path)
{
    if (!path.endsWith(QLatin1String(".rxf"), Qt::CaseInsensitive))
        return;
    // The folder of the path is dropped: only the name is kept, and it is looked up in the results
    // folder of the record's colour space. "a.b.rxf" gives "a.b", so dots within a name survive.
    checkLinearizationFile(QFileInfo(path).completeBaseName());
    emit sgUpdateView();
}

// ---- files -------------------------------------------------------------------------------------------

QString PatchSetModel::writeCxfPatchSet(CxfWrapper* cxf, TestChartInfo& chart, const QString& path, QString* reason)
{
    // The caller's record itself is changed: a patch set in this format is written without row and
    // column counts, and both stay zero afterwards.
    chart.setNumberPatchRows(0);
    chart.setNumberPatchColumns(0);
    const QString text = cxf->serializeTestChartInfoToCxf(chart, 1);
    if (text.isEmpty()) {
        const QString failure = QStringLiteral("Could not save file, error serializing to cxf. filename: %1").arg(path);
        if (reason)
            *reason = failure;
        return failure;
    }
    // The document whole in memory, then the one save: the file is the old one or all of the new.
    const QByteArray bytes = text.toUtf8();
    std::string why;
    // Tells the two failures apart: still false means the file could not be opened, true means
    // that writing had begun. The caller's reason gets the full text, the returned message only
    // the cause, and an empty return means success.
    bool started = false;
    if (os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &why, &started))
        return QString();
    if (reason)
        *reason = QString::fromLocal8Bit(why.c_str());
    const QString cause = QString::fromLocal8Bit(os::causeOf(why).c_str());
    return (started ? QStringLiteral("Could not save file, error writing file. filename: %1: %2")
                    : QStringLiteral("Could not save file, error opening file. filename: %1: %2"))
        .arg(path, cause);
}

bool PatchSetModel::savePatchSet(const QString& path, const QString& filter)
{
    // Cleared at the start, so a reason read after the call belongs to this save.
    m_saveError.clear();
    if (path.isEmpty()) {
        m_saveError = QStringLiteral("Empty patch set path");
        logError(LOG_HERE, m_saveError);
        return false;
    }
    // The title is set before writing because it is part of what is saved. The record keeps it
    // even when the save fails.
    m_chart->setTitleString(QFileInfo(QDir::toNativeSeparators(path)).completeBaseName());
    // The chosen filter decides the format, not the suffix of the path, and the CxF patterns are
    // tested before the CGATS word.
    if (filter.contains(QLatin1String("*.pxf"), Qt::CaseInsensitive) ||
        filter.contains(QLatin1String("*.cxf"), Qt::CaseInsensitive)) {
        const QString failure = writeCxfPatchSet(m_cxf, *m_chart, path, &m_saveError);
        if (!failure.isEmpty()) {
            logError(LOG_HERE, failure);
            return false;
        }
    } else if (filter.contains(QLatin1String("CGATS"), Qt::CaseInsensitive)) {
        // Unlike the CxF branch, this one takes the current layout from the generator, so the
        // counts must be in the record before the writer is given it.
        m_chart->setNumberPatchRows(m_generator->numberPatchRows());
        m_chart->setNumberPatchColumns(m_generator->numberPatchColumns());
        CGATSWrapper cgats;
        if (!cgats.saveWithOptions(path, m_chart, filter)) {
            // The dialect has logged the failure; the page shows its reason.
            m_saveError = cgats.saveError();
            return false;
        }
    } else {
        m_saveError = QStringLiteral("Could not save file, unknown file type %1. filename: %2").arg(filter, path);
        logError(LOG_HERE, m_saveError);
        return false;
    }
    logInfo(QStringLiteral("Saved Patch Set: ") + path);
    return true;
}

bool PatchSetModel::loadPatchFile(const QString& path) { return loadPatchFile(path, 0); }

bool PatchSetModel::loadPatchFile(const QString& path, int depth)
{
    QFile file(path);
    // The file is opened before the animation signal, so a path that cannot be opened ends here
    // unnoticed by the views. The txt and cxf branches close it again because their readers open
    // the path themselves.
    if (!CGATSFile::openBounded(file, path)) {
        logError(LOG_HERE, QStringLiteral("Unable to load file: %1").arg(path));
        return false;
    }
    emit sgAnimateUpdate(StepPatchSet);
    bool loaded = false;
    bool protect = false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const eWorkflowType type = currentType();
    if (suffix == QLatin1String("txt")) {
        file.close();
        if (type == WorkflowPrinterProfileOBC) {
            logError(LOG_HERE, QStringLiteral("CGATs patch file %1 not compatible with OBC workflow.")
                                   .arg(QFileInfo(path).fileName()));
        } else {
            CGATSOptionsInfo options;
            std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
            if (!reader) {
                emit sgPatchFileError(tr("Error opening CGATS file: \n\n%1.").arg(path));
            } else {
                // The file is read into a scratch record: a damaged file leaves the set on show.
                TestChartInfo scratch(*m_chart);
                CGATSHeaderInfo header;
                // The status steers what follows: 0 is a complete read and 4 asks for converted
                // line endings. Status 1 fails without a message from here, and any other value is
                // reported to the user.
                const int status = underWaitCursor([&] { return reader->loadChart(path, &scratch, &header); });
                if (status == 0) {
                    loaded = true;
                    adopt(*m_chart, scratch);
                    // The title is set after adopting, since the assignment brings the scratch
                    // record's title along.
                    m_chart->setTitleString(QFileInfo(path).completeBaseName());
                    m_requestedCount = m_chart->numberCorePatches();
                    // Outside optimisation the set is protected and the protection locked. When
                    // optimising it is protected as well, by the common end of this method, but
                    // not locked.
                    if (type != WorkflowPrinterProfileOptimization) {
                        m_chart->setWriteProtected(true);
                        m_chart->setLockWriteProtection(true);
                    }
                    KvCT::PatchVec(&m_chart->patches()).clearMeasurements();
                    emit sgUpdateView();
                    protect = true;
                } else if (status == 4) {
                    // Carriage returns only: one private converted copy, read once (a copy that is
                    // still not readable is not converted again).
                    if (depth > 0)
                        return false;
                    std::unique_ptr<QTemporaryFile> copy = CGATSFile::convertLineEndingsToTempFile(path);
                    if (!copy)
                        return false;
                    // The copy has to live until this call returns, as it is deleted with its
                    // pointer. The inner call does all the signalling and protection, so the
                    // result is returned directly. It also titles the set after the temporary
                    // file, which is why the real name is set again.
                    const bool result = loadPatchFile(copy->fileName(), depth + 1);
                    if (result)
                        m_chart->setTitleString(QFileInfo(path).completeBaseName());
                    return result;
                } else if (status != 1) {
                    emit sgPatchFileError(tr("Error reading CGATS file: \n\n%1.").arg(path));
                }
            }
        }
    } else if (suffix == QLatin1String("cxf")) {
        file.close();
        loaded = importCxfPatches(path);
        protect = loaded;
    } else {
        // Every other suffix is read as CxF text, in the UTF-8 that writeCxfPatchSet writes. Here
        // the document itself says whether the set is protected.
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        const QString text = stream.readAll();
        file.close();
        loaded = loadPatchSetText(text, QFileInfo(path).completeBaseName());
        if (loaded) {
            protect = m_chart->writeProtected();
            emit sgUpdateColorGroupsView(m_chart->numberSpotPatches() > 0, m_chart->numberImagePatches() > 0);
        }
    }
    if (loaded) {
        // After a cxf import this includes the patches that were there before: 100 old and 20 new
        // ones make the next request 120.
        m_requestedCount = m_chart->numberCorePatches();
        emit sgGenerateTestChartPixmap();
        setWriteProtected(protect);
    } else {
        // A refused or damaged file changes nothing, the protection of the set on show included.
        emit sgUpdateWriteProtection(m_chart->lockWriteProtection(), m_chart->writeProtected());
    }
    return loaded;
}

bool PatchSetModel::readCxfTargets(const QString& path, int engineSpace, const ObjectTypeChoice& choose,
                                   const std::function<void()>& opened, PatchList_t& out)
{
    CxfFile document;
    {
        // The inner block ends the wait cursor before the user may be asked a question. The
        // callback runs once the file is open and before the longer parsing starts.
        OverrideCursor wait(Qt::WaitCursor);
        if (!document.open(path))
            return false;
        opened();
        if (!document.parse())
            return false;
    }
    QStringList types;
    if (!document.objectTypesWithColorSpaces({engineSpace}, types) || types.isEmpty())
        return false;
    QString chosen;
    // A single suitable type is taken without asking. With several, the arrow cursor covers the
    // wait cursor that importCxfPatches still holds. An empty choice counts as a cancel and
    // returns false.
    if (types.size() == 1) {
        chosen = types.first();
    } else {
        OverrideCursor arrow(Qt::ArrowCursor);
        chosen = choose(types);
    }
    // Into a scratch list: only a complete read is handed on.
    return !chosen.isEmpty() && document.getTargetColors(chosen, engineSpace, out);
}

bool PatchSetModel::importCxfPatches(const QString& path)
{
    logInfo(QStringLiteral("CxF3: import patches from file '%1'").arg(path));
    OverrideCursor wait(Qt::WaitCursor);
    const int engineSpace = engineColorSpace(m_chart->colorSpace());
    const auto choose = [&](const QStringList& types) {
        QString chosen;
        // The slot answers through a pointer to a local variable, so it must run directly within
        // this emit; a queued connection would write too late. With no slot connected the choice
        // stays empty and the import ends.
        emit sgObjectTypeToChoose(types, CorvexSDKWrapper::colorSpaceName(engineSpace), &chosen);
        return chosen;
    };
    PatchList_t patches;
    if (!readCxfTargets(path, engineSpace, choose, [this] { emit sgAnimateUpdate(StepPatchSet); }, patches)
        || patches.isEmpty())
        return false;
    // Into the "Core" group after the patches there: the flat list is made of the groups, so patches
    // put into it alone were gone at the next group change.
    PatchList_t core = m_chart->corePatches();
    core.append(patches);
    m_chart->setCorePatches(core);
    emit sgUpdateView();
    return true;
}

bool PatchSetModel::loadEmbeddedPatchSet(CxfWrapper* cxf, const QString& profilePath,
                                         const std::function<bool(const QString& text, const QString& title)>& load)
{
    // The loader is called only when the profile really contains a patch set. The title is the
    // full file name, suffix included, whereas patch files are titled without theirs.
    const QString text = cxf->readCxfFromProfile(profilePath);
    return !text.isEmpty() && load(text, QFileInfo(profilePath).fileName());
}

// This page's loading (loadPatchSetText) adopts the set into the workflow's chart and, when
// optimising, opens the profile the set names; the editor's takes the file's space and inks over.
bool PatchSetModel::loadPatchSetFromProfile(const QString& path)
{
    emit sgAnimateUpdate(StepPatchSet);
    return loadEmbeddedPatchSet(m_cxf, path, [this](const QString& text, const QString& title) {
        return loadPatchSetText(text, title);
    });
}

bool PatchSetModel::loadPatchSetText(const QString& text, const QString& title)
{
    // Read into a scratch record first: a document that cannot be read leaves the set on show.
    TestChartInfo scratch(*m_chart);
    if (!m_cxf->deSerializeTestChartInfoFromCxf(text, scratch, currentType(), StepPatchSet))
        return false;
    adopt(*m_chart, scratch);
    // The adopted set may bring other extra inks, so the display profile is made from them before
    // the views are told to redraw.
    updateDisplayColors(false);
    m_chart->setTitleString(title);
    if (currentType() == WorkflowPrinterProfileOptimization) {
        emit sgUpdateColorGroupsView(m_chart->numberSpotPatches() > 0, m_chart->numberImagePatches() > 0);
        // The profile is opened without converting the spot colours, and nothing is generated
        // again, so the patches stay as the document gave them. A profile that is missing or
        // refused does not undo the load.
        const QString profile = m_chart->optimizeProfile();
        if (!profile.isEmpty() && QFileInfo::exists(profile))
            openProfileFile(profile, false);
    }
    emit sgUpdateView();
    return true;
}
