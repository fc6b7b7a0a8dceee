// The display profile model's texts of the result page: achieved luminance and contrast from the
// measured white and black (a black of 0 or none gives "n/a", never a division by it), the target
// white point texts per kind, and the profile name from the display's name; a build that cannot
// start and the tray question a reminder needs, reported by the model and told by the page.
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"

#include "BoxTexts.h"
#include "DisplayMeasurementReadings.h"
#include "DisplayProfileOptionsInfo.h"
#include "TempHome.h"

#include "DisplayMeasurementInfo.h"
#include "MessageBoxes.h"
#include "ScopedOverride.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class FakeReadings : public DisplayMeasurementReadings
{
public:
    void clearAllMeasurements() override {}
    bool isComplete(int) const override { return complete; }
    PatchList_t patches(int kind) const override { return kind < 2 && complete ? PatchList_t{KvCT::Patch()} : PatchList_t(); }
    bool hasFlareReadings() const override { return flare; }
    bool complete = true;
    bool flare = false;
};

class DisplayIccProfileModelTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override { options.reset(1); }
    DisplayProfileOptionsInfo options;
    FakeReadings readings;
    DisplayIccProfileModel model{&options, &readings};
};

const QString squared = QString(QChar(0x00B2));

} // namespace

TEST_F(DisplayIccProfileModelTest, AchievedLuminanceAndContrast)
{
    struct Case {
        const char* what;
        double whiteY;
        double blackY;
        QString luminance;
        QString contrast;
    };
    const Case cases[] = {
        {"120.4 over 0.3", 120.4, 0.3, QStringLiteral("120 cd/m") + squared, QStringLiteral("401")},
        {"black of 0", 120.0, 0.0, QStringLiteral("120 cd/m") + squared, QStringLiteral("n/a")},
        {"black below 0", 80.0, -0.1, QStringLiteral("80 cd/m") + squared, QStringLiteral("n/a")},
        {"black of 1e-300", 100.0, 1e-300, QStringLiteral("100 cd/m") + squared, QStringLiteral("n/a")},
    };
    for (const Case& c : cases) {
        // A D65 white of the given Y, and a neutral black.
        options.measuredWhiteResult = KvCT::XYZColorValue(0.9505 * c.whiteY, c.whiteY, 1.089 * c.whiteY);
        options.measuredBlackResult = KvCT::XYZColorValue(0.9505 * c.blackY, c.blackY, 1.089 * c.blackY);
        ASSERT_TRUE(model.computeResults()) << c.what;
        EXPECT_EQ(c.luminance, model.achievedLuminanceText()) << c.what;
        EXPECT_EQ(c.contrast, model.achievedContrastText()) << c.what;
        QList<double> xy;
        ASSERT_TRUE(model.achievedWhiteXy(xy)) << c.what;
        EXPECT_NEAR(0.3127, xy.at(0), 1e-3) << c.what;
    }

    // No white measured at all: every achieved text is back to "n/a".
    options.measuredWhiteResult = KvCT::XYZColorValue(0, 0, 0);
    EXPECT_FALSE(model.computeResults());
    EXPECT_EQ(QStringLiteral("n/a"), model.achievedContrastText());
    EXPECT_EQ(QStringLiteral("n/a"), model.achievedLuminanceText());
}

TEST_F(DisplayIccProfileModelTest, TargetTexts)
{
    QString cct, xy, uv;
    options.whitePointKind = 0;
    options.colorTemperature = 6500;
    EXPECT_TRUE(model.targetWhitePointTexts(cct, xy, uv));
    EXPECT_EQ(QStringLiteral("CT: 6500K"), cct);

    options.whitePointKind = 3;
    options.illuminantIndex = 2;
    EXPECT_TRUE(model.targetWhitePointTexts(cct, xy, uv));
    EXPECT_EQ(QStringLiteral("CCT: CIE Illuminant D65"), cct);

    options.whitePointKind = 4;
    EXPECT_TRUE(model.targetWhitePointTexts(cct, xy, uv));
    EXPECT_EQ(QStringLiteral("CCT: Native"), cct);
    EXPECT_EQ(QStringLiteral("x: Native, y: Native"), xy);
    EXPECT_EQ(QStringLiteral("u': Native, v': Native"), uv);

    options.luminanceChoice = 3;
    EXPECT_EQ(QStringLiteral("Native"), model.targetLuminanceText());
    options.contrastRatioType = 0;
    EXPECT_EQ(QStringLiteral("Native"), model.targetContrastText());
    options.contrastRatioType = 2;
    options.contrastRatio = 287;
    EXPECT_EQ(QStringLiteral("287"), model.targetContrastText());
}

