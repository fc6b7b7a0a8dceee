/*
 * Turns the options' patch-set size into preview lists through the engine, and moves whole patch
 * sets between files or profiles and the shared record. Both jobs collect their result in
 * temporaries and write to the record once everything has succeeded. Size changes run through
 * setPatchSetSize, where prepareForPage and regeneratePatchSets also end; reads run through load.
 * Signals tell the page of a new title or workflow, and it fetches the lists through patches.
 */
#include "DisplayPatchSetModel.h"

#include "ColorToolsLogger.h"
#include "Customization.h"
#include "Cxf3DisplayMeasurementFile.h"
#include "DisplayLog.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileWrapper.h"
#include "Logger.h"
#include "ProfilesDirectory.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"

#include <QFileInfo>

namespace {

constexpr int kPatchSetStep = 18;

void logError(const QMessageLogContext& where, const QString& message)
{
    displayLog()->error(where, message);
}

QMap<int, QString>& sizeNames()
{
    static QMap<int, QString> names;
    return names;
}

// The run's engine display-profile object, built or brought up to date from the whole options
// record; null when the options give no parameters or the object is with the build thread.
KvDisplayProfileObjectRef displayProfileObject(DisplayProfileOptionsInfo& options)
{
    return DisplayProfileWrapper::currentObject(options, WorkflowModel::currentWorkflowType());
}

} // namespace

QMap<int, QString> patchSetSizeNames()
{
    // Filled at the first call, so tr() uses the translators installed by then, and the texts stay
    // in that language. The page's combo box and patchSetSizeOfName both read this table, which is
    // why their texts match.
    QMap<int, QString>& names = sizeNames();
    if (names.isEmpty()) {
        names.insert(0, QObject::tr("Small"));
        names.insert(1, QObject::tr("Medium"));
        names.insert(2, QObject::tr("Large"));
    }
    return names;
}

QString patchSetSizeName(int size)
{
    return patchSetSizeNames().value(size);
}

int patchSetSizeOfName(const QString& name)
{
    // One local copy supplies both iterators; two calls would give iterators of different maps.
    // Case counts: "Large" gives 2, while "large" falls through to 0, which is also the value of
    // "Small".
    const QMap<int, QString> names = patchSetSizeNames();
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return 0;
}

DisplayPatchSetModel::DisplayPatchSetModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurements)
    : m_options(options), m_measurements(measurements)
{
}

DisplayPatchSetModel::~DisplayPatchSetModel() = default;

PatchList_t& DisplayPatchSetModel::patches(int kind)
{
    return m_measurements->measurements(kind);
}

void DisplayPatchSetModel::setPatches(int kind, const PatchList_t& patches)
{
    m_measurements->setMeasurements(kind, patches);
    m_options->settingsName = tr("Default Measurement");
}

int DisplayPatchSetModel::patchSetSize() const
{
    return m_options->standardChartType;
}

bool DisplayPatchSetModel::setPatchSetSize(int size)
{
    const int previous = m_options->standardChartType;
    // Stored before the object is fetched, because the engine object is built from the options
    // record.
    m_options->standardChartType = size;
    KvDisplayProfileObjectRef object = displayProfileObject(*m_options);
    PatchList_t initial;
    PatchList_t iterative;
    // Both previews go into locals, so a failure of the second leaves the record untouched. Going
    // from 0 to 2 with a failed preview ends with size 0, the object fetched again for 0, and the
    // old lists.
    if (!object || !DisplayProfileWrapper::getTargetPreview(object, false, initial)
        || !DisplayProfileWrapper::getTargetPreview(object, true, iterative)) {
        logError(LOG_HERE, QStringLiteral("No target preview for patch-set size %1; size %2 kept.").arg(size).arg(previous));
        m_options->standardChartType = previous;
        // The engine object follows the options again.
        displayProfileObject(*m_options);
        return false;
    }
    m_measurements->setMeasurements(0, initial);
    m_measurements->setMeasurements(1, iterative);
    return true;
}

void DisplayPatchSetModel::prepareForPage()
{
    if (m_prepared)
        return;
    // Without this flag a second page on the same model would reset patches already loaded or
    // measured.
    m_prepared = true;
    regeneratePatchSets();
}

void DisplayPatchSetModel::regeneratePatchSets()
{
    // The reset comes first, so when the previews fail here the lists stay empty instead of
    // keeping their old patches.
    m_measurements->resetPatchSets();
    setPatchSetSize(patchSetSize());
}

bool DisplayPatchSetModel::isInitialSetMeasured() const
{
    return m_measurements->isComplete(0);
}

QString DisplayPatchSetModel::targetProfilePath() const
{
    const QString path = ProfilesDirectory::instance()->displayProfilePath(m_options->displayIndex);
    return path.isEmpty() ? ProfilesDirectory::instance()->srgbProfilePath() : path;
}

QString DisplayPatchSetModel::extractedImageFilePath() const
{
    return m_options->extractedImageFilePath;
}

void DisplayPatchSetModel::setExtractedImageFilePath(const QString& path)
{
    m_options->extractedImageFilePath = path;
}

void DisplayPatchSetModel::workflowChanged(bool initData)
{
    // Set before the signal, so that directly connected receivers already find the flag.
    WorkflowSettings::instance()->setNeedToClearCalibration(true);
    emit sgWorkflowChanged(WorkflowModel::currentWorkflowType(), initData);
}

bool DisplayPatchSetModel::loadPatchSet(const QString& path)
{
    return load(path, false);
}

bool DisplayPatchSetModel::loadPatchSetFromProfile(const QString& path)
{
    return load(path, true);
}

bool DisplayPatchSetModel::load(const QString& path, bool fromProfile)
{
    emit sgAnimateUpdate(eWorkflowStep(kPatchSetStep));
    // The document is read into a scratch record; the shared one takes it over only when the whole
    // read succeeded (the options change only then as well).
    DisplayMeasurementInfo scratch;
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(1));
    const bool loaded = fromProfile ? file.loadFromProfile(path, *m_options, scratch, kPatchSetStep)
                                    : file.loadFromFile(path, *m_options, scratch, kPatchSetStep);
    if (!loaded) {
        logError(LOG_HERE, QStringLiteral("Could not read the display patch set %1.").arg(path));
        return false;
    }
    m_measurements->takeFrom(scratch);
    // "Wide.v2.dptf" gives the title "Wide.v2". It is stored before the signal, so the page's slot
    // finds it equal and has just its label to set.
    m_title = QFileInfo(path).completeBaseName();
    emit sgSetPageTitle(m_title);
    return true;
}

bool DisplayPatchSetModel::savePatchSet(const QString& path)
{
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(1));
    return file.saveToFile(*m_options, *m_measurements, path, false);
}
