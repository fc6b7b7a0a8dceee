/*
 * Keeps a widget's opacity effect in step with its enabled state: install adds the filter and
 * applies the current state once, and EnabledChange events run follow again.
 */
#include "FadeWhenDisabled.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QWidget>

FadeWhenDisabled::FadeWhenDisabled(QWidget* widget)
    : QObject(widget)
{
}

void FadeWhenDisabled::install(QWidget* widget)
{
    if (!widget)
        return;
    widget->installEventFilter(new FadeWhenDisabled(widget));
    follow(widget);
}

void FadeWhenDisabled::follow(QWidget* widget)
{
    if (widget->isEnabled()) {
        // A widget holds one graphics effect, and setting another deletes the first. An effect of
        // a different kind is therefore left alone, both here and when fading.
        if (qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()))
            widget->setGraphicsEffect(nullptr);
    } else if (!widget->graphicsEffect()) {
        auto* faded = new QGraphicsOpacityEffect(widget);
        faded->setOpacity(0.35);
        widget->setGraphicsEffect(faded);
    }
}

bool FadeWhenDisabled::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        if (auto* widget = qobject_cast<QWidget*>(watched))
            follow(widget);
    return QObject::eventFilter(watched, event);
}
