// The printer ICC profile step as a user drives it: name, user folder and a hot folder, Create; the
// build's progress reaches 100, the profile lands in both folders (lcms2 opens it as a CMYK output
// profile) and the step turns green. Cancel mid-build: no file, no box, the step not green.
#include "BoxRecorder.h"
#include "EditProfileList.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "LightingInfo.h"
#include "MessageBoxes.h"
#include "OBCInfo.h"
#include "PrinterIccProfileModel.h"
#include "PrinterIccProfileView.h"
#include "PrinterLabChart.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "ScopedOverride.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

using lumeroc::test::ScopedOverride;

namespace {
// The page with everything it points at. The model holds the addresses of chart, settings,
// lighting and obc, and the view that of the model, so the order of the members matters: each is
// built after what it uses and destroyed before it. The recorder's default answer is Yes, so a
// question in a box does not stop the run.
struct Page {
    TestChartInfo chart;
    ProfileSettingsInfo settings;
    LightingInfo lighting;
    OBCInfo obc;
    PrinterIccProfileModel model{&chart, &settings, &lighting, &obc};
    PrinterIccProfileView view{&model};
    QList<printerlab::Device> devices;
    std::vector<printerlab::Lab> labs;
    lumeroc::test::BoxRecorder boxes{QMessageBox::Yes};

    explicit Page(int patches)
    {
        // The first patches of the chart in file order; asking for more than it has gives the
        // whole chart. The two lists run side by side: labs[i] is the reading of devices[i].
        devices = printerlab::cmyk1617().mid(0, patches);
        labs = printerlab::measure(devices);
        printerlab::fillChart(chart, devices, labs);
        // The defaults go in first, so that the colour space and ink limit set after them stand.
        settings.setDefaults(true);
        settings.setColorSpace(1);
        settings.setInkLimit(300);
        view.show();
    }
};
} // namespace

