/*
 * Passes the parent on to QTabWidget and adds no behaviour.
 */
#include "AssetTabWidget.h"

AssetTabWidget::AssetTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
}

AssetTabWidget::~AssetTabWidget() = default;
