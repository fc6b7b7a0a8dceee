/*
 * Pairs the scan colours of a target's patches with their reference Lab values and has the engine
 * fit an input profile to them. buildPatches() flattens the patch list into plain values,
 * profileBuild() captures these in a closure, and buildInputProfile() calls the engine and stores
 * profile and statistics in a ScannerBuildOutcome. The workflow and the closure share that outcome
 * by pointer, with a mutex between the writing build and the reading getters. The quality figures
 * and the warning text are read from the outcome of the latest build.
 */
#include "ScannerProfileWorkflow.h"

#include "ColorValue.h"
#include "CorvexInput.h"
#include "Customization.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "QuorlenSettings.h"
#include "ScannerIccProfileModel.h"
#include "ScannerPages.h"
#include "ScannerReferenceFiles.h"
#include "ScannerReferenceModel.h"
#include "TargetImage.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

// Owns the engine profile of one build and releases it when the last shared pointer goes. The
// mutex guards the other fields while a build and a reader may both hold the outcome; it is
// mutable so that const readers can lock it.
struct ScannerBuildOutcome {
    mutable QMutex mutex;
    KvInputProfileRef profile = nullptr;
    ScannerProfileWorkflow::InputStatistics statistics;
    int patchCount = 0;

    ~ScannerBuildOutcome()
    {
        if (profile)
            KvInputProfileRelease(profile);
    }
};

namespace {

// A patch as its reference file names it: the row's letters (A-Z, then AA, AB, ...) and the column from 1;
// a step of the grey ramp "GS" and its number from 1.
QString patchName(const ScannerBuildPatch& p)
{
    if (p.ramp)
        return QStringLiteral("GS%1").arg(p.column + 1);
    QString letters;
    // The - 1 is needed because there is no letter for zero: after Z comes AA, not BA. Row 27
    // gives 27 % 26 = 1, "B", then 27 / 26 - 1 = 0, "A", then -1 ends the loop; with column 4 the
    // name is "AB5".
    for (int r = p.row; r >= 0; r = r / 26 - 1)
        letters.prepend(QChar(QLatin1Char(char('A' + r % 26))));
    return letters + QString::number(p.column + 1);
}

const char kVersionKey[] = "Scanner Icc Version";

Logger* scannerLog()
{
    return Logger::instance(Customization::instance()->scannerLogFileName());
}

void logError(const QMessageLogContext& where, const QString& message)
{
    scannerLog()->error(where, message);
}

// The D50 Lab of a patch's reference: its first measured value, from a Lab value, XYZ or a
// spectrum.
bool referenceLab(const KvCT::Patch& patch, std::array<double, 3>& lab)
{
    KvCT::MeasuredColorValue* value = nullptr;
    if (!patch.measuredColorByIndex(0, value) || !value)
        return false;
    KvCT::LabColorValue converted;
    // The size check guards the three reads below. On failure lab keeps what the caller put in it.
    if (!value->labValue(converted) || converted.coordinates().size() < 3)
        return false;
    for (int k = 0; k < 3; ++k)
        lab[std::size_t(k)] = converted.coordinates()[k];
    return true;
}

// Tells only that a reference value is present, not that it converts to Lab; hasReferenceColors()
// relies on the difference between this and referenceLab().
bool hasReference(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* value = nullptr;
    return patch.measuredColorByIndex(0, value) && value;
}

// The scan side of a patch: its RGB target colour, refused when absent or shorter than three
// coordinates, with rgb then left unchanged.
bool scanRgb(const KvCT::Patch& patch, std::array<double, 3>& rgb)
{
    KvCT::ColorValue* value = nullptr;
    if (!patch.targetColorValue(KV_CS_RGB, value) || !value || value->coordinates().size() < 3)
        return false;
    for (int k = 0; k < 3; ++k)
        rgb[std::size_t(k)] = value->coordinates()[k];
    return true;
}

// Releases the engine colours of a build on every path.
struct ColorList {
    // Results are pushed before their status is checked, so that a refused colour is still
    // released if one came back; an entry can therefore be null.
    std::vector<KvColorRef> colors;
    ~ColorList()
    {
        for (KvColorRef color : colors)
            if (color)
                KvColorRelease(color);
    }
};

} // namespace

