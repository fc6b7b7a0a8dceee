/*
 * Saves and opens printer workflow documents, and moves what an opened one brought into the shared
 * records. Opening tries the profiling reader first and the printer-QA reader second; the
 * profiling attempt works on copies and parks them in the m_opened members once the whole document
 * has been read. adoptChart is the second half of an open: called with the chart that openWorkflow
 * filled, it copies the parked records and the chart over the shared ones while keeping the
 * extra-ink record shared. Each openWorkflow first drops copies that were not adopted.
 */
#include "CreateProfileWorkflowModel.h"

#include "Cxf3ControlWedgeMeasurementFile.h"
#include "Cxf3OBCProfileFile.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "Logger.h"
#include "OBCInfo.h"
#include "PrinterQAInfo.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace {
void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
        ->error(where, message);
}
const int kCurrentCxfVersion = 3;
} // namespace

CreateProfileWorkflowModel::CreateProfileWorkflowModel(TestChartInfo* chart, PlusNColorInfo* sharedInks, QObject* parent)
    : QObject(parent)
    , m_chart(chart)
    , m_sharedInks(sharedInks)
{
}

void CreateProfileWorkflowModel::setProfileRecords(ProfileSettingsInfo* settings, LightingInfo* lighting, OBCInfo* obc)
{
    m_settings = settings;
    m_lighting = lighting;
    m_obc = obc;
}

QString CreateProfileWorkflowModel::profileFileName() const
{
    return m_settings ? m_settings->profileFileName() : QString();
}

void CreateProfileWorkflowModel::adoptChart(const TestChartInfo& opened)
{
    // The parked records are null after a printer-QA document or when nothing was opened, and the
    // shared ones then stay as they are.
    if (m_openedSettings && m_settings) {
        // The settings keep their own extra-ink record (the shared one): the opened values go into it.
        PlusNColorInfo* inks = m_settings->plusNColorInfo();
        // Decided before the assignment below, which can change the settings' ink pointer. Testing
        // inks first keeps two null pointers from counting as shared, so m_sharedInks is not
        // dereferenced when null.
        const bool shared = inks && inks == m_sharedInks;
        if (shared && m_openedSettings->plusNColorInfo())
            *m_sharedInks = *m_openedSettings->plusNColorInfo();
        *m_settings = *m_openedSettings;
        if (shared)
            m_settings->setPlusNColorInfo(m_sharedInks, false);
    }
    if (m_openedLighting && m_lighting)
        *m_lighting = *m_openedLighting;
    if (m_openedObc && m_obc)
        *m_obc = *m_openedObc;
    // openedProfilingDocument answers false from here on, so a caller that needs the answer has to
    // ask before adopting.
    m_openedSettings.reset();
    m_openedLighting.reset();
    m_openedObc.reset();
    // A caller may pass the model's own chart: the records above are still taken over, and only
    // the self-assignment is skipped.
    if (!m_chart || m_chart == &opened)
        return;
    // The assignment gives the chart a copy of the opened extra inks of its own; the values go
    // back into the shared record and the chart points at it again.
    *m_chart = opened;
    // If the settings wrote into the shared inks above, this write comes second, so the chart's
    // values are the ones that remain.
    if (m_sharedInks) {
        *m_sharedInks = *m_chart->plusNColorInfo();
        m_chart->setPlusNColorInfo(m_sharedInks, false);
    }
}

TestChartColorSpace CreateProfileWorkflowModel::chartColorSpace() const
{
    return m_chart ? m_chart->colorSpace() : ChartColorSpaceNone;
}

