/*
 * Builds the patches a display check compares against, from a built-in spectral resource or from a
 * CMYK chart combined with a reference measurement file. loadStandardPatchSet comes first: it
 * fills m_patches at once for the Tintgrid types, or reads a chart into m_standardPatches and
 * waits. loadReferenceFile then copies the reference's readings into those chart patches, converts
 * them through the target profile and publishes the result as m_patches. Because m_type and
 * m_standardPatches are shared, referenceChoices gives useful answers for the type loaded last.
 * Helpers that read documents turn exceptions into logged failures, so callers deal with plain
 * true or false.
 */
#include "DisplayStandardPatchSetModel.h"

#include "ColorValue.h"
#include "Customization.h"
#include "Cxf3MeasurementFile.h"
#include "Cxf3PatchSetFile1_1.h"
#include "CxfWrapper.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "PatchSetResources.h"
#include "PatchVec.h"
#include "PublishedPrintingConditions.h"
#include "SpectralColorValue.h"
#include "StandardSetFiles.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include "Corvex.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

// The Tintgrid spectra are added under this condition and looked up under it again, so both uses
// must keep the same value.
constexpr int kEmissive = 5;
// A standard of 45 patches is refused, one of 46 goes on to matching.
constexpr int kMinimumStandardPatches = 46;

// Gives the patch's CMYK target, and fails unless it has exactly four coordinates. sameCmyk relies
// on that, as it indexes 0 to 3 without looking at the size.
bool cmykOf(const KvCT::Patch& patch, QVector<double>& out)
{
    // Starts as null so that a lookup which reports success without setting it is still caught.
    KvCT::ColorValue* v = nullptr;
    if (!patch.targetColorValue(KV_CS_CMYK, v) || !v || v->coordinates().size() != 4)
        return false;
    out = v->coordinates();
    return true;
}

// Compares channel by channel, so one differing ink is enough for a mismatch: 40 and 40.05 agree,
// 40 and 40.2 do not. Both vectors must hold four values.
bool sameCmyk(const QVector<double>& a, const QVector<double>& b)
{
    // The negated test makes a NaN coordinate a mismatch, since a comparison with NaN is false.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a[i] - b[i]) < 0.1))
            return false;
    return true;
}

void logStandardSetError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

// Reads the CxF3 document at path: opened by open(path, code, why) (a file that is none, or that
// the engine refuses or throws on, is an error line naming shown; the reader's message, naming the
// file and why, goes to unreadable), then handed to read (false or a throw: an error line naming
// path). True when both succeed.
template <class File, class Read>
bool readDocument(File* (*open)(const QString&, int&, QString&), const QString& path, const QString& shown, Read read,
                  QString* unreadable = nullptr)
{
    // Owns the opened document, which is closed by its destructor on every way out, including a
    // throw from read.
    std::unique_ptr<File> file;
    QString why;
    if (QFileInfo(path).isFile()) {
        try {
            int code = 0;
            file.reset(open(path, code, why));
        } catch (const std::exception&) {
            file.reset();
        }
    }
    if (!file) {
        logStandardSetError(LOG_HERE, QStringLiteral("Error opening stream from file: %1").arg(shown)
                                          + (why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why)));
        // This may hand back an empty text, for instance when path is no regular file and open was
        // not called. The caller then has to supply its own wording.
        if (unreadable)
            *unreadable = why;
        return false;
    }
    bool loaded = false;
    try {
        loaded = read(*file);
    } catch (const std::exception&) {
        loaded = false;
    }
    if (!loaded) {
        logStandardSetError(LOG_HERE, QStringLiteral("Failed to deserialize and update from file: %1").arg(path));
        return false;
    }
    return true;
}

} // namespace

// Outside the anonymous namespace: the resource's registration function is a global one.
static void registerPatchSetResources()
{
    Q_INIT_RESOURCE(patchsets);
}

const char* const DisplayStandardPatchSetModel::kTintgridResource = ":/text/tintgrid24_spectral.cxf";

DisplayStandardPatchSetModel::DisplayStandardPatchSetModel(CxfWrapper* cxf)
    : m_cxf(cxf ? cxf : CxfWrapper::instance())
{
    // The static local makes the registration run once, with the first model constructed. The
    // comma expression turns the void call into a value that can initialise it.
    static const bool registered = (registerPatchSetResources(), true);
    Q_UNUSED(registered)
}

// Resets the type, both patch lists and both conditions together, so that no condition describes
// patches that are gone.
void DisplayStandardPatchSetModel::resetStandard()
{
    m_type = kTintgrid;
    m_standardPatches.clear();
    m_referenceCondition = -1;
    m_shownCondition = -1;
    clearPatches(false);
}

