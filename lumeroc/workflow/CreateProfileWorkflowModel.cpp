#include "CreateProfileWorkflowModel.h"

#include "Cxf3ControlWedgeMeasurementFile.h"
#include "Exception.h"
#include "Logger.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace {
void logError(const QString& message)
{
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
        ->error(QStringLiteral("Sources/Common/CreateProfileWorkflowModel"), message);
}
const int kCurrentCxfVersion = 3;
} // namespace

CreateProfileWorkflowModel::CreateProfileWorkflowModel(TestChartInfo* chart, PlusNColorInfo* sharedInks, QObject* parent)
    : QObject(parent)
    , m_chart(chart)
    , m_sharedInks(sharedInks)
{
}

void CreateProfileWorkflowModel::adoptChart(const TestChartInfo& opened)
{
    if (!m_chart || m_chart == &opened)
        return;
    // The assignment gives the chart a copy of the opened extra inks of its own; the values go
    // back into the shared record and the chart points at it again.
    *m_chart = opened;
    if (m_sharedInks) {
        *m_sharedInks = *m_chart->plusNColorInfo();
        m_chart->setPlusNColorInfo(m_sharedInks, false);
    }
}

TestChartColorSpace CreateProfileWorkflowModel::chartColorSpace() const
{
    return m_chart ? m_chart->colorSpace() : ChartColorSpaceNone;
}

bool CreateProfileWorkflowModel::saveWorkflow(const QString&, QMap<QString, QString>& attributes)
{
    attributes.insert(QStringLiteral("ProfileFilename"), profileFileName());
    logError(QStringLiteral("Printer profiling workflows cannot be saved yet."));
    return false;
}

bool CreateProfileWorkflowModel::saveQAWorkflow(const QString& path, PrinterQAInfo& printerQA,
                                                QMap<QString, QString>& attributes)
{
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
        logError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool CreateProfileWorkflowModel::openWorkflow(const QString& path, PrinterQAInfo& printerQA, TestChartInfo& chart,
                                              QMap<QString, QString>& attributes)
{
    bool ok = false;
    try {
        int version = -1;
        std::unique_ptr<Cxf3ControlWedgeMeasurementFile> reader(Cxf3ControlWedgeMeasurementFile::openForRead(path, version));
        PatchList_t wedge, reference;
        if (reader && reader->loadWorkflow(wedge, reference, chart, attributes)) {
            printerQA.setWedgePatches(wedge);
            printerQA.setReferencePatches(reference);
            ok = true;
        }
    } catch (const Exception& e) {
        logError(QString::fromUtf8(e.what()));
        ok = false;
    }
    if (ok) {
        emit sgUpdateIndependentTitleString(QFileInfo(path).completeBaseName());
        emit sgUpdateView();
    }
    return ok;
}
