#pragma once

#include "DisplayPatchSetModel.h"
#include "PatchList.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QWidget>

class BasePatchSetModel;
class CxfWrapper;
class GenericPatchSetView;
class ImagePatchSetModel;
class ImagePatchSetView;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReflectionContainerWidget;
class SpotColorPatchSetModel;
class SpotColorPatchSetView;

// The display Patch Set step: the left column shows the title and the number of patches of each
// kind (with the size of the default set), the right column a viewer of four sources (all patches,
// the default set, spot colours, image patches). The spot-colour and image panes edit lists 2 and 3
// of the shared record; any change there regenerates lists 0 and 1. Imports and saves ".dptf" files.
class DisplayPatchSetView : public QWidget
{
    Q_OBJECT

public:
    DisplayPatchSetView(DisplayPatchSetModel* model, CxfWrapper* cxf, QWidget* parent = nullptr);
    ~DisplayPatchSetView() override;

    // Loads a ".dptf" file under the wait cursor; a warning box on failure, which changes nothing.
    bool loadPatchSetFile(const QString& path);
    void refreshSourceViews();
    void storeSourcePatches();
    void updateCounts();
    void updateStepState();

    // The form's widgets, by their object names.
    QWidget* _controlWidget = nullptr;
    QLabel* lblDisplayPatchSetIcon = nullptr;
    QLabel* displayPatchSetTitleLabel = nullptr;
    QFrame* lineProfileName = nullptr;
    QLabel* _currentDisplayProfileLabel = nullptr;
    QLabel* displayProfileLabel = nullptr;
    QPushButton* defaultPatchesBtn = nullptr;
    QLabel* _defaultOptimizationPatchesLabel = nullptr;
    QWidget* patchesTypeWidget = nullptr;
    QComboBox* _defaultOptimizationPatchesComboBox = nullptr;
    QLabel* _lblSpotColorTotal = nullptr;
    QLabel* _lblImageColorTotal = nullptr;
    QPushButton* _allBtn = nullptr;
    QPushButton* _genBtn = nullptr;
    QPushButton* _spotBtn = nullptr;
    QPushButton* _imgBtn = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
    QStackedWidget* _stackWidget = nullptr;

    SpotColorPatchSetModel* spotColorModel() const;
    ImagePatchSetModel* imageModel() const;
    BasePatchSetModel* combinedModel() const;

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType workflow);
    void sgAnimateUpdate(eWorkflowStep step);
    void sgUpdateMetaInfo(QString info);
    void sgEnableSaveButton(bool isEnabled);

public slots:
    void onWorkflowDropped();
    void onDisplayPatchSetDropped(QString filePath);
    void onIccProfileDropped(QString profilePath);
    void onLoadInDisplayPatchSetPage(QString filePath);
    void onDisplayMeasurementsUpdated(QString);
    void onSetPageTitle(QString pageTitle);
    void onImportButtonPressed(eWorkflowStep workflowStep);
    void onSaveButtonPressed(eWorkflowStep workflowStep);

private slots:
    void on__allBtn_clicked(bool clicked);
    void on__genBtn_clicked(bool clicked);
    void on__imgBtn_clicked(bool clicked);
    void on__spotBtn_clicked(bool clicked);
    void on_defaultPatchesBtn_clicked(bool checked);
    void on__defaultOptimizationPatchesComboBox_activated(const QString& text);
    void onWorkflowChanged(eWorkflowType workflow, bool initData);
    void onIterativePatchesLoaded();
    void onIterativePatchesChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();
    void selectSource(QPushButton* button, int page, bool checked);
    void warn(const QString& text);

    // Whether the page's model and every pane's model are still there: a page whose models have
    // gone does nothing.
    bool hasModels() const;

    QPointer<DisplayPatchSetModel> m_model;   // cleared when the model goes away first
    CxfWrapper* m_cxf;
    bool m_busy = false;
    // The panes' models are the page's children, held here until they go (then cleared).
    QPointer<BasePatchSetModel> m_combinedModel;
    GenericPatchSetView* m_combinedView = nullptr;
    QPointer<BasePatchSetModel> m_defaultModel;
    GenericPatchSetView* m_defaultView = nullptr;
    QPointer<SpotColorPatchSetModel> m_spotModel;
    SpotColorPatchSetView* m_spotView = nullptr;
    QPointer<ImagePatchSetModel> m_imageModel;
    ImagePatchSetView* m_imageView = nullptr;
};
