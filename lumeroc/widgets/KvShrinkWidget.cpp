/*
 * Records the panel's position and largest size from its move and resize events, so that collapse
 * can fold it and expand can restore it. The delayed calls use one-shot timers bound to the
 * widget, which do not fire once it is destroyed.
 */
#include "KvShrinkWidget.h"

#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

KvShrinkWidget::KvShrinkWidget(QWidget* parent)
    : QWidget(parent)
    , m_storedPosition(pos())
{
}

void KvShrinkWidget::expand()
{
    setGeometry(m_storedPosition.x(), m_storedPosition.y(), m_storedWidth, m_storedHeight);
    show();
}

void KvShrinkWidget::collapse()
{
    hide();
    setGeometry(m_storedPosition.x(), m_storedPosition.y(), m_storedWidth, 0);
}

void KvShrinkWidget::hideLater()
{
    QTimer::singleShot(m_hideDelay, this, &KvShrinkWidget::onHide);
}

void KvShrinkWidget::showLater()
{
    QTimer::singleShot(10, this, &KvShrinkWidget::onShow);
}

void KvShrinkWidget::onHide()
{
    hide();
}

void KvShrinkWidget::onShow()
{
    show();
}

void KvShrinkWidget::moveEvent(QMoveEvent* event)
{
    m_storedPosition = event->pos();
}

void KvShrinkWidget::resizeEvent(QResizeEvent* event)
{
    // Only growth is recorded: after 300 x 200, collapse sends a height of 0 and the stored 200
    // survives for expand.
    m_storedWidth = qMax(m_storedWidth, event->size().width());
    m_storedHeight = qMax(m_storedHeight, event->size().height());
}

void KvShrinkWidget::paintEvent(QPaintEvent* event)
{
    if (m_showImage) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawPixmap(QRect(0, 0, width(), height()), QPixmap(m_imagePath));
    }
    QWidget::paintEvent(event);
}
