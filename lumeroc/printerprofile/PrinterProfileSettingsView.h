#pragma once

#include "BlackCoordinate.h"
#include "Patch.h"
#include "PrinterProfileSettingsModel.h"
#include "ui_ProfileSettingsForm.h"
#include "WorkflowTypes.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class BlackCurvePlot;
class PrintPreviewPanel;
class QButtonGroup;

// The Profile Settings step of the printer workflows: ink limit, black generation with its curve, the
// extra inks of a CMYK+N chart, perceptual rendering, tables, chromatic adaptation, ICC version, the
// media white point, the print preview and settings files (".sxf"). Every control writes through the
// model into the shared settings record and is redrawn from it (so a clamped value shows as the
// record keeps it). A slider sends only what the user does; values set here never come back.
class PrinterProfileSettingsView : public QWidget, public Ui::ProfileSettingsForm
{
    Q_OBJECT

public:
    explicit PrinterProfileSettingsView(PrinterProfileSettingsModel* model, QWidget* parent = nullptr);
    ~PrinterProfileSettingsView() override;

    PrinterProfileSettingsModel* model() const { return m_model; }
    QString settingsTitle() const { return m_profileSettingsTitle; }

    // The file dialogs (tests answer them): parent, caption, folder or proposal, filter; empty = cancelled.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static FileChooser setSaveFileChooser(FileChooser chooser);
    static FileChooser setOpenFileChooser(FileChooser chooser);

    // Results of a white point source: taken, cancelled by the user, refused and asked again, failed.
    enum WhitePointResult { WhitePointFailed = -1, WhitePointCancelled = 0, WhitePointTaken = 1, WhitePointAskAgain = 2 };
    // Runs the source of white point type 0-3 (-1 for any other type).
    int selectWhitePointSource(int type);

    BlackCurvePlot* curveEditor() const { return m_editor; }
    PrintPreviewPanel* previewPanel() const { return m_previewPanel; }
    // The ink whose curve the separation controls edit: 0 black, 1-4 the extra inks.
    int selectedInk() const { return m_selectedInk; }

signals:
    void sgRebuildAssetView(eWorkflowType type);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgUpdateWhitePointValues();

public slots:
    void onColorSpaceChanged();
    void onProfileSettingsUpdated();
    void onUpdateCurve(const QList<BlackCoordinate>& samples);
    void onShowBlackgenerationControls(bool show);
    void onEnableBlackgenerationControls(bool enable);
    void onRefreshPreviewImage();
    void onSetProfileSettingsTitleString(const QString& title);
    void onImportButtonPressed(eWorkflowStep step);
    void onSaveButtonPressed(eWorkflowStep step);
    // ".sxf" settings files and ".icc"/".icm" profiles; endings in any letter case, "file:" URLs too.
    void onLoadInProfileSettingsPage(const QString& path);
    void onProfileSettingsDropped(const QString& path);
    void onIccProfileDropped(const QString& path);

    // The white point shown again: after a settings update, a source change, a change of the
    // chromatic adaptation or of the viewing light (the lighting page).
    void onUpdateWhitePointValues();
    void onUpdateWhitePointCondition(int condition);
    void onHandleWhitePointSelection();
    void onHandleWhitePointSelection(int index);
    // A newly measured or loaded chart: the default white point follows it.
    void onMeasurementFileLoaded();

    // Slider changes (the user's only).
    void onInkLimitDataChanged(float value);
    void onBlackWidthDataChanged(float value);
    void onBlackStartHueLikenessDataChanged(float value);
    void onMaxBlackNeutralAmountDataChanged(float value);
    void onSeparationsRangeDataChanged(float value);
    void onSmoothnessDataChanged(float value);
    void onContrastDataChanged(float value);
    void onSaturationDataChanged(float value);
    void onNeutralizeGrayDataChanged(float value);

