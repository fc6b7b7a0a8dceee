#pragma once

#include "ChartColorSpaces.h"
#include "DropAreaWidget.h"
#include "ui_PatchSetForm.h"
#include "PatchSetModel.h"
#include "PlusNColorInfo.h"
#include "WorkflowTypes.h"

#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>

class ColorChart;
class ColorChartView;
class ConfirmationMessage;
class HeadsUpHelpWidget;
class PatchSetScene;
class QGraphicsScene;
class QGraphicsView;

// The Patch Set page of the printer workflows (step 6). It shows the patch set of the model in four
// groups ("All", "Core", "Spot", "Image"), writes every control to the model and redraws on the
// model's signals: generation (count or steps, dark/light weighting, scrambling, ink limit,
// linearisation), spot colours, image colours, the optimisation source profile, the extra inks of
// CMYK+N charts (the extra-ink editor), files loaded, dropped and saved, and write protection.
class PatchSetView : public QWidget
{
    Q_OBJECT

public:
    PatchSetView(PatchSetModel* model, QWidget* parent = nullptr);
    ~PatchSetView() override;

    const Ui::PatchSetForm& form() const { return m_ui; }
    PatchSetModel* model() const { return m_model; }
    int currentPlusNColor() const { return m_currentPlusNColor; }
    bool isConfirmationPending() const { return m_confirmation != nullptr; }
    bool isConfirmationPaused() const { return m_confirmationPause != nullptr; }

    // Whether the main window's help pane is open (the help overlay shows again only then).
    static std::function<bool()> setHelpModeQuery(std::function<bool()> query);
    // The file dialogs (open: title, folder, filter; save also fills the chosen filter). Tests install
    // their own; each answers the one it replaced.
    using OpenFileDialog = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    using SaveFileDialog =
        std::function<QString(QWidget*, const QString&, const QString&, const QString&, QString* selectedFilter)>;
    static OpenFileDialog setOpenFileDialog(OpenFileDialog dialog);
    static SaveFileDialog setSaveFileDialog(SaveFileDialog dialog);