ScannerProfileWorkflow::ScannerProfileWorkflow(eWorkflowType type)
    : WorkFlow(type)
    , m_referenceModel(std::make_unique<ScannerReferenceModel>(this))
    , m_profileModel(std::make_unique<ScannerIccProfileModel>())
    , m_outcome(std::make_shared<ScannerBuildOutcome>())
{
    m_patches.clear();
    m_referenceModel->reset();
    // Hands this object's profile model to the profile page, so it has to come after the members
    // are constructed.
    ScannerPages::workflowCreated(this);
}

// The members still exist while the destructor body runs, so the page can compare and drop the
// profile model before it is deleted.
ScannerProfileWorkflow::~ScannerProfileWorkflow()
{
    // A build of this object holds copies only; the thread is stopped before the object goes
    // (WorkFlow::adoptCurrentWorkflow), and the page lets go of the model.
    ScannerPages::workflowDestroyed(this);
}

void ScannerProfileWorkflow::activate()
{
    const QString stored = QuorlenSettings::instance()->value(QLatin1String(kVersionKey)).toString();
    // Choice 0 builds a version 2 profile, choice 1 a version 4 one. A missing setting reads as an
    // empty text and so gives version 4.
    m_iccVersionChoice = stored.contains(QLatin1Char('2')) ? 0 : 1;
}

QObject* ScannerProfileWorkflow::iccProfileModel()
{
    return m_profileModel.get();
}

void ScannerProfileWorkflow::setTargetImage(TargetImage* image)
{
    // Takes ownership of the image. Setting the image already held must do nothing, since reset()
    // with the same pointer would delete the object and keep its address.
    if (image != m_targetImage.get())
        m_targetImage.reset(image);
}

void ScannerProfileWorkflow::clearTargetColors()
{
    for (KvCT::Patch& patch : m_patches)
        patch.clearTargetColors();
}

// Both failing paths reset the reference model, so that no data of an earlier target stays behind.
// They differ in the log: no file chosen is an info line, a file that does not load is an error.
// The error pointer may be null and is emptied on success.
bool ScannerProfileWorkflow::loadReferenceData(int targetType, QString* error)
{
    QString reason;
    const QString remembered = ScannerReferenceFiles::rememberedFile(targetType);
    if (remembered.isEmpty()) {
        // Nothing chosen for this target yet: the page asks for a reference file, no failure.
        scannerLog()->info(QStringLiteral("No reference file has been chosen for target type %1 yet.").arg(targetType));
        m_referenceModel->reset();
        if (error)
            *error = tr("No reference file has been chosen for this target yet.");
        return false;
    }
    if (m_referenceModel->loadReferenceFile(remembered, reason)) {
        if (error)
            error->clear();
        return true;
    }
    logError(LOG_HERE, reason);
    m_referenceModel->reset();
    if (error)
        *error = reason;
    return false;
}

bool ScannerProfileWorkflow::applyReferencePatches(PatchList_t& scan, const PatchList_t& reference, QString* error)
{
    // Patches are paired by index alone, so both lists must have the same length and order. A
    // reference of 288 against a scan of 264 is refused with both numbers in the text.
    if (reference.size() != scan.size()) {
        if (error)
            *error = tr("Reference file specifies %1 colors.\nTarget scan specifies %2 colors.\n\nSizes must agree.")
                         .arg(reference.size())
                         .arg(scan.size());
        return false;
    }
    // Work goes on in a copy, and the caller's list is assigned only after the last patch was
    // paired; a reference missing at any index returns before that.
    PatchList_t paired = scan;
    for (int i = 0; i < paired.size(); ++i) {
        KvCT::MeasuredColorValue* value = nullptr;
        if (!reference[i].measuredColorByIndex(0, value) || !value) {
            if (error)
                *error = tr("Measured color not found in reference file.");
            return false;
        }
        paired[i].clearMeasuredColors();
        // Each scan patch gets a new value object, so it does not share the one found in the
        // reference list.
        if (!paired[i].setMeasuredColor(new KvCT::MeasuredColorValue(*value))) {
            if (error)
                *error = tr("Measured color not found in reference file.");
            return false;
        }
    }
    scan = paired;
    return true;
}

