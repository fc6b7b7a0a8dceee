/*
 * Works the landing page through its widgets: the tests toggle, click and choose on a
 * LandingsView, then compare the widgets' state, the title line or picture, and what the settings
 * stores hold. The stores outlive a page, which several tests use by building or showing a page
 * again to see whether it starts from the stored choice. For the same reason the fixture puts the
 * settings back to known values before each of its tests. The picture tests at the end run without
 * the fixture, as they look only at images.
 */
#include "ComboPickerDialog.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "KvDeviceCenter.h"
#include "KvValues.h"
#include "LandingsView.h"
#include "ProgramVersion.h"
#include "QuorlenSettings.h"
#include "WorkflowSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// QSettings cannot be copied, so the object is built directly in the caller. Objects with the same
// two names share their data within the process, so a fresh one sees at once what the page has
// stored.
QSettings applicationSettings()
{
    return QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
}

// The null check comes first because a picture that fails to load gives a null image, and two null
// images compare equal: a missing picture would otherwise match an empty label.
bool showsPicture(const QLabel* label, const QString& path)
{
    const QImage expected = QPixmap(path).toImage();
    return !expected.isNull() && label->pixmap() && label->pixmap()->toImage() == expected;
}

// Index -1 counts from the right: "a | b | Check for update: ON" gives "Check for update: ON". A
// line without the separator comes back whole.
QString lastPart(const QString& line)
{
    return line.section(QStringLiteral(" | "), -1);
}

class LandingsViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Easy mode starts as false, so that a later true can only have been stored by the page
        // itself.
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(true);
        WorkflowSettings::instance()->setAppSettingsNode(true);
        // The key is removed rather than overwritten, since the page treats a missing name
        // differently from an unknown one.
        applicationSettings().remove(QStringLiteral("DefaultDisplayDeviceName"));
    }
};

TEST_F(LandingsViewTest, TheShippedEditionStartsInBasicModeWithoutAdvancedOrHelp)
{
    // The visibility checks below hold only for an edition without this mode, so the test stops
    // here in one that offers it.
    ASSERT_FALSE(Customization::instance()->offersDodMode());
    LandingsView page;
    // The page has to be shown first: isVisible() is false for every child of a hidden page, and
    // the checks for false would then prove nothing.
    page.show();
    EXPECT_EQ(page.objectName(), QStringLiteral("_landingsView"));
    EXPECT_TRUE(page._easyModeButton->isChecked());
    EXPECT_FALSE(page._dodModeButton->isChecked());
    EXPECT_FALSE(page._dodModeButton->isVisible());
    EXPECT_FALSE(page.widgetApplicationHelp->isVisible());
    EXPECT_FALSE(page.widgetApplicationInfo->isVisible());
    EXPECT_TRUE(page.widgetApplicationSettings->isVisible());
    EXPECT_FALSE(page._preferencesButton->isVisible());
    EXPECT_TRUE(WorkflowSettings::instance()->useEasyMode());   // stored false before
    EXPECT_EQ(page.label_4->text(), Customization::instance()->applicationName() + QStringLiteral(" Online"));
}

TEST_F(LandingsViewTest, ModeTogglesStoreTheModeAndReportBothButtons)
{
    LandingsView page;
    QSignalSpy easy(&page, &LandingsView::sgEasyModeButtonToggled);
    QSignalSpy dod(&page, &LandingsView::sgDodModeButtonToggled);
    // Only one button is set; the other must follow by itself, and both signals must report the
    // result.
    page._dodModeButton->setChecked(true);
    EXPECT_FALSE(page._easyModeButton->isChecked());
    EXPECT_FALSE(WorkflowSettings::instance()->useEasyMode());
    // How often each signal comes is left open and only the last report counts. These two stop the
    // test on an empty spy, where last() would have no element to return.
    ASSERT_FALSE(easy.isEmpty());
    ASSERT_FALSE(dod.isEmpty());
    EXPECT_FALSE(easy.last().at(0).toBool());
    EXPECT_TRUE(dod.last().at(0).toBool());

    page._easyModeButton->setChecked(true);
    EXPECT_FALSE(page._dodModeButton->isChecked());
    EXPECT_TRUE(WorkflowSettings::instance()->useEasyMode());
    EXPECT_TRUE(easy.last().at(0).toBool());
    EXPECT_FALSE(dod.last().at(0).toBool());
}

