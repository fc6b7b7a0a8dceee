// The main window of a window test that opens it in its own process, on the window driver: the
// stored preferences of an advanced user who does not check for updates (with the asset tree's
// nodes the test names open), the strings loaded, the window shown on its models at 1500 x 1000
// (ShownMainWindow.h) and exposed, then driven, each box answered with the first of `answers` it
// offers. Header only.
#pragma once

#include "MainFrame.h"
#include "ModelFactory.h"
#include "StringsFactory.h"
#include "WorkflowSettings.h"

#include "ShownMainWindow.h"
#include "WindowDriver.h"

#include <QList>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace lumeroc::test {

class DrivenMainWindow
{
public:
    // The asset tree's nodes open from the start.
    enum Node { NoNode = 0, PaperNode = 1, DeviceNode = 2, PatchNode = 4, EveryNode = PaperNode | DeviceNode | PatchNode };

    DrivenMainWindow(int nodes, const QList<QMessageBox::StandardButton>& answers)
        : m_preferences(nodes), window(showMainWindow(models, 1500, 1000))
    {
        m_exposed = QTest::qWaitForWindowExposed(window.get());
        m_driver = std::make_unique<WindowDriver>(*window);
        m_driver->setMessageAnswers(answers);
    }

    // Whether the window came up on the screen.
    bool exposed() const { return m_exposed; }
    WindowDriver& driver() { return *m_driver; }

private:
    // Stored before the models and the window read them.
    struct Preferences
    {
        explicit Preferences(int nodes)
        {
            WorkflowSettings* settings = WorkflowSettings::instance();
            settings->setUseEasyMode(false);
            settings->setCheckUpdatesAtStartup(false);
            if (nodes & DeviceNode)
                settings->setDeviceNodeExpanded(true);
            if (nodes & PaperNode)
                settings->setPaperNodeExpanded(true);
            if (nodes & PatchNode)
                settings->setPatchNodeExpanded(true);
            StringsFactory::instance()->initialize();
        }
    } m_preferences;

public:
    ModelFactory models;
    std::unique_ptr<MainFrame> window;

private:
    bool m_exposed = false;
    std::unique_ptr<WindowDriver> m_driver;
};

} // namespace lumeroc::test
