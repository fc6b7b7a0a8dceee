// Which hardware-calibration controller the program gives the profiled display, under xvfb-run: the
// controller table follows the virtual lab's monitor (route "library": the calibration library's
// controller, else the monitor-control route's), the window's query for the load-calibration and
// advanced editor workflows follows it too, and a display listed in the blocked-displays file gets
// the automatic display control option switched off and disabled on the measurement page.
#include "LabMonitorRun.h"
#include "NoSequence.h"
#include "ScreenPatch.h"
#include "TestLab.h"

#include "BaseDisplayController.h"
#include "Customization.h"
#include "DDCBlockedDisplays.h"
#include "DisplayController.h"
#include "DisplayControllerTable.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayMeasurementView.h"
#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "CorvexSDKWrapper.h"
#include "MonitorInterfaceController.h"

#include "VirtualLab.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The measurement page's sequencer is not part of these tests.
using lumeroc::test::NoSequence;

class HardwareCalibrationRoutes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!lumeroc::test::ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
        options = DisplayProfileOptionsInfo::instance();
        options->reset(1);
        // Both controller kinds; which one a display gets follows the lab's monitor.
        lumeroc::test::useBothControllerKinds();
    }

    void TearDown() override
    {
        models.reset();
        DisplayControllerTable::instance().setMakers(nullptr, nullptr, nullptr);
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    // The lab's monitor with this route, in its factory state.
    void monitorWith(const QString& route)
    {
        testLab.set(QStringLiteral("display.monitor.route"), route);
        qputenv("LUMEROC_VIRTUAL_LAB", testLab.write().toUtf8());
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
        QFile::remove(lab->monitorStateFile());
        // Loading the lab gives the X output the lab display's EDID, which names the display.
        const QList<DisplayInfo> displays = CorvexSDKWrapper::instance()->getDisplayList();
        ASSERT_FALSE(displays.isEmpty()) << "the engine lists the X output";
        display = displays.first();
        options->displayIndex = display.displayId;
        options->displayName = display.displayName;
        DisplayControllerTable::instance().clear();
        models = std::make_unique<DisplayModelFactory>(options, &store);
    }

    lumeroc::test::TestLab testLab;
    DisplayInfo display;
    DisplayProfileOptionsInfo* options = nullptr;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    DisplayMeasurementInfo store;
    std::unique_ptr<DisplayModelFactory> models;
};

} // namespace

TEST_F(HardwareCalibrationRoutes, TheControllerTableFollowsTheLabMonitorsRoute)
{
    const struct
    {
        const char* route;
        bool library;
    } cases[] = {{"library", true}, {"ddc", false}, {"makerInterface", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        monitorWith(QString::fromLatin1(c.route));
        DisplayControllerTable& table = DisplayControllerTable::instance();
        EXPECT_EQ(table.usesCalibrationLibrary(display.displayName), c.library);
        EXPECT_EQ(table.hasCalibrationLibraryDisplay(), c.library);
        ASSERT_EQ(options->displayIndex, display.displayId);
        BaseDisplayController* controller = table.controllerFor(display.displayId);
        ASSERT_NE(controller, nullptr) << "of " << CorvexSDKWrapper::instance()->getDisplayList().size() << " displays";
        EXPECT_EQ(table.displayController(), controller);
        EXPECT_EQ(dynamic_cast<DisplayController*>(controller) != nullptr, c.library);
        EXPECT_EQ(dynamic_cast<WinDisplayController*>(controller) != nullptr, !c.library);
    }
    // A switch the program installs still decides.
    DisplayControllerTable::instance().setMakers(
        [](DisplayProfileOptionsInfo* o, const std::string& f) -> BaseDisplayController* { return new DisplayController(o, f); },
        [](DisplayProfileOptionsInfo* o, const std::string& f) -> BaseDisplayController* { return new WinDisplayController(o, f); },
        [](const QString&) { return false; });
    EXPECT_FALSE(DisplayControllerTable::instance().hasCalibrationLibraryDisplay());
}

// The lab's monitor switched to another route while the program runs: the start of a hardware
// calibration gives the display the controller of its route now; without a switch it keeps its
// controller.
TEST_F(HardwareCalibrationRoutes, AHardwareCalibrationStartFollowsARouteSwitch)
{
    monitorWith(QStringLiteral("library"));
    DisplayControllerTable& table = DisplayControllerTable::instance();
    BaseDisplayController* library = table.displayController();
    ASSERT_NE(dynamic_cast<DisplayController*>(library), nullptr);
    table.followRoutes();
    EXPECT_EQ(table.displayController(), library) << "the same route: the same controller";

    testLab.set(QStringLiteral("display.monitor.route"), QStringLiteral("ddc"));
    testLab.write();
    EXPECT_EQ(table.displayController(), library) << "kept until a hardware calibration starts";
    table.followRoutes();
    EXPECT_NE(dynamic_cast<WinDisplayController*>(table.displayController()), nullptr);
}

TEST_F(HardwareCalibrationRoutes, ABlockedDisplayHasTheOptionDisabled)
{
    monitorWith(QStringLiteral("ddc"));
    NoSequence sequence;
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "listed" : "not listed");
        const QString file = DDCBlockedDisplays::filePath();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile list(file);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write("Another display\n");
        if (blocked)
            list.write(display.displayName.toUtf8() + "\n");
        list.close();
        options->enableDDC = true;
        DisplayMeasurementView page(models->measurementModel(), &sequence);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_EQ(page.form().enableDDCCheckBox->isEnabled(), !blocked);
        EXPECT_EQ(page.form().enableDDCCheckBox->isChecked(), !blocked);
        EXPECT_EQ(page.form().blockADCWidget->isVisible(), blocked);
        EXPECT_EQ(options->enableDDC, !blocked);
        page.hide();
    }
    QFile::remove(DDCBlockedDisplays::filePath());
}
