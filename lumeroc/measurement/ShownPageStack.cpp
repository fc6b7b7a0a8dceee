/*
 * Sizes a stacked widget by its current page and falls back to QStackedWidget's own answers while
 * there is none. A change of page calls updateGeometry(), so that the layout asks for the hints
 * again.
 */
#include "ShownPageStack.h"

ShownPageStack::ShownPageStack(QWidget* parent)
    : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize ShownPageStack::frameExtent() const
{
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize ShownPageStack::sizeHint() const
{
    const QWidget* page = currentWidget();
    if (!page)
        return QStackedWidget::sizeHint();
    // The minimum already contains the frame, so it is taken off before the comparison and added
    // once at the end: a page hint of 200, a minimum of 260 and a frame of 10 give 260.
    return page->sizeHint().expandedTo(minimumSizeHint() - frameExtent()) + frameExtent();
}

QSize ShownPageStack::minimumSizeHint() const
{
    const QWidget* page = currentWidget();
    if (!page)
        return QStackedWidget::minimumSizeHint();
    return page->minimumSizeHint().expandedTo(page->minimumSize()) + frameExtent();
}

bool ShownPageStack::hasHeightForWidth() const
{
    const QWidget* page = currentWidget();
    return page ? page->hasHeightForWidth() : QStackedWidget::hasHeightForWidth();
}

int ShownPageStack::heightForWidth(int width) const
{
    const QWidget* page = currentWidget();
    if (!page)
        return QStackedWidget::heightForWidth(width);
    const QSize extent = frameExtent();
    const int height = page->heightForWidth(width - extent.width());
    // A negative height means the page has none for this width; adding the frame could make it
    // look real.
    return height < 0 ? -1 : height + extent.height();
}
