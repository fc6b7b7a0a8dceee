/*
 * Declares a widget that edits one shared LightingParametersModel and reports to its surroundings
 * through signals. Callers drive it through the public slots for files, titles and step buttons,
 * while the private slots receive the controls' and the measurement dialog's results. Two stacks
 * carry the state on screen: one swaps the controls for the chosen illuminant type, the other
 * swaps the plot for the measuring device. The measuring and connected flags have to agree with
 * what these stacks and connections show, so they change together.
 */
#pragma once

#include "LightingParametersModel.h"
#include "SpectralColorValue.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class DravikStyleSliderWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class ReflectionContainerWidget;
class SpectralCurvePlot;
class SpectrelIlluminant;

namespace KvCT {
class MeasuredColorValue;
}

// The lighting step of the printer workflows: the viewing illuminant printer profiles are built for, as a
// standard illuminant, a daylight temperature, a saved illuminant measurement, a new measurement with the
// spectrophotometer or the last measured spectrum; its spectrum in a plot; lighting documents (".lxf")
// saved and loaded, profiles and text measurements dropped.
class LightingParametersView : public QWidget
{
    Q_OBJECT

public:
    // The model is used during construction, so it must not be null. The view does not own it. The
    // plot kind goes straight to the plot's setPlotType.
    explicit LightingParametersView(LightingParametersModel* model, int plotKind = 2, QWidget* parent = nullptr);
    ~LightingParametersView() override;

    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    // Static like the one below: the replacement affects all views, so a caller that swaps a
    // chooser for a while has to put another back.
    static FileChooser setSaveFileChooser(FileChooser chooser);
    static FileChooser setOpenFileChooser(FileChooser chooser);
    // Null once the model has been destroyed.
    LightingParametersModel* model() const { return m_model; }

    QComboBox* illuminantTypeBox() const { return m_type; }
    QComboBox* cieIlluminantsBox() const { return m_cie; }
    QComboBox* savedMeasurementsBox() const { return m_saved; }
    DravikStyleSliderWidget* temperatureSlider() const { return m_temperature; }
    QPushButton* removeButton() const { return m_remove; }
    QStackedWidget* controlsStack() const { return m_stack; }
    QStackedWidget* illuminantStack() const { return m_illuminantStack; }
    SpectralCurvePlot* plot() const { return m_plot; }
    QLabel* headerLabel() const { return m_header; }
    QStandardItemModel* illuminantTypeModel() const { return m_typeModel; }
    SpectrelIlluminant* measureDialog() const { return m_measureDialog; }
    // Largest value among the spectra plotted so far, starting from 0; it is never lowered.
    double yMaximum() const { return m_yMaximum; }

signals:
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgRebuildAssetView(eWorkflowType type);
    void sgUpdateWhitePointValues();
    // True when a measurement starts, false when it ends. False can also arrive when none was
    // running.
    void sgMeasurementInProgress(bool shouldLock);

public slots:
    void onLightingParametersDropped(const QString& fileName);
    void onIccProfileDropped(const QString& fullfilePath);
    void onLoadInLightingParametersPage(const QString& filePath);
    void on_cbCieIlluminants_activated(int index);
    void on_colorTempTss_dataChanged(float kelvin);
    void on_removeMeasurementButton_clicked();
    void onIlluminantSaveAsFilename(QString illuminantFileName);
    void onSetLightingParametersTitleString(const QString& titleString);
    void onUpdateView();
    void on_cbIlluminantType_activated(int index);
    void onSaveButtonPressed(eWorkflowStep step);
    void onImportButtonPressed(eWorkflowStep workflowStep);

private slots:
    void on_cbAmbientMeasurements_activated(const QString& text);
    void onSavedMeasurements(const QString& fileName, bool isWhite);
    void onDone(const KvCT::MeasuredColorValue& mc, bool isWhite);
    // The overload for a cancelled measurement; the one above receives a kept value.
    void onDone(bool isWhite);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Called from both the show and the resize event, so an override must cope with repeated calls
    // at an unchanged size.
    virtual void resizeReflection();

private:
    void buildForm();
    void setupChoiceLists(int plotKind);
    void connectSignals();
    void disconnectSignals();
    void updateIlluminantTypeRows();
    void plotSpectrum(const QVector<double>& values, const QString& name);
    void showLoadResult(bool ok, const QString& path);
    void showControlsPage(QWidget* page);
    // Ends a measurement: back to the plot, the dialog detached, the window unlocked.
    void endMeasurement();
    friend class LightingParametersViewAccess;

    SpectralCurvePlot* m_plot = nullptr;
    QPointer<LightingParametersModel> m_model;   // cleared when the model goes away first
    // Spectra read from text files, kept as copies so they can be drawn again after the plot is
    // cleared. They do not reach the model.
    std::vector<KvCT::SpectralColorValue> m_droppedSpectra;
    double m_yMaximum = 0.0;
    // True while the model and the dialog are connected; guards against connecting twice.
    bool m_connected = false;
    // True from choosing the measuring type until the measurement ends; hiding the page checks it
    // to release the lock.
    bool m_measuring = false;
    // The heading that onUpdateView writes to the label; changing it alone does not alter the
    // screen.
    QString m_title;
    // Owned by the view and deleted in the destructor. Rows are numbered by illuminant type code.
    QStandardItemModel* m_typeModel = nullptr;
    // Sits on the device page but is deleted explicitly by the destructor, ahead of the other
    // children.
    SpectrelIlluminant* m_measureDialog = nullptr;

    QLabel* m_icon = nullptr;
    QLabel* m_header = nullptr;
    QComboBox* m_type = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_ciePage = nullptr;
    QWidget* m_savedPage = nullptr;
    QWidget* m_temperaturePage = nullptr;
    QWidget* m_deviceStatusPage = nullptr;
    QWidget* m_fromMeasurementPage = nullptr;
    QComboBox* m_cie = nullptr;
    QComboBox* m_saved = nullptr;
    QPushButton* m_remove = nullptr;
    DravikStyleSliderWidget* m_temperature = nullptr;
    QWidget* m_deviceStatus = nullptr;
    QStackedWidget* m_illuminantStack = nullptr;
    QWidget* m_curvePage = nullptr;
    QWidget* m_devicePage = nullptr;
    ReflectionContainerWidget* m_reflection = nullptr;
    QWidget* m_curveArea = nullptr;
    // The frame around the plot, whose inner width limits how wide resizeReflection may make it.
    QWidget* m_plotFrame = nullptr;
};
