#pragma once

#include "DisplayInfo.h"
#include "DisplayPatchMeasureDelegate.h"
#include "ui_DisplayProfileOptionsForm.h"
#include "DisplayProfileOptionsModel.h"
#include "WorkflowTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QPointer>
#include <QWidget>

#include <functional>

class DeviceDisplayMeasurementBase;
class QScreen;

namespace KvCT {
class MeasuredColorValue;
}

// The first step of the display and projector profiling workflows: the display's targets (white
// point, luminance, tone response, contrast ratio or black point, flare and ambient options), kept
// in step with the options model. Saves and imports settings files, accepts dropped settings files
// and profiles, and hosts the single-reading instrument panel. A choice the page refuses, or any
// failure inside a slot, ends in a message box at that slot; nothing is thrown into the event loop.
class DisplayProfileOptionsView : public QWidget
{
    Q_OBJECT

public:
    struct ChoiceEntry {
        int id;
        QString text;
    };

    explicit DisplayProfileOptionsView(DisplayProfileOptionsModel* model, QWidget* parent = nullptr);
    ~DisplayProfileOptionsView() override;

    const Ui::DisplayProfileOptionsForm& form() const { return m_form; }
    QString pageName() const { return m_pageName; }
    const QList<ChoiceEntry>& whitePointEntries() const { return m_whitePointEntries; }
    const QList<ChoiceEntry>& luminanceEntries() const { return m_luminanceEntries; }

    // Replaces the file dialogs (tests): gets save (true) or open, the caption, the proposed path
    // and the filter, answers the chosen path (empty: cancelled). Answers the one it replaced; an
    // empty chooser means the standard dialogs.
    using FileChooser = std::function<QString(bool save, const QString& caption, const QString& path,
                                              const QString& filter)>;
    static FileChooser setFileChooser(FileChooser chooser);

    // The names of the single-reading kinds by measure mode: 0 ambient light always, 1 second
    // display and 2 paper in booth unless ambient only.
    static QMap<int, QString> measurementKindNames(bool ambientOnly);
    // The contrast choices by contrast kind, in list order.
    static QMap<int, QString> contrastTypeNames();

    void setMeasurementInProgress(bool on);
    void fillSavedMeasurementLists();
    void fillMeasureModeLists(bool ambientOnly);
    void showMeasurementPage(DisplayPatchMeasureDelegate* delegate, int measureMode);

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgEnableWorkflowButton(int button, bool enable);
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableSaveButton(bool enable);
    void sgMeasurementInProgress(bool on);
    void sgMoveMainFrame();

public slots:
    // Frame.
    void onImportButtonPressed(eWorkflowStep workflowStep);
    void onSaveButtonPressed(eWorkflowStep workflowStep);
    void onLoadInDisplayProfileOptionsPage(QString filePath);
    void onDisplayProfileOptionsDropped(QString displayProfileOptionsPath);
    void onIccProfileDropped(QString profilePath);
    void onSetDisplaySettingsTitleString(QString titleString) { m_pageName = titleString; }
    void onMoveMainFrame();
    void onWorkflowChanged(eWorkflowType workflow);
    void resetDisplayMeasurementInfo();
    void on_multiDisplayWidget_displaySelected(DisplayInfo di);
    void on_multiDisplayWidget_noDisplaysFound() { m_displayEnumerationFailed = true; }
    void onUpdateView();
    void onUpdateColorSpaceControls();
    void timeout();
    void on_chkWarmupMessage_clicked(bool checked);

    // White point.
    void on_whitePointComboBox_activated(QString illuminant);
    void on_colorTempSliderTss_dataChanged(float colorTempValue);
    void on_xTss_dataChanged(float xValue);
    void on_yTss_dataChanged(float yValue);
    void on_uTss_dataChanged(float xValue);
    void on_vTss_dataChanged(float yValue);
    void on_cbWhitePointMeasurements_activated(QString filename);
    void on_rmWhiteMeasureButton_pressed();
    void onUpdateWhitePoints(eWorkflowType val) { buildWhitePointList(val); }
    void on_cbMeasureModes_activated(QString modeSelected);
    void setStandardWhiteInComboBox(int wp);
    void onSetWhitePointCIEIlluminant(int whitepointCIE);
    void onSetNativeWhitePoint();
    void onSetWhitePointTemp(int colorTemp);
    void onSetWhitePointXy(QList<double> whiteXy);
    void onSetWhitePointuv(QList<double> whiteUv);
    void onSetMeasuredWhitePoint(QString filename);
    void onSetWhiteFromMeasurement();
    void onWhitePointMeasured(double x, double y);
    void onDrawXyPlot();
    void onKeepWhitePointMeasurement(KvCT::MeasuredColorValue& pmd);
    void onIlluminantSaveAsFilename(QString illuminantFileName);

