// The measurement model's files: measurement documents, CGATS and profiles read into the chart,
// several measurements averaged, the chart saved as CxF3 and CGATS, test charts found by barcode.
#include "MeasurementModel.h"
#include "MeasurementModelShared.h"

#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "CGATSSave.h"
#include "Customization.h"
#include "Cxf3MeasurementFile.h"
#include "Cxf3MeasurementFile1_1.h"
#include "CxfFile.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MainLog.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "RgbColorValue.h"
#include "SaveFile.h"
#include "SpectralColorValue.h"
#include "DeviceDependentColorValue.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"
#include "ChartColorSpaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace KvCT;

namespace {

// The caller's context comes in as an argument, so the log entry carries the place of the call and
// not that of this helper.
void logError(const QMessageLogContext& where, const QString& message)
{
    mainLog()->error(where, message);
}

void logInfo(const QString& message)
{
    mainLog()->info(message);
}

// A file written beside `path` and renamed over it when complete.
struct PendingFile
{
    // Path inside the private folder, where the writer has already put the finished file.
    QString temporary;
    // The user's path with the condition's suffix, and the name that error messages use.
    QString target;
};

// std::rename replaces an existing target in one step on POSIX systems, but only within one file
// system, so both paths have to lie on the same one. On failure the caller takes the cause from
// errno.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

using measurementmodel::syncWorkflowConditions;

// ---- files -----------------------------------------------------------------------------------------

bool MeasurementModel::loadMeasurementFile(const QString& path, QString& errorText)
{
    try {
        int version = 0;
        QString unreadable;
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openForRead(path, version, unreadable));
        if (!document) {
            // The reader's message names the file and why.
            errorText = unreadable.isEmpty() ? tr("Error opening CxF file: \n\n%1").arg(path) : unreadable;
            return false;
        }
        // A false result can come with an empty errorText. deSerializeAndUpdate clears the text
        // first and fills it only with the reader's account of a document it could not read; a
        // refused colour space or a failed target conversion leaves it empty.
        return deSerializeAndUpdate(document.get(), errorText);
    } catch (const Exception& e) {
        // The user declined a question of the document's load (calibration, colour setup).
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

// Takes the CxF text out of the profile, writes it to a temporary file because the reader opens
// documents by path, and then follows the same route as a measurement file. Failures show only in
// the log and the false result; the details deSerializeAndUpdate gives are not passed on.
bool MeasurementModel::loadMeasurementsFromProfile(const QString& profilePath)
{
    animateSteps();
    const QString name = QFileInfo(profilePath).fileName();
    try {
        // The CxF3 data a profile of this program carries, read as a measurement document of its
        // version from a private copy (removed again at once).
        const QString text = CxfWrapper::instance()->readCxfFromProfile(profilePath);
        std::unique_ptr<Cxf3MeasurementFile> document;
        // Lives until the function returns, so the copy exists during the whole load and goes with
        // its folder on each way out, an exception included.
        QTemporaryDir scratch;
        int version = CxfVersionUnknown;
        QString unreadable;
        // A profile without CxF data gives an empty text. That case, an unusable temporary folder
        // and a failed write all leave the document null and end in the one error branch below.
        if (!text.isEmpty() && scratch.isValid()) {
            QFile copy(scratch.filePath(QStringLiteral("profile.mxf")));
            // The flush pushes buffered bytes out before the result is judged, so a full disk
            // shows up here and not as a truncated document in the reader.
            if (copy.open(QIODevice::WriteOnly) && copy.write(text.toUtf8()) >= 0 && copy.flush()) {
                copy.close();
                document.reset(Cxf3MeasurementFile::openForRead(copy.fileName(), version, unreadable));
            }
        }
        if (!document) {
            // The reader's message names the private copy, not the user's file: the log has it.
            logError(LOG_HERE, QStringLiteral("Unsupported version of CxF data in profile %1.").arg(name)
                                   + (unreadable.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unreadable)));
            return false;
        }
        // The temporary copy is called profile.mxf, so the document gets the profile's own base
        // name; this is the name a failed load writes to the log.
        document->setName(QFileInfo(profilePath).completeBaseName());
        QString details;
        if (!deSerializeAndUpdate(document.get(), details)) {
            logError(LOG_HERE, QStringLiteral("Failed to deSerialize and update from profile %1.").arg(name));
            return false;
        }
        // deSerializeAndUpdate has already announced the chart's standard. This second signal
        // carries the document's own, and -1 if the document leaves the variable untouched.
        int standard = -1;
        document->calibrationStandard(standard);
        emit sgSetMeasurementCalibration(standard);
        return true;
    } catch (const Exception& e) {
        // The user declined a question of the load (calibration, colour setup).
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

// Reads the document into a copy of the chart, checks its colour space against the workflow and
// hands the copy to applyLoadedMeasurements, which commits it. The chart-reader layout is a member
// of its own and not part of the copy, so each failure after it was read has to put the old one
// back.
bool MeasurementModel::deSerializeAndUpdate(Cxf3MeasurementFile* document, QString& errorText)
{
    errorText.clear();
    animateSteps();
    // The document is read into a copy of the chart: a refused or partial load leaves the chart as it
    // was, and the copy replaces it only when everything below succeeded.
    TestChartInfo scratch(*m_chart);
    bool ok = false;
    QMap<QString, QString> attributes;
    try {
        // Both calls run before either result is looked at, so the custom attributes are read even
        // when the patches did not load.
        const bool loaded = document->load(scratch, int(WorkflowModel::currentWorkflowType()));
        const bool read = document->readCustomAttributes(attributes);
        ok = loaded && read;
        // The reader's own account of a document it could not read (its line and element), for the
        // page to show.
        if (!ok)
            errorText = document->readError();
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        ok = false;
    }
    // Kept because readTabroTestChartInfo below works on m_tabro directly, before it is known
    // whether the load succeeds.
    const TabroTestChartInfo previousLayout = m_tabro;
    readTabroTestChartInfo(attributes);
    if (!ok) {
        m_tabro = previousLayout;
        return false;
    }
    // May be null; the colour space check and the removal of the condition entry are then skipped
    // and the load goes on.
    WorkFlow* workflow = WorkFlow::current();
    try {
        // A false answer and an exception are treated alike: the old layout returns, the chart
        // stays as it was and errorText remains empty.
        if (workflow && !workflow->checkChartColorSpace(scratch)) {
            m_tabro = previousLayout;
            return false;
        }
    } catch (const Exception&) {
        m_tabro = previousLayout;
        return false;
    }
    if (workflow)
        workflow->removeMeasurementConditionEntry(0);
    if (!applyLoadedMeasurements(document, scratch)) {
        logError(LOG_HERE, QStringLiteral("deSerializeAndUpdate() failed. File: %1").arg(document->name()));
        m_tabro = previousLayout;
        return false;
    }
    // By now m_chart holds the loaded data, so this is the standard of the new measurements and
    // not of the earlier ones.
    emit sgSetMeasurementCalibration(m_chart->calibrationStandard());
    return true;
}

// The only step that can refuse is the target conversion, and it comes before commitChart; after
// the commit nothing returns false. `chart` is modified in place, so it must be the caller's copy
// and not the shared record. `document` may be null: it only decides whether the device control is
// updated.
bool MeasurementModel::applyLoadedMeasurements(Cxf3MeasurementFile* document, TestChartInfo& chart)
{
    animateSteps();
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    if (type == WorkflowPrinterProfileOptimization && chart.patchCount() > 0) {
        // Every Lab target goes through the profile first; the chart takes the new targets only when
        // all of them converted.
        PatchList_t converted = chart.patchList();
        // Works on the list behind the pointer, so the converted targets land in `converted` while
        // the chart's own list stays whole if the conversion fails halfway.
        PatchVec vec(&converted);
        if (!vec.convertTargetsToProfile(chart.optimizeProfile())) {
            logError(LOG_HERE,
                     QStringLiteral("Could not convert Labs to the colorspace using profile %1").arg(chart.optimizeProfile()));
            return false;
        }
        chart.patches() = converted;
    }
    // Runs on the copy before the commit, so the shared record takes over patches and conditions
    // that already match.
    if ((type == WorkflowPrinterProfileOptimization || type == WorkflowPrinterQA) && chart.patchCount() > 0)
        syncWorkflowConditions(chart, false);

    // From here on the code reads m_chart and no longer `chart`. The generator is rebuilt from the
    // committed record first, and the patch layout follows it.
    commitChart(chart);
    // Measuring a reference chart keeps its generator and layout untouched; the printer quality
    // check gets a new generator but no layout update.
    if (type != WorkflowMeasureReferenceChart) {
        rebuildTestChartGenerator();
        if (type != WorkflowPrinterQA)
            updatePatchLayout();
    }
    if (type == WorkflowPrinterProfileOptimization)
        emit sgUpdateColorGroupsView(m_chart->numberSpotPatches() >= 1, m_chart->numberImagePatches() >= 1);
    // The test for patches also protects first(), which Qt does not allow on an empty list.
    if (document && document->patchCount() > 0 && m_chart->patchCount() > 0)
        emit sgUpdateDeviceControl(m_chart->measurementDevice(), deviceControlModeOf(m_chart->patches().first()),
                                   m_chart->titleString());
    // The signals come last because directly connected slots run at once and read the model; they
    // must find chart, generator and layout finished.
    emit sgMeasurementFileLoaded();
    emit sgUpdateView();
    emit sgTestChartInfoUpdated();
    return true;
}

// Tries to read the file into a copy of the chart and sorts the outcome into a CgatsLoadResult.
// Failure text, notice and a file still waiting from an earlier call are dropped first, so what
// the getters return belongs to the latest call.
MeasurementModel::CgatsLoadResult MeasurementModel::loadCgatsFile(const QString& path)
{
    m_cgatsFailure.clear();
    m_cgatsNotice.clear();
    m_pendingCgats.reset();
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
    if (!reader) {
        m_cgatsNotice = cgatsNotOpenedNotice(path);
        return CgatsNotOpened;
    }
    // Read into a copy: a declined question or a read error leaves the chart as it was.
    auto scratch = std::make_unique<TestChartInfo>(*m_chart);
    CGATSHeaderInfo header;
    // Four status values are handled one by one below; whatever else the reader returns counts as
    // a successful read.
    const int status = reader->loadChart(path, scratch.get(), &header);
    if (status == CGATSDeclined) {
        logInfo(QStringLiteral("user canceled declaring measurements in CGATS file: %1").arg(path));
        return CgatsCancelled;
    }
    if (status == CGATSSingleLine) {
        logError(LOG_HERE, QStringLiteral("Upgrading CGATS file with <CR> line endings: \n\n%1.").arg(path));
        // The copy must outlive the nested call, which opens it by name; QTemporaryFile deletes
        // the file when this pointer goes out of scope. The nested call starts from a fresh copy
        // of the chart, so nothing of the first attempt carries over.
        std::unique_ptr<QTemporaryFile> copy = CGATSFile::convertLineEndingsToTempFile(path);
        if (copy && QFileInfo::exists(copy->fileName()))
            return loadCgatsFile(copy->fileName());
        m_cgatsNotice = cgatsNotConvertedNotice(path);
        return CgatsUnreadable;
    }
    if (status == CGATSError || status == CGATSLayoutMismatch) {
        // Fetched while the reader still exists, since the page asks for the reason through
        // cgatsLoadFailure() only after this function has returned.
        m_cgatsFailure = reader->readFailure();
        logError(LOG_HERE, QStringLiteral("Error reading CGATS file: %1 %2").arg(path, m_cgatsFailure));
        return status == CGATSError ? CgatsUnreadable : CgatsLayoutMismatch;
    }
    logInfo(QStringLiteral("loaded cgats file: %1").arg(path));
    const QString name = QFileInfo(path).completeBaseName();
    // The read data is complete at this point but belongs to another colour space than the
    // workflow. Ownership of the copy moves to the model, the shared chart is left alone, and
    // finishCgatsLoad later commits or drops it.
    if (scratch->colorSpace() != WorkflowModel::currentColorSpace()) {
        // The page asks before the workflow changes to the file's colour setup.
        m_pendingCgats = std::move(scratch);
        m_pendingCgatsName = name;
        // Needed only for the log line when the user declines; the chart's title comes from the
        // name above.
        m_pendingCgatsPath = path;
        return CgatsNeedsColorSetupChange;
    }
    return commitCgats(*scratch, name, false);
}

QString MeasurementModel::cgatsNotOpenedNotice(const QString& path)
{
    return tr("Error opening CGATS file: \n\n%1.").arg(path);
}

QString MeasurementModel::cgatsNotConvertedNotice(const QString& path)
{
    return tr("Cannot load CGATS file %1").arg(QFileInfo(path).completeBaseName() + ".txt");
}

QString MeasurementModel::colorSetupQuestion() const
{
    if (!m_pendingCgats)
        return QString();
    // The two sentences are separate translations joined as they are. The blank between them
    // belongs to the second, so a translation has to keep it.
    return tr("The document %1 could not be loaded into this workflow. The data uses a different color setup.")
               .arg(m_pendingCgatsName)
        + tr(" Press 'OK' to change to the appropriate workflow for loading the document.");
}

QString MeasurementModel::colorSetupQuestionTitle()
{
    return tr("Warning");
}

// Second half of a load that ended in CgatsNeedsColorSetupChange, called with the user's answer.
MeasurementModel::CgatsLoadResult MeasurementModel::finishCgatsLoad(bool changeColorSetup)
{
    // Moving the pointer out empties m_pendingCgats whatever the answer is. A second call finds
    // nothing waiting and returns CgatsCancelled, and colorSetupQuestion() is empty again.
    const std::unique_ptr<TestChartInfo> scratch = std::move(m_pendingCgats);
    if (!scratch)
        return CgatsCancelled;
    if (!changeColorSetup) {
        // Declined: the chart keeps what it had.
        logError(LOG_HERE, QStringLiteral("Cancelled reading CGATS file: %1").arg(m_pendingCgatsPath));
        return CgatsCancelled;
    }
    // The workflow type stays the same and only its colour space changes. This has to come before
    // the commit, so that the chart is not made the shared one while the workflow is still in the
    // old colour space.
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), scratch->colorSpace());
    return commitCgats(*scratch, m_pendingCgatsName, true);
}

// Common end of both CGATS routes, with and without a change of colour setup. It has no step that
// can refuse, so callers must have settled questions and errors beforehand.
MeasurementModel::CgatsLoadResult MeasurementModel::commitCgats(TestChartInfo& scratch, const QString& name,
                                                                bool otherSpace)
{
    scratch.setTitleString(name);
    commitChart(scratch);
    rebuildTestChartGenerator();
    if (WorkflowModel::currentWorkflowType() != WorkflowPrinterQA)
        updatePatchLayout();
    // Set once more after the generator and layout steps, so the file's name is the title when the
    // signals go out, whatever those steps did to it.
    m_chart->setTitleString(name);
    // After a change of colour setup the patches are initialised anew; within the same setup a
    // view update is enough.
    if (!otherSpace)
        emit sgUpdateView();
    else
        emit sgInitializePatches(false);
    emit sgSetMeasurementCalibration(m_chart->calibrationStandard());
    emit sgMeasurementFileLoaded();
    emit sgTestChartInfoUpdated();
    return CgatsLoaded;
}

// The first file's patches are the start of a running sum, each further file is checked against
// the first and added, and the sum is divided by the number of files at the end. For one value
// read as 40, 41 and 42 in three files the sum is 123 and the result 41. An empty path list is
// refused. The chart is touched only after the division.
bool MeasurementModel::loadMeasurementFiles(const QStringList& paths, QString& errorText)
{
    errorText.clear();
    const QString head = tr("Cannot average measurement files.\n");
    const QString filesText = tr("File1: %1\nFile2: %2");
    const QString countText = tr("Expected: %1\nFound: %2");
    PatchList_t accumulated;
    QString firstPath;
    // The first file's figures, against which the later ones are compared; `files` counts the
    // documents opened and becomes the divisor.
    int firstSpace = -1, firstCount = 0, firstStandard = -1, files = 0;
    QMap<QString, QString> kept;
    bool haveAttributes = false;
    try {
        for (const QString& path : paths) {
            int version = 0;
            QString unreadable;
            std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openForRead(path, version, unreadable));
            // Tested before the null check so that the reader's own message wins over the general
            // one below.
            if (!unreadable.isEmpty()) {
                // The reader's message (the file, why) is the page's box.
                errorText = unreadable;
                return false;
            }
            if (!document) {
                errorText = tr("Error opening CxF file: \n\n%1").arg(path);
                return false;
            }
            ++files;
            // A fresh record per file, not a copy of the current chart, so that the comparisons
            // see only what the files contain.
            TestChartInfo temporary;
            if (!document->load(temporary, int(WorkflowModel::currentWorkflowType()))) {
                errorText = tr("Error reading CxF file: \n\n%1").arg(path);
                if (!document->readError().isEmpty())
                    errorText += QStringLiteral("\n\n") + document->readError();
                return false;
            }
            // Names the first file and the current one. If the first holds 100 patches and the
            // third 99, the message says Expected: 100, Found: 99, with the third as File2.
            const QString pair =
                filesText.arg(QFileInfo(firstPath.isEmpty() ? path : firstPath).completeBaseName(),
                              QFileInfo(path).completeBaseName());
            if (firstPath.isEmpty()) {
                firstPath = path;
                accumulated = temporary.patchList();
                firstSpace = temporary.colorSpace();
                firstCount = temporary.patchCount();
                firstStandard = temporary.calibrationStandard();
            } else {
                // The count is compared first, because the target comparison and the addition
                // below match the two lists patch by patch.
                if (temporary.patchCount() != firstCount) {
                    errorText = head + tr("All files must have the same number of patches.") + "\n\n"
                        + countText.arg(firstCount).arg(temporary.patchCount()) + "\n\n" + pair;
                    return false;
                }
                PatchVec vec(&accumulated);
                if (!vec.hasEqualTargets(temporary.patchList(), colorSpaceToEngineCode(TestChartColorSpace(firstSpace)),
                                         0.1)) {
                    errorText = head + tr("All files must have the same target values in the same order.\n\n") + pair;
                    return false;
                }
                // Readings of different calibration standards are not on the same scale, so an
                // average across them would have no meaning.
                if (temporary.calibrationStandard() != firstStandard) {
                    errorText = head + tr("All files must use the same calibration.") + "\n\n" + pair;
                    return false;
                }
            }
            // The first document whose custom attributes can be read supplies them for the
            // average; the later ones are then not asked.
            if (!haveAttributes) {
                haveAttributes = document->readCustomAttributes(kept);
            }
            // The first file already is the content of `accumulated`; adding it here as well would
            // count it twice.
            if (files > 1) {
                PatchVec vec(&accumulated);
                QString why;
                if (!vec.accumulateMeasurements(temporary.patchList(), why)) {
                    errorText = head + why + "\n\n" + pair;
                    return false;
                }
            }
        }
    } catch (const Exception& e) {
        // An exception ends the whole averaging. The sum is a local list, so the chart has not
        // changed.
        errorText = head + QString::fromUtf8(e.what());
        return false;
    }
    PatchVec vec(&accumulated);
    // The zero test comes first and keeps an empty path list from reaching the division.
    if (files == 0 || !vec.divideMeasurements(files)) {
        errorText = head;
        return false;
    }
    // Every check passed: only now does the chart change.
    TestChartInfo scratch(*m_chart);
    scratch.setCorePatches(accumulated);
    scratch.deSerializeFromCxf(kept, WorkflowModel::currentWorkflowType(), 8);
    // Comes after the attributes, so that the standard the files were checked to share is the one
    // the chart ends up with.
    scratch.setMeasurementCalibration(firstStandard, WorkflowModel::currentWorkflowType());
    commitChart(scratch);
    emit sgSetMeasurementCalibration(firstStandard);
    rebuildTestChartGenerator();
    updatePatchLayout();
    // The average belongs to no single file, so it gets a general title, set after the rebuild and
    // before the signal below sends it to the page.
    m_chart->setTitleString(tr("MultipleFilesAveraged"));
    if (m_chart->patchCount() > 0)
        emit sgUpdateDeviceControl(m_chart->measurementDevice(), deviceControlModeOf(m_chart->patches().first()),
                                   m_chart->titleString());
    emit sgUpdateView();
    emit sgTestChartInfoUpdated();
    return true;
}

