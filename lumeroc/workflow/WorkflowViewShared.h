#pragma once
// What the step bar's files (WorkflowView.cpp and WorkflowViewTypes.cpp) share: where the step
// buttons' pictures are, and showing or hiding a row of widgets at once.
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace workflowview {

inline const QString kButtonIcons = QStringLiteral(":/oxelg2style/workflowbuttons/");

inline void showAll(std::initializer_list<QWidget*> widgets, bool visible = true)
{
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}

inline void hideAll(std::initializer_list<QWidget*> widgets)
{
    showAll(widgets, false);
}

} // namespace workflowview
