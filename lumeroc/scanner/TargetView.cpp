#include "TargetView.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

TargetView::TargetView(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
}

void TargetView::setUpGraphicsView(QGraphicsScene* scene, QGraphicsView* view)
{
    view->setInteractive(true);
    view->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    view->setFrameStyle(0);
    view->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    if (scene->items().isEmpty())
        scene->setSceneRect(0, 0, 10000, 10000);
    scene->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    view->setScene(scene);
    view->setRenderHints(QPainter::Antialiasing);
}

void TargetView::fitView(QGraphicsScene* scene, QGraphicsView* view)
{
    view->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
}

QPushButton* TargetView::toolButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                                    const QString& styleClass, const QString& helpKey)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setStyleSheet(styleClass);
    button->setWhatsThis(helpKey);
    button->setMouseTracking(true);
    button->setCheckable(false);
    button->setAutoDefault(false);
    return button;
}

QSlider* TargetView::zoomSlider(QWidget* parent, const char* name)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(-24, 24);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(120);
    slider->setMinimumWidth(150);
    slider->setToolTip(tr("Zoom"));
    slider->setWhatsThis(QStringLiteral("zoomHelp"));
    return slider;
}

QLabel* TargetView::label(QWidget* parent, const char* name, const QString& text, const QString& styleClass)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (!styleClass.isEmpty())
        l->setStyleSheet(styleClass);
    return l;
}