bool ScannerProfileWorkflow::hasReferenceColors() const
{
    // Patches without any reference are passed over, but one whose reference cannot be converted
    // to Lab fails the whole list. Eight usable references and two empty patches give true; no
    // reference at all gives false.
    int withReference = 0;
    for (const KvCT::Patch& patch : m_patches) {
        if (!hasReference(patch))
            continue;
        std::array<double, 3> lab{};
        if (!referenceLab(patch, lab))
            return false;
        ++withReference;
    }
    return withReference > 0;
}

bool ScannerProfileWorkflow::hasScanColors() const
{
    // Without this an empty list would fall through the loop and count as fully scanned.
    if (m_patches.isEmpty())
        return false;
    for (const KvCT::Patch& patch : m_patches) {
        std::array<double, 3> rgb{};
        if (!scanRgb(patch, rgb))
            return false;
    }
    return true;
}

std::vector<ScannerBuildPatch> ScannerProfileWorkflow::buildPatches() const
{
    std::vector<ScannerBuildPatch> out;
    // At least one column, or the loop below would never add a cell and the later lookup by index
    // would have nothing to read. Without an image the layout falls back on 22 columns and type 2.
    const int columns = m_targetImage ? std::max(1, m_targetImage->patchColumns()) : 22;
    // The IT8 targets (types 2-12) end with the 24 steps of the grey ramp; a field of 240 patches is
    // one without the vendor cells (columns 20-22 of rows A-H).
    const int type = m_targetImage ? m_targetImage->targetType() : 2;
    // For example 288 patches of type 2 leave a field of 264, which is 12 rows of 22, and the ramp
    // starts at index 264. Other types have no ramp, so the field is the whole list.
    const int field = type >= 2 && type <= 12 ? std::max(0, int(m_patches.size()) - 24) : int(m_patches.size());
    // The zero-based row and column of each field index, filled row by row. A field of 240 has 19
    // cells in each of the first 8 rows and 22 in the next 4 (152 + 88 = 240), so index 19 is the
    // first cell of the second row.
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; int(cells.size()) < field && r < 1000; ++r)
        for (int c = 0; c < columns && int(cells.size()) < field; ++c)
            if (!(field == 240 && columns == 22 && r < 8 && c >= 19))
                cells.emplace_back(r, c);
    // The index counts skipped patches too, so leaving one out does not shift the position of
    // those after it.
    for (int i = 0; i < m_patches.size(); ++i) {
        const KvCT::Patch& patch = m_patches[i];
        ScannerBuildPatch p;
        // A cell without reference stays out: it has no colour to fit.
        if (!scanRgb(patch, p.rgb) || !referenceLab(patch, p.lab))
            continue;
        const int row = patch.location().row();
        const int column = patch.location().column();
        // A patch's own location counts from 1 and is used when both parts are set; otherwise the
        // position follows from the index in the list.
        if (row >= 1 && column >= 1) {
            p.row = row - 1;
            p.column = column - 1;
        } else if (i >= field) {
            // The grey ramp follows the field (the IT8 targets' "GS1" ...).
            p.ramp = true;
            // The ramp lies one row below the last field row: with 12 field rows, numbered 0 to
            // 11, it gets row 12, and index 264 becomes column 0, named "GS1".
            p.row = cells.empty() ? 0 : cells.back().first + 1;
            p.column = i - field;
        } else {
            p.row = cells[std::size_t(i)].first;
            p.column = cells[std::size_t(i)].second;
        }
        out.push_back(p);
    }
    return out;
}

