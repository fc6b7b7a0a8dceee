#pragma once

#include "BlackCoordinate.h"
#include "Patch.h"
#include "WorkflowTypes.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class BlackCurvePlot;
class PrinterProfileSettingsModel;
class PrintPreviewPanel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;

// The Profile Settings step of the printer workflows: ink limit, black generation with its curve, the
// extra inks of a CMYK+N chart, tone, tables, chromatic adaptation, the media white point, the print
// preview and settings files (".sxf"). Every control writes through the model into the shared settings
// record and is redrawn from it (so a clamped value shows as the record keeps it).
class PrinterProfileSettingsView : public QWidget
{
    Q_OBJECT

public:
    explicit PrinterProfileSettingsView(PrinterProfileSettingsModel* model, QWidget* parent = nullptr);

    PrinterProfileSettingsModel* model() const { return m_model; }
    bool hasCustomWhitePoint() const;
    QString settingsTitle() const { return m_title; }

    // The file dialogs (tests answer them): parent, caption, folder or proposal, filter; empty = cancelled.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static FileChooser setSaveFileChooser(FileChooser chooser);
    static FileChooser setOpenFileChooser(FileChooser chooser);

    // Takes the white point of a printer profile (type 2); a display or other profile is refused with a box.
    bool loadWhitePointFromProfile(const QString& path);
    // Takes the white point of a saved measurement (type 3): the averaged paper patches of a ".mxf"
    // CxF3 measurement or a ".txt" CGATS file (endings in any letter case), in the file's first
    // measurement condition, as L*a*b* D50. A file without paper readings is refused with a box and
    // changes nothing.
    bool loadWhitePointFromMeasurement(const QString& path);

    // The controls (for the window's tests).
    QDoubleSpinBox* inkLimitBox() const { return m_inkLimit; }
    QComboBox* blackCurveBox() const { return m_blackCurve; }
    QSpinBox* blackStartBox() const { return m_blackStart; }
    QComboBox* adaptationBox() const { return m_adaptation; }
    // L*, a*, b* of the white point as shown.
    std::array<QDoubleSpinBox*, 3> whitePointBoxes() const { return {m_whiteL, m_whiteA, m_whiteB}; }
    BlackCurvePlot* curveEditor() const { return m_editor; }
    PrintPreviewPanel* previewPanel() const { return m_previewPanel; }

signals:
    void sgRebuildAssetView(eWorkflowType type);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);

public slots:
    void onProfileSettingsUpdated();
    // The white point shown again, as seen under the viewing light now (the lighting page's changes):
    // the chart's paper for the default source, the saved measurement's paper for that source (whose
    // value follows).
    void onUpdateWhitePointValues();
    void onUpdateCurve(const QList<BlackCoordinate>& samples);
    void onShowBlackgenerationControls(bool show);
    void onRefreshPreviewImage();
    void onSetProfileSettingsTitleString(const QString& title);
    void onImportButtonPressed(eWorkflowStep step);
    void onSaveButtonPressed(eWorkflowStep step);
    // ".sxf" settings files and ".icc"/".icm" profiles; endings in any letter case, "file:" URLs too.
    void onLoadInProfileSettingsPage(const QString& path);
    void onProfileSettingsDropped(const QString& path);
    void onIccProfileDropped(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void finishProfileSettingsLoad(bool loaded, const QString& path);
    void updateWhitePointControls();
    void applyWhitePointControls();
    void updateExtraInks();

    PrinterProfileSettingsModel* m_model;
    QString m_title;
    bool m_updating = false;

    QLabel* m_titleLabel = nullptr;
    QDoubleSpinBox* m_inkLimit = nullptr;
    QGroupBox* m_blackGroup = nullptr;
    QComboBox* m_blackCurve = nullptr;
    QSpinBox* m_blackStart = nullptr;
    QDoubleSpinBox* m_maximumBlack = nullptr;
    QSpinBox* m_blackWidth = nullptr;
    QCheckBox* m_intelligentBlack = nullptr;
    QCheckBox* m_useMaximumBlack = nullptr;
    BlackCurvePlot* m_editor = nullptr;
    QDoubleSpinBox* m_saturation = nullptr;
    QDoubleSpinBox* m_contrast = nullptr;
    QDoubleSpinBox* m_smoothness = nullptr;
    QDoubleSpinBox* m_neutralGray = nullptr;
    QComboBox* m_aToB = nullptr;
    QComboBox* m_bToA = nullptr;
    QComboBox* m_tableType = nullptr;
    QComboBox* m_perceptual = nullptr;
    QComboBox* m_bitDepth = nullptr;
    QComboBox* m_iccVersion = nullptr;
    QComboBox* m_adaptation = nullptr;
    QComboBox* m_whitePointType = nullptr;
    QDoubleSpinBox* m_whiteL = nullptr;
    QDoubleSpinBox* m_whiteA = nullptr;
    QDoubleSpinBox* m_whiteB = nullptr;
    // The paper of the saved measurement the white point came from, and its condition.
    KvCT::Patch m_whitePatch;
    int m_whiteCondition = -1;
    bool m_hasWhitePatch = false;
    QGroupBox* m_inkGroup = nullptr;
    struct InkRow {
        QLabel* name = nullptr;
        QComboBox* range = nullptr;
        QDoubleSpinBox* neutral = nullptr;
        QDoubleSpinBox* hue = nullptr;
        QCheckBox* preserve = nullptr;
    } m_inks[4];
    PrintPreviewPanel* m_previewPanel = nullptr;
};
