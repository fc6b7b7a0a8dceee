// The fixture of the window tests that open the main window in the process on the test's models,
// each test in a private home: the expert mode without the update check, the strings loaded, the
// window shown (ShownMainWindow.h) at the size the fixture asks for and exposed, a WindowDriver on
// it; every message box the pages open answered by the driver with the fixture's answer where the
// box offers it (else its escape button), "title: text" of each in `messages()`. For programs that
// link lumeroc_mainwindow and lumeroc_test_window_driver.
#pragma once

#include "MainFrame.h"
#include "ModelFactory.h"
#include "StringsFactory.h"
#include "WorkflowSettings.h"

#include "ShownMainWindow.h"
#include "TempHome.h"
#include "WindowDriver.h"

#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lumeroc::test {

class ShownMainWindowTest : public TempHomeTest
{
protected:
    explicit ShownMainWindowTest(QMessageBox::StandardButton answer, int width = 1500, int height = 1000)
        : m_answer(answer), m_width(width), m_height(height)
    {
    }

    void SetUp() override { openWindow(); }

    void TearDown() override
    {
        window.reset();
        driver.reset();
    }

    void openWindow()
    {
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
        window = showMainWindow(models, m_width, m_height);
        driver = std::make_unique<WindowDriver>(*window);
        driver->setMessageAnswers({m_answer});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // "title: text" of every box answered since the last takeMessages.
    const QStringList& messages() const { return driver->messages(); }

    // Until the page shows (at most five seconds).
    static bool shows(QWidget* page)
    {
        return WindowDriver::waitFor([page] { return page && page->isVisible(); }, 5000);
    }

private:
    QMessageBox::StandardButton m_answer;
    int m_width, m_height;

protected:
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
    std::unique_ptr<WindowDriver> driver;
};

} // namespace lumeroc::test
