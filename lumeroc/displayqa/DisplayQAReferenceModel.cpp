/*
 * Keeps the shared reference record in step with the display and patches chosen on the page, and
 * writes those patches to disk. selectDisplay overwrites the record, compares it with a copy taken
 * beforehand and, on a change, runs checkActiveProfile, whose verdict is stored in the record and
 * sent out with sgUpdateView. setReferencePatches swaps the reference and drops the measurement
 * that belonged to the old one. saveReferenceFile only reads the record and reports failure
 * through its return value and the log.
 */
#include "DisplayQAReferenceModel.h"

#include "DisplayQAReferenceInfo.h"

#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "Cxf3MeasurementFile1_1.h"
#include "CurrentWorkflow.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "ProfilesDirectory.h"
#include "TestChartInfo.h"
#include "WorkflowSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>

#include <QTemporaryFile>

#include <cstdio>
#include <memory>

namespace {

// The caller passes LOG_HERE itself, so the entry carries the place of the failure and not that of
// this helper.
void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

} // namespace

DisplayQAReferenceModel::DisplayQAReferenceModel(DisplayQAReferenceInfo* reference, DisplayProfileOptionsInfo* options)
    : m_reference(reference)
    , m_options(options)
{
}

DisplayQAReferenceModel::~DisplayQAReferenceModel() = default;

PatchList_t& DisplayQAReferenceModel::referencePatches()
{
    return m_reference->referencePatches;
}

void DisplayQAReferenceModel::setReferencePatches(const QString& name, PatchList_t& patches, int condition)
{
    m_referenceName = name;
    m_reference->referencePatches = patches;
    m_reference->referenceName = name;
    m_reference->referenceCondition = condition;
    // A measurement against an earlier reference no longer counts.
    m_reference->measuredPatches.clear();
    // Comes last, so that a slot asking for referencePatches() already sees the new list.
    emit sgReferencePatchesUpdated();
}

bool DisplayQAReferenceModel::selectDisplay(const QString& displayName, int displayId)
{
    // The fields are overwritten before they are compared, so the old state has to be copied
    // first; the lists in it are implicitly shared, which keeps the copy cheap.
    const DisplayQAReferenceInfo before(*m_reference);
    m_reference->displayName = displayName;
    m_reference->displayId = displayId;
    m_reference->activeProfilePath = ProfilesDirectory::instance()->displayProfilePath(displayId);
    // insert() replaces, so if two entries carry the same id the later one counts.
    QMap<int, DisplayInfo> byId;
    for (const DisplayInfo& display : CorvexSDKWrapper::instance()->getDisplayList())
        byId.insert(display.displayId, display);
    const DisplayInfo entry = byId.value(displayId);   // empty strings when not listed
    m_reference->displayHardwareId = entry.hardwareId;
    m_reference->displayManufacturerId = entry.manufacturerId;
    m_reference->displaySerialNumber = entry.serialNumber;
    // Choosing the same display again still counts as a change when its active profile is now at
    // another path.
    if (before.displayName == m_reference->displayName && before.displayId == m_reference->displayId
        && before.activeProfilePath == m_reference->activeProfilePath
        && before.displayHardwareId == m_reference->displayHardwareId)
        return false;

    m_reference->measuredPatches.clear();
    QString message;
    const bool canQA = checkActiveProfile(message);
    if (!canQA) {
        emit sgProfileRefused(message);
        QGuiApplication::restoreOverrideCursor();
    }
    emit sgUpdateView(canQA);
    return true;
}