    // What the page does with the model besides showing it, for a window that has not made the
    // page yet (the basic mode shows none): the messages the model asks to be shown (while
    // `wanted` says so), the steps the patch set marks done, and a workflow's start without the
    // last one's image or spot colours and write protection.
    using StepMark = std::function<void(eWorkflowStep step, bool done)>;
    static void connectMessages(PatchSetModel* model, QObject* context, std::function<bool()> wanted = {});
    static void markWorkflowSteps(const PatchSetModel& model, const StepMark& mark);
    static void startWorkflowPatches(PatchSetModel* model);

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgUpdateMetaInfo(QString text);
    void sgUpdatePageNumInfo(QString text);
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableWorkflowButton(int button, bool enable);
    // The number of patches changed: the printer profile's name no longer fits.
    void sgPatchCountChanged();

public slots:
    void onUpdateWriteProtection(bool lockWriteProtection, bool isWriteProtected);
    void onImportButtonPressed(eWorkflowStep step);
    void onSaveButtonPressed(eWorkflowStep step);
    void onWorkFlowTypeChanged();
    void updateWorkflowSteps();
    bool onOptimizeProfileDropped(const QString& path);
    void onShowPatchAmountWarning(bool show);
    void onPatchSetDropped(const QString& path);
    void onLoadInPatchSetPage(const QString& path);
    void onProfileDropped(const QString& profileName);
    void onFilesDropped(QStringList& flist);
    void onUpdateColorGroupsView(bool showSpotColors, bool showImageColors);
    void showOptimizePatches(bool show);
    void on_dropAreaWidget_filesDropped(QStringList& flist);
    void on_dropAreaWidget_colorsDropped(KvColorVec_t& clist);
    void on__imgDropAreaWidget_filesDropped(QStringList& flist);
    void on__spotDropAreaWidget_filesDropped(QStringList& flist);
    void on__spotDropAreaWidget_colorsDropped(KvColorVec_t& clist);
    // The window's colour-space choice.
    void onColorSpaceChanged(TestChartColorSpace colorSpace, bool fromPatchSetPage);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void onUpdateView();
    void onUpdateColorPatchesView();
    void onUpdateSpotColorView();
    void on__scrambleCheckBox_released();
    void on__applyButton_clicked();
    void on__cancelButton_clicked();
    void on__numberPatchesTss_dataChanged(float value);
    void on__darkLightRatioTss_dataChanged(float value);
    void on__inkLimitingTss_dataChanged(float value);
    void on__spotColorSlider_dataChanged(float spotColorValue);
    void on__imagesSlider_dataChanged(float value);
    void on__linearizationComboBox_activated(const QString& linearizationFile);
    void on__numberOfPatchesButton_clicked(bool checked);
    void on__additionalPatchesButton_clicked(bool checked);
    void on__patchesFromImageBtn_clicked(bool checked);
    void on__inkLimitingButton_clicked(bool checked);
    void on__linearizationButton_clicked(bool checked);
    void on_cbSourceProfiles_activated(int index);
    void on__LSlider_dataChanged(float value);
    void on__ASlider_dataChanged(float value);
    void on__BSlider_dataChanged(float value);
    void on__allBtn_clicked(bool clicked);
    void on__genBtn_clicked(bool clicked);
    void on__imgBtn_clicked(bool clicked);
    void on__spotBtn_clicked(bool clicked);
    void on__loadSpotBtn_clicked(bool clicked);
    void on__removeSpotBtn_clicked(bool clicked);
    void on__loadImgBtn_clicked(bool clicked);
    void on__removeImgBtn_clicked(bool clicked);
    void onHideHelpWidget();
    void onHelpButtonClicked();
    void onOptimizeStackChanged(int index);
    void timeout();
    void repeatTimeout();

private:
    void setupPatchView(QGraphicsScene* scene, QGraphicsView* view);
    void drawPatchGroup(QGraphicsView* view, const QString& group);
    void fitPatchViews();
    void showAllSections();
    void updateSectionsForWorkflowType();
    void setGroupButtonsEnabled(bool enabled);
    void updateDropPages();
    void fillLinearizationList();
    void fillSourceProfileList();
    void collectSourceProfiles();
    void clearSourceProfile();
    void showPlusNColorsOfProfile(const QString& path);
    void loadImageFile(const QString& path);
    void drawImagePatches();
    void removeImage();
    void loadSpotColorFile(const QString& path);
    void updatePlusNColorButtons(const QList<PlusNColor>& inks);
    void selectPlusNColor(int index, bool keepEdits);
    // An ink button clicked: the editor on its ink, the button enabled.
    void openInk(int index);
    // A group's button clicked: when it is down, the group's section open (0: generated patches,
    // 1: patches from the image, 2: additional patches) and the other two folded; the page of the
    // stack shown either way.
    void chooseGroup(class QPushButton* group, int section, int page, bool clicked);
    // The ink buttons open their inks (connected here, not by object name).
    void connectInkButtons();
    void selectFirstPlusNColor();
    void applyPlusNColorToButton(const PlusNColor& ink);
    void plusNColorDropped(const KvColorVec_t& colors);
    class KvGlossyButton* inkButton(int index) const;
    QWidget* activeWindow() const;

    Ui::PatchSetForm m_ui;
    ConfirmationMessage* m_confirmation = nullptr;
    QTimer* m_confirmationPause = nullptr;
    HeadsUpHelpWidget* m_helpWidget = nullptr;
    QTimer m_helpTimer;
    bool m_helpPending = true;
    int m_allViewIndex = 0;
    ColorChart* m_allChart = nullptr;
    ColorChartView* m_allChartView = nullptr;
    int m_coreViewIndex = 1;
    ColorChart* m_coreChart = nullptr;
    ColorChartView* m_coreChartView = nullptr;
    // The patch list each view shows: a list drawn again unchanged (the same shared data) is left
    // as it is drawn.
    QMap<const QGraphicsView*, PatchList_t> m_drawnPatches;
    // The groups asked for while the page was hidden, drawn when it shows.
    QMap<QGraphicsView*, QString> m_hiddenDraws;
    int m_imagePageIndex = 3;
    PatchSetScene* m_imagePatchScene = nullptr;
    QGraphicsScene* m_imageScene = nullptr;
    QRect m_imageRect;
    int m_spotPageIndex = 2;
    ColorChart* m_spotChart = nullptr;
    const int m_spotHintIndex = 0, m_spotDisplayIndex = 1;
    const int m_imageHintIndex = 0, m_imageDisplayIndex = 1;
    QPointer<PatchSetModel> m_model;   // cleared when the model goes away first
    QMap<QString, QFileInfo> m_sourceProfiles;
    int m_currentPlusNColor = 0;
    QString m_lastImageFolder;
    QString m_lastCxfFolder;
    int m_inkLimitMaximum = 400;
    int m_lastSourceProfileIndex = 0;
    bool m_fillingSourceProfiles = false;
    int m_sourceProfilesColorSpace = -1;
    // Edits of the open extra ink not yet applied, kept across a refresh of the page.
    bool m_inkEdited = false;
};
