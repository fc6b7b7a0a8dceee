#pragma once

#include "MeasuredColor.h"
#include "ui_MeasurementForm.h"
#include "MeasurementModel.h"
#include "WorkflowTypes.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class DeviceStatusControlBase;
class PatchGridScene;
class TestChartInfo;

namespace TorvaneDevice {
class DeviceController;
class IDeviceControllerListener;
}

// The common base of the chart-measurement pages of the printer workflows' Measurement step (one
// subclass per instrument family). It owns the form, keeps the page in step with the measurement
// model and its chart record, manages the printer and paper name lists, shows the chart pages in a
// preview with page navigation, verifies finished readings, imports, drops and saves measurement
// files, and offers the helpers the subclasses use to switch between the connection, calibration,
// instruction and measurement pages. It never talks to an instrument itself.
class MeasurementViewBase : public QWidget
{
    Q_OBJECT

public:
    MeasurementViewBase(MeasurementModel* model, DeviceStatusControlBase* statusPanel, PatchGridScene* scene,
                        QWidget* instructionsWidget, QWidget* calibrationWidget);
    ~MeasurementViewBase() override;

    const Ui::MeasurementForm& form() const { return m_ui; }
    MeasurementModel* measurementModel() const { return m_model; }
    void setMeasurementModel(MeasurementModel* model);
    void connectModel() { connectModelSignals(); }
    void disconnectModel() { disconnectModelSignals(); }
    int currentPage() const { return m_currentPage; }
    PatchGridScene* scene() const { return m_scene; }
    DeviceStatusControlBase* statusPanel() const { return m_statusPanel; }

    QRectF chartSceneRect() const;

signals:
    void sgUpdateDeviceView();
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableIterativeWorkflow(bool enable);
    void sgMeasurementInProgress(bool inProgress);
    void sgEnableWorkflowButton(int button, bool enable);

public slots:
    void onImportButtonPressed(eWorkflowStep step);
    virtual void onMeasurementDropped(const QString& fileName);
    // The measurements of a profile of this program (its CxF3 data) become the chart's.
    void onProfileDropped(const QString& profileName);
    void onMeasurementsDropped(const QStringList& fileNameList);
    void onSaveButtonPressed(eWorkflowStep step);
    virtual void onUpdateIllumination(int selected);
    virtual void onUpdateView();
    virtual void onDrawPatchesAndUpdateUI();

protected slots:
    virtual void on__pageForwardButton_clicked();
    virtual void on__pageBackButton_clicked();
    virtual void on_barcodeCheckBox_toggled(bool) {}
    virtual void on_lowResolutionTestChartCheckBox_toggled(bool) {}
    virtual void on_numberOfMeasurementPerPatch_dataChanged(float) {}
    virtual void on_calibrateButton_clicked() {}
    virtual void on_measureButton_clicked();
    virtual void on_cancelButton_clicked();
    virtual void on_dualSpotMode_clicked() {}
    virtual void on_spotMode_clicked() {}
    virtual void on_dualScan_clicked() {}
    virtual void on_singleScan_clicked() {}

private slots:
    void on_instrumentButton_clicked(bool checked);
    void on_printerButton_clicked(bool checked);
    void on_paperButton_clicked(bool checked);
    void on_averagingButton_clicked(bool checked);
    void on_btnMeasurementConditions_clicked(bool checked);
    void on_cbPaper_activated(const QString& paperName);
    void on_cbPaperType_activated(const QString& paperType);
    void on_cbPrinter_activated(const QString& printerName);
    void on_cbPrinterType_activated(const QString& printerType);
    void on_btnPrinterPlus_clicked();
    void on_btnPrinterMinus_clicked();
    void onUpdatePrinterComboBox();
    void on_btnPaperPlus_clicked();
    void on_btnPaperMinus_clicked();
    void onUpdatePaperComboBox();
    void onUpdateIlluminationMode();
    void on_illuminationWidget_sgActiveIllumination(int iMode);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // While the page is attached, its listener (pageListener) is on its family's shared controller
    // (listenedController); a page without them listens to none.
    virtual void attachToDevice();
    virtual void detachFromDevice();
    // The family's page names them once: the function that gives its family's shared controller
    // (asked afresh each time) and the listener the page keeps for it.
    using SharedController = TorvaneDevice::DeviceController* (*)();
    void setFamily(SharedController controller, std::unique_ptr<TorvaneDevice::IDeviceControllerListener> listener);
    TorvaneDevice::DeviceController* listenedController() const;
    TorvaneDevice::IDeviceControllerListener* pageListener() const { return m_pageListener.get(); }
    // The page's listener on its family's shared controller (none when null): added once while the
    // page is attached, taken off when it detaches and when the page goes.
    void listenTo(TorvaneDevice::DeviceController* controller, TorvaneDevice::IDeviceControllerListener* listener);
    void stopListening(TorvaneDevice::DeviceController* controller, TorvaneDevice::IDeviceControllerListener* listener);
    // Shows page of the chart, by the forward button when it is the next one.
    void turnToPage(int page);
    // No reading to start or stop: Cancel and Measure off, the page buttons as the chart's pages
    // allow, no measurement in progress.
    void showMeasuringStopped();
    // The patch of patches at row and column on the page shown; null when there is none.
    KvCT::Patch* patchOnShownPage(PatchList_t& patches, int row, int column) const;
    // The end of a chart whose pages are all read: the status panel shows the instrument ready, the
    // selection goes, and the message and the step's colour say whether the chart is whole and its
    // check (verified) passed.
    void showChartFinished(TorvaneDevice::DeviceController* controller, bool verified);
    virtual QString decodeError(int code);
    virtual bool verifyMeasurements(int condition);
    // A page just read is checked against the chart (the order check over its patches, readings
    // of `condition`): true when its readings fit, or when the user, told which patches do not,
    // chooses to keep them anyway. False (the default answer) means the page is to be measured
    // again; `refusal` then holds the text that names the patches.
    bool keepPageReadings(int condition, int page, QString* refusal);
    // The measured values of the shown page's patches when its reading started, and putting them
    // back (the other pages are never touched).
    void rememberPage();
    void restorePage();
    virtual bool supportsDualScan() { return false; }

