/*
 * Generates the grey chart on a worker thread and moves chart and OBC data between the shared
 * records and CxF documents or profiles. generateGrayChart hands copies of the records to the
 * thread, whose queued finished signal brings control back to onOBCGreyChartThreadFinished; there
 * the patches are taken over or dropped, depending on whether the chart changed meanwhile.
 * m_state, m_stale and m_dropped carry that outcome to the view. Page size, page count, layout and
 * saving first create a generator in the chart wrapper and then query that same wrapper, so the
 * order of these calls matters.
 */
#include "OBCParametersModel.h"

#include "Customization.h"
#include "Cxf3OBCParametersFile.h"
#include "CxfSaving.h"
#include "CxfWrapper.h"
#include "Logger.h"
#include "MainLog.h"
#include "ReplaceableFunction.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "Utilities.h"

#include <QDir>
#include <QFileInfo>

namespace {


CreateOBCGreyChartThread::Computation realComputation()
{
    return &TestChartWrapper::generateOBCGrayValues;
}

using ReplaceableComputation = ReplaceableFunction<CreateOBCGreyChartThread::Computation,
                                                   &CreateOBCGreyChartThread::setComputation, &realComputation>;

} // namespace

// ---- the grey-chart thread

CreateOBCGreyChartThread::CreateOBCGreyChartThread(const TestChartInfo& chart, const OBCInfo& obc)
    : m_chart(std::make_unique<TestChartInfo>(chart))
    , m_obc(obc)
{
}

// The wait stands in this destructor because run() works on m_chart, m_obc and m_reason, which are
// destroyed right after this body; a computation still running would lose them.
CreateOBCGreyChartThread::~CreateOBCGreyChartThread() { wait(); }

CreateOBCGreyChartThread::Computation CreateOBCGreyChartThread::setComputation(Computation computation)
{
    return ReplaceableComputation::replace(std::move(computation));
}

void CreateOBCGreyChartThread::run()
{
    // The copied record may bring patches along; clearing them makes the check below count what
    // this computation produced.
    m_obc.patches().clear();
    bool ok = false;
    // An exception leaving run() would end the program, so it is turned into a failed result here.
    try {
        ok = ReplaceableComputation::current()(m_chart.get(), &m_obc, &m_reason) && m_obc.containsPatches();
    } catch (...) {
        ok = false;
    }
    // Sent while run() is still on the worker's stack, so a receiver has to wait() before it
    // deletes the thread.
    emit sgOBCGreyChartThreadFinished(ok);
}

// ---- the model

OBCParametersModel::OBCParametersModel(CxfWrapper* cxf, TestChartWrapper* charts, TestChartInfo* chart, OBCInfo* obc)
    : m_cxf(cxf)
    , m_charts(charts)
    , m_chart(chart)
    , m_obc(obc)
{
}

OBCParametersModel::~OBCParametersModel() { disposeThread(); }