// Saves through the document class and separates two kinds of failure: one the document explains,
// which also goes to `reason`, and one without a cause, which is only logged. In the second case
// `reason` stays as the caller passed it.
bool MeasurementModel::saveCxfFile(const QString& path, QString* reason)
{
    QMap<QString, QString> attributes;
    // A chart without a chart-reader layout is saved without one: the layout is only the chart
    // reader's, and the measurements must not be lost for it.
    if (!writeTabroTestChartInfo(attributes))
        logInfo(QStringLiteral("No chart-reader layout for %1: the measurements are saved without it.").arg(path));
    // The document's save replaces the file only once the whole document is on the disk.
    bool saved = false;
    QString why;
    // Only chooses the wording of the log line: whether the file could not be opened or failed
    // later.
    bool opened = true;
    try {
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(path, hasDeviceTargets(), 3));
        // saveMeasurementsToFile is called through this type. A null document or one of another
        // type makes the cast null, which ends as a failed save without a cause.
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(document.get());
        saved = current && current->saveMeasurementsToFile(*m_chart, attributes);
        if (!saved && current && !current->saveError().isEmpty()) {
            why = current->saveError();
            opened = current->saveOpened();
        }
    } catch (const Exception& e) {
        // The exception's text goes to the log only; `why` stays empty, so the general line below
        // is written as well.
        logError(LOG_HERE, QStringLiteral("Could not save file %1: %2").arg(path, QString::fromUtf8(e.what())));
    }
    if (saved)
        return true;
    if (why.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Could not save file: %1").arg(path));
    } else {
        // The reason names the file itself.
        logError(LOG_HERE, opened ? QStringLiteral("Could not save file: %1").arg(why)
                                  : QStringLiteral("Could not save file, error opening file: %1").arg(why));
        if (reason)
            *reason = why;
    }
    return false;
}

