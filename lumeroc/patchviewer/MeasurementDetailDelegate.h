#pragma once

#include <QStyledItemDelegate>

// Shows every number of the measurement-detail table with three significant digits, and "-" for a
// cell without a value.
class MeasurementDetailDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};
