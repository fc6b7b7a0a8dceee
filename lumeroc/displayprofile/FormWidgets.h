#pragma once

#include <QString>
#include <QWidget>

// Building the settings pages' forms in C++: a widget with its object name, its help-topic key (the
// What's-This text the main window's help pane looks up) and mouse tracking, so the pane hears the
// mouse resting on it.
namespace formwidgets {

template <class T>
T* make(QWidget* parent, const char* name, const char* help = nullptr, bool tracking = true)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (help)
        w->setWhatsThis(QString::fromLatin1(help));
    w->setMouseTracking(tracking);
    return w;
}

} // namespace formwidgets
