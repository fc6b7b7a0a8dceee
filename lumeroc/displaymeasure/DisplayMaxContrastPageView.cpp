/*
 * Builds a black page with a floating indicator and turns its two buttons into page changes. On
 * entry the model decides: either the page passes the entry action straight on without showing
 * itself, or it covers the screen, brings up the indicator and waits for a button.
 */
#include "DisplayMaxContrastPageView.h"

#include "DisplayMaxContrastPageModel.h"
#include "DisplayMeasurePatchesUtility.h"
#include "DisplayPageIndicator.h"

#include <QLabel>

DisplayMaxContrastPageView::DisplayMaxContrastPageView(DisplayMaxContrastPageModel* model, ScreenPatchesPainter*,
                                                       QWidget* parent)
    : BaseDeviceView(nullptr, std::string(), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayMaxContrastPageView"));
    hide();
    m_indicator = new DisplayPageIndicator(this);
    m_indicator->setTitle(QStringLiteral("Rudarov Oz Odevova"));
    m_indicator->setTaskBanner(DisplayMeasurePatchesUtility::instance()->taskBanner(tr("Contrast")));
    m_indicator->addWidget(indicatorTextLabel(
        tr("Set the contrast of your display to its maximum using your display's control panel."), m_indicator));
    paintPageBlack(this);
    connect(m_indicator, &DisplayPageIndicator::sgPreviousPageClicked, this,
            &DisplayMaxContrastPageView::onPreviousPageClicked);
    connect(m_indicator, &DisplayPageIndicator::sgNextPageClicked, this, &DisplayMaxContrastPageView::onNextPageClicked);
}

void DisplayMaxContrastPageView::initializePage(int pageAction)
{
    // The entry action is sent on unchanged, so a skipped page keeps the direction of travel:
    // entered with PageActionNext it emits PageActionNext.
    if (!m_model->isPageNeeded()) {
        emit sgChangePage(pageAction);
        return;
    }
    setWindowState(Qt::WindowFullScreen);
    m_displayIndex = m_model->displayIndex();
    setGeometry(DisplayMeasurePatchesUtility::mainScreenGeometry());
    m_indicator->setImage(DisplayMeasurePatchesUtility::instance()->monitorImage());
    showFullScreenOnTop();
    activateWindow();
    m_indicator->showOnScreen(m_displayIndex);
}

void DisplayMaxContrastPageView::hidePage()
{
    hide();
}

void DisplayMaxContrastPageView::onNextPageClicked()
{
    // The signal goes out before the page hides, so a directly connected receiver runs while this
    // page is still up.
    emit sgChangePage(PageActionNext);
    hidePage();
}

void DisplayMaxContrastPageView::onPreviousPageClicked()
{
    leaveBackwards();
}
