// The compare and QA report page's outputs: the report of a comparison saved as HTML or PDF (its
// information, verdict and rows, the proof-chart standard's base rows left out) and the quality
// report exported as IDEAlliance XML, each in the folder last used.
#include "DataAnalysisView.h"

#include "ChartNames.h"
#include "Customization.h"
#include "DataAnalysisModel.h"
#include "DetailDataMapper.h"
#include "DisplayQAReferenceInfo.h"
#include "IDEAllianceOptionsDialog.h"
#include "IndexMaskProxyModel.h"
#include "MeasurementConditionNames.h"
#include "MeasurementDetailControl.h"
#include "MeasurementDetailModel.h"
#include "MessageBoxes.h"
#include "QADataReportWriter.h"
#include "QuorlenSettings.h"
#include "ReportFiles.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "XMLIDEAllianceFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTextStream>

#include <memory>

// Collects what the report needs into locals, then passes one writer callback to ReportFiles,
// which supplies the text stream; the same callback serves HTML and PDF. Returns false with the
// reason in error when no comparison has filled m_compared or the detail control has no model yet.
bool DataAnalysisView::saveReport(const QString& path, bool pdf, QString& error)
{
    MeasurementDetailModel* detail = _measurementDetailControl->detailModel();
    if (!m_compared || !detail) {
        error = tr("Compare the data sets before saving a report.");
        return false;
    }
    // display needs both the QA page and a display or projector workflow, so the compare page
    // counts as non-display whatever workflow is current.
    const bool qa = m_mode == QAReportMode;
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const bool display = qa && (type == WorkflowDisplayQA || type == WorkflowProjectorQA);
    QList<QPair<QString, QString>> info;
    if (!qa) {
        // The names are cut to the file name, so the folders of the two sets do not appear in the
        // report.
        info << qMakePair(tr("Data set") + QStringLiteral(" 1"), QFileInfo(m_model->getDataSetAName()).fileName())
             << qMakePair(tr("Data set") + QStringLiteral(" 2"), QFileInfo(m_model->getDataSetBName()).fileName())
             << qMakePair(tr("Observer angle"), QString::number(m_model->getObserverAngle()) + QChar(0x00B0))
             << qMakePair(tr("Illuminant"), illuminantName());
    } else if (m_printerMode) {
        // This assignment replaces the list, so it has to come before the condition lines, which
        // are appended.
        info = m_printerInfo;
    }
    // Printed sets are read under a chosen measurement condition: the report names both.
    if (!display) {
        // On the QA page condition 1 is captioned as the reference's and condition 2 as the
        // measurement's, the same order as the Lab captions set in the writer.
        KvCT::MeasurementConditionNames* names = KvCT::MeasurementConditionNames::instance();
        info << qMakePair(qa ? tr("Measurement condition of the reference") : tr("Measurement condition of data set 1"),
                          names->name(m_model->getSelectedMeasurementCondition(1), 1, tr("Unknown")))
             << qMakePair(qa ? tr("Measurement condition of the measurement") : tr("Measurement condition of data set 2"),
                          names->name(m_model->getSelectedMeasurementCondition(2), 1, tr("Unknown")));
    } else if (const DisplayQAReferenceInfo* ref = m_model->getDisplayQAReferenceInfo()) {
        // Without a reference these lines are left out and the report is still written.
        info << qMakePair(tr("Model"), ref->displayName)
             << qMakePair(tr("Profile"), QFileInfo(ref->activeProfilePath).fileName())
             << qMakePair(tr("Reference"), ref->referenceName);
    }
    // The kind comes from the detail model first and is then overridden: the compare page turns 0
    // into 2, while a QA page keeps a 0.
    int kind = QADataReportWriter::deviceValueKindFor(detail->deviceColorKind());
    if (!qa && kind == 0)
        kind = 2;
    // Display QA takes 3 whatever was derived above; projector QA keeps the derived kind although
    // display is true for it too.
    if (qa && type == WorkflowDisplayQA)
        kind = 3;
    // The mapper belongs to the formula chosen on the page, so the report's differences follow
    // m_deltaEType.
    DetailDataMapper* mapper = detail->getDeltaE(m_deltaEType);
    QAbstractItemModel* rows = m_compared.get();
    // Against the proof-chart standard the wedge's own (base) rows stay out of the report.
    std::shared_ptr<IndexMaskProxyModel> masked;
    // The test of m_current keeps a null standard from matching a null result of japanColor1617,
    // and the test of m_indexMask is needed because calling an empty std::function throws.
    if (qa && m_printerMode && m_current && m_current == japanColor1617(m_controlWedgeType) && m_indexMask) {
        masked = std::make_shared<IndexMaskProxyModel>(m_indexMask(m_controlWedgeType, 0));
        // The proxy hides rows from the report only; m_compared stays complete for the page and
        // the XML export.
        masked->setSourceModel(m_compared.get());
        rows = masked.get();
    }
    const QString title = qa ? (m_printerMode ? tr("Verification Print") : tr("Verification Display")) : tr("Data Analysis");
    // Copied to a local because naming the member in the [=] lambda would capture this and read
    // the verdict when the writer runs. For the criteria below only the pointer is copied, not the
    // standard.
    const bool passed = m_overallPass;
    // Both reports carry the verdict of the current standard and its criteria.
    StandardCriteria* criteria = m_current;
    ILabConverterSource* labs = m_model;
    // [=] captures just the variables the body names. The otherwise idle mention of masked at the
    // end makes the writer share ownership of the proxy, so the raw pointer rows stays valid as
    // long as the writer exists.
    auto writer = [=](QTextStream& stream) {
        QADataReportWriter report(&stream);
        report.setTitle(title);
        report.setDeltaEMapper(mapper);
        report.setLabSource(labs);
        report.setInformation(info);
        if (qa)
            report.setLabCaptions(tr("Reference"), tr("Measured"));
        report.setQAReport(true);
        report.setDisplayCheck(display);
        report.setDeviceValueKind(kind);
        report.setCriteria(criteria);
        report.setResultText(passed ? tr("Passed.") : tr("Failed."));
        report.setPassed(passed);
        report.setPrintReport(!display);
        report.setPdfStyle(pdf ? 1 : 0);
        // Comes after all the setters, since this call writes the rows with the settings made so
        // far.
        report.writeReport(rows);
        (void)masked;
    };
    const Customization* c = Customization::instance();
    return pdf ? ReportFiles::savePdf(path, writer, c->organizationName() + QLatin1Char('-') + c->applicationName(), error)
               : ReportFiles::saveHtml(path, writer, error);
}

