#include "KvPageHost.h"

#include <QChildEvent>
#include <QEvent>
#include <QVBoxLayout>

KvPageHost::KvPageHost(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

KvPageHost::~KvPageHost() = default;

void KvPageHost::showPage(QWidget* page)
{
    if (page == m_page) {
        if (page)
            page->show();
        return;
    }
    takePage();
    m_page = page;
    if (!page)
        return;
    if (m_layout->indexOf(page) < 0) {
        page->hide();
        m_layout->addWidget(page);
        page->installEventFilter(this);
        page->setAutoFillBackground(true);
    }
    page->show();
}

bool KvPageHost::eventFilter(QObject* watched, QEvent* event)
{
    // A style change comes after the style has polished the page again.
    if (event->type() == QEvent::StyleChange && watched->parent() == this && watched->isWidgetType())
        static_cast<QWidget*>(watched)->setAutoFillBackground(true);
    return QWidget::eventFilter(watched, event);
}

void KvPageHost::childEvent(QChildEvent* event)
{
    // A page's first polish, when it is first shown, has been done by now (a filter would see the
    // event before it).
    if (event->type() == QEvent::ChildPolished && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAutoFillBackground(true);
    QWidget::childEvent(event);
}

QWidget* KvPageHost::takePage()
{
    QWidget* page = m_page;
    m_page = nullptr;
    if (page)
        page->hide();
    return page;
}