bool CreateProfileWorkflowModel::saveWorkflow(const QString& path, QMap<QString, QString>& attributes)
{
    // Inserted before the records are checked, so the caller's map gets this entry even when the
    // save is refused; without settings it is an empty string.
    attributes.insert(QStringLiteral("ProfileFilename"), profileFileName());
    if (!m_chart || !m_settings || !m_lighting || !m_obc) {
        logError(LOG_HERE, QStringLiteral("Printer profiling workflows need the chart, settings, light and OBC records."));
        return false;
    }
    // A null writer gives false without a log entry, while an Exception is logged and gives false.
    // Exceptions of other types pass on to the caller.
    try {
        std::unique_ptr<Cxf3OBCProfileFile> writer(Cxf3OBCProfileFile::create(path, kCurrentCxfVersion));
        if (!writer)
            return false;
        return writer->saveOBCWorkflow(*m_chart, *m_obc, *m_settings, *m_lighting, attributes);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

bool CreateProfileWorkflowModel::openProfilingWorkflow(const QString& path, PrinterQAInfo& printerQA,
                                                       TestChartInfo& chart, QMap<QString, QString>& attributes)
{
    // The records are copied below, so all three are needed. The false sends openWorkflow on to
    // the printer-QA reader.
    if (!m_settings || !m_lighting || !m_obc)
        return false;
    int version = -1;
    std::unique_ptr<Cxf3OBCProfileFile> reader(Cxf3OBCProfileFile::openForRead(path, version, m_openFailure));
    if (!reader)
        return false;
    // The copies start from the current records, so whatever the reader does not set keeps its
    // present value.
    auto settings = std::make_unique<ProfileSettingsInfo>(*m_settings);
    // Its own extra inks: a document that fails half-way must not reach the shared record.
    settings->setPlusNColorInfoCopy(m_settings->plusNColorInfo());
    auto lighting = std::make_unique<LightingInfo>(*m_lighting);
    auto obc = std::make_unique<OBCInfo>(*m_obc);
    // The caller's chart is assigned only after a successful read.
    TestChartInfo read(chart);
    // Collected apart, so a failed read adds nothing to the caller's map.
    QMap<QString, QString> readAttributes;
    if (!reader->loadWorkflow(read, *obc, *settings, *lighting, readAttributes))
        return false;
    // The m_opened members stay null on this branch, which is how openedProfilingDocument tells
    // the two kinds apart.
    if (reader->loadedPrinterQA()) {
        // A 1.0 printer-QA document: its lists and attributes, no profiling records.
        chart = read;
        printerQA.setWedgePatches(reader->printerQAWedge());
        printerQA.setReferencePatches(reader->printerQAReference());
        printerQA.setCustomAttributes(readAttributes);
        for (auto it = readAttributes.cbegin(); it != readAttributes.cend(); ++it)
            attributes.insert(it.key(), it.value());
        return true;
    }
    chart = read;
    // Merges into the caller's map: equal keys are replaced and others kept. With A=1 and B=2
    // there and B=3 read, the map ends as A=1 and B=3.
    for (auto it = readAttributes.cbegin(); it != readAttributes.cend(); ++it)
        attributes.insert(it.key(), it.value());
    m_openedSettings = std::move(settings);
    m_openedLighting = std::move(lighting);
    m_openedObc = std::move(obc);
    return true;
}

bool CreateProfileWorkflowModel::saveQAWorkflow(const QString& path, PrinterQAInfo& printerQA,
                                                QMap<QString, QString>& attributes)
{
    // Only the chart is needed here; the settings, lighting and OBC records may be null.
    if (!m_chart)
        return false;
    try {
        std::unique_ptr<Cxf3ControlWedgeMeasurementFile> writer(
            Cxf3ControlWedgeMeasurementFile::create(path, kCurrentCxfVersion));
        if (!writer)
            return false;
        PatchList_t wedge = printerQA.wedgePatches();
        PatchList_t reference = printerQA.referencePatches();
        return writer->saveWorkflow(wedge, reference, *m_chart, attributes);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

bool CreateProfileWorkflowModel::openWorkflow(const QString& path, PrinterQAInfo& printerQA, TestChartInfo& chart,
                                              QMap<QString, QString>& attributes)
{
    bool ok = false;
    m_openFailure.clear();
    // Without these resets adoptChart could combine an earlier document's settings with this
    // document's chart.
    m_openedSettings.reset();
    m_openedLighting.reset();
    m_openedObc.reset();
    // One try covers both attempts: only a false from the first leads on to the QA reader, while
    // an Exception from it ends the open.
    try {
        // A printer profiling document first, a printer-QA one second.
        if (openProfilingWorkflow(path, printerQA, chart, attributes)) {
            // completeBaseName drops only the last suffix: job.v2.pwxf gives the title job.v2.
            emit sgUpdateIndependentTitleString(QFileInfo(path).completeBaseName());
            emit sgUpdateView();
            return true;
        }
        int version = -1;
        // The same file again: a version that did not read the first time gives the same message.
        m_openFailure.clear();
        std::unique_ptr<Cxf3ControlWedgeMeasurementFile> reader(
            Cxf3ControlWedgeMeasurementFile::openForRead(path, version, m_openFailure));
        PatchList_t wedge, reference;
        // This reader gets the caller's chart and attributes directly, so both must be copies the
        // caller can discard; the wedge and reference reach printerQA only on success.
        if (reader && reader->loadWorkflow(wedge, reference, chart, attributes)) {
            printerQA.setWedgePatches(wedge);
            printerQA.setReferencePatches(reference);
            ok = true;
        }
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        ok = false;
    }
    if (ok) {
        emit sgUpdateIndependentTitleString(QFileInfo(path).completeBaseName());
        emit sgUpdateView();
    }
    return ok;
}
