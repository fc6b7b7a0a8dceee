// The profile settings page: choices through the page turn "Use defaults" off on the page and in
// the record; a file saved through the page, the options reset and the file dropped back gives
// every value again; drops and loads dispatched by the end of the path; files that cannot be read
// leave the record and give the page's message; the CIECAM02 and unknown-type cases.
#include "DisplayProfileSettingsView.h"

#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileSettingsModel.h"
#include "BoxTexts.h"
#include "MessageBoxes.h"
#include "PageEvents.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "WorkFlow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

namespace {

class SettingsPageTest : public lumeroc::test::TempHomeTest
{
public:
    void SetUp() override { WorkFlow::setCurrentWorkflow(eWorkflowType(1)); }
    void TearDown() override { delete WorkFlow::current(); }

    static void choose(QComboBox* box, const QString& text) { lumeroc::test::chooseInCombo(box, text); }
    static void drop(DisplayProfileSettingsView& page, const QUrl& url) { lumeroc::test::dropOnPage(&page, url); }

    std::array<int, 3> values() const
    {
        return {options.chromaticAdaptation, options.profileVersion, options.profileType};
    }

    // The offer to copy a dropped file into the workspace is declined and not counted.
    lumeroc::test::QuestionDecliningBoxes boxes;
    QString chosenPath;
    ScopedOverride<DisplayProfileSettingsView::FileChooser> chooser{
        &DisplayProfileSettingsView::setFileChooser,
        [this](bool, const QString&, const QString&, const QString&) { return chosenPath; }};
    ScopedWorkflowType workflow{eWorkflowType(1), TestChartColorSpace(0)};
    QTemporaryDir folder;
    DisplayProfileOptionsInfo options;
    DisplayProfileSettingsModel model{&options};
};

} // namespace

TEST_F(SettingsPageTest, ChoicesSaveAndADroppedFileGivesThemBack)
{
    options.reset(1);
    model.setUseDefaults(true);
    DisplayProfileSettingsView page(&model);
    EXPECT_TRUE(page.form().useDefaultCheckBox->isChecked());
    const std::array<int, 3> defaults = values();

    // Any choice turns "Use defaults" off, on the page and in the record.
    choose(page.form().chadComboBox, QStringLiteral("Sharp"));
    EXPECT_FALSE(page.form().useDefaultCheckBox->isChecked());
    EXPECT_FALSE(page.useDefaultsOnPage());
    EXPECT_FALSE(options.useDefaults);
    choose(page.form().versionComboBox, QStringLiteral("Version 2"));
    choose(page.form().profileTypeComboBox, QStringLiteral("Table based"));
    const std::array<int, 3> chosen{2, 0, 0};
    ASSERT_EQ(values(), chosen);

    // Saved under a name with a space, "#" and "%"; the title follows the file.
    QSignalSpy rebuilt(&page, &DisplayProfileSettingsView::sgRebuildAssetView);
    chosenPath = folder.filePath(QStringLiteral("Lab #1 50%.dpsf"));
    page.onSaveButtonPressed(eWorkflowStep(16));   // another step's Save: nothing
    EXPECT_FALSE(QFile::exists(chosenPath));
    page.onSaveButtonPressed(eWorkflowStep(17));
    ASSERT_TRUE(QFile::exists(chosenPath));
    EXPECT_EQ(page.form().displayProfileSettingsTitleLabel->text(), QStringLiteral("Lab #1 50%"));
    EXPECT_EQ(rebuilt.size(), 1);

    // Back to the defaults, then the file dropped onto the page: every value again, "Use defaults"
    // off on the page while the record's switch stays as it was.
    page.form().useDefaultCheckBox->click();
    ASSERT_TRUE(options.useDefaults);
    ASSERT_EQ(values(), defaults);
    drop(page, QUrl::fromLocalFile(chosenPath));
    EXPECT_EQ(values(), chosen);
    EXPECT_FALSE(page.form().useDefaultCheckBox->isChecked());
    EXPECT_TRUE(options.useDefaults);
    EXPECT_EQ(page.title(), QStringLiteral("Lab #1 50%"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(SettingsPageTest, LoadsAreDispatchedByTheEndOfThePathAndFailuresChangeNothing)
{
    options.reset(1);
    DisplayProfileSettingsView page(&model);
    const QString damaged = folder.filePath(QStringLiteral("damaged.PPSF"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<CxF><cut");
    }
    const QString settingsFailure = QStringLiteral("Cannot load display profile settings file.");
    struct Case {
        const char* what;
        QUrl url;
        QStringList messages;
    };
    const Case cases[] = {
        {"a missing file in capitals", QUrl::fromLocalFile(folder.filePath(QStringLiteral("none.DPSF"))),
         {settingsFailure}},
        {"a damaged projector file", QUrl::fromLocalFile(damaged), {settingsFailure}},
        {"a text file", QUrl::fromLocalFile(folder.filePath(QStringLiteral("notes.txt"))), {}},
        {"a web address", QUrl(QStringLiteral("https://example.org/a.dpsf")), {}},
    };
    const std::array<int, 3> before = values();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        drop(page, c.url);
        EXPECT_EQ(boxes.texts(), c.messages);
        EXPECT_EQ(values(), before);
        EXPECT_EQ(page.title(), QStringLiteral("Default Profile Settings"));
    }
}

// A save the folder refuses leaves no file and says so in the page's box, with the file and the
// system's cause; the title stays.
TEST_F(SettingsPageTest, ARefusedSaveSaysWhy)
{
    options.reset(1);
    DisplayProfileSettingsView page(&model);
    const QString title = page.form().displayProfileSettingsTitleLabel->text();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("saves")));
    chosenPath = folder.filePath(QStringLiteral("saves/Lab.dpsf"));
    {
        lumeroc::test::ScopedReadOnlyFolder readOnly(folder.filePath(QStringLiteral("saves")).toStdString());
        page.onSaveButtonPressed(eWorkflowStep(17));
    }
    EXPECT_FALSE(QFile::exists(chosenPath));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Unable to save profile settings.\n\n"
                                                        "Could not save file, error opening file. filename: %1: %2")
                                             .arg(chosenPath, QString::fromLocal8Bit(std::strerror(EACCES)))});
    EXPECT_EQ(page.form().displayProfileSettingsTitleLabel->text(), title);
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("saves"))).isEmpty());
}

