#pragma once

#include "IDeviceControllerListener.h"
#include "ui_TestChartForm.h"
#include "TestChartModel.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class KvShrinkWidget;
class QLabel;
class QUrl;
class TestCharPrint;

// The Test Chart page of the printer workflows: the chart of the shared record page by page, the
// settings panel (instrument, paper, margins, patch layout, unit), loading, saving, saving as images
// and printing. It follows the connected instruments: a chart-reader, scanning-table or hand-held
// instrument that connects lays the chart out for itself. Pages of other workflows derive from it and
// override its virtual operations.
class TestChartView : public QWidget, public TorvaneDevice::IDeviceControllerListener
{
    Q_OBJECT

public:
    TestChartView(TestChartModel* model, QWidget* parent = nullptr);
    ~TestChartView() override;

    TestChartModel* model() const { return m_model; }
    const Ui::TestChartForm& form() const { return m_form; }
    QList<int> connectedDevices() const { return m_connectedDevices; }
    int currentDevice() const { return m_currentDevice; }

    // The file dialogs (open: title, folder, filter; save also fills the chosen filter) and the
    // patch-size adjustment note. Tests install their own; each setter answers the one it replaced.
    using OpenFileDialog = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    using SaveFileDialog =
        std::function<QString(QWidget*, const QString&, const QString&, const QString&, QString* selectedFilter)>;
    using AdjustmentNote = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    static OpenFileDialog setOpenFileDialog(OpenFileDialog dialog);
    static SaveFileDialog setSaveFileDialog(SaveFileDialog dialog);
    static AdjustmentNote setAdjustmentNote(AdjustmentNote note);

    // Of the listener interface only the connection state counts; it may arrive on any thread.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>&) override {}
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController*, bool, int) override {}
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string) override {}
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController*, int) override {}
    void deviceControllerDidFail(TorvaneDevice::DeviceController*, int) override {}
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController*,
                                             const std::map<std::string, std::string>&) override {}
    void deviceControllerDidChangeDevice(TorvaneDevice::DeviceController*) override {}

    // The names of a chart's page files as the generator writes them ("%1_%2_%3" for more than one page).
    static QStringList pageFileNames(const QString& path, int pages);

signals:
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgRebuildAssetView(eWorkflowType type);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgUpdatePageNumInfo(QString pages);
    void sgEnableWorkflowButton(int button, bool enable);
    void sgUpdatePatchWedgeView();

protected:
    virtual void deviceDisconnected(TorvaneDevice::DeviceController* controller);
    virtual void deviceConnected(TorvaneDevice::DeviceController* controller);
    virtual void showConnectedDevice();
    virtual int deviceTypeOf(TorvaneDevice::DeviceController* controller);
    virtual void attachModel();
    virtual void detachModel();
    virtual bool canOutputChart() { return true; }
    virtual void drawPage();

public slots:
    void onTestChartDropped(QString fileName);
    void onLoadInTestChartPage(QString fileName);
    void onProfileDropped(QString profileName);
    // What a drop on the page hands over: the first URL, a local ".txf" file whatever its case.
    void onUrlsDropped(const QList<QUrl>& urls);
    void onUpdateColorPatchesView();
    virtual void onUpdateView();
    void updateShowLegacyMode(int device);
    virtual void onSaveAsImageButtonPressed();
    // Saves the chart's pages as images in fileFormat (0 TIFF, 1 PDF, 2 EPS); false on failure, with
    // why in reason when given (the file and the system's cause where a file could not be written).
    virtual bool saveTestChartImage(QString saveFileName, int fileFormat, QString* reason = nullptr);
    virtual QString getSaveAsFilters();
    void onImportButtonPressed(eWorkflowStep step);
    void onSaveButtonPressed(eWorkflowStep step);
    void onPrintButton_clicked();
    void on__btnPrint_clicked();
    void on__btnSaveAs_clicked();
    void onPageSetupButton_clicked();
    void on_pageBackButton_clicked();
    void on_pageForwardButton_clicked();
    // the settings panel
    virtual void on_chbLegacyCharts_clicked(bool checked);
    void updateWidthWarningLabel(float data);
    void updateHeightWarningLabel(float data);
    void on__portraitButton_clicked();
    void on__landscapeButton_clicked();
    void on_dscaBarCodeEnabledCheckBox_released();
    void on_dscaTightMarginsEnabledCheckBox_released();
    void on__paperWidthSlider_dataChanged(float data);
    void on__paperHeightSlider_dataChanged(float data);
    void on__topMarginSlider_dataChanged(float data);
    void on__bottomMarginSlider_dataChanged(float data);
    void on__leftMarginSlider_dataChanged(float data);
    void on__rightMarginSlider_dataChanged(float data);
    void on__patchWidthSlider_dataChanged(float data);
    void on__patchHeightSlider_dataChanged(float data);
    void on_headerLengthTss_dataChanged(float data);
    void on_patchLayoutDefaultCheckBox_clicked(bool checked);
    void on_deviceSetupButton_clicked(bool checked);
    void on_paperSetupButton_clicked(bool checked);
    void on_patchLayoutButton_clicked(bool checked);
    void widget_Expander(KvShrinkWidget* widget, bool checked);
    void on_spotMode_clicked(bool checked);
    void on_singleScan_clicked(bool checked);
    void on_dualSpotMode_clicked(bool checked);
    void on_dualScan_clicked(bool checked);
    void on_paperFormatComboBox_activated(const QString& text);
    void on_deviceTypeComboBox_activated(const QString& text);
    void on_paperDimensionUnitsComboBox_activated(const QString& text);

protected:
    virtual void initControls();
    virtual void fillDeviceList();
    virtual void fillPaperList();
    void showCustomPaperSize(bool custom);
    void setUnitLabels(const QString& text);
    void resetPatchSizesToMinimum();
    QString unitName() const;
    void measurementModeClicked(bool checked, int mode);
    void updateWarnings();
    // The printer quality check's refusal of a chart without a known control wedge.
    void showNoControlWedge();

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    Ui::TestChartForm m_form;
    QPointer<TestChartModel> m_model;   // cleared when the model goes away first
    QList<int> m_connectedDevices;
    QLabel* m_previewLabel = nullptr;
    bool m_deviceShown = false;
    int m_currentDevice = -1;
    std::unique_ptr<TestCharPrint> m_printer;
    double m_lastPatchWidth = 0.0;
    double m_lastPatchHeight = 0.0;

private:
    // A patch-size warning (its icon and its text, `text` with the minimum and the unit) shown
    // while `value` is below the minimum the model gives (isBelow).
    void showBelowMinimum(float value, bool (TestChartModel::*isBelow)(double, double&) const, QWidget* icon,
                          QLabel* label, const QString& text);
    void connectionChanged(TorvaneDevice::DeviceController* controller, bool connected);
    QSet<TorvaneDevice::DeviceController*> m_connectedControllers;
    bool m_attached = false;
    bool m_layoutRefused = false; // the preview last drawn said why the chart cannot be laid out
};
