/*
 * Hosts one page at a time in the form's main area, scales pictures to that area and triggers the
 * reflection's repaint. The constructor installs the layout that setWidget later fetches back from
 * mainWidget.
 */
#include "ReflectionContainerWidget.h"

#include "ReflectionWidget.h"
#include "ui_ReflectionContainerWidget.h"

#include <QHBoxLayout>

ReflectionContainerWidget::ReflectionContainerWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::ReflectionContainerWidget)
{
    m_form->setupUi(this);
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    m_form->mainWidget->setLayout(layout);
}

ReflectionContainerWidget::~ReflectionContainerWidget()
{
    delete m_form;
}

void ReflectionContainerWidget::setWidget(QWidget* widget)
{
    QLayout* layout = m_form->mainWidget->layout();
    if (QLayoutItem* previous = layout->itemAt(0)) {
        // removeItem hands the item back to the caller, so it is deleted here; deleting a layout
        // item leaves its widget alive.
        layout->removeItem(previous);
        delete previous;
    }
    layout->addWidget(widget);
}

QSize ReflectionContainerWidget::mainWidgetSize() const
{
    return m_form->mainWidget->size();
}

QPixmap ReflectionContainerWidget::scaledToFit(const QPixmap& picture) const
{
    if (picture.isNull())
        return QPixmap();
    QSize size = mainWidgetSize();
    // One short side is enough: 300 x 600 also becomes 350 x 200, where a 700 x 200 picture comes
    // out as 350 x 100.
    if (size.width() < 350 || size.height() < 200)
        size = QSize(350, 200);
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ReflectionContainerWidget::updateReflection()
{
    m_form->reflectionWidget->repaint();
}
