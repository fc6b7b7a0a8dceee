// The steps of a display QA run that the window tests on the test's models take the same way: a
// reference measurement file (QAReferenceLab.h) dropped on the window, Calibrate where the
// measurement page asks for it, then Start with the full-screen instruction pages answered as a user
// answers them. Header only; on the window-test support (WindowDriver). For
// programs that link lumeroc_mainwindow and lumeroc_test_window_driver.
#pragma once

#include "DisplayRunTest.h"
#include "DropEvents.h"
#include "QAReferenceLab.h"
#include "ScopedOverride.h"
#include "WindowDriver.h"

#include "BaseDeviceView.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureQAPatchesView.h"
#include "CxfWrapper.h"
#include "DisplayProfileUtil.h"
#include "DisplayQAMeasurementView.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "StringsFactory.h"
#include "WorkflowSettings.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace lumeroc::test {

// Answers each full-screen instruction page that comes up with Next; the QA patch page measures
// and leaves on its own. Looks every 20 ms while it lives. The display window run's PageDriver
// looks alike but answers a profiling run's pages once each, without pressing again.
class InstructionAnswerer : public FullScreenPageWatch
{
private:
    void look(const std::vector<BaseDeviceView*>& up) override
    {
        for (BaseDeviceView* page : up) {
            auto* instruction = qobject_cast<DisplayInstructionPageView*>(page);
            // An instruction still up three seconds after its Next was pressed did not take the press
            // (on a loaded machine it can come before the page is ready): as a user, press it again.
            const auto answered = m_answered.find(page);
            if (answered != m_answered.end() && !(instruction && ++answered->second > 150))
                continue;   // answered while it has been up
            if (qobject_cast<DisplayMeasureQAPatchesView*>(page))
                continue;   // measuring on its own
            if (!pressNext(page))
                continue;   // no Next shown yet (the instrument still changing its mode): as a user, wait for it
            m_answered[page] = 0;
        }
        std::map<QWidget*, int> stillUp;
        for (const auto& entry : m_answered)
            if (std::find(up.begin(), up.end(), entry.first) != up.end())
                stillUp.insert(entry);
        m_answered = stillUp;
    }

    std::map<QWidget*, int> m_answered;   // the pages answered while up, with the ticks since
};

// A file dropped on the window from outside: the drag enters first (Qt hands a drop only to the
// widget that took the drag's entry).
inline void dropOnWindow(MainFrame& frame, const QString& path)
{
    dropUrl(&frame, QUrl::fromLocalFile(path), QPoint(frame.width() / 2, frame.height() / 2));
}

// On the display QA measurement page: a new workflow cleared the instrument's calibration, so the
// page shows the instrument panel's calibration in place of the grid and Start waits. Until the old
// calibration is cleared and the page either asks for calibration or offers Start; Calibrate where
// it asks; then until Start is offered (each wait at most waitMs). False when the page has no
// instrument or no Calibrate; `startWhileAsked`, when given, tells whether Start was offered while
// the page asked for calibration. Calibrate and Start (startDisplayQA) are pressed directly: in the
// window on test models the page can keep them hidden while they take a press. Both wait with
// `waitFor`.
// How a step waits for a state, at most the given milliseconds: WindowDriver::waitFor unless the
// caller names another.
using StateWait = std::function<bool(const std::function<bool()>&, int)>;

inline bool calibrateWhereAsked(DisplayQAMeasurementView* page, int waitMs, bool* startWhileAsked = nullptr,
                                const StateWait& waitFor = &WindowDriver::waitFor)
{
    QPushButton* start = page->btnStartMeasurement;
    TorvaneDevice::DeviceController* instrument =
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    auto* calibrate = page->findChild<QPushButton*>(QStringLiteral("calibrateButton"));
    EXPECT_TRUE(instrument && calibrate);
    if (!instrument || !calibrate)
        return false;
    const auto ready = [instrument] { return instrument->state() == 3 || instrument->state() == 4; };
    const auto asksForCalibration = [&] {
        return page->colorGridStackWidget->currentWidget() == page->deviceCalibrationPage && calibrate->isEnabled();
    };
    EXPECT_TRUE(waitFor(
        [&] {
            return !WorkflowSettings::instance()->needToClearCalibration()
                && (asksForCalibration() || (ready() && start->isEnabled()));
        },
        waitMs))
        << "the instrument's old calibration cleared; the page asks for a new one or offers Start";
    if (startWhileAsked)
        *startWhileAsked = false;
    if (asksForCalibration()) {
        if (startWhileAsked)
            *startWhileAsked = start->isEnabled();
        QTest::mouseClick(calibrate, Qt::LeftButton);
    }
    EXPECT_TRUE(waitFor([&] { return ready() && start->isEnabled(); }, waitMs)) << "Start is offered";
    return true;
}

// Start on the display QA measurement page, the instruction pages answered, until the run ends by
// itself (at most runMs): the arguments of the step's first sgWorkflowStepSetGreen, empty when it
// did not end.
inline QList<QVariant> startDisplayQA(DisplayQAMeasurementView* page, int runMs,
                                      const StateWait& waitFor = &WindowDriver::waitFor)
{
    QSignalSpy green(page, &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
    InstructionAnswerer answerer;
    QTest::mouseClick(page->btnStartMeasurement, Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !green.isEmpty(); }, runMs)) << "the run ends by itself";
    return green.isEmpty() ? QList<QVariant>() : green.first();
}

// The program's state before a display QA run through the main window: the expert mode without the
// update check, the strings loaded, the video card's tables linear (a fatal failure otherwise).
inline void prepareQAWindowRun()
{
    WorkflowSettings::instance()->setUseEasyMode(false);
    WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
    StringsFactory::instance()->initialize();
    ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(0));
}

// A display QA run through the main window (on the run's own models): the expert mode without the
// update check, the strings loaded, the video card's tables linear before and after; the window
// opened by openWindow, a driver on it; questions (leave the workflow unsaved?) answered No, the rest
// OK, every text kept in `shown`.
class DisplayQAWindowFixture : public DisplayRunTest
{
protected:
    void setUpRun() override { prepareQAWindowRun(); }

    void TearDown() override
    {
        window.reset();
        driver.reset();
        DisplayProfileUtil::setLinearLuts(0);
        DisplayRunTest::TearDown();
    }

    // The main window at this size, shown and exposed.
    void openWindow(int width, int height)
    {
        window = std::make_unique<MainFrame>(&appModels, CxfWrapper::instance());
        window->resize(width, height);
        window->show();
        driver = std::make_unique<WindowDriver>(*window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ScopedOverride<MessagePresenter> answers{&setMessagePresenter,
                                             [this](int kind, QWidget*, const QString&, const QString& text,
                                                    QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                 shown << text;
                                                 return int(kind == kMessageQuestion ? QMessageBox::No : QMessageBox::Ok);
                                             }};
    ModelFactory appModels;
    std::unique_ptr<MainFrame> window;
    std::unique_ptr<WindowDriver> driver;
};

} // namespace lumeroc::test
