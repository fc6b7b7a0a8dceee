// The status panels on the offscreen platform: what each event shows, read from the labels' state.

#include "ScriptedInstrument.h"

#include "Customization.h"
#include "DeviceErrorMessage.h"
#include "Glimra3DeviceStatusControl.h"
#include "KeltDeviceStatusControl.h"
#include "Logger.h"
#include "MainLogText.h"
#include "MeasurementDeviceSource.h"
#include "Spectrel2DeviceStatusControl.h"
#include "SpectrelDeviceStatusControl.h"
#include "SpectrelGen2DeviceController.h"
#include "TabroDeviceStatusControl.h"

#include "DeviceConstants.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

using namespace TorvaneDevice;
namespace dc = DeviceConstants;
using Role = DeviceStatusControlBase::ImageRole;

namespace {

// A spectrophotometer controller whose answers the test sets.
struct StubController : SpectrelGen2DeviceController
{
    // The base class needs a timer. A ManualTimer expires when fire() is called, so no timeout can
    // interfere with a panel test.
    StubController()
        : SpectrelGen2DeviceController(std::make_unique<devicetest::ManualTimer>())
    {
    }
    // These overrides return plain fields, so a test changes an answer by assignment. The panel
    // picks it up at the next event the test passes to it; no instrument or command is involved.
    std::string mode() override { return currentMode; }
    int calibrationStatus() override { return status; }
    int illuminationCondition() override { return condition; }
    bool isSecondGeneration() override { return second; }