bool DisplayStandardPatchSetModel::loadStandardPatchSet(int type, bool& hasReferences)
{
    // Stored before the type is checked, so standardPatchSetType() reports the requested type even
    // when loading fails. referenceChoices compares its argument with this value.
    m_type = type;
    if (type == kTintgrid || type == kTintgridMini) {
        hasReferences = false;
        return loadTintgridPatchSet();
    }
    hasReferences = true;
    if (type < StandardSetFiles::kFirstFileStandard || type > StandardSetFiles::kLastFileStandard) {
        logStandardSetError(LOG_HERE, QStringLiteral("Unsupported standardPatchSetType"));
        return false;
    }
    QStringList problems;
    // Must run before the path is looked up, because this step may be what puts the chart into the
    // workspace. Its problems are logged but do not stop the load: a chart that is already there
    // can still be read.
    StandardSetFiles::installIntoWorkspace(&problems);
    for (const QString& problem : problems)
        logStandardSetError(LOG_HERE, problem);
    const QString path = QDir(StandardSetFiles::chartFolder(type)).filePath(StandardSetFiles::chartFileName(type));
    m_loadFailure.clear();
    if (!QFileInfo::exists(path)) {
        // The IT8 charts are made from the published data: say why it could not be (the data is
        // missing, or what is wrong with its file).
        QString reason;
        // An empty name means the chart does not depend on published data, and then no data file
        // is searched for.
        const QString data = PublishedPrintingConditions::chartDataFileName(type);
        const QString found = data.isEmpty() ? QString() : PublishedPrintingConditions::findDataFile(data, reason);
        // A problem that mentions the data file found explains the missing chart better than the
        // search's own reason, so it replaces it. With several such problems the last one stays.
        for (const QString& problem : problems)
            if (!found.isEmpty() && problem.contains(found))
                reason = problem;
        m_loadFailure =
            QStringLiteral("The chart %1 is not in the workspace. %2").arg(StandardSetFiles::chartFileName(type), reason).trimmed();
    }
    TestChartInfo chart;
    QString unreadable;
    // Also runs when the chart was found missing above. It then fails at the file check, which
    // writes the log line and leads into the common failure path.
    if (!readDocument(&Cxf3PatchSetFile1_1::openForRead, path, path,
                      [&](Cxf3PatchSetFile& file) { return file.loadTestChartInfo(chart); }, &unreadable)) {
        // The missing-chart text set above takes precedence over the reader's message, which in
        // turn takes precedence over the general sentence.
        if (m_loadFailure.isEmpty())
            m_loadFailure = unreadable.isEmpty() ? QStringLiteral("The chart %1 cannot be read.").arg(path) : unreadable;
        // Otherwise the patches of the chart loaded before would stay and be matched under the new
        // type.
        m_standardPatches.clear();
        return false;
    }
    m_standardPatches = chart.patches();
    return true;
}

QStringList DisplayStandardPatchSetModel::referenceNames(int type)
{
    // Installing first lets documents made just now appear in the list.
    StandardSetFiles::installIntoWorkspace();
    return StandardSetFiles::referenceNames(type);
}

namespace {

// The CMYK values of a reference document, read once while its size and time stay the same: the
// reference list asks for each printing condition every time a standard is chosen.
struct ReadTargets
{
    // No file has a size of -1, so a new cache entry fails the comparison in targetsOf and is
    // read.
    qint64 size = -1;
    QDateTime modified;
    bool read = false;
    QVector<QVector<double>> values;
};

// Returns the cached CMYK values of one file, reading it again when its size or modification time
// differs. Failed reads are cached too, so an unreadable file is not retried until it changes. Use
// the result before the next call, as referenceChoices does: a later insertion into the hash may
// move the entries.
const ReadTargets& targetsOf(const QString& path)
{
    static QHash<QString, ReadTargets> cache;
    const QFileInfo info(path);
    ReadTargets& held = cache[info.absoluteFilePath()];
    if (held.size == info.size() && held.modified == info.lastModified())
        return held;
    // The old entry is emptied before reading, so a failed read cannot leave the former file's
    // values behind.
    held = ReadTargets();
    held.size = info.size();
    held.modified = info.lastModified();
    TestChartInfo reference;
    held.read = readDocument(&Cxf3MeasurementFile::openForRead, path, path, [&](Cxf3MeasurementFile& file) {
        return file.load(reference, WorkflowModel::currentWorkflowType());
    });
    // Patches without a usable CMYK target are left out, as they could not match a chart patch
    // anyway.
    for (const KvCT::Patch& patch : reference.patchList()) {
        QVector<double> cmyk;
        if (cmykOf(patch, cmyk))
            held.values << cmyk;
    }
    return held;
}

// Applies the same CMYK test as matchStandardToReference, so a reference that lacks a patch is
// already marked in the list and not first refused on loading. The reference may hold further
// patches; they do not matter here.
bool holdsEveryPatch(const QVector<QVector<double>>& reference, const PatchList_t& chart)
{
    for (const KvCT::Patch& patch : chart) {
        QVector<double> target;
        if (!cmykOf(patch, target))
            return false;
        if (std::none_of(reference.cbegin(), reference.cend(), [&](const QVector<double>& v) { return sameCmyk(target, v); }))
            return false;
    }
    return true;
}

} // namespace