void OBCParametersModel::disposeThread()
{
    if (!m_thread)
        return;
    m_thread->disconnect(this);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

bool OBCParametersModel::generateGrayChart()
{
    if (m_thread)
        return true;
    // Clearing the shared patches makes hasGrayChart false during the run, unless a document
    // brings patches in meanwhile.
    m_obc->patches().clear();
    m_stale = false;
    m_dropped = false;
    m_reason.clear();
    m_thread = new CreateOBCGreyChartThread(*m_chart, *m_obc);
    // The queued handler runs from the model's event loop, after m_state has become 0, even when
    // the computation ends at once; it is therefore the model's thread that writes the shared
    // record.
    connect(m_thread, &CreateOBCGreyChartThread::sgOBCGreyChartThreadFinished, this,
            &OBCParametersModel::onOBCGreyChartThreadFinished, Qt::QueuedConnection);
    m_thread->start();
    m_state = 0;
    emit sgRunProgressTimer(true);
    emit sgUpdateView();
    return true;
}

bool OBCParametersModel::canGenerateGrayChart() const
{
    return m_state != 0 && !m_chart->patchList().isEmpty() && m_chart->hasM0Measurements();
}

void OBCParametersModel::onOBCGreyChartThreadFinished(bool ok)
{
    if (!m_thread)
        return;
    m_thread->wait();
    // Results computed from a chart that has changed since are not this chart's grey chart.
    m_dropped = m_stale;
    const bool taken = ok && !m_stale;
    if (taken) {
        // Just the patches are copied back: gloss level and matched rows set by the user during
        // the run stay in the shared record.
        m_obc->setPatches(m_thread->grayPatches());
        m_state = 1;
        emit sgUpdateView();
    } else {
        m_reason = m_stale ? QString() : m_thread->reason();
        // After a plain failure the patches are still cleared from the start, which gives -1; a
        // stale run may find patches that a loaded document brought in, which gives 1.
        m_state = m_stale && hasGrayChart() ? 1 : -1;
    }
    // Disposed before the finished signal, so isGenerating is false when the receivers run.
    disposeThread();
    emit sgRunProgressTimer(false);
    emit sgUpdateProgressValue(-1);
    emit sgUpdateMetaInfo(QString());
    emit sgOBCGreyChartThreadFinished(taken);
}

void OBCParametersModel::noteChartChanged()
{
    if (m_thread)
        m_stale = true;
    else
        m_state = hasGrayChart() ? 1 : -1;
}

void OBCParametersModel::onTestChartInfoUpdated()
{
    noteChartChanged();
    emit sgUpdateView();
}

void OBCParametersModel::onWorkflowLoaded()
{
    noteChartChanged();
    emit sgTestChartInfoUpdated();
}

QPixmap OBCParametersModel::grayChartImage(int width, int height)
{
    m_obc->setTitle(m_chart->titleString());
    const QPixmap image = m_charts ? m_charts->generateOBCChartImage(m_obc, width, height) : QPixmap();
    mainLog()->info(QStringLiteral("New OBC gray chart generated. Patch Count: %1").arg(m_obc->patches().size()));
    return image;
}

QSize OBCParametersModel::grayChartPreviewSize(int width, int height)
{
    double pageWidth = -1.0;
    double pageHeight = -1.0;
    if (m_charts && hasGrayChart() && m_state == 1 && m_charts->createOBCGrayChartGenerator(m_obc)) {
        pageWidth = m_charts->printablePaperWidth();
        pageHeight = m_charts->printablePaperHeight();
    }
    // Without a generator: the grey chart's page, portrait Letter less its margins.
    if (pageWidth <= 0.0 || pageHeight <= 0.0) {
        pageWidth = 7.5;
        pageHeight = 10.0;
    }
    // The factor of 100 carries the fraction of the page size through the cast to int: 7.5 by 10.0
    // is passed on as 750 by 1000, where a bare cast would make it 7 by 10.
    return Utilities::fitSize(width, height, int(pageWidth * 100), int(pageHeight * 100));
}

int OBCParametersModel::grayChartPageCount()
{
    if (!m_charts || !hasGrayChart() || !m_charts->createOBCGrayChartGenerator(m_obc))
        return 0;
    return m_charts->numberOfPages();
}

int OBCParametersModel::saveGrayChart(const QString& path, int format, QString* reason)
{
    if (!m_charts || !hasGrayChart() || !m_charts->createOBCGrayChartGenerator(m_obc))
        return 0;
    const int written = m_charts->saveTestChart(path, format);
    // The caller's text is written when the save itself failed; the early return above leaves it
    // as it was.
    if (written <= 0 && reason)
        *reason = m_charts->saveError();
    return written;
}

bool OBCParametersModel::setGrayChartType(int type)
{
    // Stored before the checks, so a false result still leaves the new type in the record.
    m_obc->setGrayChartType(type);
    if (!m_charts || !hasGrayChart() || !m_charts->createOBCGrayChartGenerator(m_obc))
        return false;
    return m_charts->setOBCLayout(m_obc->grayChartType());
}

QString OBCParametersModel::chartTitle() const { return m_chart->titleString(); }

QString OBCParametersModel::printerName() const { return m_chart->printerName(); }

void OBCParametersModel::paperAndPrinterName(QString& paper, QString& printer) const
{
    paper.clear();
    printer.clear();
    paper = m_chart->paper();
    printer = m_chart->printerName();
}

bool OBCParametersModel::loadMeasurementFileWithOBC(Cxf3OBCParametersFile* document)
{
    if (!document) {
        mainLog()->error(LOG_HERE, QStringLiteral("OBCParametersModel::loadMeasurementFileWithOBC(): No CxF."));
        return false;
    }
    if (m_thread)
        m_stale = true;
    // The document fills the records only when it was read whole.
    if (document->load(*m_chart, *m_obc))
        return onOBCDocumentLoaded(document);
    mainLog()->error(LOG_HERE, QStringLiteral("OBCParametersModel::loadMeasurementFileWithOBC(): CxF load failed. "
                                               "File: %1")
                                    .arg(document->filePath()));
    return false;
}

bool OBCParametersModel::loadProfileFileWithOBC(Cxf3OBCParametersFile* document)
{
    if (m_thread)
        m_stale = true;
    if (document && document->loadFromProfile(*m_chart, *m_obc))
        return onOBCDocumentLoaded(document);
    mainLog()->error(LOG_HERE, QStringLiteral("Failed to deSerialize and update from profile: %1")
                                    .arg(document ? document->filePath() : QString()));
    return false;
}

bool OBCParametersModel::loadProfileWithOBC(const QString& profilePath)
{
    int code = -1;
    std::unique_ptr<Cxf3OBCParametersFile> document(Cxf3OBCParametersFile::openForReadFromProfile(profilePath, code));
    const bool ok = loadProfileFileWithOBC(document.get());
    if (!ok)
        mainLog()->error(LOG_HERE, QStringLiteral("Failed to deSerialize and update from profile: %1").arg(profilePath));
    return ok;
}

bool OBCParametersModel::onOBCDocumentLoaded(Cxf3OBCParametersFile*)
{
    for (eWorkflowStep step : {StepPatchSet, StepTestChart, StepMeasurement, StepOBC})
        emit sgAnimateUpdate(step);
    emit sgTestChartInfoUpdated();
    // The state follows the grey patches the document brought (a document may carry none).
    m_state = m_thread ? 0 : (hasGrayChart() ? 1 : -1);
    // A load is announced like a finished generation, after m_state is settled, so the page
    // enables its buttons through the same slot.
    emit sgOBCGreyChartThreadFinished(true);
    emit sgUpdateView();
    return true;
}

bool OBCParametersModel::saveMeasurementFileWithOBC(const QString& path)
{
    // The title is the file name up to its last dot: proof.v2.oxf gives proof.v2.
    m_obc->setTitle(QFileInfo(QDir::toNativeSeparators(path)).completeBaseName());
    if (path.isEmpty()) {
        mainLog()->error(LOG_HERE, QStringLiteral("Empty save file name"));
        return false;
    }
    QMap<QString, QString> attributes = m_chart->serializeToCxf();
    const QMap<QString, QString> obcAttributes = m_obc->toNameValueMap();
    // insert() replaces an existing key, so where both maps hold a name the OBC value wins.
    for (auto it = obcAttributes.cbegin(); it != obcAttributes.cend(); ++it)
        attributes.insert(it.key(), it.value());
    CxfWrapper* cxf = m_cxf ? m_cxf : CxfWrapper::instance();
    const QString text = cxf->serializeOBCDataToCxf(*m_chart, m_chart->plusNColorInfo(), m_obc->patchList(), attributes);
    return CxfSaving::writeText(LOG_HERE, path, text, QStringLiteral("measurement + OBC"));
}