TEST_F(SettingsPageTest, CiecamHidesTheAdaptationRowAndAnUnknownTypeSelectsNothing)
{
    options.reset(1);
    DisplayProfileSettingsView page(&model);
    page.show();
    options.useCIECAM02 = true;
    options.profileType = -1;
    page.onUpdateView();
    EXPECT_FALSE(page.form().chadComboBox->isVisible());
    EXPECT_FALSE(page.form().label_5->isVisible());
    EXPECT_TRUE(page.form().versionComboBox->isVisible());
    EXPECT_EQ(page.form().profileTypeComboBox->currentIndex(), -1);
    EXPECT_EQ(options.profileType, -1);

    // The picture of the page with the program's style sheet (kept where LUMEROC_SCREENSHOT_DIR
    // names a folder).
    options.useCIECAM02 = false;
    options.profileType = 1;
    QFile sheet(QStringLiteral(":/stylesheet.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    page.resize(900, 600);
    page.onUpdateView();
    QApplication::processEvents();
    const QImage picture = page.grab().toImage();
    qApp->setStyleSheet(QString());
    EXPECT_FALSE(picture.isNull());
    lumeroc::test::keepPicture(picture, QStringLiteral("display-profile-settings.png"));
}

// The window sets the record up for the page as the display workflows start and makes the page
// when its step is first shown: values the record took in between (an opened profile, a file on
// another page) stay, also with "Use defaults" on. A page made on a model no one prepared sets the
// defaults as ever.
TEST_F(SettingsPageTest, APageMadeAfterTheRecordChangedKeepsIt)
{
    options.reset(1);
    model.setUseDefaults(true);
    options.chromaticAdaptation = 2;
    {
        DisplayProfileSettingsView first(&model);
        EXPECT_EQ(0, options.chromaticAdaptation) << "the first page on the model sets the defaults";
    }
    options.chromaticAdaptation = 2;
    options.profileType = 0;
    DisplayProfileSettingsView later(&model);
    EXPECT_EQ(2, options.chromaticAdaptation);
    EXPECT_EQ(0, options.profileType);
    EXPECT_TRUE(later.form().useDefaultCheckBox->isChecked());
}
