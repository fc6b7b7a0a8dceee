/*
 * Emits sgClicked from the release handler without calling the base handler, whose ignore() would
 * pass the event on to the parent.
 */
#include "ClickableWidget.h"

#include "ui_ClickableWidget.h"

#include <QMouseEvent>

ClickableWidget::ClickableWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::ClickableWidget)
{
    m_form->setupUi(this);
}

ClickableWidget::~ClickableWidget()
{
    delete m_form;
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        emit sgClicked();
}