// Works in two phases: each condition's file is written to a private folder, then all are renamed
// to their final names. The conditions are those of the first patch, which stands for the whole
// chart. `reason` is filled only where a cause is known, so callers have to cope with a false
// result without one.
bool MeasurementModel::saveCgatsFile(const QString& path, CGATSOptionsInfo& options, QStringList* written,
                                     QString* reason)
{
    if (m_chart->patchCount() == 0) {
        logError(LOG_HERE, QStringLiteral("No patches available"));
        return false;
    }
    // Why a file of the set could not be saved, naming the user's file (never the private folder's
    // copy of it); the log line that says so gains it too.
    const auto refuse = [reason](const QMessageLogContext& where, const QString& text, const QString& file, const QString& cause) {
        // Gives for example "/out/run_M1.txt: No space left on device". The text passed in must
        // hold one %1 to take it.
        const QString why = QStringLiteral("%1: %2").arg(file, cause);
        logError(where, text.arg(why));
        if (reason)
            *reason = why;
        // Returned so that a caller can report and leave in one statement, `return refuse(...)`.
        return false;
    };
    // Valid only because an empty chart was turned away above.
    const Patch& first = m_chart->patches().first();
    // Every condition's file is written into a private folder beside the target first; the files
    // replace earlier ones only when all of them were written, so a failure never leaves a mixed
    // set behind.
    const QFileInfo target(path);
    // No system call has failed here that could supply a cause, so the text for a missing path is
    // taken from ENOENT directly.
    if (!target.absoluteDir().exists())
        return refuse(LOG_HERE, QStringLiteral("Factory error on: %1"), path,
                      QString::fromLocal8Bit(std::strerror(ENOENT)));
    // Created beside the target so that both lie on the same file system, which the later rename
    // depends on. For run.txt the folder is .run.txt. plus six characters chosen by Qt. It is
    // removed with this object, together with files that were not moved out.
    QTemporaryDir scratch(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!scratch.isValid())
        return refuse(LOG_HERE, QStringLiteral("Factory error on: %1"), path, scratch.errorString());
    // Keeps the user's file name, so that outputPath adds the same suffix to the private path and
    // to the final one.
    const QString scratchPath = QDir(scratch.path()).filePath(target.fileName());
    QList<PendingFile> pending;
    for (int i = 0; i < first.measurementCount(); ++i) {
        MeasuredColorValue* measured = nullptr;
        if (!first.measuredColorByIndex(i, measured))
            continue;
        // Written into the caller's object: after the call `options` holds the condition handled
        // last.
        options.measurementCondition = measured->measurementCondition();
        std::unique_ptr<CGATSFile> writer(CGATSFile::create(options));
        if (!writer) {
            logError(LOG_HERE, QStringLiteral("Factory error on: %1").arg(path));
            return false;
        }
        const QString userFile = CGATSFile::outputPath(path, options.measurementCondition);
        // The save error is kept outside the writer, so it is emptied before each file; otherwise
        // a failure without a text would report the cause of an earlier one.
        clearCgatsSaveError();
        if (!writer->saveWithOptions(scratchPath, m_chart, options.measurementCondition)) {
            const QString why = lastCgatsSaveError();
            if (why.isEmpty()) {
                logError(LOG_HERE, QStringLiteral("Error creating CGATS file: %1").arg(path));
                return false;
            }
            // The writer's message speaks of the file in the private folder. Only the system's
            // cause is taken from it and joined with the name the user knows.
            return refuse(LOG_HERE, QStringLiteral("Error creating CGATS file: %1"), userFile,
                          QString::fromLocal8Bit(os::causeOf(why.toLocal8Bit().toStdString()).c_str()));
        }
        pending << PendingFile{CGATSFile::outputPath(scratchPath, options.measurementCondition), userFile};
    }
    // None of the first patch's entries gave a reading, so there is no file to put in place.
    if (pending.isEmpty())
        return false;
    for (const PendingFile& file : pending) {
        if (!renameOver(file.temporary, file.target)) {
            // Saved at once, because building the message and logging can themselves change errno.
            const int error = errno;
            return refuse(LOG_HERE, QStringLiteral("Error creating CGATS file: %1"), file.target,
                          QString::fromLocal8Bit(std::strerror(error)));
        }
        // Filled as each file reaches its place, so after a failed rename the list names those
        // already replaced. The test keeps a path from appearing twice, also when the caller
        // passes in a list with entries.
        if (written && !written->contains(file.target))
            written->append(file.target);
    }
    // Remembered only when the whole set is in place, and as the path the user gave, without a
    // condition's suffix.
    WorkflowSettings::instance()->setLastMeasurements(WorkFlow::lastConstructedType(), path);
    return true;
}

