// The display selector strip with the gen-3 colorimeter end to end: "kvdd app" with the glimra3
// plug-in on a private copy of the virtual lab, this process a client through the device-services
// library. Shown with the colorimeter as display instrument, the strip asks the instrument for its
// calibrations and offers them per display with the display's own key current.
#include "CalibrationMatrix.h"
#include "DaemonProcess.h"
#include "Glimra3Lab.h"
#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "DisplaySelector.h"
#include "MultipleDisplaySelectorWidget.h"
#include "TestLab.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 30000;

QStringList itemKeys(const QComboBox* box)
{
    QStringList keys;
    for (int i = 0; i < box->count(); ++i)
        keys << box->itemData(i).value<CalibrationMatrix>().key();
    return keys;
}

TEST(DisplaySelectorDaemon, OffersTheInstrumentsCalibrationsWithEachDisplaysKeyCurrent)
{
    lumeroc::test::TestLab lab;
    lumeroc::test::addGlimra3(lab);
    const QString labPath = lab.write();
    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startGlimra3Daemon(daemon, labPath));
    DeviceSettings::instance()->setDefaultDisplayDeviceFamily(QByteArray::fromStdString(DeviceConstants::kGlimra3FamilyName));
    ASSERT_EQ(DeviceSettings::instance()->defaultDisplayDeviceType(), 11);

    DisplayInfo office;
    office.displayName = QStringLiteral("Office");
    office.deviceName = QStringLiteral("DP-1");
    office.calibrationMatrix = QStringLiteral("ccfl_ips");   // the case differs from the instrument's
    DisplayInfo studio = office;
    studio.displayName = QStringLiteral("Studio");
    studio.deviceName = QStringLiteral("DP-10");
    studio.calibrationMatrix = QStringLiteral("LED_WHITE_IPS");
    DisplaySelector::instance()->setDisplays({office, studio});

    MultipleDisplaySelectorWidget strip;
    strip.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.combo(1)->count() > 0; }, kWaitMs))
        << "the instrument's calibrations reach the strip";
    const QStringList keys = itemKeys(strip.combo(0));
    EXPECT_TRUE(keys.contains(QStringLiteral("__Generic CMF__")));
    EXPECT_TRUE(keys.contains(QStringLiteral("CCFL_IPS")));
    EXPECT_TRUE(keys.contains(QStringLiteral("LED_WHITE_IPS")));
    EXPECT_EQ(itemKeys(strip.combo(1)), keys);
    EXPECT_EQ(strip.combo(0)->currentData().value<CalibrationMatrix>().key(), QStringLiteral("CCFL_IPS"));
    EXPECT_EQ(strip.combo(1)->currentData().value<CalibrationMatrix>().key(), QStringLiteral("LED_WHITE_IPS"));
    EXPECT_TRUE(strip.combo(0)->isVisibleTo(&strip));
    EXPECT_EQ(strip.selectDisplayButton->text(), QStringLiteral("Select your display and technology type"));
    strip.hide();
}

} // namespace
