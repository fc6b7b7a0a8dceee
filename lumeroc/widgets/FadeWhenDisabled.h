#pragma once

#include <QObject>

class QWidget;

// Draws a widget faded while it is disabled (directly or through a disabled parent): the picture
// buttons of the window's bars look the same enabled or not, and a locked window must look locked.
class FadeWhenDisabled : public QObject
{
public:
    // Watches `widget` from now on (the watcher is the widget's child).
    static void install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FadeWhenDisabled(QWidget* widget);
    static void follow(QWidget* widget);
};
