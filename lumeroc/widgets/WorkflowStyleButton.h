#pragma once

#include <QPushButton>
#include <QString>

// A push button in the style of the workflow pages' action buttons, under its object name.
inline QPushButton* workflowStyleButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(QStringLiteral("btn_workflow"));
    button->setObjectName(objectName);
    return button;
}