// Works on the path already in the record, so selectDisplay stores the path before it calls this.
bool DisplayQAReferenceModel::checkActiveProfile(QString& message)
{
    const QString path = m_reference->activeProfilePath;
    bool qualifies = false;
    if (path.isEmpty()) {
        message = tr("No active profile was found for the display selected. Please profile your display and try again.");
    } else {
        CorvexSDKWrapper* engine = CorvexSDKWrapper::instance();
        // All three every time, in this order.
        const bool luminance = engine->hasLuminanceTag(path);
        const bool adaptation = engine->hasChromaticAdaptationTag(path);
        const bool ours = engine->isCreatedByApplication(path);
        // One missing condition is enough: a luminance tag without an adaptation tag gives true &&
        // false && true, and the message then names the refused profile.
        qualifies = luminance && adaptation && ours;
        message = qualifies ? QString()
                            : tr("The active profile (%1) does not meet the criteria for Display QA. Please create a "
                                 "new profile in order to QA your display.")
                                  .arg(path);
    }
    // An empty path ends up here as false too, so a verdict on an earlier display does not linger.
    m_reference->profileQualifies = qualifies;
    return qualifies;
}

QString DisplayQAReferenceModel::activeProfilePath() const
{
    return m_reference->activeProfilePath;
}

QString DisplayQAReferenceModel::activeProfileFileName() const
{
    const QString path = m_reference->activeProfilePath;
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

bool DisplayQAReferenceModel::saveReferenceFile(const QString& path)
{
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceRGB);
    chart.setCorePatches(m_reference->referencePatches);
    // Tested before a file is created, so a refusal leaves the folder untouched.
    if (!chart.isCompletelyMeasured()) {
        logError(LOG_HERE, tr("No measurement patches available: %1").arg(path));
        return false;
    }
    // The document goes to a new file beside the path, is read back whole, and only then renamed
    // over the path: a failed or short write (the writer can report success for a file cut short
    // by the file system) leaves an earlier file as it was.
    const QFileInfo target(path);
    // For a target "ref.mxf" the name is ".ref.mxf." plus six random characters. It has to be in
    // the target's own folder, because rename cannot move a file across file systems.
    QTemporaryFile scratch(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!target.absoluteDir().exists() || !scratch.open()) {
        logError(LOG_HERE, QStringLiteral("Could not save file, error opening file: %1").arg(path));
        return false;
    }
    // Closing keeps the file and its name, so the writer can open it by name. Until
    // setAutoRemove(false) below, each early return lets the destructor delete it.
    scratch.close();
    try {
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(scratch.fileName(), true, CxfVersion1_1));
        // A null file casts to null as well, so the one test below covers both cases.
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
        if (!current || !current->saveMeasurementsToFile(chart, {}))
            return false;
        int version = 0;
        QString unreadable;
        std::unique_ptr<Cxf3MeasurementFile> check(Cxf3MeasurementFile::openForRead(scratch.fileName(), version, unreadable));
        TestChartInfo back;
        // The patch count must survive the round trip: 24 patches written and 23 read back is a
        // failure.
        if (!check || !check->load(back, CurrentWorkflow::type()) || back.patchCount() != chart.patchCount()) {
            logError(LOG_HERE, QStringLiteral("Could not save file %1: the written document does not read back").arg(path)
                                   + (unreadable.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unreadable)));
            return false;
        }
    } catch (const std::exception& e) {
        logError(LOG_HERE, QStringLiteral("Could not save file %1: %2").arg(path, QString::fromUtf8(e.what())));
        return false;
    }
    // rename(2) replaces the old file in one step.
    if (::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        logError(LOG_HERE, QStringLiteral("Could not save file, error opening file: %1").arg(path));
        return false;
    }
    // The document now lives under the target name; without this the destructor would still try to
    // remove the scratch name.
    scratch.setAutoRemove(false);
    return true;
}

void DisplayQAReferenceModel::workflowTypeChanged()
{
    // Set before the signal, so that slots running on it find the flag already in place.
    WorkflowSettings::instance()->setNeedToClearCalibration(true);
    emit sgWorkflowChanged(CurrentWorkflow::type());
}

void DisplayQAReferenceModel::setMeasurementName(const QString& name)
{
    m_options->setName(name);
}