    void connectModelSignals();
    void disconnectModelSignals();
    int checkedMeasurementMode() const;
    void refreshChartScene();
    void setCurrentPage(int page);
    void showDeviceReadyPage(bool calibrated);
    void showNoDevicePage();
    // The instrument gone: the no-device page, the status panel told, the page's marks on the chart
    // (hideDeviceMarks) and its selection taken away.
    void showInstrumentGone();
    // What an instrument that went mid-chart leaves: the sentence that says the patches read so far
    // are kept, empty when none are (or the chart is complete).
    QString keptAfterInstrumentGone() const;
    virtual void hideDeviceMarks() {}
    // The start of Measure on a chart instrument's page: false, with `noController` as the message,
    // when its family has no controller. Otherwise a controller that failed (state 6) or finished
    // its last page (`finishedState`) is asked for its state afresh, then the base's start runs.
    bool startMeasureOn(TorvaneDevice::DeviceController* controller, int finishedState, const QString& noController);
    void showMeasurementPage();
    // Readings of the instrument's standard (KVGA) are about to be stored: false when the chart
    // holds measurements of another standard that the user keeps.
    bool useKvgaCalibration();
    void drawCurrentPage();
    void setMessage(const QString& text);
    int pageCount() const;
    TestChartInfo* chart() const;

    Ui::MeasurementForm m_ui;
    // The model of the workflow the page was last handed; cleared when that model goes away (a
    // workflow object takes its own model with it when another workflow starts).
    QPointer<MeasurementModel> m_model;
    DeviceStatusControlBase* m_statusPanel = nullptr;
    QWidget* m_calibrationWidget = nullptr;
    int m_currentPage = 1;
    // The page rememberPage kept, and its patches' measured values then.
    int m_snapshotPage = -1;
    QList<QPair<int, KvCT::MeasuredColor>> m_snapshot;
    bool m_modelConnected = false;
    PatchGridScene* m_scene = nullptr;

private:
    void initControls();
    // The printer and paper sections: a name asked for and added, the name shown removed, and the
    // list shown with the chart's choice (the first name chosen when the chart has none).
    void askAndAddName(MeasurementModel::NameList list, const QString& title, const QString& label);
    void removeShownName(MeasurementModel::NameList list, const QComboBox* combo);
    void fillNameCombo(MeasurementModel::NameList list, QComboBox* combo, QPushButton* minus);
    void importCgatsFile(const QString& fileName);
    // One file into the chart; false with details for the page's box, or with cancelled when the
    // user cancelled or was already told (a CxF3 file whose version cannot be read).
    bool loadMeasurementFileKind(const QString& fileName, QString& details, bool& cancelled);
    void checkModeButtonOf(int mode);
    QList<QMetaObject::Connection> m_modelConnections;
    bool m_listening = false;
    SharedController m_sharedController = nullptr;
    std::unique_ptr<TorvaneDevice::IDeviceControllerListener> m_pageListener;
};