    // Luminance.
    void on_luminanceComboBox_activated(QString luminance);
    void on_luminanceSliderTss_dataChanged(float value);
    void on_cbLuminanceMeasurements_activated(QString filename);
    void on_rmLumMeasureButton_pressed();
    void onUpdateLuminanceComboBox(bool hasWhiteMeasurement) { buildLuminanceList(hasWhiteMeasurement); }
    void on_cbLumMeasureModes_activated(QString modeSelected);
    void on_chkSameAsWhite_stateChanged(int state);
    void updateSameAsWhiteWidget(int whitePointSelection);
    void setStandardLuminaceInComboBox(int lum);
    void onSetLuminance(int lum);
    void onSetNativeLuminance();
    void onSetCustomLuminance(int lumCd);
    void onSetMeasuredLuminance(QString filename);
    void onSetSameAsWhiteLuminance();
    void onLuminanceMeasured(double) { onDrawXyPlot(); }
    void onSetLumFromMeasurement();
    void onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue& pmd);
    void showHighLuminanceWarning(int lum);

    // Contrast ratio and black point.
    void on_cbContrastRatio_activated(QString contrast);
    void on_contrastRatioTss_dataChanged(float ratio);
    void on_cbProfileContrastRatio_activated(int index);
    void showBlackLuminanceMeasurementPage();
    void onKeepMeasuredBlackLuminance(KvCT::MeasuredColorValue& mc);
    void on_edCustomBlackPointLum_returnPressed();
    void on_edCustomBlackPointLum_editingFinished();
    void updateCustomBlackLuminance();

    // Tone response, preset, flare and ambient.
    void on_gammaComboBox_activated(QString gammaTypeSelected);
    void on_gammaTss_dataChanged(float gammaValue);
    void on_presetCombobox_activated(QString presetSelected);
    void on_chkFlare_clicked(bool checked);
    void on_chkRoomtune_clicked(bool checked);

    // Instrument panel.
    void onSavedMeasurements(QString fileName, bool isWhite);
    void onCancelled(bool isWhite);
    void onDeviceOnline(bool deviceIsOnline);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // White point.
    void setWhitePoint(int id, bool updateSameAsWhite, bool resetMeasurements);
    void updateWhiteXy();
    void updateWhiteUv();
    void buildWhitePointList(eWorkflowType type);
    void selectCIEIlluminant(int illuminant);
    void reselectWhitePointFromOptions();
    void showModelWhitePoint();
    // Luminance.
    void handleLuminanceSelection(int id, bool resetMeasurements);
    void buildLuminanceList(bool readingOffered);
    void checkNativeLuminanceAllowed();
    void showModelLuminance();
    // Contrast.
    void buildContrastList();
    void checkFixedBlackPointAllowed();
    bool fillProfileContrastList();
    void showCustomBlackLuminance();
    void showMeasuredBlackLuminance();
    void showModelContrast();
    // Tone response and preset.
    void buildGammaList();
    void fillPresetList();
    void showModelGamma();

    // The title for the current workflow: the easy workflows' own, else the settings name.
    QString pageTitle() const;
    // Reads options with the model's loader; on success names the page after the file (not in the
    // easy display workflow) and marks the step done, on failure shows the failure text.
    void loadOptions(const QString& path, bool (DisplayProfileOptionsModel::*load)(QString), const QString& failure);
    // The instrument panel's saved, cancelled and on-line signals to the page's slots, each at most
    // once.
    void connectMeasurementPanel();
    void disconnectMeasurementPanel();
    // Takes the current instrument panel and its status widget out of the page, detached from the
    // instrument, and deletes them.
    void removeMeasurementPanel();
    void logChange(const char* operation);
    void critical(const QString& text);
    void warning(const QString& text);
    QString chooseFile(bool save, const QString& caption, const QString& path, const QString& filter);

    Ui::DisplayProfileOptionsForm m_form;
    QPointer<DisplayProfileOptionsModel> m_model;   // cleared when the model goes away first
    QString m_pageName;
    QList<ChoiceEntry> m_whitePointEntries;
    QList<ChoiceEntry> m_luminanceEntries;
    QStringList m_savedMeasurementFiles;
    int m_whiteKindBeforeMeasuring = 0;
    int m_luminanceKindBeforeMeasuring = 0;
    int m_whiteMeasureMode = 0;
    int m_luminanceMeasureMode = 0;
    int m_luminanceIndexToRestore = 0;
    int m_contrastIndexToRestore = 0;
    bool m_connectedToPanel = false;
    bool m_measuringWhite = false;
    bool m_measuringLuminance = false;
    bool m_displayEnumerationFailed = false;
    bool m_blackPointReturnPressed = false;
    bool m_hasMeasuredDataNotice = false;
    WhiteLuminanceMeasureDelegate m_whiteLuminanceDelegate;
    WhitePatchMeasureDelegate m_whitePatchDelegate;
    BlackLuminanceMeasureDelegate m_blackLuminanceDelegate;
    QPointer<QScreen> m_lastScreen;
    // The instrument panel of a single reading (null when there is none); placed in devicePage.
    QPointer<DeviceDisplayMeasurementBase> m_panel;
};
