#pragma once

#include <QWidget>

namespace Ui {
class ClickableWidget;
}

// An empty panel that reports every mouse-button release, whatever the button, as sgClicked; the
// release does not travel on to the parent.
class ClickableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ClickableWidget(QWidget* parent = nullptr);
    ~ClickableWidget() override;

signals:
    void sgClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Ui::ClickableWidget* m_form;
};
