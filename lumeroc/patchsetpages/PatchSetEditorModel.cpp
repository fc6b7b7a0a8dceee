/*
 * Holds the patch set being edited in m_chart and moves it from and to files. Loading picks a
 * reader by suffix; most readers fill a scratch record that takeOver puts in place only after a
 * successful read, while importCxfPatches replaces just the patches. Each successful load ends
 * with sgUpdateView. Saving picks its writer by the chosen filter. When a load changes the colour
 * space, the display profile for the extra inks is rebuilt as well.
 */
#include "PatchSetEditorModel.h"

#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSOptionsInfo.h"
#include "CGATSWrapper.h"
#include "ColorValue.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "Logger.h"
#include "MainLog.h"
#include "PatchSetModel.h"
#include "PatchVec.h"
#include "TabDelimitedFileDialog.h"
#include "TabDelimitedInfo.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "XMLTessaryFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <memory>

using namespace KvCT;

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    mainLog()->error(where, message);
}

void logInfo(const QString& message) { mainLog()->info(message); }

} // namespace

PatchSetEditorModel::PatchSetEditorModel(CxfWrapper* cxf)
    : m_cxf(cxf)
{
    // With -1 as the starting space, the first set loaded with another value counts as a change of
    // space and is announced by takeOver.
    m_chart.setColorSpace(-1);
    for (int i = 1; i <= 4; ++i)
        m_chart.setPlusNColor(i, PatchSetModel::defaultPlusNColor(i));
}

PatchSetEditorModel::~PatchSetEditorModel() = default;

PlusNColor PatchSetEditorModel::plusNColor(int index) const { return m_chart.plusNColor(index); }

void PatchSetEditorModel::setPlusNColor(int index, const PlusNColor& color) { m_chart.setPlusNColor(index, color); }

// Compares values and keeps no flag, so an ink edited back to its default counts as untouched
// again.
bool PatchSetEditorModel::isDefaultPlusNColor(int index) const
{
    // The editor starts its inks as the printer workflows do.
    return m_chart.plusNColor(index) == PatchSetModel::defaultPlusNColor(index);
}

void PatchSetEditorModel::takeOver(const TestChartInfo& scratch)
{
    // Compared before the assignment below, which would make both sides equal. A slot called
    // directly by the signal still finds the old chart in this model.
    const bool otherSpace = scratch.colorSpace() != m_chart.colorSpace();
    if (otherSpace)
        emit sgColorSpaceChanged(scratch.colorSpace());
    // Replaces the whole record, inks included: whatever is to survive a load must already be in
    // scratch.
    m_chart = scratch;
    // Inks without a colour (a file that names none) start as the printer workflows start them.
    for (int i = 1; i <= 4; ++i)
        if (m_chart.plusNColor(i).name.isEmpty())
            m_chart.setPlusNColor(i, PatchSetModel::defaultPlusNColor(i));
    if (otherSpace)
        updatePlusNDisplayProfile();
}

// ---- loading ---------------------------------------------------------------------------------------

bool PatchSetEditorModel::loadPatchFile(const QString& path, const QString& selectedFilter)
{
    return loadFile(path, selectedFilter, false);
}

bool PatchSetEditorModel::loadFile(const QString& path, const QString& selectedFilter, bool converted)
{
    QFile file(path);
    // Opened here for every format, so a file that cannot be opened is logged in one place. The
    // readers that take a path open it again themselves, hence the close in their branches.
    if (!CGATSFile::openBounded(file, path)) {
        logError(LOG_HERE, QStringLiteral("Unable to load file: %1").arg(path));
        return false;
    }
    emit sgAnimateUpdate(StepPatchSetEditor);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt")) {
        file.close();
        // Both text formats end in .txt, so only the chosen filter can tell them apart; without
        // "(TDT)" the file is read as CGATS.
        if (selectedFilter.contains(QLatin1String("(TDT)")))
            return loadTabDelimited(path);
        return loadCgats(path, selectedFilter, converted, QFileInfo(path).completeBaseName());
    }
    if (suffix == QLatin1String("cxf")) {
        file.close();
        return importCxfPatches(path);
    }
    if (suffix == QLatin1String("xml")) {
        file.close();
        if (!importTessaryXml(path))
            return false;
        // takeOver rebuilds the profile only for another colour space; this call covers a file in
        // the same space.
        updatePlusNDisplayProfile();
        emit sgUpdateView();
        return true;
    }
    // Every other suffix, and a file without one, is read as CxF text in UTF-8.
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QString text = stream.readAll();
    file.close();
    return loadFromCxfText(text, QFileInfo(path).completeBaseName());
}