// Replaces character by character, so the length stays the same: "Abc_1.txf" becomes "ABC*1.TXF".
// Different names can become equal, as A_1 and A+1 both give A*1. The "*" is an ordinary character
// in the comparison that follows, not a wildcard.
QString normalizedBarcodeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        // Only a-z is raised; an accented letter such as é is not in the range and turns into "*"
        // below.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = c.toUpper();
        const bool kept = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(' ') || c == QLatin1Char('*');
        out += kept ? c : QLatin1Char('*');
    }
    return out;
}

QString MeasurementModel::currentTestChartsFolder()
{
    const TestChartColorSpace space = WorkflowModel::currentColorSpace();
    // Three printer workflows keep their charts in folders of their own; the others share the
    // general one.
    switch (WorkflowModel::currentWorkflowType()) {
    case WorkflowPrinterProfileOptimization: return WorkspaceUtilities::optimizationTestChartsFolder(space);
    case WorkflowPrinterProfileLinearization: return WorkspaceUtilities::linearizationTestChartsFolder(space);
    case WorkflowPrinterQA: return WorkspaceUtilities::wedgeLayoutsFolder(space);
    default: return WorkspaceUtilities::testChartsFolder(space);
    }
}

// Compares the barcode with each file name in the current workflow's folder, both in normalised
// form, and returns the first match. A default QFileInfo, whose path is empty, means that no chart
// was found.
QFileInfo MeasurementModel::findTestChartByBarcode(const QString& barcode) const
{
    const QString folder = currentTestChartsFolder();
    // The ending is added only when the barcode does not contain it in any case: "ABC_1" becomes
    // "ABC_1.txf", while "ABC_1.TXF" stays as it is.
    QString wanted = barcode.contains(QLatin1String(".txf"), Qt::CaseInsensitive) ? barcode : barcode + ".txf";
    // The file names on disk are normalised for the comparison, and so is the barcode: a barcode
    // ABC_1 finds the file ABC_1.txf (both read ABC*1.TXF).
    wanted = normalizedBarcodeName(wanted);
    Logger* log = Logger::instance(Customization::instance()->measurementLogFileName());
    log->info(QStringLiteral("Looking for test chart with name : %1").arg(wanted));
    const QDir dir(folder);
    // Hidden files take part, symbolic links do not. The list is unsorted, so if two names
    // normalise to the same text, the one the directory lists first wins.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        log->info(QStringLiteral("File name on disl : %1").arg(entry.fileName()));
        if (normalizedBarcodeName(entry.fileName()).compare(wanted, Qt::CaseInsensitive) == 0) {
            log->info(QStringLiteral("FOUND test chart from barcode on disk: %1").arg(entry.fileName()));
            return QFileInfo(dir.filePath(entry.fileName()));
        }
    }
    return QFileInfo();
}

