// The fixture of the window tests that set up what the window reads and then open the main window
// in the process themselves: each test in a private home, the expert mode without the update check
// and the strings loaded before the test; open() shows the window (ShownMainWindow.h) at 1400 x 900
// and waits until it is exposed; snapshot() saves its picture under the program's style sheet (for
// programs registered with STYLESHEET). The window goes when the test ends, while the test
// fixture's own overrides still stand.
#pragma once

#include "MainFrame.h"
#include "ModelFactory.h"
#include "StringsFactory.h"
#include "WorkflowSettings.h"

#include "ShownMainWindow.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lumeroc::test {

class ExpertWindowTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
    }

    void TearDown() override { window.reset(); }

    MainFrame& open()
    {
        window = showMainWindow(models, 1400, 900);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    void snapshot(const QString& name) { styledSnapshot(*window, name, QStringLiteral(LUMEROC_STYLESHEET)); }

    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

} // namespace lumeroc::test