QList<DisplayStandardPatchSetModel::ReferenceChoice> DisplayStandardPatchSetModel::referenceChoices(int type)
{
    QList<ReferenceChoice> choices;
    if (type < StandardSetFiles::kFirstFileStandard || type > StandardSetFiles::kLastFileStandard)
        return choices;
    // Fetched before the loop because it also installs documents, which decides whether a
    // condition counts as offered or needs a note.
    const QStringList offered = referenceNames(type);
    for (const QString& condition : referencePrintingConditions(type)) {
        ReferenceChoice choice{condition, QString(), QString()};
        if (offered.contains(condition)) {
            const ReadTargets& held = targetsOf(StandardSetFiles::referencePath(condition));
            // Unreadable is tested before incomplete: a failed read must not be reported as a lack
            // of patches.
            if (!held.read) {
                choice.note = tr("cannot be read");
                choice.reason = tr("%1 cannot be read.").arg(StandardSetFiles::referencePath(condition));
            } else if (type != m_type || !holdsEveryPatch(held.values, m_standardPatches)) {
                choice.note = tr("lacks patches of this chart");
                choice.reason = tr("%1 does not hold every patch of the chart %2.")
                                    .arg(StandardSetFiles::referencePath(condition), StandardSetFiles::chartFileName(type));
            }
        } else {
            // Fills the reason as well as returning the note. An empty note means that nothing is
            // known to stand in the way of the data.
            choice.note = PublishedPrintingConditions::unavailableNote(condition, &choice.reason);
            if (choice.note.isEmpty()) {
                // Its data is installed, yet no document could be made of it: the file is unfit.
                QStringList problems;
                // Run again to collect its messages, since the install inside referenceNames was
                // called without a list for them.
                StandardSetFiles::installPrintingConditions(&problems);
                choice.note = tr("cannot be read");
                choice.reason = problems.join(QLatin1Char(' '));
            }
        }
        choices << choice;
    }
    // Adds the references in the folder that are not among the type's printing conditions.
    // Skipping the conditions keeps a name from appearing twice.
    for (const QString& name : offered)
        if (!referencePrintingConditions(type).values().contains(name))
            choices << ReferenceChoice{name, QString(), QString()};
    return choices;
}

// Works on the caller's list in place. A patch without a match does not end the run, so the log
// names every one of them: with 50 patches and 2 unmatched, the result is false, two numbered
// lines are logged and the other 48 already hold their measurements. A patch that is not CMYK ends
// the run at once.
bool DisplayStandardPatchSetModel::matchStandardToReference(PatchList_t& standard, const PatchList_t& reference)
{
    if (standard.size() < kMinimumStandardPatches) {
        logStandardSetError(LOG_HERE, QStringLiteral("Control wedge (%1 patches) is smaller than the minimum required (%2 patches).")
                               .arg(standard.size())
                               .arg(kMinimumStandardPatches));
        return false;
    }
    // The reference's CMYK values are taken out once here, as the search below goes through them
    // again for each standard patch. The flags in has keep the indices aligned with the reference
    // while marking patches without CMYK.
    QVector<QVector<double>> values(reference.size());
    QVector<bool> has(reference.size());
    for (int r = 0; r < reference.size(); ++r)
        has[r] = cmykOf(reference.at(r), values[r]);
    int missing = 0;
    for (KvCT::Patch& patch : standard) {
        QVector<double> target;
        if (!cmykOf(patch, target)) {
            logStandardSetError(LOG_HERE, QStringLiteral("Target is not CMYK."));
            return false;
        }
        int found = -1;
        // Stops at the first match, so of reference patches with equal CMYK values the earliest
        // supplies the measurements.
        for (int r = 0; r < reference.size() && found < 0; ++r)
            if (has[r] && sameCmyk(target, values[r]))
                found = r;
        if (found < 0) {
            ++missing;
            logStandardSetError(LOG_HERE, QStringLiteral("%1. Control wedge patch not found in reference. Target: %2 %3 %4 %5.")
                                   .arg(missing)
                                   .arg(target[0])
                                   .arg(target[1])
                                   .arg(target[2])
                                   .arg(target[3]));
            continue;
        }
        const KvCT::Patch& source = reference.at(found);
        for (int m = 0; m < source.measurementCount(); ++m) {
            KvCT::MeasuredColorValue* value = nullptr;
            // The patch gets a copy of its own, because the original belongs to the reference
            // list, which may go away before the standard does.
            if (source.measuredColorByIndex(m, value) && value)
                patch.setMeasuredColor(new KvCT::MeasuredColorValue(*value));
        }
    }
    return missing == 0;
}