TEST_F(LandingsViewTest, TheVersionLineShowsTheBuildTheDeviceLibraryAndTheUpdateSetting)
{
    LandingsView page;
    page.show();
    // The expected version is asked from the library itself, so the test names no number and holds
    // when the library changes.
    const char* kvd = KvStringGetCString(KvDeviceCenterGetVersion(KvDeviceCenterGetDistributedCenter()));
    ASSERT_NE(kvd, nullptr);
    // The same four numbers as the preferences and the update check, with the section open or closed.
    // No feed is set by default: the program's updates come from the package manager.
    const QRegularExpression line(QStringLiteral(
        "^v\\d+\\.\\d+\\.\\d+\\.\\d+ \\| KVD Version: (.+) \\| Check for update: by the package manager$"));
    const QRegularExpressionMatch match = line.match(page._lblApplicationInfoTitle->text());
    ASSERT_TRUE(match.hasMatch()) << page._lblApplicationInfoTitle->text().toStdString();
    EXPECT_EQ(match.captured(1), QString::fromUtf8(kvd));
    EXPECT_TRUE(page._lblApplicationInfoTitle->text().startsWith(QStringLiteral("v") + programVersionStringFull()));

    page._appInfoButton->click();   // open
    EXPECT_TRUE(page.widgetApplicationInfo->isVisible());
    EXPECT_TRUE(line.match(page._lblApplicationInfoTitle->text()).hasMatch()) << page._lblApplicationInfoTitle->text().toStdString();
    page._appInfoButton->click();   // closed again
    EXPECT_TRUE(line.match(page._lblApplicationInfoTitle->text()).hasMatch()) << page._lblApplicationInfoTitle->text().toStdString();
}

TEST_F(LandingsViewTest, TheUpdateBoxEndsTheLineAndStoresTheSetting)
{
    // With a feed the user set (no request is made here: nothing asks for a check).
    QuorlenSettings::instance()->setValue("UpdateServer", "https://updates.example/feed.xml");
    LandingsView page;
    page.show();
    page._appInfoButton->click();
    // The steps below count on a ticked box: SetUp stored true, so the first click must give OFF.
    // From an unticked start every row would be reversed.
    ASSERT_TRUE(page._checkForUpdatesCkb->isChecked());
    const struct {
        bool checked;
        const char* ending;
    } steps[] = {{false, "OFF"}, {true, "ON"}, {false, "OFF"}};
    for (const auto& s : steps) {
        page._checkForUpdatesCkb->click();
        EXPECT_EQ(page._checkForUpdatesCkb->isChecked(), s.checked);
        EXPECT_EQ(lastPart(page._lblApplicationInfoTitle->text()), QStringLiteral("Check for update: ") + s.ending);
        EXPECT_EQ(WorkflowSettings::instance()->checkUpdatesAtStartup(), s.checked);
    }
    // A page made afterwards starts from the stored choice.
    LandingsView next;
    EXPECT_FALSE(next._checkForUpdatesCkb->isChecked());
    EXPECT_EQ(lastPart(next._lblApplicationInfoTitle->text()), QStringLiteral("Check for update: OFF"));
    // The feed is taken out again because the version line test expects the ending that is shown
    // without one.
    QuorlenSettings::instance()->remove("UpdateServer");
}

TEST_F(LandingsViewTest, TheSettingsSectionRemembersWhetherItIsOpen)
{
    LandingsView page;
    page.show();
    EXPECT_TRUE(page._deviceApplicationSettings->isChecked());
    page._deviceApplicationSettings->click();
    EXPECT_FALSE(page.widgetApplicationSettings->isVisible());
    EXPECT_FALSE(WorkflowSettings::instance()->appSettingsNode());
    LandingsView next;
    // Shown before the check, as in the first page: on a page that is not shown the section would
    // count as invisible even if it were open.
    next.show();
    EXPECT_FALSE(next._deviceApplicationSettings->isChecked());
    EXPECT_FALSE(next.widgetApplicationSettings->isVisible());
}