TEST_F(DisplayIccProfileModelTest, ProfileNameAndCompleteness)
{
    options.displayName = QStringLiteral("Monitor A");
    model.clearProfileName();
    EXPECT_EQ(QStringLiteral("Monitor A.icm"), model.profileName());
    model.onDisplayNameChanged(QStringLiteral("DP-1: left/right"));
    EXPECT_EQ(QStringLiteral("DP-1 leftright.icm"), model.profileName());

    EXPECT_TRUE(model.isDataComplete());
    options.veilmend = true;
    options.ambientIlluminance = -1.0;
    EXPECT_FALSE(model.isDataComplete());
    options.ambientIlluminance = 200.0;
    EXPECT_FALSE(model.isDataComplete());   // no flare readings
    readings.flare = true;
    EXPECT_TRUE(model.isDataComplete());
    readings.complete = false;
    EXPECT_FALSE(model.isDataComplete());
}

// A build that cannot start (no measurement store, or no engine object from the run) ends at once as
// a failed creation with status 53 and the page's message (the model reports it before the end, the
// page shows it); no thread is started.
TEST_F(DisplayIccProfileModelTest, ABuildThatCannotStartEndsAsFailedWithItsMessage)
{
    lumeroc::test::BoxTexts shown;
    DisplayMeasurementInfo store;
    struct Case {
        const char* what;
        DisplayMeasurementInfo* store;
    };
    for (const Case& c : {Case{"no store", nullptr}, Case{"no engine object", &store}}) {
        SCOPED_TRACE(c.what);
        DisplayIccProfileModel building(&options, nullptr);
        if (c.store)
            building.setMeasurementStore(c.store);
        shown.clear();
        QStringList order;
        QObject::connect(&building, &DisplayIccProfileModel::sgProfileNotStarted, [&] { order << "not started"; });
        QObject::connect(&building, &IccProfileModel::sgProfileCreationFinish, [&] { order << "finished"; });
        building.startProfilingThread(QStringLiteral("Lab"));
        EXPECT_EQ(order, (QStringList{"not started", "finished"}));
        EXPECT_TRUE(shown.isEmpty()) << "the model reports, the page tells";
        DisplayIccProfileView page(&building);
        shown.clear();
        QSignalSpy finished(&building, &IccProfileModel::sgProfileCreationFinish);
        building.startProfilingThread(QStringLiteral("Lab"));
        ASSERT_EQ(finished.size(), 1);
        EXPECT_FALSE(finished.first().at(0).toBool());
        EXPECT_EQ(finished.first().at(2).toInt(), 53);
        // The model's report first, then the page's own word on the failed creation.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Failed to create profile. Please try again."),
                                      QStringLiteral("Error creating profile.\n\n")}));
        EXPECT_FALSE(building.isProfiling());
        double red[256], green[256], blue[256];
        EXPECT_FALSE(building.readProfileLuts(red, green, blue)) << "no saved profile";
    }
}

// Only a profile reminder needs the tray program: the page asks about it after the install, the
// model itself asks nothing.
TEST_F(DisplayIccProfileModelTest, OnlyAReminderNeedsTheTrayProgram)
{
    options.displayName = QStringLiteral("Tray display");
    EXPECT_EQ(model.reminderWeeks(), 0);
    EXPECT_FALSE(model.needsTrayAtStartup());
    model.setReminderWeeks(2);
    EXPECT_TRUE(model.needsTrayAtStartup());
    EXPECT_TRUE(DisplayIccProfileModel::trayQuestion().contains(QStringLiteral("launch automatically at system startup")));
    model.setReminderWeeks(0);
    EXPECT_FALSE(model.needsTrayAtStartup());
}