bool PatchSetEditorModel::loadTabDelimited(const QString& path)
{
    // Starts as a copy of the current chart, so what the reader does not set stays as it is, and a
    // failed read changes nothing.
    TestChartInfo scratch(m_chart);
    TabDelimitedInfo info;
    // Only its reader: reading asks nothing, so the dialog is never shown and needs no window.
    TabDelimitedFileDialog reader(&scratch, &info, nullptr);
    if (reader.load(path, &scratch, false) != 0)
        return false;
    takeOver(scratch);
    emit sgUpdateView();
    return true;
}

bool PatchSetEditorModel::loadCgats(const QString& path, const QString& selectedFilter, bool converted,
                                    const QString& title)
{
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
    if (!reader)
        return false;
    // Read into a scratch record: a file that fails half-way leaves the patches on show.
    TestChartInfo scratch(m_chart);
    CGATSHeaderInfo header;
    const int status = underWaitCursor([&] { return reader->loadChart(path, &scratch, &header); });
    if (status == 0) {
        // The title is passed in because path may be the converted copy: "Proof.v2.txt" keeps the
        // title "Proof.v2" and not the temporary file's name.
        scratch.setTitleString(title);
        PatchVec(&scratch.patches()).clearMeasurements();
        // The file's colour space is announced, so that the table shows every channel it has.
        takeOver(scratch);
        emit sgUpdateView();
        return true;
    }
    if (status == 4 && !converted) {
        // The whole file on one line (carriage returns only): one converted private copy, read
        // once; a copy that is still one line is a read error.
        std::unique_ptr<QTemporaryFile> copy = CGATSFile::convertLineEndingsToTempFile(path);
        if (!copy)
            return false;
        // Lets go of the first reader before the second attempt. The copy lives in this frame, so
        // the temporary file exists until the nested call has returned.
        reader.reset();
        return loadCgats(copy->fileName(), selectedFilter, true, title);
    }
    return false;
}

bool PatchSetEditorModel::importCxfPatches(const QString& path)
{
    logInfo(QStringLiteral("CxF3: import patches from file '%1'").arg(path));
    // The answer comes back through a pointer to a local, so the slot has to run before emit
    // returns. Without an answer the choice stays empty.
    const auto choose = [this](const QStringList& types) {
        QString chosen;
        emit sgObjectTypeToChoose(types, &chosen);
        return chosen;
    };
    PatchList_t patches;
    if (!PatchSetModel::readCxfTargets(path, PatchSetModel::engineColorSpace(WorkflowModel::currentColorSpace()),
                                       choose, [this] { emit sgAnimateUpdate(StepPatchSetEditor); }, patches))
        return false;
    // Only the patches are exchanged here; takeOver is not involved, so no change of colour space
    // is announced.
    m_chart.setCorePatches(patches);
    emit sgUpdateView();
    return true;
}

bool PatchSetEditorModel::importTessaryXml(const QString& path)
{
    auto reader = std::make_unique<XMLTessaryFile>(TestChartInfo(), mainLog());
    if (!reader->load(path)) {
        logError(LOG_HERE, QStringLiteral("Error reading Tessary XML file"));
        return false;
    }
    TestChartInfo scratch = reader->testChartInfo();
    // The editor's own inks stay: the file names none.
    for (int i = 1; i <= 4; ++i)
        scratch.setPlusNColor(i, m_chart.plusNColor(i));
    takeOver(scratch);
    return true;
}

bool PatchSetEditorModel::loadFromCxfText(const QString& text, const QString& title)
{
    TestChartInfo scratch(m_chart);
    if (!m_cxf->deSerializeTestChartInfoFromCxf(text, scratch, WorkflowModel::currentWorkflowType(), StepPatchSet))
        return false;
    // Noted before takeOver, which makes both spaces equal. It rebuilds the profile for another
    // space, so this function does so only for the same one, and the profile is built once per
    // load either way.
    const bool sameSpace = scratch.colorSpace() == m_chart.colorSpace();
    takeOver(scratch);
    if (sameSpace)
        updatePlusNDisplayProfile();
    // Set after takeOver, which would otherwise overwrite it with the title in scratch.
    m_chart.setTitleString(title);
    emit sgUpdateView();
    return true;
}