TEST_F(LandingsViewTest, ChoosingAnInstrumentStoresItAndShowsItsPicture)
{
    LandingsView page;
    page.show();
    ASSERT_EQ(page.cboDefaultDisplayDevice->count(), 2);
    // The double spaces around the bar belong to the name: the same text is expected in the
    // settings further down.
    EXPECT_EQ(page.cboDefaultDisplayDevice->itemData(0).toString(), QStringLiteral("Spectrel  |  Spectrel 2"));
    EXPECT_EQ(page.cboDefaultDisplayDevice->itemData(1).toString(), QStringLiteral("Glimra"));
    // Nothing stored: the spectrophotometer is the default.
    EXPECT_EQ(page.cboDefaultDisplayDevice->currentIndex(), 0);
    EXPECT_TRUE(showsPicture(page.deviceLabel, QStringLiteral(":/deviceimages/SpectrelGen2/LandingsDevices.png")));

    const struct {
        int index;
        const char* stored;
        const char* picture;
    } choices[] = {
        {1, "Glimra", ":/oxelg2style/Devices/DSD-Glimra3-74x50.png"},
        {0, "Spectrel  |  Spectrel 2", ":/deviceimages/SpectrelGen2/LandingsDevices.png"},
    };
    // The order matters: the box stands at entry 0, and QComboBox signals a change only when the
    // index differs. Going to 1 first makes both steps real changes.
    for (const auto& c : choices) {
        page.cboDefaultDisplayDevice->setCurrentIndex(c.index);
        // Read once by its key and once through DeviceSettings, so the key's name is held fixed as
        // well as the value.
        EXPECT_EQ(applicationSettings().value(QStringLiteral("DefaultDisplayDeviceName")).toString(),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(DeviceSettings::instance()->defaultDisplayDevice(), QString::fromLatin1(c.stored));
        EXPECT_TRUE(showsPicture(page.deviceLabel, QString::fromLatin1(c.picture))) << c.stored;
    }

    // Shown again: the stored choice is selected again after the refill.
    page.cboDefaultDisplayDevice->setCurrentIndex(1);
    page.hide();
    page.show();
    // Still two entries: the refill must replace the old list, not add to it, which would give
    // four.
    EXPECT_EQ(page.cboDefaultDisplayDevice->count(), 2);
    EXPECT_EQ(page.cboDefaultDisplayDevice->currentIndex(), 1);
}

TEST_F(LandingsViewTest, AStoredNameOfNeitherEntryShowsTheColorimeterPicture)
{
    // Stored before the page exists, so that the page meets the unknown name on its first fill.
    DeviceSettings::instance()->setDefaultDisplayDevice(QStringLiteral("Something else"));
    LandingsView page;
    page.show();
    EXPECT_TRUE(showsPicture(page.deviceLabel, QStringLiteral(":/oxelg2style/Devices/DSD-Glimra3-74x50.png")));
    // Showing the page must not replace a name it cannot match with one of its own entries.
    EXPECT_EQ(DeviceSettings::instance()->defaultDisplayDevice(), QStringLiteral("Something else"));
}

TEST_F(LandingsViewTest, AFirstConnectedInstrumentBecomesTheDefaultOnlyWhenNoneIsStored)
{
    LandingsView page;
    page.show();
    // Removed once more after show(), so that the connection finds nothing stored even if the page
    // wrote a name while it was being shown.
    applicationSettings().remove(QStringLiteral("DefaultDisplayDeviceName"));
    page.onDisplayDeviceConnected(QString::fromStdString(DeviceConstants::kGlimra3FamilyName));
    EXPECT_EQ(DeviceSettings::instance()->defaultDisplayDevice(), QStringLiteral("Glimra"));
    EXPECT_EQ(page.cboDefaultDisplayDevice->currentIndex(), 1);

    // Now Glimra is stored, so a second instrument changes neither the setting nor the selection.
    page.onDisplayDeviceConnected(QString::fromStdString(DeviceConstants::kKvDeviceIdentifierSpectrel));
    EXPECT_EQ(DeviceSettings::instance()->defaultDisplayDevice(), QStringLiteral("Glimra"));
    EXPECT_EQ(page.cboDefaultDisplayDevice->currentIndex(), 1);
}

// The picker answers the title at the chosen row, or nothing when it is cancelled.
TEST_F(LandingsViewTest, TheVideoPickerAnswersTheChosenTitle)
{
    LandingsView page;
    const QStringList titles = {QStringLiteral("About"), QStringLiteral("Display"), QStringLiteral("Printer")};
    const struct {
        int row;
        bool accept;
        const char* answer;
    } cases[] = {{0, true, "About"}, {2, true, "Printer"}, {1, false, ""}};
    for (const auto& c : cases) {
        bool seen = false;
        // The timer is set before the call because pickVideo does not return until its dialog
        // closes; the callback runs inside the dialog's event loop. The captured locals stay valid
        // since the call ends within the same pass.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<ComboPickerDialog*>(QApplication::activeModalWidget());
            if (!picker)
                return;
            seen = picker->isModal() && picker->windowTitle() == QStringLiteral("Play Video");
            auto* combo = picker->findChild<QComboBox*>();
            if (combo && combo->count() == titles.size())
                combo->setCurrentIndex(c.row);
            // The last case selects row 1 and then rejects, so a row that was chosen but not
            // confirmed must not become the answer.
            c.accept ? picker->accept() : picker->reject();
        });
        QString answer;
        // The method is called by name through the meta-object. The assertion separates a call
        // that could not be made, where invokeMethod returns false, from a wrong answer. A return
        // value needs the direct connection here, in the page's own thread.
        ASSERT_TRUE(QMetaObject::invokeMethod(&page, "pickVideo", Qt::DirectConnection, Q_RETURN_ARG(QString, answer),
                                              Q_ARG(QStringList, titles)));
        EXPECT_TRUE(seen) << c.row;
        EXPECT_EQ(answer, QString::fromLatin1(c.answer)) << c.row;
    }
}