// Needs a chart loaded by loadStandardPatchSet and a target profile path. The new patches are
// collected in a local list and replace the shown ones at the end, so a failure halfway leaves the
// former display patches whole.
bool DisplayStandardPatchSetModel::loadReferenceFile(const QString& referenceName)
{
    const QString path = StandardSetFiles::referencePath(referenceName);
    TestChartInfo reference;
    m_loadFailure.clear();
    // When no path is known for the reference, the log shows its name instead of an empty text.
    if (!readDocument(&Cxf3MeasurementFile::openForRead, path, path.isEmpty() ? referenceName : path,
                      [&](Cxf3MeasurementFile& file) { return file.load(reference, WorkflowModel::currentWorkflowType()); },
                      &m_loadFailure))
        return false;
    // Recorded before matching, so it describes the last reference read even if that reference is
    // then refused.
    m_referenceCondition = reference.selectedMeasurementCondition();

    // Matched afresh: the measurements of a reference read before must not stay in the patches,
    // or its colours would be the ones shown for this reference.
    for (KvCT::Patch& patch : m_standardPatches)
        patch.clearMeasuredColors();
    bool built = matchStandardToReference(m_standardPatches, reference.patchList());
    PatchList_t shown;
    int shownCondition = -1;
    // Having built in the loop condition skips all conversion after a failed match.
    for (int i = 0; built && i < m_standardPatches.size(); ++i) {
        const KvCT::Patch& source = m_standardPatches.at(i);
        KvCT::MeasuredColorValue* measured = nullptr;
        // Prefers the reading of the reference's selected condition and falls back to the patch's
        // first one. A patch without readings leaves measured null, which the check below catches.
        if (!source.measuredColor(m_referenceCondition, measured) || !measured)
            source.measuredColorByIndex(0, measured);
        KvCT::LabColorValue lab;
        KvCT::ColorValue* device = nullptr;
        if (!measured || !measured->labValue(lab) || !lab.exportWithProfile(m_targetProfilePath, device) || !device) {
            logStandardSetError(LOG_HERE, QStringLiteral("Error converting the reference colour of patch %1 of %2 to the display: %3")
                                   .arg(i + 1)
                                   .arg(referenceName, m_targetProfilePath));
            built = false;
            break;
        }
        // The shown patch holds the reading it shows, with its Lab value: the colour the display is
        // judged against, whatever else the reference read.
        KvCT::Patch copy = source;
        auto* reading = new KvCT::MeasuredColorValue(*measured);
        KvCT::ColorValue* held = nullptr;
        // A reading may lack a Lab value of its own, for example when it holds a spectrum. The Lab
        // value computed above is then added, so the judged colour and the displayed device colour
        // come from the same numbers.
        if (!reading->colorValue(KV_CS_LAB, held) || !held) {
            auto kept = std::make_unique<KvCT::LabColorValue>(lab);
            // The reading takes over the value when it accepts it; otherwise kept still owns it
            // and frees it.
            if (reading->addColorValue(kept.get()))
                kept.release();
        }
        copy.clearMeasuredColors();
        copy.setMeasuredColor(reading);
        // Every patch shows a reading of one condition: the comparison reads them all under it.
        if (i == 0)
            shownCondition = reading->measurementCondition();
        // The first patch sets the condition. If it fell back to its first reading while a later
        // patch has the selected one, the two differ and the reference is refused.
        if (reading->measurementCondition() != shownCondition) {
            logStandardSetError(LOG_HERE, QStringLiteral("Patch %1 of %2 has no reading of the condition of the others.")
                                   .arg(i + 1)
                                   .arg(referenceName));
            built = false;
            break;
        }
        // The display's device value first (what the measurement page shows), the chart's other
        // targets (its CMYK values) after it.
        copy.clearTargetColors();
        copy.addTargetColor(device);
        for (int t = 0; t < source.targetColors().size(); ++t) {
            KvCT::ColorValue* other = nullptr;
            // A chart target in the device value's own colour space is dropped, so the converted
            // value stays the one found for that space. With an RGB display, the chart's CMYK
            // target is kept and an RGB one is not.
            if (source.targetColorByIndex(t, other) && other && other->colorSpace() != device->colorSpace())
                copy.addTargetColorCopy(other);
        }
        shown << copy;
    }
    if (built) {
        m_name = referenceName;
        m_patches = shown;
        m_shownCondition = shownCondition;
    }
    // Sent for a failed match too. Listeners then redraw the patches that were shown before.
    emit sgPatchesChanged();
    return built;
}

