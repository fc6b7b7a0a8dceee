#pragma once

#include <QTabWidget>

// A tab widget for asset panels; no window makes one at present.
class AssetTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit AssetTabWidget(QWidget* parent);
    ~AssetTabWidget() override;
};