// The editor's loading (loadFromCxfText) takes the file's space and inks over; the Patch Set page's
// model adopts the set into its workflow's chart.
bool PatchSetEditorModel::loadFromProfile(const QString& profilePath)
{
    emit sgAnimateUpdate(StepPatchSetEditor);
    return PatchSetModel::loadEmbeddedPatchSet(m_cxf, profilePath, [this](const QString& text, const QString& title) {
        return loadFromCxfText(text, title);
    });
}

// ---- saving ------------------------------------------------------------------------------------------

bool PatchSetEditorModel::savePatchSet(const QString& path, const QString& selectedFilter)
{
    // Clears the reason left by an earlier save, so that a later success does not carry it.
    m_saveError.clear();
    if (path.isEmpty()) {
        m_saveError = QStringLiteral("Empty patch set path");
        logError(LOG_HERE, m_saveError);
        return false;
    }
    // Set before any writer runs, since the writers are handed m_chart: saving to "Proof.v2.pxf"
    // makes the title "Proof.v2".
    m_chart.setTitleString(QFileInfo(QDir::toNativeSeparators(path)).completeBaseName());
    bool result = true;
    if (selectedFilter.contains(QLatin1String("*.pxf"), Qt::CaseInsensitive) ||
        selectedFilter.contains(QLatin1String("*.cxf"), Qt::CaseInsensitive)) {
        // Two texts come back: the returned one goes to the log and is empty on success, the other
        // is kept in m_saveError. A failure is logged here, so it returns before the common log
        // below.
        const QString failure = PatchSetModel::writeCxfPatchSet(m_cxf, m_chart, path, &m_saveError);
        if (!failure.isEmpty()) {
            logError(LOG_HERE, failure);
            return false;
        }
    } else if (selectedFilter.contains(QLatin1String("CGATS"), Qt::CaseInsensitive) &&
               selectedFilter.contains(QLatin1String("*.txt"), Qt::CaseInsensitive)) {
        CGATSWrapper cgats;
        result = cgats.saveWithOptions(path, &m_chart, selectedFilter);
        if (!result)
            m_saveError = cgats.saveError();
    } else if (selectedFilter.contains(QLatin1String("(TDT)"), Qt::CaseInsensitive) &&
               selectedFilter.contains(QLatin1String("*.txt"), Qt::CaseInsensitive)) {
        // The user chooses the fields to write: the page asks and writes; unanswered, nothing is.
        result = false;
        // Both pointers must be written before emit returns, as result is a local; this needs a
        // direct connection.
        emit sgSaveTabDelimited(path, &result, &m_saveError);
    } else {
        // A filter that names no format writes nothing: that is no success.
        m_saveError = QStringLiteral("Could not save file, unknown file type %1. filename: %2").arg(selectedFilter, path);
        logError(LOG_HERE, m_saveError);
        return false;
    }
    if (result)
        logInfo(QStringLiteral("Saved Patch Set: ") + path);
    else
        logError(LOG_HERE, QStringLiteral("Could not save Patch Set: %1").arg(m_saveError.isEmpty() ? path : m_saveError));
    return result;
}

// ---- extra inks ----------------------------------------------------------------------------------

void PatchSetEditorModel::updatePlusNDisplayProfile()
{
    // The space comes from the workflow, not from m_chart. Outside the range CMYK1 to CMYK4 there
    // is no such profile to build, and the patches' display colours stay as they are.
    const int cs = WorkflowModel::currentColorSpace();
    if (cs < ChartColorSpaceCMYK1 || cs > ChartColorSpaceCMYK4)
        return;
    m_displayProfileError =
        PatchSetModel::makePlusNDisplayProfile(m_chart, cs, QStringLiteral("Error in KvProfileCmykPlusNCreate()"));
    if (m_displayProfileError.isEmpty()) {
        // The transforms kept for this space belong to the old profile, so they are dropped before
        // the patches' display colours are worked out again.
        ColorValue::clearDisplayTransforms({PatchSetModel::engineColorSpace(cs)});
        PatchVec(&m_chart.patches()).refreshDisplayColors();
        return;
    }
    logError(LOG_HERE, m_displayProfileError);
    emit sgDisplayProfileFailed(m_displayProfileError);
}
