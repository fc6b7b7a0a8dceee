#include "Customization.h"
#include "EditionChoice.h"
#include "LumerocCustomization.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <cstring>
#include <memory>

namespace {

// The shipped edition at a chosen year.
struct EditionAt : LumerocCustomization
{
    explicit EditionAt(int year) : m_year(year) {}
    int currentYear() const override { return m_year; }
    int m_year;
};

TEST(Edition, TheProgramRunsTheShippedEdition)
{
    Customization* profile = Customization::instance();
    // A fatal check, because the calls below would go through a null pointer if there were no
    // profile.
    ASSERT_NE(dynamic_cast<LumerocCustomization*>(profile), nullptr);
    EXPECT_EQ(profile->applicationName(), "Lumeroc Display");
    EXPECT_EQ(profile->organizationName(), "Lumeroc");
    // The log names are the application name with a suffix and no separator, so renaming the
    // application also renames its log files.
    EXPECT_EQ(profile->loggerFileName(), "Lumeroc DisplayLogger.txt");
    EXPECT_EQ(profile->linkLogFileName(), "Lumeroc DisplayLinkLogger.txt");
    EXPECT_EQ(profile->translationFilePrefix(), "Lumeroc_");
    EXPECT_EQ(profile->styleResourcePrefix(), ":/Lumeroc/");
    EXPECT_EQ(profile->rootResourcePrefix(), ":/");
    // Null means that no address was set. An address set to an empty text gives a non-null empty
    // string instead, as the feed buffer test shows.
    EXPECT_EQ(profile->updateFeedUrl(), nullptr) << "no update feed is built in";
}

// The edition the program starts with: the command line first, then the key "Edition" in the
// display edition's settings; the display edition when neither names one, and a clear complaint
// (with the display edition) for a name that is neither.
class EditionChoiceTest : public lumeroc::test::TempHomeTest
{
protected:
    // A null value removes the key, which is how a case says "nothing stored"; an empty but
    // non-null text would be written as a value.
    static void store(const QString& value)
    {
        // Organisation and application are spelled out, so the place does not depend on the names
        // the running test program has set.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lumeroc"),
                           QStringLiteral("Lumeroc Display"));
        if (value.isNull())
            settings.remove(QStringLiteral("Edition"));
        else
            settings.setValue(QStringLiteral("Edition"), value);
        // Writes the change out at once, before the edition is worked out from it.
        settings.sync();
    }
};

