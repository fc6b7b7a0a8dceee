#pragma once

#include "DisplayInfo.h"
#include "WorkflowTypes.h"
#include "ui_DisplayUniformitySelectForm.h"

#include <QPointer>
#include <QWidget>

class DisplayUniformitySelectModel;
class QGraphicsScene;

// The first step of the screen uniformity workflow: the display to measure (the display strip),
// its current profile's file name, the grid size and a preview of the grid's measuring places.
// Every showing rebuilds the record's cells for the current grid, so a measurement started from
// here begins with fresh cells. GUI thread only.
class DisplayUniformitySelectView : public QWidget
{
    Q_OBJECT

public:
    DisplayUniformitySelectView(DisplayUniformitySelectModel* model, QWidget* parent = nullptr);
    ~DisplayUniformitySelectView() override;

    const Ui::DisplayUniformitySelectForm& form() const { return m_form; }
    QGraphicsScene* scene() const { return m_scene; }
    void drawGridPreview();
    void fillGridTypes();
    // The grids offered (code -> text): this edition offers only {1: "3x3 Grid"}.
    static bool gridTypes(QMap<int, QString>& types);

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);

public slots:
    void onUpdateView();
    void on_multipleDisplayWidget_displaySelected(DisplayInfo display);
    void onWorkflowChanged(eWorkflowType type);
    void on_cbGridType_activated(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPreview();

    Ui::DisplayUniformitySelectForm m_form;
    QPointer<DisplayUniformitySelectModel> m_model;   // cleared when the model goes away first
    QGraphicsScene* m_scene;
};
