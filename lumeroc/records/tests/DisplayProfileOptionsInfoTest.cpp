// The display profile options: defaults per workflow, the stored settings they start from, the
// white point they aim for and the profile names they accept.
#include "DisplayProfileOptionsInfo.h"

#include "Customization.h"
#include "ScopedOverride.h"
#include "TempHome.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

class DisplayProfileOptionsInfoTest : public lumeroc::test::TempHomeTest
{
protected:
    // Uses the application's own organisation and application names, so values written here land
    // in the settings the options read on reset.
    QSettings settings{Customization::instance()->organizationName(), Customization::instance()->applicationName()};
};

// Workflow settings as a test sets them.
struct WorkflowSettings : lumeroc::test::ScopedOverride<DisplayProfileOptionsInfo::SettingReader>
{
    // The lambda keeps its own copy of the map, because the reader is called after this
    // constructor's parameter is gone. A missing key gives the caller's fallback, so an empty map
    // stands for a workflow with nothing stored.
    explicit WorkflowSettings(QVariantMap values)
        : ScopedOverride(&DisplayProfileOptionsInfo::setWorkflowSettingReader,
                         [values](const QString& key, const QVariant& fallback) { return values.value(key, fallback); })
    {
    }
};

} // namespace

TEST_F(DisplayProfileOptionsInfoTest, DefaultsOfDisplayAndProjectorRuns)
{
    DisplayProfileOptionsInfo options;
    options.reset(1);
    EXPECT_EQ(3, options.whitePointKind);
    EXPECT_EQ(2, options.illuminantIndex);
    EXPECT_EQ(120.0, options.luminance);
    EXPECT_TRUE(options.hitTargetLuminance);
    EXPECT_EQ(1, options.profileType);
    EXPECT_EQ(0, options.chromaticAdaptation);
    EXPECT_EQ(0, options.gammaType);
    EXPECT_EQ(2.2, options.gammaValue);
    EXPECT_EQ(1, options.profileVersion);
    // This is 0.3 in single precision widened to double. An exact comparison with the double 0.3
    // would fail.
    EXPECT_EQ(0.30000001192092896, options.customBlackLuminance);

    // Resets the same object again, so the projector defaults have to overwrite what the display
    // run left, such as the illuminant index going from 2 to -1.
    options.reset(2);
    EXPECT_EQ(4, options.whitePointKind);
    EXPECT_EQ(-1, options.illuminantIndex);
    EXPECT_EQ(3, options.luminanceChoice);
    EXPECT_FALSE(options.hitTargetLuminance);
    EXPECT_TRUE(options.whitePointCoordinates().isEmpty());
    EXPECT_EQ(-1.0, options.targetLuminance());   // native luminance not measured yet
}

// The measurement page's automatic display control choice is kept for the next display profiling
// run (also after a restart); it replaces the manual adjustment, and projector runs never take it.
TEST_F(DisplayProfileOptionsInfoTest, TheAutomaticDisplayControlChoiceIsKept)
{
    for (const bool kept : {false, true}) {
        WorkflowSettings workflow({{"AutomaticDisplayControl", kept}});
        DisplayProfileOptionsInfo options;
        options.reset(1);
        EXPECT_EQ(kept, options.enableDDC);
        // Exactly one of the two is on after a display reset.
        EXPECT_EQ(!kept, options.preCalibration);
        options.reset(2);
        // The stored choice may still be true and the reset before this one may have switched the
        // control on, so the projector reset has to turn it off itself.
        EXPECT_FALSE(options.enableDDC);
    }
}

TEST_F(DisplayProfileOptionsInfoTest, StoredSettingsChooseTheStartingPoint)
{
    struct Case {
        int whitePointIndex;
        QVariantMap workflow;
        int illuminant;
        double luminance;
    };
    // White point index 7 is not taken over and the illuminant falls back to 2. Luminance type 3
    // gives 160.0, and type 6 takes the stored value, 95 here, or 120.0 when none is stored.
    const Case cases[] = {
        {7, {}, 2, 120.0},
        {0, {{"LastLuminanceTypeSelected", 3}}, 0, 160.0},
        {1, {{"LastLuminanceTypeSelected", 6}, {"LastLuminanceValue", 95}}, 1, 95.0},
        {3, {{"LastLuminanceTypeSelected", 6}}, 3, 120.0},
    };
    for (const Case& c : cases) {
        settings.setValue(QStringLiteral("White Point Index"), c.whitePointIndex);
        // Writes the value out before the options read it through the stored settings.
        settings.sync();
        WorkflowSettings workflow(c.workflow);
        DisplayProfileOptionsInfo options;
        options.reset(1);
        EXPECT_EQ(c.illuminant, options.illuminantIndex) << c.whitePointIndex;
        EXPECT_EQ(c.luminance, options.luminance) << c.whitePointIndex;
    }
}

TEST_F(DisplayProfileOptionsInfoTest, WhitePointAndPatchSetSizes)
{
    DisplayProfileOptionsInfo options;
    options.reset(1);
    const QList<double> d65 = options.whitePointCoordinates();
    // The list holds Y, x and y in that order, with Y at 1.0 and not in units of luminance.
    ASSERT_EQ(3, d65.size());
    EXPECT_EQ(1.0, d65[0]);
    EXPECT_NEAR(0.3127, d65[1], 5e-4);
    EXPECT_NEAR(0.3290, d65[2], 5e-4);
    options.whitePointKind = 0;
    options.colorTemperature = 5000;
    EXPECT_EQ(1.0, options.whitePointCoordinates().value(0));
    // Kind 1 returns the custom values as they were set, so they are compared exactly, unlike the
    // D65 coordinates above.
    options.whitePointKind = 1;
    options.setCustomWhiteYxy(1.0, 0.30, 0.31);
    EXPECT_EQ((QList<double>{1.0, 0.30, 0.31}), options.whitePointCoordinates());

    // Each row gives the chart type, its iterative grid points and its initial patch count. Types
    // outside 0 to 2 give 0 for both.
    const int expected[][3] = {{0, 4, 11}, {1, 5, 19}, {2, 7, 27}, {3, 0, 0}, {-1, 0, 0}};
    for (const auto& e : expected) {
        options.standardChartType = e[0];
        EXPECT_EQ(e[1], options.numIterativeGridPoints()) << e[0];
        EXPECT_EQ(e[2], options.numInitialPatchSet()) << e[0];
    }
}

TEST_F(DisplayProfileOptionsInfoTest, NamesAreFileNames)
{
    struct Case {
        const char* given;
        bool accepted;
        const char* stored;
    };
    // The rows run in order on one object, and a refused name leaves the previous one in place.
    // The refused rows therefore expect "Lab Display 2" from the third row, and moving rows
    // changes what they must expect.
    const Case cases[] = {
        {"Office: left/right?", true, "Office leftright"},
        {"a<b>c\"d\\e|f*g", true, "abcdefg"},
        {"Lab Display 2", true, "Lab Display 2"},
        {"/:?*", false, "Lab Display 2"},      // nothing left
        {"", false, "Lab Display 2"},
        {"   ", false, "Lab Display 2"},
        {".", false, "Lab Display 2"},
        {"..", false, "Lab Display 2"},
        {"../..", true, "...."},               // the slashes go; four dots name a plain file
    };
    DisplayProfileOptionsInfo options;
    for (const Case& c : cases) {
        EXPECT_EQ(c.accepted, options.setName(QString::fromUtf8(c.given))) << c.given;
        EXPECT_EQ(QString::fromUtf8(c.stored), options.name()) << c.given;
    }
}
