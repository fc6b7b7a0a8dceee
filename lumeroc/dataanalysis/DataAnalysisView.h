#pragma once

#include "IDEAllianceOptionsInfo.h"
#include "PatchList.h"
#include "StandardCriteria.h"

#include <QStandardItemModel>
#include <QWidget>

#include <memory>

class CriteriaPassFailWidget;
class CriteriaSelectorWidget;
class DataAnalysisModel;
class DisplayQAReferenceInfo;
class MeasurementDetailControl;
class QGridLayout;
class QLabel;
class QPushButton;

// The compare page, in two modes: 0 the data compare tool (the formula, observer and illuminant chosen
// in its side panel; the data sets come from the two data-set pages) and 1 the QA report of display and
// projector QA (the pass/fail badge; the data sets come from the QA measurement). It compares the sets
// patch by patch, fills the statistics of the current quality standard and saves the report as HTML
// or PDF and the comparison as quality-report XML.
class DataAnalysisView : public QWidget
{
    Q_OBJECT

public:
    enum Mode { CompareMode = 0, QAReportMode = 1 };

    DataAnalysisView(DataAnalysisModel* model, int mode, QWidget* parent = nullptr);
    ~DataAnalysisView() override;

    int mode() const { return m_mode; }
    DataAnalysisModel* model() const { return m_model; }
    // Compares the two data sets; false, with the reason shown, when they cannot be compared.
    bool compareDataSets();
    bool saveReport(const QString& path, bool pdf, QString& error);
    bool exportXml(const QString& path, const IDEAllianceOptionsInfo& options, QString& error);
    // The compared set: per row the patch of A (column 0) and B (column 1), the colour difference
    // (2) and the hue difference (3). Null before a comparison.
    QStandardItemModel* comparedSet() const { return m_compared.get(); }
    StandardCriteria* currentCriteria() const { return m_current; }
    void selectDisplayCriteria();
    // Printer QA: the quality standard of a control-wedge kind (0-5 IDE Alliance, 6-10 ISO 12647-7,
    // 11-14 Japan Color; -1 changes nothing).
    void selectCriteriaForReference(int controlWedgeType);
    bool printerMode() const { return m_printerMode; }
    void setPrinterMode(bool on)
    {
        m_printerMode = on;
        onUpdateDataSetNames();
    }
    bool overallPass() const { return m_overallPass; }
    double averageDeltaEAll() const { return m_averageDeltaEAll; }
    int deltaEType() const { return m_deltaEType; }
    QString illuminantName() const;
    QString messageText() const;

    MeasurementDetailControl* _measurementDetailControl;
    QPushButton* btnCompare;
    QPushButton* btnSaveReport;
    QPushButton* btnIDEAlliance;
    QLabel* _dataSetALabel;
    QLabel* _dataSetBLabel;
    QLabel* _standardLabel;
    QLabel* _messageLabel;
    QLabel* _rowName[16];
    QLabel* _rowValue[16];
    QLabel* _rowTolerance[16];
    QLabel* _rowTest[16];
    CriteriaSelectorWidget* criteriaSelector = nullptr;
    CriteriaPassFailWidget* passFailWidget = nullptr;

signals:
    void sgSetCriteriaResult(bool pass);
    void sgClearCriteriaResult();
    void sgComparisonDone(bool ok);

public slots:
    void onUpdateStats();
    void onSetDeltaEType(int deType);
    void onClearResults();
    void onUpdateDataSetNames();
    void on_btnCompare_clicked();
    void on_btnSaveReport_clicked();
    void on_btnIDEAlliance_clicked();
    // The QA report page takes each finished display or projector QA run.
    void onDisplayQAMeasurements(const DisplayQAReferenceInfo& reference);
    void onClearDisplayQAMeasurements();
    // The QA report page of printer QA takes each reference the wedge was matched with: the
    // measured wedge against the reference's values; the wedge kind chooses the standard.
    void onPrinterQAReference(const PatchList_t& measured, const QString& measuredName, const PatchList_t& reference,
                              const QString& referenceName, int condition, int controlWedgeType,
                              const QString& controlWedgeName);

private:
    void buildStatistics(QGridLayout* grid);
    void showMessage(const QString& text, bool error);
    void annotateHighest10Percent();
    void updateButtons();

    DataAnalysisModel* m_model;
    int m_mode;
    int m_deltaEType = 4;
    bool m_printerMode = false;
    QList<QPair<QString, QString>> m_printerInfo;
    bool m_overallPass = true;
    double m_averageDeltaEAll = 0.0;
    StandardCriteria m_ideAlliance;
    StandardCriteria m_iso12647;
    StandardCriteria m_japanColor54;
    StandardCriteria m_displayQuality;
    StandardCriteria* m_current = nullptr;
    std::unique_ptr<QStandardItemModel> m_compared;
    QMap<int, QLabel*> m_headings;   // by the first row under each
};