// Works from its arguments alone and touches no workflow object, so it can run on another thread
// while the workflow is replaced. Each failure leaves a non-zero status. A failure before the
// engine's create call leaves the outcome as it was; after that call the statistics are stored
// even when no profile came out.
bool ScannerProfileWorkflow::buildInputProfile(const std::vector<ScannerBuildPatch>& patches, int targetCode,
                                               int version, const QString& path, KvProgressControl* control,
                                               int& status, ScannerBuildOutcome& outcome)
{
    status = 0;
    if (patches.empty()) {
        status = CX_BAD_VALUE;
        logError(LOG_HERE, QStringLiteral("No patches with scan colour and reference to build from."));
        return false;
    }
    const int n = static_cast<int>(patches.size());
    ColorList references;
    ColorList scans;
    std::vector<int> positions(std::size_t(2 * n));
    scannerLog()->info(QStringLiteral("ID\tR\tG\tB\t\tL\ta\tb\t\tRow\tColumn"));
    for (int i = 0; i < n; ++i) {
        const ScannerBuildPatch& p = patches[std::size_t(i)];
        int s = 0;
        references.colors.push_back(KvColorCreate(p.lab.data(), 3, KV_CS_LAB, nullptr, &s));
        if (s != 0) {
            status = s;
            logError(LOG_HERE, QStringLiteral("Reference colour %1 refused: %2").arg(i).arg(s));
            return false;
        }
        scans.colors.push_back(KvColorCreate(p.rgb.data(), 3, KV_CS_RGB, nullptr, &s));
        if (s != 0) {
            status = s;
            logError(LOG_HERE, QStringLiteral("Scan colour %1 refused: %2").arg(i).arg(s));
            return false;
        }
        // Row and column alternate: patch 3 at row 1, column 5 fills positions 6 and 7 with 1 and
        // 5.
        positions[std::size_t(2 * i)] = p.row;
        positions[std::size_t(2 * i + 1)] = p.column;
        scannerLog()->info(QStringLiteral("(%1)\t%2\t%3\t%4\t\t%5\t%6\t%7\t\t%8\t%9")
                               .arg(i)
                               .arg(p.rgb[0], 0, 'g')
                               .arg(p.rgb[1], 0, 'g')
                               .arg(p.rgb[2], 0, 'g')
                               .arg(p.lab[0], 0, 'g')
                               .arg(p.lab[1], 0, 'g')
                               .arg(p.lab[2], 0, 'g')
                               .arg(p.row)
                               .arg(p.column));
    }

    KvProfileInputParamsRef params = KvProfileInputParamsCreate(&status);
    if (status != 0 || !params) {
        logError(LOG_HERE, QStringLiteral("Error calling KvProfileInputParamsCreate(): %1").arg(status));
        if (params)
            KvProfileInputParamsRelease(params);
        // A null result with status 0 is still a failure, so it gets an error code here; otherwise
        // the caller would see false together with "no error".
        if (status == 0)
            status = CX_BAD_VALUE;
        return false;
    }
    // Releases params on every return from here on. It must outlive the create call because the
    // statistics are read from it afterwards.
    struct ParamsGuard {
        KvProfileInputParamsRef p;
        ~ParamsGuard() { KvProfileInputParamsRelease(p); }
    } guard{params};
    KvProfileInputParamsSetProfileVersion(params, version == 2 ? 2 : 4, &status);
    if (status != 0) {
        logError(LOG_HERE, QStringLiteral("Error calling KvProfileInputParamsSetProfileVersion(): %1").arg(status));
        return false;
    }
    // createScannerProfile() passes no control, and the build then runs without progress reports.
    if (control) {
        KvProfileInputParamsSetProgressControl(params, control, &status);
        if (status != 0)
            return false;
    }
    KvUniStringRef name = KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status);
    if (status != 0 || !name) {
        if (name)
            KvUniStringRelease(name);
        if (status == 0)
            status = CX_BAD_VALUE;
        return false;
    }
    KvInputProfileRef profile = nullptr;
    // Code 11 goes to the generic call, which is given the row and column pairs, the same array
    // for reference and scan since both lists share one order. The other call gets the target code
    // instead of positions.
    if (targetCode == 11) {
        profile = KvProfileScannerGenericCreate(references.colors.data(), scans.colors.data(), n, n, positions.data(),
                                                positions.data(), params, name, &status);
    } else {
        profile = KvProfileScannerCreate(targetCode, references.colors.data(), scans.colors.data(), n, n, params,
                                         name, &status);
    }
    KvUniStringRelease(name);

    InputStatistics statistics;
    // A status of its own, so that reading the statistics cannot overwrite the result of the
    // create call, which is still judged below.
    int s = 0;
    statistics.highlightClipPercent = KvProfileInputParamsGetHighlightClipPercent(params, &s);
    statistics.shadowClipPercent = KvProfileInputParamsGetShadowClipPercent(params, &s);
    statistics.neutralRampBumps = KvProfileInputParamsGetNeutralRampBumps(params, &s);
    statistics.initialDeltaE = KvProfileInputParamsGetInitialDeltaE(params, &s);
    statistics.maximumInitialDeltaE = KvProfileInputParamsGetMaximumInitialDeltaE(params, &s);
    if (status == CX_TARGET_DOES_NOT_FIT) {
        statistics.doesNotFit = true;
        std::vector<int> missing(patches.size());
        // The engine reports indices into the colour arrays, which have the order of patches, so
        // each maps back to a patch name. Count and index are both checked against n before use.
        const int count = KvProfileInputParamsGetMissingPatches(params, missing.data(), n, &s);
        for (int k = 0; k < count && k < n; ++k)
            if (missing[std::size_t(k)] >= 0 && missing[std::size_t(k)] < n)
                statistics.missingPatches << patchName(patches[std::size_t(missing[std::size_t(k)])]);
    }
    // A clipped paper white still yields a usable profile and counts as success, but status keeps
    // that code. Callers have to go by the return value, not by status being 0.
    const bool success = profile && (status == 0 || status == KV_INPUT_PAPER_WHITE_CLIPPED);
    statistics.overexposed = success && status == KV_INPUT_PAPER_WHITE_CLIPPED;
    {
        // The lock is held only to store the results, not during the engine's work, so readers do
        // not wait for a whole build.
        QMutexLocker lock(&outcome.mutex);
        if (outcome.profile)
            KvInputProfileRelease(outcome.profile);
        // On success the outcome becomes the owner of the profile; on failure it holds null and
        // the local reference is released below.
        outcome.profile = success ? profile : nullptr;
        outcome.statistics = statistics;
        outcome.patchCount = n;
    }
    if (!success) {
        if (profile)
            KvInputProfileRelease(profile);
        if (status == 0)
            status = CX_BAD_VALUE;
        logError(LOG_HERE, QStringLiteral("Failed to create profile. Error = %1").arg(status));
        return false;
    }
    return true;
}