// The logo at the top of the page is a picture of its own size: the product's mark in colour
// beside its name, not an empty or a text-only image.
TEST(LandingsViewPictures, TheLogoShowsTheMarkAndTheName)
{
    LandingsView page;
    ASSERT_NE(page.lblQuorlenLogo->pixmap(), nullptr);
    const QImage logo = page.lblQuorlenLogo->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(logo.size(), QSize(275, 60));
    int drawn = 0;
    int coloured = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            // fromRgba keeps the alpha value, which QColor's constructor from a QRgb ignores; both
            // counts depend on it.
            const QColor c = QColor::fromRgba(logo.pixel(x, y));
            drawn += c.alpha() > 128 ? 1 : 0;
            // Saturation runs from 0 to 255: grey or white lettering has 0, while a red of 200,
            // 40, 40 has 204 and counts.
            coloured += c.alpha() > 128 && c.hsvSaturation() > 120 ? 1 : 0;
        }
    // The picture has 275 x 60 = 16500 pixels. An empty one fails here; one with grey text alone
    // could pass here but fails the next check.
    EXPECT_GT(drawn, 2000);
    EXPECT_GT(coloured, 300) << "the mark";
}

TEST(LandingsViewPictures, EveryInstrumentPictureIsThere)
{
    LandingsView page;   // registers the page's pictures
    const struct {
        int index;
        QSize size;
    } pictures[] = {{0, QSize(74, 50)}, {1, QSize(74, 50)}, {-1, QSize(64, 52)}, {2, QSize(64, 52)}};
    // The indexes -1 and 2 lie outside the two entries and must give the 64 x 52 picture. A path
    // that does not load gives a pixmap of size 0 x 0, so the size also proves that the picture
    // exists.
    for (const auto& p : pictures)
        EXPECT_EQ(QPixmap(LandingsView::deviceImagePath(p.index)).size(), p.size) << p.index;
}

} // namespace
