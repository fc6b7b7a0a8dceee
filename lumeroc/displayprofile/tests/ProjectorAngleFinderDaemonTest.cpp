// The colorimeter's projector angle finder end to end: "kvdd app" with the glimra3 plug-in on a
// private copy of the virtual lab (whose instrument also holds the projector calibration), this
// process a client through the device-services library. Each measurement of the page goes out with
// the projector key: the key is sent first when the instrument holds another, and stored for the
// projector in the display list and its device record; then exactly one reading comes.
#include "DaemonProcess.h"
#include "Glimra3Lab.h"
#include "DeviceConstants.h"
#include "DeviceProfileRecordManager.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProjectorAngleFinderPageModel.h"
#include "DisplaySelector.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DisplayProjectorAngleFinderPageView.h"
#include "ReadingCounter.h"
#include "TestLab.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

using lumeroc::test::ReadingCounter;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

constexpr int kWaitMs = 30000;
const QString kProjectorKey = QStringLiteral("Generic Type 22");

// Listens for the life of the object, also when an assertion leaves the test early.
struct Listening
{
    Listening(DeviceController* heard, ReadingCounter* readings) : controller(heard), counter(readings)
    {
        controller->addListener(counter);
    }
    ~Listening() { controller->removeListener(counter); }
    DeviceController* controller;
    ReadingCounter* counter;
};

// Steps the controller to the state in which it hands readings on (as a page does when it hears
// the controller is ready).
bool readyToMeasure(DeviceController* controller)
{
    for (int step = 0; step < 4 && controller->state() != 3; ++step)
        controller->updateState();
    return controller->state() == 3;
}

bool sameKey(const std::string& a, const QString& b)
{
    return QString::fromStdString(a).compare(b, Qt::CaseInsensitive) == 0;
}

TEST(ProjectorAngleFinderDaemon, MeasuresWithTheProjectorKeyAndStoresItForTheProjector)
{
    lumeroc::test::TestLab lab;
    lumeroc::test::addGlimra3(lab);
    // The projector calibration beside the lab's own: the primaries of its first technology.
    QJsonArray technologies = lab.json().value(QStringLiteral("displayTechnologies")).toArray();
    ASSERT_FALSE(technologies.isEmpty());
    QJsonObject projector = technologies.first().toObject();
    const QString otherKey = projector.value(QStringLiteral("key")).toString();
    projector[QStringLiteral("key")] = kProjectorKey;
    projector[QStringLiteral("code")] = 22;
    technologies.append(projector);
    lab.set(QStringLiteral("displayTechnologies"), technologies);
    const QString labPath = lab.write();
    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startGlimra3Daemon(daemon, labPath));
    auto* glimra3 = dynamic_cast<Glimra3DeviceController*>(DeviceController::sharedControllerForDevice(dc::kGlimra3FamilyName));
    ASSERT_NE(glimra3, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return glimra3->isConnected(); }, kWaitMs));

    DisplayProfileOptionsInfo options;
    options.reset(2);
    options.displayIndex = 1;
    DisplayProjectorAngleFinderPageModel model(&options);
    Glimra3DisplayProjectorAngleFinderPageView page(&model, dc::kGlimra3FamilyName);

    struct Case
    {
        const char* name;
        QString instrumentKey;   // held before the measurement
        QString storedKey;       // the projector's key in the display list afterwards
    };
    const Case cases[] = {
        {"another key: stored for the projector and sent, then the measurement", otherKey, kProjectorKey},
        {"the projector key already held: the measurement at once, nothing stored", kProjectorKey, otherKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayInfo screen, beamer;
        screen.displayName = QStringLiteral("Desk");
        screen.deviceName = QStringLiteral("DP-1");
        screen.calibrationMatrix = otherKey;
        beamer = screen;
        beamer.displayName = QStringLiteral("Beamer");
        beamer.deviceName = QStringLiteral("HDMI-1");
        DisplaySelector::instance()->setDisplays({screen, beamer});
        DeviceProfileRecordManager::instance()->setDisplayValue(QStringLiteral("CalibrationMatrix"), otherKey,
                                                                QStringLiteral("Beamer"));
        glimra3->setCalibrationKey(c.instrumentKey.toStdString(), false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sameKey(glimra3->calibrationKey(), c.instrumentKey); }, kWaitMs));

        ReadingCounter counter;
        Listening listening(glimra3, &counter);
        ASSERT_TRUE(readyToMeasure(glimra3)) << glimra3->state();
        ASSERT_TRUE(page.takeMeasurement());
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter.readings + counter.failures > 0; }, kWaitMs));
        EXPECT_EQ(counter.failures.load(), 0);
        EXPECT_EQ(counter.readings.load(), 1) << "one measurement";
        EXPECT_TRUE(sameKey(glimra3->calibrationKey(), kProjectorKey)) << glimra3->calibrationKey();
        EXPECT_EQ(DisplaySelector::instance()->calibrationMatrix(1), c.storedKey);
        EXPECT_EQ(DisplaySelector::instance()->calibrationMatrix(0), otherKey) << "the other display keeps its key";
        EXPECT_EQ(DeviceProfileRecordManager::instance()->record(0, QStringLiteral("Beamer")).calibrationMatrix,
                  c.storedKey);
    }
    DeviceController::destroySharedControllers();
}

} // namespace
