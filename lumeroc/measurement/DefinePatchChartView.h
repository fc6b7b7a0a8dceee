#pragma once

#include "WorkflowTypes.h"

#include <QMap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class ColorChartView;
class DravikStyleSliderWidget;
class KvShrinkWidget;
class MeasurePrintChartWorkflow;
class QCheckBox;
class QComboBox;
class QGraphicsScene;
class QLabel;
class QPushButton;

// The Define Chart step of the two workflows that measure a chart the program did not lay out: the
// instrument the chart is read with, the rows and columns per page (sliders in the measure-chart
// workflow, read-only in the measure-reference workflow), the chart reader's patch size, and a
// preview of the chart. A measurement document dropped on the page, or sent from the asset tree,
// loads its chart. Everything shown lives in the current workflow's chart record.
class DefinePatchChartView : public QWidget
{
    Q_OBJECT

public:
    explicit DefinePatchChartView(QWidget* parent = nullptr);
    ~DefinePatchChartView() override;

    // How the Import button's open-file dialog is shown (tests answer without one): parent, caption,
    // folder, filters; the selected filter in and out. Answers the chooser it replaced.
    using OpenFileDialog = std::function<QString(QWidget*, const QString&, const QString&, const QString&, QString*)>;
    static OpenFileDialog setOpenFileDialog(OpenFileDialog dialog);
    // The file a reference workflow's import reads, asked over the page (over the active window while
    // there is no page); empty when the user cancels.
    static QString chooseImportFile(const QString& caption, const QString& folder, const QString& filters,
                                    QString* selected);

    void setGridReadOnly(bool readOnly);
    bool gridReadOnly() const { return m_readOnly; }
    virtual void clearChart();

    QGraphicsScene* scene() const { return m_scene; }
    QRectF previewExtent() const { return m_extent; }

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);

public slots:
    void on__btnPatchLayout_clicked(bool checked);
    void on__btnDeviceSetup_clicked(bool checked);
    void on__ckbUseLegacyCharts_clicked(bool checked);
    void on__tssRowCount_dataChanged(float value);
    void on__tssColCount_dataChanged(float value);
    void on__cbxDeviceType_activated(int index);
    void on__patchHeightSlider_dataChanged(float value);
    void on__patchWidthSlider_dataChanged(float value);
    void onUpdateView();
    void resizeGrid();
    void onDefineChartDropped(const QString& path);
    void onTestChartInfoUpdated();
    void onSetDeviceChoices(QMap<int, QString> devices);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildForm();
    void applyPatchSize();
    void selectDevice(int device);
    static MeasurePrintChartWorkflow* workflow();
    // A new row or column count of the placeholder grid (`setCount` the workflow's setter): the grid
    // rebuilt and the step no longer green.
    void resizeChartGrid(void (MeasurePrintChartWorkflow::*setCount)(int), int count);

    QGraphicsScene* m_scene = nullptr;
    QRectF m_extent;
    bool m_readOnly = false;
    bool m_updating = false;

    QWidget* _controlWidget = nullptr;
    QLabel* pageIcon = nullptr;
    QLabel* _lblTitle = nullptr;
    QWidget* _deviceSetupWidget = nullptr;
    QPushButton* _btnDeviceSetup = nullptr;
    QComboBox* _cbxDeviceType = nullptr;
    QWidget* _legacyChartWidget = nullptr;
    QCheckBox* _ckbUseLegacyCharts = nullptr;
    KvShrinkWidget* _patchLayoutWidget = nullptr;
    DravikStyleSliderWidget* _patchWidthSlider = nullptr;
    DravikStyleSliderWidget* _patchHeightSlider = nullptr;
    QPushButton* _btnPatchLayout = nullptr;
    QLabel* _patchGridCount = nullptr;
    QWidget* _rowColWidget = nullptr;
    DravikStyleSliderWidget* _tssRowCount = nullptr;
    QLabel* _lblRowCount = nullptr;
    DravikStyleSliderWidget* _tssColCount = nullptr;
    QLabel* _lblColumnCount = nullptr;
    QWidget* _subPageWidget = nullptr;
    QLabel* _lblPageCount = nullptr;
    ColorChartView* _chartGridView = nullptr;
    // In place of the empty preview while a reference workflow has no chart: what to load.
    QLabel* _referenceHint = nullptr;
};
