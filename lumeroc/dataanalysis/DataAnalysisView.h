#pragma once

#include "ui_DataAnalysisForm.h"
#include "DataAnalysisModel.h"
#include "IDEAllianceOptionsInfo.h"
#include "PatchList.h"
#include "StandardCriteria.h"

#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class CompareGridSource;
class CriteriaPassFailWidget;
class CriteriaSelectorWidget;
class DravikStyleSliderWidget;
class DisplayQAReferenceInfo;
class MeasurementDetailControl;
class PatchGridScene;
class QComboBox;
class QGraphicsView;
class QTabWidget;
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
    // Compares the two data sets; false, with the reason shown, when they cannot be compared. Sets
    // of other order or size are first brought to correspond (DataAnalysisModel::correspondSets).
    bool compareDataSets();
    // RGB (5) gives 2; CMYK (9) and the 5- to 8-colour spaces (13-16) give 1; any other code 0.
    static int deviceValueClass(int colorSpace);
    // False with the reason when the two sets cannot be compared at all: one is empty (no reason),
    // or their device values are of different kinds.
    static bool canCompare(const PatchList_t& a, const QString& nameA, const PatchList_t& b, const QString& nameB,
                           QString& reason);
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
    // The patch rows of a control wedge that the "Japan Color - 1617+22" criteria leave out, by wedge
    // type and mask kind (0 the base set); the main window gives the printer-QA tables. The two
    // standards are built with the masks of that moment.
    using IndexMaskSource = std::function<QSet<int>(int type, int kind)>;
    void setIndexMaskSource(const IndexMaskSource& source);
    StandardCriteria* japanColor1617(int controlWedgeType) const;
    bool printerMode() const { return m_printerMode; }
    void setPrinterMode(bool on)
    {
        m_printerMode = on;
        updateWorkflowControls();
        onUpdateDataSetNames();
    }
    bool overallPass() const { return m_overallPass; }
    double averageDeltaEAll() const { return m_averageDeltaEAll; }
    int deltaEType() const { return m_deltaEType; }
    QString illuminantName() const;
    QString messageText() const;
    double averageDeltaEThreshold() const { return m_averageDeltaEThreshold; }
    double maxDeltaEThreshold() const { return m_maxDeltaEThreshold; }
    // Appends the last run's average delta E to the display's trend file; false with the reason.
    bool addToTrending(QString& error);

    MeasurementDetailControl* _measurementDetailControl;
    QPushButton* btnCompare;
    QPushButton* btnSaveReport;
    QPushButton* btnIDEAlliance;
    QPushButton* btnAddToTrending;
    QWidget* _deltaESettingsWidget;
    QComboBox* _cbxQADeltaE = nullptr;   // the QA page's formula: 1976 or 2000
    // The compared patches as a grid of cells (A and B side by side), shown first, and the table.
    QTabWidget* _dataViewTabs;
    QGraphicsView* _graphicsView;
    PatchGridScene* patchGridScene() const { return m_scene; }
    QLabel* _currentPatchDataLeft;
    QLabel* _currentPatchDataRight;
    DravikStyleSliderWidget* _aveargeDeltaEThresholdSlider;
    DravikStyleSliderWidget* _maxDeltaEThresholdSlider;
    // The names of data sets A and B (the form's `_datasetALabel` and `_datasetBLabel`).
    QLabel* _dataSetALabel;
    QLabel* _dataSetBLabel;
    QLabel* _standardLabel;
    QLabel* _messageLabel;
    // The result rows 1 to 15 of the form: caption, value, tolerance and pass/fail mark.
    QLabel* _rowName[16];
    QLabel* _rowValue[16];
    QLabel* _rowTolerance[16];
    QLabel* _rowTest[16];
    CriteriaSelectorWidget* criteriaSelector = nullptr;
    CriteriaPassFailWidget* passFailWidget = nullptr;
    const Ui::DataAnalysisForm& form() const { return m_ui; }

signals:
    void sgSetCriteriaResult(bool pass);
    void sgClearCriteriaResult();
    void sgComparisonDone(bool ok);

public slots:
    void onUpdateStats();
    void onSetDeltaEType(int deType);
    void onClearResults();
    void onUpdateDataSetNames();
    void on__AnalyzeButton_clicked();
    void on_btnSaveReport_clicked();
    void on_btnIDEAlliance_clicked();
    void on_btnAddToTrending_clicked();
    // The display QA thresholds: the limits of codes 1 and 8 of the current standard.
    void onAverageDeltaEThresholdChanged(float value);
    void onDeltaESelectionChanged(int index);
    void onPatchMouseHover(const QAbstractItemModel* model, int row);
    void onPatchMouseExit();
    void onMaxDeltaEThresholdChanged(float value);
    // The QA report page takes each finished display or projector QA run.
    void onDisplayQAMeasurements(const DisplayQAReferenceInfo& reference);
    void onClearDisplayQAMeasurements();
    // The QA report page of printer QA takes each reference the wedge was matched with: the
    // measured wedge against the reference's values; the wedge kind chooses the standard.
    void onPrinterQAReference(const PatchList_t& measured, const QString& measuredName, const PatchList_t& reference,
                              const QString& referenceName, int condition, int controlWedgeType,
                              const QString& controlWedgeName);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The statistics rows of the form under the page's names; a row, its group and its section
    // header show while the current standard has one of their criteria.
    void adoptStatistics();
    // The calibration-standard warning under the statistics, from the two sets' standards.
    void updateCalibrationWarning();
    void showStatisticsRows(const bool shown[16]);
    QList<StandardCriteria*> allStandards() const;
    bool displayWorkflow() const;
    void updateWorkflowControls();
    void drawPatchGrid();
    void fitPatchGrid();
    void showMessage(const QString& text, bool error);
    void annotateHighest10Percent();
    void updateButtons();
    // A threshold slider moved: a positive value becomes the threshold and, where the criteria
    // check that tolerance, the tolerance too; the statistics are shown anew.
    void changeThreshold(double& threshold, int tolerance, float value);

    QPointer<DataAnalysisModel> m_model;   // cleared when the model goes away first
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
    std::map<int, std::unique_ptr<StandardCriteria>> m_japanColor1617;   // by control wedge type
    IndexMaskSource m_indexMask;
    PatchGridScene* m_scene = nullptr;
    std::unique_ptr<CompareGridSource> m_gridSource;
    QRectF m_gridExtent;
    QString m_trendKey;   // the hardware identifier of the display of the last display QA run
    int m_controlWedgeType = -1;
    double m_averageDeltaEThreshold = 15.0;
    double m_maxDeltaEThreshold = 50.0;
    StandardCriteria* m_current = nullptr;
    std::unique_ptr<QStandardItemModel> m_compared;
    Ui::DataAnalysisForm m_ui;
};
