#pragma once

#include "PatchList.h"
#include "ReferenceQASettingsModel.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QWidget>

class ColorChart;
class ColorChartView;
class QComboBox;
class QLabel;
class QPushButton;
class ReflectionContainerWidget;

// The Control Wedge step of the printer quality check: the user picks the wedge kind and sees its
// patches as a square grid, each in its target colour.
class PatchWedgeView : public QWidget
{
    Q_OBJECT

public:
    PatchWedgeView(ReferenceQASettingsModel* qaModel, QWidget* parent = nullptr);

    void reset();
    void populateWedgeChooser();
    int currentKind() const { return m_currentKind; }
    QComboBox* wedgeChooser() const { return m_chooser; }
    QLabel* titleLabel() const { return m_title; }
    ColorChart* scene() const { return m_scene; }

    // Lays patches out as a grid of c + 1 samples a row (c the integer square root of the count)
    // in a 10000 x 10000 scene; with `highlight`, the patches found in it (by CMYK) show at full
    // strength and the others dimmed. Returns the samples drawn.
    static int drawGrid(ColorChart* scene, ColorChartView* view, const PatchList_t& patches,
                        const PatchList_t* highlight, const QString& logPrefix);

signals:
    void sgEnableWorkflowButton(int btn, bool enable);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgUpdateMetaInfo(QString info);
    void sgReferenceFileSelected(QString fileName);

public slots:
    void onControlWedgeDropped(int kind, PatchList_t& patches);
    void onControlWedgeMeasurementDropped(int kind, PatchList_t& patches);
    void onUpdateView();

private slots:
    void on__controlWedgeComboBox_activated(int index);
    void onDrawControlWedgePatches();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectWedge(int index, bool keepMeasurementDevice);
    int indexOfKind(int kind) const;
    void setTitles();

    QPointer<ReferenceQASettingsModel> m_qaModel;   // cleared when the model goes away first
    ColorChart* m_scene = nullptr;
    ColorChartView* m_view = nullptr;
    QComboBox* m_chooser = nullptr;
    QLabel* m_title = nullptr;
    ReflectionContainerWidget* m_container = nullptr;
    int m_currentKind = -1;
};
