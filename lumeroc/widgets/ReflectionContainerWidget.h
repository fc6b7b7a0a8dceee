#pragma once

#include <QPixmap>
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
    // The picture scaled into the main area, its aspect kept; an area smaller than 350 x 200 (one
    // not laid out yet) counts as 350 x 200. A null picture stays null.
    QPixmap scaledToFit(const QPixmap& picture) const;
    // Repaints the reflection at once.
    virtual void updateReflection();

    const Ui::ReflectionContainerWidget& form() const { return *m_form; }

private:
    Ui::ReflectionContainerWidget* m_form;
};
