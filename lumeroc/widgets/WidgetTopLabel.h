#pragma once

#include <QLabel>

class QDropEvent;

// The guide picture at the top of the workflow view, itself a drop target for local files and asset
// drags, which it hands to its owner.
class WidgetTopLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WidgetTopLabel(QWidget* parent = nullptr);

signals:
    void sgDropFile(QDropEvent* event);
};
