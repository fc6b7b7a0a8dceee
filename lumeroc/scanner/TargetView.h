#pragma once

#include "WorkflowTypes.h"

#include <QWidget>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QSlider;

// The base of the three scanner image pages: sets up a view of the shared scene and fits it.
class TargetView : public QWidget
{
    Q_OBJECT

public:
    explicit TargetView(QWidget* parent = nullptr);

    virtual void setUpGraphicsView(QGraphicsScene* scene, QGraphicsView* view);
    virtual void fitView(QGraphicsScene* scene, QGraphicsView* view);

protected:
    // The pieces the pages' forms share.
    static QPushButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                                   const QString& styleClass, const QString& helpKey);
    static QSlider* zoomSlider(QWidget* parent, const char* name);
    static QLabel* label(QWidget* parent, const char* name, const QString& text, const QString& styleClass = {});
};