bool MeasurementModel::loadTestChartFile(const QFileInfo& file)
{
    QFile in(file.filePath());
    // The limit is 67,108,864 bytes, and a file of exactly that size still passes. It is tested
    // before opening because the whole file is read into memory below.
    if (file.size() > 64 * 1024 * 1024 || !in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(LOG_HERE, QStringLiteral("Unable to load file: %1").arg(file.filePath()));
        return false;
    }
    return loadTestChartText(QString::fromUtf8(in.readAll()), file.fileName());
}

// Reads the chart description into a copy, so a text that cannot be read returns false and leaves
// the shared chart as it was. `fileName` serves only for the title.
bool MeasurementModel::loadTestChartText(const QString& text, const QString& fileName)
{
    TestChartInfo scratch(*m_chart);
    if (!CxfWrapper::instance()->deSerializeTestChartInfoFromCxf(text, scratch, WorkflowModel::currentWorkflowType(), StepTestChart))
        return false;
    // Cuts at the first ".txf": for "ABC_1.txf" the position is 5 and the title "ABC_1". A name
    // without it is taken whole.
    const int cut = fileName.indexOf(QLatin1String(".txf"));
    scratch.setTitleString(cut >= 0 ? fileName.left(cut) : fileName);
    commitChart(scratch);
    rebuildTestChartGenerator();
    updatePatchLayout();
    emit sgUpdateView();
    emit sgTestChartInfoUpdated();
    return true;
}

// The chart's signal goes out first, so directly connected pages have taken up the chart before
// they hear that the workflow is loaded.
void MeasurementModel::announceWorkflowLoaded()
{
    emit sgTestChartInfoUpdated();
    emit sgWorkflowLoaded();
}

// Refreshes before it passes the news on, so listeners see the refreshed state. It must not be
// connected directly to this object's own sgTestChartInfoUpdated, since each would then trigger
// the other without end.
void MeasurementModel::onTestChartInfoUpdated()
{
    refresh(false);
    emit sgTestChartInfoUpdated();
}

// Refreshes without announcing a chart change, unlike onTestChartInfoUpdated.
void MeasurementModel::onUpdateViewAndControls()
{
    refresh(false);
}
