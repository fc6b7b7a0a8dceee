#include "DisplayReadingPageView.h"

#include "DisplayPageIndicator.h"
#include "DisplayReadingWait.h"

#include <QLabel>

DisplayReadingPageView::~DisplayReadingPageView() = default;

QString DisplayReadingPageView::messageText() const
{
    return m_messageLabel->text();
}

void DisplayReadingPageView::setUpIndicator(DisplayPageIndicator* indicator, const QPixmap& banner)
{
    m_indicator = indicator;
    m_indicator->setTaskBanner(banner);
    m_indicator->setPreviousEnabled(true);
    m_indicator->setNextEnabled(true);
    m_instructionLabel = m_indicator->addTextLabel("instructionLabel");
    m_messageLabel = m_indicator->addTextLabel("messageLabel", true);

    m_wait = new DisplayReadingWait(this);
    connect(m_wait, &DisplayReadingWait::sgFailed, this, [this](const QString& message) {
        if (m_measuring)
            stopWithMessage(message);
    });
    connect(m_indicator, &DisplayPageIndicator::sgNextPageClicked, this, &DisplayReadingPageView::onNextPageClicked);
    connect(m_indicator, &DisplayPageIndicator::sgPreviousPageClicked, this,
            &DisplayReadingPageView::onPreviousPageClicked);
}

void DisplayReadingPageView::beginReadings()
{
    m_measuring = true;
    m_indicator->setNextEnabled(false);
    m_messageLabel->clear();
    m_messageLabel->hide();
}

void DisplayReadingPageView::endReadingsWith(const QString& message)
{
    m_wait->stop();
    m_measuring = false;
    m_messageLabel->setText(message);
    m_messageLabel->show();
    m_indicator->setPreviousEnabled(true);
    m_indicator->setNextEnabled(true);
    m_indicator->adjustSize();
}

void DisplayReadingPageView::onNextPageClicked()
{
    if (m_shown && !m_measuring)
        startReadings();
}

void DisplayReadingPageView::onPreviousPageClicked()
{
    const bool shown = m_shown;
    m_wait->stop();
    m_measuring = false;
    if (shown)
        leaveBackwards();
}