// Returns an empty build when there is no target image. Otherwise nothing is computed yet beyond
// the patch copy; the engine runs when the returned function is called.
WorkFlow::ProfileBuild ScannerProfileWorkflow::profileBuild()
{
    if (!m_targetImage) {
        logError(LOG_HERE, QStringLiteral("No target image to build a profile from."));
        return {};
    }
    // Copies only: the pages may re-crop or replace this object while the build runs.
    auto outcome = std::make_shared<ScannerBuildOutcome>();
    // Each build gets a new outcome, so hasInputProfile() is false until this one succeeds. An
    // earlier build still running writes to its own outcome, which its closure keeps alive.
    m_outcome = outcome;
    std::vector<ScannerBuildPatch> patches = buildPatches();
    // The code depends on the number of patches that have both colours, not on the length of the
    // scan's list. It is read before the vector is moved into the closure.
    const int code = m_targetImage->engineTargetCode(static_cast<int>(patches.size()));
    const int version = m_iccVersionChoice == 0 ? 2 : 4;
    return [patches = std::move(patches), code, version, outcome](const QString& path, int& status,
                                                                  KvProgressControl* control) {
        return buildInputProfile(patches, code, version, path, control, status, *outcome);
    };
}

// The direct counterpart of profileBuild(): it runs the engine in the calling thread and returns
// when the build is done.
bool ScannerProfileWorkflow::createScannerProfile(const QString& path, int& status)
{
    if (!m_targetImage) {
        status = CX_BAD_VALUE;
        logError(LOG_HERE, QStringLiteral("No target image to build a profile from."));
        return false;
    }
    auto outcome = std::make_shared<ScannerBuildOutcome>();
    m_outcome = outcome;
    const std::vector<ScannerBuildPatch> patches = buildPatches();
    return buildInputProfile(patches, m_targetImage->engineTargetCode(static_cast<int>(patches.size())),
                             m_iccVersionChoice == 0 ? 2 : 4, path, nullptr, status, *outcome);
}