// Asks for a file, lets saveReport do the work and remembers the folder after a success; a
// cancelled dialog or a failed save leaves the stored folder as it was.
void DataAnalysisView::on_btnSaveReport_clicked()
{
    const bool qa = m_mode == QAReportMode;
    // DataComparePath is also where the data-set pages open their load dialog, so saving a report
    // on the compare page moves that starting folder too.
    const QString key = qa ? QStringLiteral("QAReportPath") : QStringLiteral("DataComparePath");
    QuorlenSettings* settings = QuorlenSettings::instance();
    QString folder = settings->value(key).toString();
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The proposed name carries an ending so that choosing the other format changes it; the format
    // label says that a typed ending decides.
    QFileDialog dialog(this, qa ? tr("Save QA report as") : tr("Save data analysis report as"),
                       folder + QDir::separator() + (qa ? tr("NewQAReport") : tr("NewDataAnalysisReport")) + QStringLiteral(".html"),
                       tr("HTML (*.html);;PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::FileType, tr("Format (a name ending in .pdf or .html decides):"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return;
    bool pdf = false;
    // Sets pdf as well as the path. The returned path, not the typed one, is used from here on for
    // saving, for the stored folder and in the message.
    const QString path = ReportFiles::reportPath(dialog.selectedFiles().value(0), dialog.selectedNameFilter(), pdf);
    QString error;
    if (!saveReport(path, pdf, error)) {
        showCriticalMessage(this, Customization::instance()->applicationName(), error, QMessageBox::Ok);
        return;
    }
    // absolutePath drops the file name: a report saved as /work/a.pdf stores /work.
    settings->setValue(key, QFileInfo(path).absolutePath());
    settings->sync();
    showMessage((pdf ? tr("The report was saved as PDF: %1.") : tr("The report was saved as HTML: %1."))
                    .arg(QDir::toNativeSeparators(path)),
                false);
}

// Writes the comparison without asking the user anything; the options come from the caller. When
// the file cannot be written, error takes the text kept by the XML file object.
bool DataAnalysisView::exportXml(const QString& path, const IDEAllianceOptionsInfo& options, QString& error)
{
    if (!m_compared) {
        error = tr("Compare the data sets before exporting.");
        return false;
    }
    XMLIDEAllianceFile file;
    XMLIDEAllianceFile::Conditions conditions;
    // Numbers 1 and 2 are the model's set numbers, the same ones saveReport reads.
    conditions.conditionA = m_model->getSelectedMeasurementCondition(1);
    conditions.conditionB = m_model->getSelectedMeasurementCondition(2);
    conditions.illuminant = illuminantName();
    conditions.observer = m_model->getObserverAngle();
    // The chart's device number is looked up in the printer QA device list whatever workflow is
    // current; value() gives a default entry for a number not found there. With no chart the
    // instrument keeps its initial value.
    if (m_model->chart())
        conditions.instrument = measurementDevicesForWorkflow(WorkflowPrinterQA).value(m_model->chart()->measurementDevice());
    if (!file.saveFile(path, m_compared.get(), m_model, conditions, options)) {
        error = file.errorText();
        return false;
    }
    return true;
}

// Runs the options dialog, then the file dialog, then exportXml; leaving either dialog without a
// choice ends the export. The record starts fresh on each click, and the dialog fills it from the
// stored name lists.
void DataAnalysisView::on_btnIDEAlliance_clicked()
{
    IDEAllianceOptionsInfo options;
    IDEAllianceOptionsDialog dialog(options, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    options = dialog.info();
    QuorlenSettings* settings = QuorlenSettings::instance();
    QString folder = settings->value(QStringLiteral("IDEAllianceXMLPath")).toString();
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path = QFileDialog::getSaveFileName(nullptr, tr("Export IDEAlliance Report as"),
                                                      folder + QDir::separator() + tr("NewIDEALLianceReport.xml"),
                                                      QStringLiteral("*.xml"));
    if (path.isEmpty())
        return;
    QString error;
    if (!exportXml(path, options, error)) {
        showCriticalMessage(this, Customization::instance()->applicationName(), error, QMessageBox::Ok);
        return;
    }
    // Its own key keeps the export folder apart from the folders of the two report kinds.
    settings->setValue(QStringLiteral("IDEAllianceXMLPath"), QFileInfo(path).absolutePath());
    showMessage(tr("The quality report was exported as %1.").arg(QDir::toNativeSeparators(path)), false);
}