TEST(PrinterIccProfilePage, CreateSavesToTheChosenFoldersAndTurnsTheStepGreen)
{
    // Made current before the page is built, and deleted by hand at the end of the test.
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    QTemporaryDir hot;
    // Stands in for the folder dialog while it lives. The lambda holds hot by reference, so hot is
    // declared first and outlives it.
    ScopedOverride<IccProfileView::FolderChooser> chooser(&IccProfileView::setFolderChooser,
                                                          [&](QWidget*, const QString&) { return hot.path(); });
    Page page(600);
    // Both tables at "Small": the checks are the page's, the folders' and the file's, not the tables'.
    page.settings.setAToBTableSize(0);
    page.settings.setBToATableSize(0);
    // The spies are set up before the first click, as a spy sees only what is emitted after it was
    // made.
    QSignalSpy green(&page.view, &PrinterIccProfileView::sgWorkflowStepSetGreen);
    QSignalSpy progress(&page.view, &IccProfileView::sgUpdateProgressValue);
    QSignalSpy finished(&page.model, &IccProfileModel::sgProfileCreationFinish);
    page.view.form().btnHotFolferPlus->click();
    page.view.form().userLevelCheckBox->setChecked(true);
    // A name that would leave the folder is refused with a word; nothing starts.
    page.view.form().profileNameLineEdit->setText(QStringLiteral("Lab Press/../Glossy"));
    page.view.form().createProfileButton->click();
    EXPECT_FALSE(page.model.isProfiling());
    // One box for the refused name, then cleared, so that the check for no boxes after the build
    // sees only the build's own.
    ASSERT_EQ(1, page.boxes.size());
    page.boxes.clear();
    page.view.form().profileNameLineEdit->setText(QStringLiteral("Lab Press Glossy"));
    page.view.form().createProfileButton->click();
    ASSERT_TRUE(page.model.isProfiling()) << page.boxes.texts().join(QLatin1Char('|')).toStdString();
    // wait() returns on the next signal, which arrives while it runs the event loop. The limit is
    // ten minutes. The arguments checked below are, in order, success, message and status.
    ASSERT_TRUE(finished.wait(600000));
    ASSERT_TRUE(finished.first().at(0).toBool()) << finished.first().at(1).toString().toStdString();
    EXPECT_EQ(0, finished.first().at(2).toInt());
    EXPECT_TRUE(page.boxes.isEmpty()) << page.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The build shown whole, then the step's bar cleared.
    ASSERT_GE(progress.size(), 2);
    // The size check above makes both reads valid: the last value is the clearing -1, the one
    // before it the full 100.
    EXPECT_EQ(100, progress.at(progress.size() - 2).at(0).toInt());
    EXPECT_EQ(-1, progress.last().at(0).toInt());
    ASSERT_FALSE(green.isEmpty());
    // Earlier signals may carry other states, so the last one is the step's final state.
    EXPECT_EQ(int(StepIccProfile), green.last().at(0).toInt());
    EXPECT_TRUE(green.last().at(1).toBool());

    // The result: the gamut of the readings the profile carries, where it went and its fit to them.
    Ui::IccProfileForm& form = page.view.form();
    EXPECT_EQ(form.optionsPage, form.profileViewStackedWidget->currentWidget());
    EXPECT_EQ(form.gamutPage, form.viewStackedWidget->currentWidget());
    EXPECT_EQ(1, page.view.gamutDescriptions().size());
    // isVisibleTo asks whether the tab would show with the page, whether or not the page itself is
    // on screen.
    for (QWidget* tab : {form.gamutButton, form.resultsButton, form.lutsButton, form.baButton})
        EXPECT_FALSE(tab->isVisibleTo(&page.view)) << tab->objectName().toStdString();
    // The field now shows the file name with its ending, while the chart's title keeps the bare
    // name.
    EXPECT_EQ(QStringLiteral("Lab Press Glossy.icm"), form.profileNameLineEdit->text());
    EXPECT_EQ(QStringLiteral("Lab Press Glossy"), page.chart.titleString());
    auto* summary = page.view.findChild<QLabel*>(QStringLiteral("builtProfileSummary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisibleTo(&page.view));
    // The folder comes with its trailing separator, so the name is simply appended.
    const QString user = IccProfileModel::userColorFolder() + QStringLiteral("Lab Press Glossy.icm");
    EXPECT_TRUE(summary->text().contains(user)) << summary->text().toStdString();
    // Captures 1 to 3 are the number of readings, the mean and the largest difference, compared
    // below with the figures computed here.
    const QRegularExpressionMatch figures =
        QRegularExpression(QStringLiteral("Against the (\\d+) .* mean CIEDE2000 ([0-9]+\\.[0-9]+), largest ([0-9]+\\.[0-9]+)"))
            .match(summary->text());
    ASSERT_TRUE(figures.hasMatch()) << summary->text().toStdString();
    // The same figures from Little CMS directly, absolute colorimetric.
    cmsHPROFILE built = cmsOpenProfileFromFile(QFile::encodeName(user).constData(), "r");
    ASSERT_TRUE(built);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // TYPE_CMYK_DBL takes ink in percent, 0 to 100, the same scale as the devices, so the values
    // go in unscaled.
    cmsHTRANSFORM toLab = cmsCreateTransform(built, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    // The transform keeps what it needs of both profiles, so they can be closed before it is used,
    // and before the assertion that may leave the test.
    cmsCloseProfile(lab);
    cmsCloseProfile(built);
    ASSERT_TRUE(toLab);
    double sum = 0, largest = 0;
    for (int i = 0; i < page.devices.size(); ++i) {
        const printerlab::Device& d = page.devices[i];
        const double inks[4] = {d[0], d[1], d[2], d[3]};
        cmsCIELab predicted;
        cmsDoTransform(toLab, inks, &predicted, 1);
        const printerlab::Lab got = printerlab::Lab{predicted.L, predicted.a, predicted.b};
        const double dE = printerlab::deltaE2000(got, page.labs[size_t(i)]);
        sum += dE;
        largest = std::max(largest, dE);
    }
    cmsDeleteTransform(toLab);
    EXPECT_EQ(page.devices.size(), figures.captured(1).toInt());
    // The summary shows rounded figures; with two decimals the rounding alone accounts for up to
    // 0.005, which the tolerance has to cover.
    EXPECT_NEAR(sum / page.devices.size(), figures.captured(2).toDouble(), 0.011);
    EXPECT_NEAR(largest, figures.captured(3).toDouble(), 0.011);
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
        page.view.grab().save(QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath(
            QStringLiteral("printer-icc-profile-built.png")));
    // Compare profile opens the list of the profiles the gamut view compares.
    ASSERT_TRUE(form.compareProfileButton->isEnabled());
    ASSERT_NE(page.view.editProfileList(), nullptr);
    EXPECT_FALSE(page.view.editProfileList()->isVisible());
    form.compareProfileButton->click();
    EXPECT_TRUE(page.view.editProfileList()->isVisible());
    page.view.editProfileList()->hide();

    // One file in each folder.
    const QStringList inHot = QDir(hot.path()).entryList(QDir::Files);
    // The whole listing is compared, so a second file left beside the profile, such as a temporary
    // one, fails the test too.
    ASSERT_EQ(QStringList{QStringLiteral("Lab Press Glossy.icm")}, inHot);
    EXPECT_TRUE(QFile::exists(user));
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(user).constData(), "r");
    ASSERT_TRUE(profile);
    EXPECT_EQ(cmsSigOutputClass, cmsGetDeviceClass(profile));
    EXPECT_EQ(cmsSigCmykData, cmsGetColorSpace(profile));
    cmsCloseProfile(profile);
    // The hot folder goes with its QTemporaryDir; the copy in the user folder has to be removed by
    // hand.
    QFile::remove(user);
    delete WorkFlow::current();
}

// Stops a running build with the page's Cancel button. The cancelled build still has to report its
// finish, with success false and its own status, and the test waits for that report before it
// looks at the page and the folder.
TEST(PrinterIccProfilePage, CancelLeavesNoFileNoBoxAndTheStepNotGreen)
{
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    // The whole chart instead of the 600 patches above: the more there is to build, the more time
    // the cancel has to land.
    Page page(1617);
    page.settings.setAToBTableSize(2);
    page.settings.setBToATableSize(2);
    QSignalSpy green(&page.view, &PrinterIccProfileView::sgWorkflowStepSetGreen);
    QSignalSpy finished(&page.model, &IccProfileModel::sgProfileCreationFinish);
    page.view.form().userLevelCheckBox->setChecked(true);
    page.view.form().profileNameLineEdit->setText(QStringLiteral("Stopped"));
    page.view.form().createProfileButton->click();
    ASSERT_TRUE(page.model.isProfiling());
    // Clicking Cancel makes sense only once the engine reports progress, which is negative until
    // then. A build that has already finished ends the wait as well, and the next line tells the
    // two cases apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.model.buildProgress() >= 0 || !finished.isEmpty(); }, 120000));
    ASSERT_TRUE(finished.isEmpty()) << "the build ended before it could be stopped";
    page.view.form().cancelProfileButton->click();
    // The click only asks for the stop; the finish comes later through the event loop.
    ASSERT_TRUE(finished.wait(600000));
    EXPECT_FALSE(finished.first().at(0).toBool());
    EXPECT_EQ(PrinterProfileBuildBridge::CanceledStatus, finished.first().at(2).toInt());
    EXPECT_TRUE(page.boxes.isEmpty()) << page.boxes.texts().join(QLatin1Char('|')).toStdString();
    // A signal has to come even for a cancelled build; its second argument says that the step is
    // not green.
    ASSERT_FALSE(green.isEmpty());
    EXPECT_FALSE(green.last().at(1).toBool());
    // The name the file would have had: the typed name plus the ending that the test above sees
    // added.
    EXPECT_FALSE(QFile::exists(IccProfileModel::userColorFolder() + QStringLiteral("Stopped.icm")));
    EXPECT_TRUE(page.view.form().createProfileButton->isVisibleTo(&page.view));
    delete WorkFlow::current();
}