// Takes each spectrum to Lab and on to the display's device values. The name, the condition and
// the signal come last, after all patches have been converted, so listeners are not told of a
// half-built set.
bool DisplayStandardPatchSetModel::loadTintgridPatchSet()
{
    initPatchSetResources();
    // Every failure below empties the shown patches.
    m_shownCondition = -1;
    const QString resource = QString::fromLatin1(kTintgridResource);
    // Checked before the resource is opened, since no patch could be converted without a profile.
    if (m_targetProfilePath.isEmpty() || !QFileInfo::exists(m_targetProfilePath)) {
        logStandardSetError(LOG_HERE, QStringLiteral("No display profile active for DisplayName: %1").arg(m_targetProfilePath));
        m_patches.clear();
        return false;
    }
    m_patches.clear();
    KvStreamHandle stream = m_cxf ? m_cxf->openCxfFileStream(resource) : nullptr;
    QVector<KvColorRef> colors;
    if (!stream || !m_cxf->readMeasurementColors(stream, colors)) {
        logStandardSetError(LOG_HERE, QStringLiteral("Cannot read the colours of %1").arg(resource));
        if (stream)
            m_cxf->closeCxfStream(stream);
        // A failed read may already have delivered some colours; their references have to be given
        // back here as well.
        for (KvColorRef c : colors)
            KvColorRelease(c);
        return false;
    }
    KvCT::PatchVec vec(&m_patches);
    const bool added = vec.kvAddMeasurements(kEmissive, colors.constData(), colors.size());
    // The references are released whether or not the patches could be added, and before the size
    // check, which needs just the count.
    for (KvColorRef c : colors)
        KvColorRelease(c);
    m_cxf->closeCxfStream(stream);
    // A count that differs from the colours read means some were not turned into patches, so the
    // set is discarded as a whole.
    if (!added || m_patches.size() != colors.size()) {
        logStandardSetError(LOG_HERE, QStringLiteral("kvAddMeasurements() failed or size mismatch: %1").arg(resource));
        m_patches.clear();
        return false;
    }
    for (KvCT::Patch& patch : m_patches) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* held = nullptr;
        KvCT::SpectralColorValue* spectrum = nullptr;
        QString failure;
        auto lab = std::make_unique<KvCT::LabColorValue>();
        KvCT::ColorValue* device = nullptr;
        // Each step needs the one before it: the emissive reading, its spectral value, the Lab
        // value, the device value. The first that fails determines the message.
        if (!patch.measuredColor(kEmissive, measured) || !measured->colorValue(KV_CS_SPECTRAL, held) || !held
            || !held->asSpectral(spectrum) || !spectrum)
            failure = QStringLiteral("Error converting spectral to lab; Spectral not available: %1").arg(resource);
        else if (!spectrum->convertTo(*lab, 1, 0))
            failure = QStringLiteral("Error converting spectral to lab: %1").arg(resource);
        else if (!lab->exportWithProfile(m_targetProfilePath, device) || !device)
            failure = QStringLiteral("Error converting Lab to device: %1; ProfileName: ").arg(resource)
                + m_targetProfilePath;
        if (!failure.isEmpty()) {
            logStandardSetError(LOG_HERE, failure);
            m_patches.clear();
            return false;
        }
        // Ownership passes to the reading on acceptance. The Lab value is stored next to the
        // spectrum, so the reading offers both.
        if (measured->addColorValue(lab.get()))
            lab.release();
        patch.addTargetColor(device);
    }
    m_shownCondition = kEmissive;
    m_name = QStringLiteral("Tintgrid") + QString::fromUtf8("\u00ae") + QStringLiteral(" 24 Patch");
    emit sgPatchesChanged();
    return true;
}
