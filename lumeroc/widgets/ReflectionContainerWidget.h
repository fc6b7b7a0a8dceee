#pragma once

#include <QWidget>

namespace Ui {
class ReflectionContainerWidget;
}

// The frame into which a workflow page puts its main view: a main area that holds one page and
// fills the frame, with a reflection widget under it that the layout gives no height.
class ReflectionContainerWidget : public QWidget
{
public:
    explicit ReflectionContainerWidget(QWidget* parent = nullptr);
    ~ReflectionContainerWidget() override;

    // Puts the page into the main area; a page given before leaves the layout (it stays a child).
    void setWidget(QWidget* widget);

    virtual QSize mainWidgetSize() const;
    // Repaints the reflection at once.
    virtual void updateReflection();

    const Ui::ReflectionContainerWidget& form() const { return *m_form; }

private:
    Ui::ReflectionContainerWidget* m_form;
};
