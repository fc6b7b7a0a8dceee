#pragma once

#include "DisplayInfo.h"
#include "PatchList.h"
#include "WorkflowTypes.h"
#include "ui_DisplayQAReferenceForm.h"

#include <QPointer>
#include <QWidget>

class BasePatchSetModel;
class CustomPatchSetModel;
class CustomPatchSetView;
class CxfWrapper;
class DisplayQAReferenceModel;
class DisplayStandardPatchSetModel;
class GenericPatchSetView;
class ImagePatchSetModel;
class ImagePatchSetView;
class SpotColorPatchSetModel;
class SpotColorPatchSetView;

// The reference step of display and projector QA: the display to check and its active profile on
// the left, the reference patch set on the right from one of four sources (0 an industry standard
// target, 1 spot colours, 2 an image, 3 a measurement file dropped or imported, listed as "Custom"
// only while it is the reference). Every change of any pane becomes the reference and marks the
// measurement step not done. Spot and image colours get their Lab target as the reference colour.
// A printed-chart standard lists its reference printing conditions that the workspace holds, then
// the workspace's other references, and is compared under the condition of the one chosen.
class DisplayQAReferenceView : public QWidget, public Ui::DisplayQAReferenceForm
{
    Q_OBJECT

public:
    DisplayQAReferenceView(DisplayQAReferenceModel* model, CxfWrapper* cxf, QWidget* parent = nullptr);
    ~DisplayQAReferenceView() override;

    DisplayStandardPatchSetModel* standardModel() const;
    SpotColorPatchSetModel* spotModel() const;
    ImagePatchSetModel* imageModel() const;
    CustomPatchSetModel* customModel() const;

signals:
    void sgReferenceFileSelected(const QString& fileName);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType workflow);
    void sgAnimateUpdate(eWorkflowStep step);
    void sgUpdateMetaInfo(const QString& info);

public slots:
    void onMeasurementDropped(const QString& fullfilePath);
    void onSaveButtonPressed(eWorkflowStep workflowStep);
    void onImportButtonPressed(eWorkflowStep workflowStep);
    void on__patchSetTypeComboBox_currentIndexChanged(int patchSetType);
    void on__standardComboBox_activated(int index);
    void on__referencesComboBox_activated(const QString& fileName);
    void onUpdateView(bool canQA);
    void on_multipleDisplayWidget_displaySelected(const DisplayInfo& di);
    void onWorkflowChanged(eWorkflowType workflow);
    void onPatchesChanged(QString patchSetName, PatchList_t& patches);
    void onReferencePatchesUpdated();
    void onSpotPatchesChanged();
    void onImagePatchesChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Loads the standard of m_standardIndex (the Tintgrid target builds its patches at once).
    void loadStandardFile();
    // Gives the pane's patches their Lab target as the reference colour, then takes them over.
    void takeLabTargets(BasePatchSetModel* model, bool withSpectral);

    // Whether the page's model and every pane's model are still there: a page whose models have
    // gone does nothing.
    bool hasModels() const;

    QPointer<DisplayQAReferenceModel> m_model;   // cleared when the model goes away first
    CxfWrapper* m_cxf;
    // The panes' models are the page's children, held here until they go (then cleared).
    QPointer<DisplayStandardPatchSetModel> m_standardModel;
    // While a standard loads after another type has become the reference: the standard pane's
    // report is not taken over.
    bool m_standardReportHeld = false;
    GenericPatchSetView* m_standardView = nullptr;
    QPointer<ImagePatchSetModel> m_imageModel;
    ImagePatchSetView* m_imageView = nullptr;
    QPointer<SpotColorPatchSetModel> m_spotModel;
    SpotColorPatchSetView* m_spotView = nullptr;
    QPointer<CustomPatchSetModel> m_customModel;
    CustomPatchSetView* m_customView = nullptr;
    int m_standardIndex = 4;
    QString m_referenceName;
};