TEST_F(EditionChoiceTest, FromTheCommandLineThenTheSettings)
{
    // An unknown name on the command line does not fall through to the settings: "printer" with
    // "suite" stored gives Display and a complaint, not Suite. An option with no value counts as
    // naming nothing, so it draws no complaint.
    const struct {
        const char* name;
        QStringList arguments;
        QString stored;    // null: no key
        Edition edition;
        bool complaint;
    } cases[] = {
        {"nothing named", {"Lumeroc"}, QString(), Edition::Display, false},
        {"suite option", {"Lumeroc", "--edition=suite"}, QString(), Edition::Suite, false},
        {"suite option, two words, any case", {"Lumeroc", "--edition", "Suite"}, QString(), Edition::Suite, false},
        {"display option beats the settings", {"Lumeroc", "--edition=display"}, "suite", Edition::Display, false},
        {"settings key", {"Lumeroc"}, "suite", Edition::Suite, false},
        {"unknown option", {"Lumeroc", "--edition=printer"}, "suite", Edition::Display, true},
        {"unknown settings value", {"Lumeroc"}, "everything", Edition::Display, true},
        {"option without a value", {"Lumeroc", "--edition"}, QString(), Edition::Display, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets or clears the key itself, so none inherits the value of the one before.
        store(c.stored);
        // Declared inside the loop, so a complaint from one case cannot be taken for one from the
        // next.
        QString error;
        EXPECT_EQ(editionFromStartup(c.arguments, &error), c.edition);
        // Only the presence of a complaint is compared, not its wording; the text is printed when
        // the check fails.
        EXPECT_EQ(!error.isEmpty(), c.complaint) << error.toStdString();
    }
    // Null again, so the key is gone when the test ends.
    store(QString());
}

TEST(Edition, SwitchesOfTheShippedEditionAgainstTheBase)
{
    // EditionAt replaces nothing but the year, so the switches below are the shipped edition's own
    // answers.
    const EditionAt edition(2020);
    // The switches are called while the table is built and their results kept as plain values; the
    // name is there to tell which row failed.
    struct Case {
        const char* name;
        bool value;
        bool expected;
    } cases[] = {
        {"showsApplicationHelpSection", edition.showsApplicationHelpSection(), false},
        {"showsAmbientLightControl", edition.showsAmbientLightControl(), false},
        {"showsFlareCorrection", edition.showsFlareCorrection(), false},
        {"showsContrastRatioControls", edition.showsContrastRatioControls(), true},
        {"offersProfileReminder", edition.offersProfileReminder(), false},
        {"offersDodMode", edition.offersDodMode(), false},
        {"offersDisplayProfiling", edition.offersDisplayProfiling(), true},
        {"offersProjectorProfiling", edition.offersProjectorProfiling(), false},
        {"isProjectorSectionExpanded", edition.isProjectorSectionExpanded(), false},
        {"offersPrinterWorkflows", edition.offersPrinterWorkflows(), false},
        {"offersScannerProfiling", edition.offersScannerProfiling(), false},
        {"offersTools", edition.offersTools(), false},
        {"offersPatchSetEditor", edition.offersPatchSetEditor(), true},
        {"offersLoadCalibration", edition.offersLoadCalibration(), true},
        {"offersDeviceLink", edition.offersDeviceLink(), false},
        {"offersTintgridClassicMiniReference", edition.offersTintgridClassicMiniReference(), true},
        {"showsProfileReminderControls", edition.showsProfileReminderControls(), false},
        {"showsCalibrationMatrixChoice", edition.showsCalibrationMatrixChoice("any"), true},
        {"keepsDisplayAwake", edition.keepsDisplayAwake(), true},
        {"isPembrelSupported", edition.isPembrelSupported(), false},
        {"isGlimra3Supported", Customization::isGlimra3Supported(), true},
    };
    // The check is not fatal, so one run reports all the switches that differ.
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
    EXPECT_EQ(edition.ddcProgressSteps(), 12);
    EXPECT_EQ(edition.firstCopyrightYear(), 2017);
    EXPECT_EQ(edition.splashMessageColor(), 3);
}

// The two editions the program starts in: the suite edition offers the uniformity-correction grid
// and the hardware calibration workflows (and otherwise answers as the base), the display edition
// does not.
TEST(Edition, TheSuiteEditionOffersTheUniformityCorrectionGrid)
{
    // The caller owns what create() returns, hence the smart pointers.
    const std::unique_ptr<Customization> suite(Customization::create(Edition::Suite));
    const std::unique_ptr<Customization> display(Customization::create(Edition::Display));
    EXPECT_TRUE(suite->offersUniformityCorrection());
    EXPECT_TRUE(suite->isPembrelSupported()) << "the consumer spectrophotometer's path";
    EXPECT_FALSE(display->isPembrelSupported());
    EXPECT_FALSE(display->offersUniformityCorrection());
    // Offering the correction and offering the option are separate switches: the suite edition
    // says yes to the first and no to the second.
    EXPECT_FALSE(suite->offersUniformityOption());
    EXPECT_FALSE(suite->isMonitorBoundEdition());
    EXPECT_TRUE(suite->offersProjectorProfiling()) << "every workflow section, as the base";
    // The hardware calibration workflows of a library-driven monitor, and its three presets.
    for (const Customization* edition : {suite.get(), display.get()})
        EXPECT_TRUE(edition->offersLoadCalibration());
    // These switches are checked on both editions, so a changed default that made the two answer
    // alike would be noticed.
    EXPECT_TRUE(suite->offersAdvancedEditor());
    EXPECT_FALSE(display->offersAdvancedEditor());
    EXPECT_TRUE(suite->offersCalibrationPresets());
    EXPECT_FALSE(display->offersCalibrationPresets());
    EXPECT_TRUE(suite->offersThirdCalibrationPreset());
    EXPECT_FALSE(display->offersThirdCalibrationPreset());
    // The display edition is the shipped one, the same class the running program uses in the first
    // test.
    EXPECT_NE(dynamic_cast<LumerocCustomization*>(display.get()), nullptr);
}

TEST(Edition, HelpTopicsCopyrightYearsAndDeviceNames)
{
    EditionAt in2017(2017);
    EditionAt in2026(2026);
    // Topic names are case-sensitive: this spelling is refused and the one on the next line
    // accepted, though they differ only in case.
    EXPECT_FALSE(in2017.isHelpTopicAvailable("selectyourdisplay"));
    EXPECT_TRUE(in2017.isHelpTopicAvailable("SelectYourDisplay"));
    EXPECT_TRUE(in2017.isHelpTopicAvailable("measure"));
    EXPECT_TRUE(in2017.copyrightNotice().contains("2017"));
    EXPECT_FALSE(in2017.copyrightNotice().contains("-"));
    EXPECT_TRUE(in2026.copyrightNotice().contains("2017-2026"));
    // The project's holder and licence, never a maker's reservation of every right.
    EXPECT_EQ(in2026.copyrightNotice(), "Copyright 2017-2026 the Lumeroc authors. Free software under the MIT licence.");

    // An unknown key yields a visible placeholder, not an empty text.
    EXPECT_EQ(in2017.deviceTypeName("nothing"), "<unknown device type>");
    EXPECT_EQ(in2017.deviceTypeName("Spectrel"), "Spectrel");
    EXPECT_EQ(in2017.deviceTypeName("Glimra"), "Glimra");
    // Only the name shown changes; the lookup still uses the key "Glimra".
    in2017.setDeviceTypeName("Glimra", "Glimra Dod 3");
    EXPECT_EQ(in2017.deviceTypeName("Glimra"), "Glimra Dod 3") << "a set name wins over the default";
}

TEST(Edition, ConnectionMessagesAndFeedBuffer)
{
    EditionAt edition(2020);
    // Code 5 has no message of its own here and gets the general connection error, while 0 and 2
    // have theirs.
    const QString unknown = edition.displayConnectionMessage(5);
    EXPECT_TRUE(unknown.startsWith("Connection error.<br/>If the display is connected to USB"));
    EXPECT_TRUE(edition.displayConnectionMessage(0).startsWith("Display connection succeeded.<br/>"));
    EXPECT_TRUE(edition.displayConnectionMessage(2).startsWith("Found more than one matching display."));

    edition.setUpdateFeedUrl(QString());
    // Even a null QString must give a pointer to a terminated empty text. The check is fatal
    // because the next line reads through that pointer.
    ASSERT_NE(edition.updateFeedUrl(), nullptr);
    EXPECT_EQ(edition.updateFeedUrl()[0], '\0');
    // The two bytes are the UTF-8 form of one non-ASCII letter and must come back unchanged, so
    // the buffer holds UTF-8 and not a local encoding.
    edition.setUpdateFeedUrl(QString::fromUtf8("https://h/\xc3\xa4"));
    EXPECT_STREQ(edition.updateFeedUrl(), "https://h/\xc3\xa4");

    QMap<int, QString> grids;
    // The grids are filled in although the display edition does not offer the correction, so a
    // filled map says nothing about whether the feature is available.
    EXPECT_TRUE(edition.uniformityCorrectionGrids(grids));
    EXPECT_EQ(grids.value(1), "3x3 Grid");
}

} // namespace