    // Connected by name to the form.
    void on__maxBlackCheckBox_stateChanged(int state);
    void on__intelligentBlackCheckBox_stateChanged(int state);
    void on__defaultSeparationsCheckBox_stateChanged(int state);
    void on__defaultAdvancedCheckBox_stateChanged(int state);
    void on__separationSettingsButton_clicked(bool checked);
    void on__perceptualRenderingButton_clicked(bool checked);
    void on__tablesButton_clicked(bool checked);
    void on__advancedSettingsButton_clicked(bool checked);
    void on__curveButton_toggled(bool checked);
    void on__previewButton_toggled(bool checked);
    void on__curveButton2_toggled(bool checked);
    void on__previewButton2_toggled(bool checked);
    void on__cmyk0Button_toggled(bool checked);
    void on__cmyk1Button_toggled(bool checked);
    void on__cmyk2Button_toggled(bool checked);
    void on__cmyk3Button_toggled(bool checked);
    void on__cmyk4Button_toggled(bool checked);
    void on__perceptualRenderingComboBox_activated(int index);
    void on__tableSizeComboBox_activated(int index);
    void on__aToBTableSizeComboBox_activated(int index);
    void on__bToATableSizeComboBox_activated(int index);
    void on__bitDepthComboBox_activated(int index);
    void on__versionComboBox_currentIndexChanged(int index);
    void on__chromeAdaptComboBox_currentIndexChanged(int index);
    void on__whitePointComboBox_activated(int index);
    void on__loadWhitePointButton_clicked();
    void on__LSlider_dataChanged(float data);
    void on__ASlider_dataChanged(float data);
    void on__BSlider_dataChanged(float data);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void fitPreviewAndCurve();
    virtual void setupBlackGenerationControls();

private:
    void setupButtons();
    void resetInkControls();
    // The ink limit slider's range from the colour space, and the record's limit.
    void showInkLimit();
    void updateInkButtons();
    void updateInkSwatches();
    void showExtraInkControls(int ink);
    void selectExtraInk(int ink, bool checked);
    void showMaximumBlackPage(bool on);
    void clearDefaultSeparations();
    void clearDefaultAdvanced();
    void switchTableTypeToCustom();
    void switchPerceptualToCustom();
    // The stored open states of the perceptual, tables and advanced sections applied to their
    // buttons and bodies.
    void applyStoredSectionStates();
    void finishProfileSettingsLoad(bool loaded, const QString& path);

    int loadWhitePointFromCurrentMeasurement();
    int useCustomWhitePoint();
    int loadWhitePointFromProfile();
    int loadWhitePointFromSavedMeasurement();
    int takeWhitePointFromProfile(const QString& path);
    int takeWhitePointFromMeasurement(const QString& path);
    void showDefaultWhitePoint(bool fromFile);
    void showMeasurementWhitePoint(bool fromFile);
    void showWhitePointFromPatch(bool fromFile, int condition);
    void takeLoadedWhitePoint();
    void showWhitePointValues(double l, double a, double b);
    void clearWhitePointValues();
    void showWhitePointSliders(bool show);
    // The white-point rows are shown when open is true and the white point type is not 0.
    void showWhitePointWidget(bool open);
    void customWhitePointMoved();

    QPointer<PrinterProfileSettingsModel> m_model;   // cleared when the model goes away first
    BlackCurvePlot* m_editor = nullptr;
    PrintPreviewPanel* m_previewPanel = nullptr;
    QWidget* m_savedCurvePage = nullptr;
    QButtonGroup* m_viewGroup = nullptr;
    QButtonGroup* m_viewGroup2 = nullptr;
    QButtonGroup* m_inkGroup = nullptr;
    int m_aToBTableSize = 1;
    int m_bToATableSize = 1;
    QString m_profileSettingsTitle;
    int m_selectedInk = 0;
    // The averaged paper the white point came from, and the condition it is read in.
    KvCT::Patch m_whitePatch;
    int m_whitePointCondition = -1;
    bool m_useWhitePointFromFile = false;
    bool m_defaultSeparationsActive = false;
    bool m_defaultAdvancedActive = false;
    bool m_customTableSizes = false;
    bool m_ignoreSettingsUpdates = false;
};