bool ScannerProfileWorkflow::hasInputProfile() const
{
    QMutexLocker lock(&m_outcome->mutex);
    return m_outcome->profile != nullptr;
}

namespace {

using ProfileFigure = int (*)(KvInputProfileRef, double*, int*);

// Reads one figure of the finished profile; value changes only on success. The name serves the log
// line alone.
bool profileFigure(const ScannerBuildOutcome& outcome, ProfileFigure figure, const char* name, double& value)
{
    // Held across the engine call, so that the profile cannot be released or exchanged while the
    // figure is read from it.
    QMutexLocker lock(&outcome.mutex);
    if (!outcome.profile) {
        logError(LOG_HERE, QStringLiteral("No scanner profile."));
        return false;
    }
    int status = 0;
    double v = 0.0;
    // The engine function must both return non-zero and leave status at 0 for the figure to count.
    if (!figure(outcome.profile, &v, &status) || status != 0) {
        logError(LOG_HERE, QStringLiteral("%1() failed. Error = %2.").arg(QLatin1String(name)).arg(status));
        return false;
    }
    value = v;
    return true;
}

} // namespace

bool ScannerProfileWorkflow::averageDeltaEAll(double& value) const
{
    return profileFigure(*m_outcome, KvInputProfileGetAverageDeltaEAll, "KvInputProfileGetAverageDeltaEAll", value);
}

bool ScannerProfileWorkflow::averageDeltaECMC(double& value) const
{
    return profileFigure(*m_outcome, KvInputProfileGetAverageDeltaECMC, "KvInputProfileGetAverageDeltaECMC", value);
}

bool ScannerProfileWorkflow::averageDeltaEInGamut(double& value) const
{
    return profileFigure(*m_outcome, KvInputProfileGetAverageDeltaEInGamut, "KvInputProfileGetAverageDeltaEInGamut",
                         value);
}

bool ScannerProfileWorkflow::averageDeltaECMCInGamut(double& value) const
{
    return profileFigure(*m_outcome, KvInputProfileGetAverageDeltaECMCInGamut,
                         "KvInputProfileGetAverageDeltaECMCInGamut", value);
}

// Does its own locking and checking because this engine call fills two integers and does not match
// the signature profileFigure() takes.
bool ScannerProfileWorkflow::percentInGamut(double& value) const
{
    QMutexLocker lock(&m_outcome->mutex);
    if (!m_outcome->profile) {
        logError(LOG_HERE, QStringLiteral("No scanner profile."));
        return false;
    }
    int in = 0, out = 0, status = 0;
    if (!KvInputProfileGetPercentInAndOutGamut(m_outcome->profile, &in, &out, &status) || status != 0) {
        logError(LOG_HERE, QStringLiteral("KvInputProfileGetPercentInAndOutGamut() failed. Error = %1.").arg(status));
        return false;
    }
    // The patches the build used (those with a reference), as the engine counts them.
    const int patches = in + out;
    // Also keeps the division below from a zero divisor.
    if (patches <= 0) {
        logError(LOG_HERE, QStringLiteral("No target patches."));
        return false;
    }
    // With 198 patches in gamut and 66 outside this is 19800 / 264 = 75 percent.
    value = double(in * 100) / double(patches);
    return true;
}

