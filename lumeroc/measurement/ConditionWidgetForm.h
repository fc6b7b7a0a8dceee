#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

// The form both condition widgets (MeasurementConditionWidget, IlluminationConditionWidget) begin
// with: a row led by a 180 x 24 caption over an area led by the warning icon, both rows without
// spacing or margins. Each widget adds its own values to the row and its explanation to the area.
struct ConditionWidgetForm
{
    QWidget* row = nullptr;
    QHBoxLayout* rowLayout = nullptr;
    QLabel* caption = nullptr;
    QWidget* area = nullptr;
    QHBoxLayout* areaLayout = nullptr;
    QLabel* icon = nullptr;

    // Builds the form into `widget`, which has no layout; the names are object names.
    static ConditionWidgetForm build(QWidget* widget, const char* rowName, const char* captionName,
                                     const QString& captionText, const char* areaName, const char* iconName);
};