    // The defaults describe a calibrated second-generation instrument in spot reflectance, for
    // which a panel shows "Device ready".
    std::string currentMode = dc::kKvDeviceModeSpotReflectance;
    int status = 1;
    int condition = 0;
    bool second = true;
};

struct Model : MeasurementDeviceSource
{
    // The tests use 7 for the title "Tabro 2", 8 for "Tabro 2 XL" and 6 for the wide model's
    // picture.
    int type = -1;
    int measurementDevice() const override { return type; }
};

QLabel* label(QWidget& panel, const char* name)
{
    // Looks the label up by its Qt object name, so renaming a label in a panel breaks these tests.
    // A name that isn't found is recorded as a failure and null is returned.
    auto* found = panel.findChild<QLabel*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The label shows exactly that picture (an empty one for a null picture).
bool shows(QWidget& panel, const char* name, const QPixmap& picture)
{
    const QPixmap* shown = label(panel, name)->pixmap();
    // An empty label may have no pixmap at all or hold a null one; both count as showing nothing.
    if (picture.isNull())
        return !shown || shown->isNull();
    // Equal cache keys mean the same shared pixmap data, not merely equal pixels. Two separate
    // copies of one picture therefore count as different, which the calibration test relies on.
    return shown && shown->cacheKey() == picture.cacheKey();
}

QString text(QWidget& panel, const char* name)
{
    return label(panel, name)->text();
}

TEST(DeviceErrorMessage, CodesMapToTheirTexts)
{
    const QString unknown = "An unknown device error has occurred";
    // Most texts belong to single codes, so neighbours such as -1025 and 10002 check that a match
    // doesn't spread. From 129 to 192 the text is built from code minus 128: 139 gives signal 11
    // and 192 gives signal 64, which has no name to show. 128 and 193 mark the outside of that
    // range.
    const std::pair<int, QString> cases[] = {
        {0, ""},
        {-1, "Invalid test chart info"},
        {-2, unknown},
        {-1024, "Device Command timed out"},
        {-1023, "Measurement has been canceled"},
        {48, "Measurement has been canceled"},
        {-1020, "Device is not available. Failure to find hardware in device instance"},
        {-1025, unknown},
        {-1019, unknown},
        {5, "Device failed to calibrate. Please try again"},
        {8, "Device failed to calibrate. Please try again"},
        {53, "Device failed to calibrate. Please try again"},
        {17, "Torvane Device Services are not running. Restart your machine."},
        {34, unknown},
        {67, "Incomplete measurement has been detected. Please do not release the button on the Spectrel before the end "
             "of the row."},
        {68, unknown},
        {9998, unknown},
        {9999, "This device does not support M0/M2 measurements"},
        {10000, unknown},
        {10001, "Ensure that device is positioned correctly\n and increase the display's brightness."},
        {10002, unknown},
        {128, unknown},
        {129, "The device's service ended unexpectedly (Hangup, signal 1). Please try again"},
        {139, "The device's service ended unexpectedly (Segmentation fault, signal 11). Please try again"},
        {137, "The device's service ended unexpectedly (Killed, signal 9). Please try again"},
        {192, "The device's service ended unexpectedly (signal 64). Please try again"},
        {193, unknown},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(deviceErrorMessage(code), message) << code;
    EXPECT_EQ(deviceErrorMessage(10001).count('\n'), 1);
}

TEST(StatusPanel, ANewPanelOfEveryFamilyShowsTheNoDeviceState)
{
    // The chart reader's panel is given a pointer to this model, so the model is declared before
    // the panels and outlives them.
    Model model;
    model.type = 8;
    std::vector<std::pair<std::unique_ptr<DeviceStatusControlBase>, QString>> panels;
    panels.emplace_back(std::make_unique<Glimra3DeviceStatusControl>(), "Glimra not found");
    panels.emplace_back(std::make_unique<KeltDeviceStatusControl>(), "Kelt not found");
    panels.emplace_back(std::make_unique<SpectrelDeviceStatusControl>(), "Spectrel not found");
    panels.emplace_back(std::make_unique<Spectrel2DeviceStatusControl>(), "Spectrel 2 not found");
    panels.emplace_back(std::make_unique<TabroDeviceStatusControl>(&model), "Tabro 2 XL not found");
    for (auto& [panel, title] : panels) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(panel->size(), QSize(332, 92));
        // Has to hold for the next check to mean anything: with a null picture, shows() would
        // accept an empty label.
        EXPECT_FALSE(panel->image(Role::NoDevice).isNull()) << "the panel images are built in";
        EXPECT_TRUE(shows(*panel, "lblDevice", panel->image(Role::NoDevice)));
        EXPECT_EQ(text(*panel, "lblTitle"), title);
        EXPECT_EQ(text(*panel, "lblStatusMessage"), "please connect your measurement instrument to your computer.");
        EXPECT_TRUE(shows(*panel, "lblCalibrationStatus", QPixmap()));
        EXPECT_TRUE(shows(*panel, "lblWarning", QPixmap()));
        EXPECT_TRUE(shows(*panel, "lblKVGA", QPixmap()));
        EXPECT_TRUE(shows(*panel, "lblScanMode", QPixmap()));
    }
    // The indexes follow the order in which the panels were added: 4 is the chart reader, 0 the
    // Glimra panel.
    EXPECT_FALSE(shows(*panels[4].first, "lblBarCode", QPixmap())) << "the chart reader keeps its barcode picture";
    EXPECT_TRUE(shows(*panels[0].first, "lblBarCode", QPixmap()));
}

TEST(StatusPanel, PageCounterAndErrors)
{
    KeltDeviceStatusControl panel;
    panel.setPageNumber(-1);
    // isHidden() is used because the panel itself is never shown. isVisible() would be false for
    // each label here, whether or not the panel had hidden it.
    EXPECT_TRUE(label(panel, "lblPageNumber")->isHidden());
    EXPECT_TRUE(label(panel, "lblPageIcon")->isHidden());
    // A valid number must bring back the labels that -1 has just hidden, so this step depends on
    // the one before.
    panel.setPageNumber(3);
    EXPECT_EQ(text(panel, "lblPageNumber"), "3");
    EXPECT_FALSE(label(panel, "lblPageIcon")->isHidden());
    panel.setPageProgress(2, 5);
    EXPECT_EQ(text(panel, "lblPageNumber"), "2/5");

    panel.showDeviceError(5);
    EXPECT_TRUE(shows(panel, "lblWarning", panel.image(Role::Error)));
    EXPECT_EQ(text(panel, "lblStatusMessage"), "Device failed to calibrate. Please try again");
    // Clearing removes the warning picture and the message together; the text from before the
    // error does not come back.
    panel.clearDeviceError();
    EXPECT_TRUE(shows(panel, "lblWarning", QPixmap()));
    EXPECT_TRUE(text(panel, "lblStatusMessage").isEmpty());
}

TEST(StatusPanel, CalibrationStatesUseSeparateCopiesOfOnePicture)
{
    Glimra3DeviceStatusControl panel;
    StubController controller;
    // -1 and 0 look the same to the user, but separate copies have different cache keys. With one
    // shared pixmap the loop below could not tell which of the two roles the panel had chosen.
    EXPECT_NE(panel.image(Role::NotCalibrated).cacheKey(), panel.image(Role::NoCalibrationState).cacheKey());
    const std::tuple<int, QString, Role> cases[] = {
        {-1, "Device not calibrated", Role::NoCalibrationState},
        {0, "Device not calibrated", Role::NotCalibrated},
        {1, "Device ready", Role::Calibrated},
    };
    for (const auto& [status, title, role] : cases) {
        // The status is given both through the controller and as the argument, so the panel sees
        // the same value whichever of them it reads.
        controller.status = status;
        panel.calibrationStatusChanged(&controller, status);
        EXPECT_EQ(text(panel, "lblTitle"), title);
        EXPECT_TRUE(shows(panel, "lblCalibrationStatus", panel.image(role))) << status;
    }
    // Relies on the loop having ended with status 1: the title "Device ready" and the calibrated
    // picture are still in place, and an unknown value must leave them alone.
    controller.status = 7;
    panel.calibrationStatusChanged(&controller, 7);
    EXPECT_EQ(text(panel, "lblTitle"), "Device ready") << "other values change nothing";

    panel.calibrationStarted(&controller);
    EXPECT_EQ(text(panel, "lblStatusMessage"), "Calibrating device...");
    // A failed calibration changes the message but not the calibration picture, which is still the
    // one from status 1.
    panel.calibrationFinished(&controller, 3);
    EXPECT_EQ(text(panel, "lblStatusMessage"), "...error with calibration");
    EXPECT_TRUE(shows(panel, "lblCalibrationStatus", panel.image(Role::Calibrated)));
}

TEST(StatusPanel, ModePicturesDifferByFamily)
{
    StubController controller;
    controller.currentMode = dc::kKvDeviceModeScanningReflectanceDual;
    KeltDeviceStatusControl kelt;
    SpectrelDeviceStatusControl spectrel;
    kelt.deviceConnected(&controller);
    spectrel.deviceConnected(&controller);
    // For the same dual scanning mode, the Kelt panel shows the single-scan picture and the
    // Spectrel panel the dual-scan one.
    EXPECT_TRUE(shows(kelt, "lblScanMode", kelt.image(Role::SingleScan)));
    EXPECT_TRUE(shows(spectrel, "lblScanMode", spectrel.image(Role::DualScan)));
    EXPECT_TRUE(shows(spectrel, "lblUVCut", spectrel.image(Role::M012)));
    EXPECT_TRUE(shows(kelt, "lblKVGA", kelt.image(Role::CalibrationStandard)));
    EXPECT_EQ(text(spectrel, "lblTitle"), "Device ready");

    controller.currentMode = dc::kKvDeviceModeSpotEmission;
    spectrel.deviceModeChanged(&controller);
    EXPECT_TRUE(shows(spectrel, "lblScanMode", spectrel.image(Role::Screen)));
    // The label held the M012 picture a moment ago, so this shows that an emissive mode actively
    // clears it.
    EXPECT_TRUE(shows(spectrel, "lblUVCut", QPixmap()));

    // Plain reflectance follows the instrument's condition; an unsupported one clears and logs.
    controller.currentMode = dc::kKvDeviceModeSpotReflectance;
    controller.condition = 2;
    spectrel.deviceModeChanged(&controller);
    EXPECT_TRUE(shows(spectrel, "lblUVCut", spectrel.image(Role::UVCut)));
    // Condition 1 comes after 2 on purpose. The label holds the UV-cut picture by then, so its
    // being empty afterwards proves that the panel cleared it.
    controller.condition = 1;
    spectrel.deviceModeChanged(&controller);
    EXPECT_TRUE(shows(spectrel, "lblUVCut", QPixmap()));
    EXPECT_TRUE(lumeroc::test::mainLogText().contains("SpectrelDeviceStatusControl::deviceBecameReady(): Unsupported illumination mode 1."));
}

TEST(StatusPanel, SpectrophotometerPictureAndCalibrationErrorFollowTheGeneration)
{
    StubController controller;
    SpectrelDeviceStatusControl panel;
    Spectrel2DeviceStatusControl second;
    QPixmap secondPicture;
    second.deviceConnected(&controller);
    // Keeps a copy and not the label's pointer, because the label gets its picture set again
    // later. The copy shares the cache key, so it can still be compared at the end.
    secondPicture = *label(second, "lblDevice")->pixmap();
    panel.deviceConnected(&controller);
    // A null pixmap has the cache key 0, so this makes sure that a real picture is there before
    // its key is remembered.
    EXPECT_NE(label(panel, "lblDevice")->pixmap()->cacheKey(), 0);
    const qint64 secondKey = label(panel, "lblDevice")->pixmap()->cacheKey();
    panel.calibrationFinished(&controller, 5);
    EXPECT_EQ(text(panel, "lblStatusMessage"), "...error during calibration. Make sure the white tile protector is in the "
                                               "open position and white tile is clean.");
    // The same panel and controller are used again, so the next deviceConnected() must ask for the
    // generation afresh. The same code 5 then gives the shorter text, without the advice about the
    // white tile.
    controller.second = false;
    panel.deviceConnected(&controller);
    EXPECT_NE(label(panel, "lblDevice")->pixmap()->cacheKey(), secondKey) << "first-generation picture";
    panel.calibrationFinished(&controller, 5);
    EXPECT_EQ(text(panel, "lblStatusMessage"), "...error during calibration.");
    second.deviceConnected(&controller);
    EXPECT_EQ(label(second, "lblDevice")->pixmap()->cacheKey(), secondPicture.cacheKey()) << "always the second generation";

    panel.deviceError(&controller, 0);
    EXPECT_TRUE(shows(panel, "lblWarning", QPixmap())) << "codes of 0 or less are ignored";
}

TEST(StatusPanel, ChartReaderFollowsItsModelAndItsPage)
{
    StubController controller;
    Model model;
    model.type = 7;
    TabroDeviceStatusControl standard(&model);
    EXPECT_EQ(text(standard, "lblTitle"), "Tabro 2 not found");
    standard.deviceConnected(&controller);
    const qint64 standardKey = label(standard, "lblDevice")->pixmap()->cacheKey();
    // The panel still points to this model. Changing the type and connecting again shows that the
    // picture is chosen at connection, not fixed when the panel is built.
    model.type = 6;
    standard.deviceConnected(&controller);
    EXPECT_NE(label(standard, "lblDevice")->pixmap()->cacheKey(), standardKey) << "the wide model's picture";

    standard.deviceError(&controller, 17);
    EXPECT_TRUE(shows(standard, "lblWarning", standard.image(Role::Error)));
    EXPECT_EQ(text(standard, "lblStatusMessage"), "Torvane Device Services are not running. Restart your machine.");
    standard.showMeasurementCondition(2);
    EXPECT_TRUE(shows(standard, "lblUVCut", standard.image(Role::M0M2)));
    standard.showObcCondition();
    EXPECT_TRUE(shows(standard, "lblUVCut", standard.image(Role::Obc)));
    // The barcode picture is there from the start, so it is hidden first; otherwise
    // showBarcode(true) could pass without doing anything.
    standard.showBarcode(false);
    EXPECT_TRUE(shows(standard, "lblBarCode", QPixmap()));
    standard.showBarcode(true);
    EXPECT_TRUE(shows(standard, "lblBarCode", standard.image(Role::Barcode)));
    standard.measurementStarted(&controller);
    EXPECT_EQ(text(standard, "lblStatusMessage"), "...measuring");
}

} // namespace

// The panel's pictures are layers over one another and under the texts: each layer draws
// something of its own, and none of them covers the title, the message or the page counter, which
// sit on the panel's face.
TEST(StatusPanel, EveryLayerKeepsTheTextsClear)
{
    // Must be created before the folder is listed, since the listing reads the resources it brings
    // in.
    SpectrelDeviceStatusControl panel;   // loads the panel's resources
    // The title, the message and the page counter, as x, y, width and height. The title covers
    // rows 12 to 27 and the message rows 26 to 66, so the two overlap in rows 26 and 27. If a text
    // moves on the panel, its rectangle here has to move too.
    const QRect texts[] = {QRect(85, 12, 240, 16), QRect(70, 26, 255, 41), QRect(295, 68, 30, 20)};
    const QDir folder(QStringLiteral(":/oxelg2style/Devices"));
    const QStringList layers = folder.entryList({QStringLiteral("*-332x92.png")}, QDir::Files);
    // The exact count keeps an empty listing from passing with no picture checked. It has to be
    // changed whenever a layer is added or removed.
    ASSERT_EQ(layers.size(), 25);
    for (const QString& name : layers) {
        SCOPED_TRACE(name.toStdString());
        // Brings each picture into one format with an alpha channel, so the test for transparency
        // below works the same for all of them.
        const QImage image = QImage(folder.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(332, 92));
        // The file name alone decides which rule applies: pictures with this prefix must lie under
        // all the texts, the others must stay clear of them.
        const bool face = name.startsWith(QLatin1String("Device-Status-Disp"));
        QSet<QRgb> colours;
        int covered = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Just fully transparent pixels are skipped. A faint pixel, even with alpha 1,
                // counts as drawn and so as covering a text.
                if (qAlpha(pixel) == 0)
                    continue;
                colours.insert(pixel);
                for (const QRect& text : texts)
                    covered += text.contains(x, y) ? 1 : 0;
            }
        // The set holds whole QRgb values, so the same colour with two different alpha values
        // counts as two.
        EXPECT_GE(colours.size(), 2) << "a picture, not a flat block";
        if (face) {
            // Adds up the rectangles without allowing for their overlap: 3840 + 10455 + 600 =
            // 14895. The loop above also counts a pixel once for each rectangle containing it, so
            // the sums agree when no pixel under a text is fully transparent.
            int area = 0;
            for (const QRect& text : texts)
                area += text.width() * text.height();
            EXPECT_EQ(covered, area) << "the face lies under every text";
        } else {
            EXPECT_EQ(covered, 0) << "pixels over the texts";
        }
    }
}