// Returns a copy made under the lock, so the caller can read it at leisure while another build
// stores its own.
ScannerProfileWorkflow::InputStatistics ScannerProfileWorkflow::inputStatistics() const
{
    QMutexLocker lock(&m_outcome->mutex);
    return m_outcome->statistics;
}

// The first matching condition decides the text, so the order of the tests is a ranking: a target
// that did not fit comes first, since no profile exists then. The limits are exclusive: a
// highlight clip of exactly 10.0 gives no warning. Without a finding text stays untouched.
bool ScannerProfileWorkflow::warningFor(const InputStatistics& s, QString& text)
{
    const QString app = QCoreApplication::applicationName();
    if (s.doesNotFit && !s.missingPatches.isEmpty()) {
        text = tr("%1 has not made the profile: %2 patches of the target are missing from the scan or do not show "
                  "the colors of the reference file: %3. Please make sure nothing covers the target and that the "
                  "whole target is part of your scanned image, then rescan.")
                   .arg(app)
                   .arg(s.missingPatches.size())
                   .arg(s.missingPatches.join(QStringLiteral(", ")));
        return true;
    }
    // Reached only when no missing patches were named; the general figures then have to explain
    // the misfit.
    if (s.doesNotFit) {
        text = tr("%1 has not made the profile: the scanned target does not fit the reference file (average color "
                  "difference %2, %3 steps of the gray scale out of order). Please check the orientation of your "
                  "scan and that the reference file belongs to your target, then rescan.")
                   .arg(app)
                   .arg(s.initialDeltaE, 0, 'f', 1)
                   .arg(s.neutralRampBumps, 0, 'f', 0);
        return true;
    }
    if (s.highlightClipPercent > 10.0) {
        text = tr("%1 has detected a problem in your scan's highlight areas. Please verify that the scan was done "
                  "with no automatic color or exposure correction and rescan.").arg(app);
        return true;
    }
    if (s.shadowClipPercent > 17.0) {
        text = tr("%1 has detected a problem in your scan's shadow areas. Please verify that the scan was done with "
                  "no automatic color or exposure correction and rescan.").arg(app);
        return true;
    }
    // Tested before the colour difference: with 8 bumps and an initial difference of 7 the user is
    // told to check the orientation, not the reference file.
    if (s.neutralRampBumps > 6.0) {
        text = tr("%1 has detected a problem in your scan. Please check the orientation of your scan and make sure "
                  "the entire IT8 target, including the gray scale at the bottom, is part of your scanned image.")
                   .arg(app);
        return true;
    }
    if (s.initialDeltaE > 6.0) {
        text = tr("%1 has detected a problem with your scan's color accuracy. Please verify that the scan was with "
                  "color management and automatic color correction turned off and that you selected the correct "
                  "reference file for your IT8 target.").arg(app);
        return true;
    }
    // Catches single bad patches that the test above lets through: an initial difference of 3 with
    // a maximum of 50 ends here.
    if (s.maximumInitialDeltaE > 45.0) {
        text = tr("%1 has detected a color accuracy problem with one or more of your IT8 patches. Please verify "
                  "that the scan was done with color management and automatic color correction turned off.  Also, "
                  "examine your IT8 target for scratches, fingerprints, or damage.").arg(app);
        return true;
    }
    // Comes last, so any more specific finding above takes its place. The flag is set only when a
    // profile was made.
    if (s.overexposed) {
        text = tr("%1 has detected that the scanned target might be overexposed. To improve results, please rescan "
                  "the target under improved lighting conditions.").arg(app);
        return true;
    }
    return false;
}

bool ScannerProfileWorkflow::scanQualityWarning(QString& text) const
{
    return warningFor(inputStatistics(), text);
}
