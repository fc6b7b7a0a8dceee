// Printer > Profiling through the window, as a new user takes it: CMYK, 1617 patches, the chart's
// patches read on the virtual lab's printer (the readings taken directly), Profile Settings: ink limit
// 280, heavy black, black start 20; ICC Profile: a name, the user's colour folder and a hot folder,
// Create. The build runs to 100 % and the profile lands in both folders; iccdump -v3 finds nothing
// to warn about, and xicclu's inverse (Lab to CMYK, relative) never asks for more than 280.5 % ink.
// Settings saved into a read-only folder: the page's box says which file and why.
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "iPhotoButton.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasurementModel.h"
#include "LinearizationView.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PrinterIccProfileView.h"
#include "PrinterProfileSettingsView.h"
#include "SliderEntry.h"
#include "ProfileSettingsInfo.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "LabPrinterReadings.h"
#include "PageEvents.h"
#include "ShownMainWindowTest.h"
#include "StringsFactory.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestChartInfo.h"
#include "WindowStepsChart.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QCheckBox>
#include <QSettings>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using lumeroc::test::ScopedOverride;

// Runs a program, at most timeout seconds; true when it exits with 0.
bool run(const QString& program, const QStringList& arguments, const QByteArray& input, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    process.write(input);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(300000);
    *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class MainFramePrinterProfilingTest : public lumeroc::test::ShownMainWindowTest
{
protected:
    MainFramePrinterProfilingTest() : ShownMainWindowTest(QMessageBox::Yes, 1400, 900) {}
};

} // namespace

TEST_F(MainFramePrinterProfilingTest, ANewUserBuildsACmykProfile)
{
    const Ui::MainFrameForm& f = window->form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    PatchSetModel* patchSet = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet))->model();
    patchSet->setPatchCount(1617);
    ASSERT_GE(models.chart()->numberCorePatches(), 1617);
    // The printer side's measurement model (the Linearization page works on the same one).
    auto* linearization = qobject_cast<LinearizationView*>(window->pageForStep(StepLinearization));
    ASSERT_NE(linearization, nullptr);
    // The chart's patches printed on the lab's printer and read as spectra (M2).
    lumeroc::test::readOnLabPrinter(linearization->model());
    ASSERT_TRUE(models.chart()->isCompletelyMeasured());

    // Profile Settings.
    WorkflowView* steps = f._workflowFrame;
    QTest::mouseClick(steps->profileSettingsButton(), Qt::LeftButton);
    ASSERT_EQ(window->currentStep(), StepProfileSettings);
    auto* settingsPage = qobject_cast<PrinterProfileSettingsView*>(window->pageForStep(StepProfileSettings));
    ASSERT_NE(settingsPage, nullptr);
    lumeroc::test::enter(settingsPage->_inkLimitTss, 280);
    lumeroc::test::stepTo(settingsPage->_separationRangeTss, 5);   // Heavy
    lumeroc::test::enter(settingsPage->_blackStartHueLikenessTss, 20);
    lumeroc::test::chooseInCombo(settingsPage->_versionComboBox, QStringLiteral("Version 2"));   // what the peer tools read
    ProfileSettingsInfo* settings = models.profileSettings();
    EXPECT_DOUBLE_EQ(settings->inkLimit(), 280.0);
    EXPECT_EQ(settings->blackCurveType(), 5);
    EXPECT_EQ(int(settings->blackStart()), 20);

    // ICC Profile: a name, the user's colour folder and a hot folder.
    QTemporaryDir hot;
    ScopedOverride<IccProfileView::FolderChooser> chooser(&IccProfileView::setFolderChooser,
                                                          [&](QWidget*, const QString&) { return hot.path(); });
    QTest::mouseClick(steps->iccProfileButton(), Qt::LeftButton);
    ASSERT_EQ(window->currentStep(), StepIccProfile);
    auto* iccPage = qobject_cast<PrinterIccProfileView*>(window->pageForStep(StepIccProfile));
    ASSERT_NE(iccPage, nullptr);
    QSignalSpy progress(iccPage, &IccProfileView::sgUpdateProgressValue);
    QSignalSpy finished(iccPage->model(), &IccProfileModel::sgProfileCreationFinish);
    iccPage->form().btnHotFolferPlus->click();
    iccPage->form().userLevelCheckBox->setChecked(true);
    iccPage->form().profileNameLineEdit->setText(QStringLiteral("Lab Press"));
    iccPage->form().createProfileButton->click();
    ASSERT_TRUE(finished.wait(900000)) << messages().join('\n').toStdString();
    ASSERT_TRUE(finished.first().at(0).toBool()) << finished.first().at(1).toString().toStdString();
    // The build shown whole, then the step's bar cleared.
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress.at(progress.size() - 2).at(0).toInt(), 100);
    EXPECT_EQ(progress.last().at(0).toInt(), -1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(iccPage->form().resultsWidget->isVisible()) << "a display's targets are no printer's";
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printer-icc-profile-window.png"),
                                  QStringLiteral(LUMEROC_STYLESHEET));

    const QString user = IccProfileModel::userColorFolder() + QStringLiteral("Lab Press.icm");
    ASSERT_TRUE(QFile::exists(user));
    EXPECT_EQ(QDir(hot.path()).entryList(QDir::Files), QStringList{"Lab Press.icm"});

    QString dump;
    EXPECT_TRUE(run(QStringLiteral("iccdump"), {QStringLiteral("-v3"), user}, QByteArray(), &dump));
    EXPECT_FALSE(dump.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();

    // xicclu: the B2A table, relative colorimetric, Lab in, device values in percent; a 17^3 grid
    // over the Lab range.
    QByteArray grid;
    for (int l = 0; l < 17; ++l)
        for (int a = 0; a < 17; ++a)
            for (int b = 0; b < 17; ++b)
                grid += QByteArray::number(100.0 * l / 16) + ' ' + QByteArray::number(-128.0 + 256.0 * a / 16) + ' ' +
                        QByteArray::number(-128.0 + 256.0 * b / 16) + '\n';
    QString out;
    ASSERT_TRUE(run(QStringLiteral("xicclu"),
                    {QStringLiteral("-s"), QStringLiteral("100"), QStringLiteral("-fb"), QStringLiteral("-ir"),
                     QStringLiteral("-pl"), user},
                    grid, &out))
        << out.left(2000).toStdString();
    int rows = 0;
    double largest = 0;
    for (const QString& line : out.split('\n')) {
        // "L a b [Lab] -> Lut -> C M Y K [CMYK]"
        const int arrow = line.lastIndexOf(QStringLiteral("->"));
        if (arrow < 0 || !line.contains(QStringLiteral("[CMYK]")))
            continue;
        const QStringList cmyk = line.mid(arrow + 2).split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(cmyk.size(), 4) << line.toStdString();
        double total = 0;
        for (int i = 0; i < 4; ++i)
            total += cmyk[i].toDouble();
        largest = std::max(largest, total);
        ++rows;
    }
    EXPECT_EQ(rows, 17 * 17 * 17) << out.left(500).toStdString();
    RecordProperty("largest_total_ink", QString::number(largest, 'f', 2).toStdString());
    EXPECT_LE(largest, 280.5);
    EXPECT_GT(largest, 250.0) << "the limit is used";
}

// Printer > Profiling on CMYK+2: an extra ink the user applies is the one the next workflow offers
// (kept per user); a stored entry that does not read gives the built-in ink back.
TEST_F(MainFramePrinterProfilingTest, AnAppliedExtraInkIsTheNextDefault)
{
    window->startWorkflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK2);
    auto* page = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(page, nullptr);
    const Ui::PatchSetForm& ui = page->form();
    EXPECT_EQ(page->model()->plusNColor(1).name, QStringLiteral("Orange"));
    EXPECT_DOUBLE_EQ(page->model()->plusNColor(1).L, 68.02);
    QTest::mouseClick(ui._5Button, Qt::LeftButton);
    ASSERT_TRUE(ui._plusNColorWidget->isVisible());
    ui._plusNColorNameLineEdit->setText(QStringLiteral("Tangerine"));
    QTest::mouseClick(ui._applyButton, Qt::LeftButton);
    EXPECT_EQ(page->model()->plusNColor(1).name, QStringLiteral("Tangerine"));

    window->startWorkflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK2);
    EXPECT_EQ(page->model()->plusNColor(1).name, QStringLiteral("Tangerine"));
    EXPECT_EQ(page->model()->plusNColor(2).name, QStringLiteral("Green"));

    QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
        .setValue(QStringLiteral("-1+1"), QStringLiteral("Tangerine"));
    window->startWorkflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK2);
    EXPECT_EQ(page->model()->plusNColor(1).name, QStringLiteral("Orange"));
    EXPECT_DOUBLE_EQ(page->model()->plusNColor(1).L, 68.02);
}

// The name typed for one printer profile stays with its workflow: the next printer workflow, from
// Home, proposes its own from its chart again, so that its build does not go to the first one's file.
TEST_F(MainFramePrinterProfilingTest, TheNextWorkflowProposesItsOwnProfileName)
{
    const Ui::MainFrameForm& f = window->form();
    WorkflowView* steps = f._workflowFrame;
    QString proposed;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
        ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
        QTest::mouseClick(steps->iccProfileButton(), Qt::LeftButton);
        ASSERT_EQ(window->currentStep(), StepIccProfile);
        auto* icc = qobject_cast<PrinterIccProfileView*>(window->pageForStep(StepIccProfile));
        ASSERT_NE(icc, nullptr);
        QLineEdit* name = icc->form().profileNameLineEdit;
        if (run == 0) {
            proposed = name->text();
            ASSERT_FALSE(proposed.isEmpty()) << icc->model()->profileName().toStdString();
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Lab Press Matte"));
            QTest::keyClick(name, Qt::Key_Return);
            ASSERT_TRUE(icc->model()->profileName().startsWith(QStringLiteral("Lab Press Matte")))
                << icc->model()->profileName().toStdString();
        } else {
            EXPECT_EQ(name->text(), proposed) << "the first workflow's name is not offered again";
            EXPECT_EQ(icc->model()->profileName(), proposed);
            lumeroc::test::styledSnapshot(*window, QStringLiteral("printer-icc-profile-proposed-name.png"),
                                          QStringLiteral(LUMEROC_STYLESHEET));
        }
        auto* homeButton = window->findChild<iPhotoButton*>(QStringLiteral("barHome"));
        ASSERT_NE(homeButton, nullptr);
        homeButton->click();
        ASSERT_EQ(window->currentStep(), StepLandingsPage);
    }
}

// The Profile Settings page's Save into a folder that takes no file: the page's box says which file
// and why, and the settings file already there stays as it was.
TEST_F(MainFramePrinterProfilingTest, SettingsSavedIntoAReadOnlyFolderSayWhyNot)
{
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterProfiling(*driver));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    lumeroc::test::pressStep(f._workflowFrame->profileSettingsButton());
    ASSERT_TRUE(driver->waitForStep(StepProfileSettings));
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("settings")));
    const QString folder = dir.filePath(QStringLiteral("settings"));
    const QString path = QDir(folder).filePath(QStringLiteral("Glossy.sxf"));
    lumeroc::test::writeWholeFile(path.toStdString(), "<old/>");
    driver->takeMessages();
    {
        lumeroc::test::ScopedReadOnlyFolder readOnly(folder.toStdString());
        driver->answerNextFileDialog(path);
        ASSERT_TRUE(driver->click(f._saveButton));
        ASSERT_TRUE(driver->settle());
    }
    const QStringList boxes = driver->messages();
    const QString said = boxes.filter(QStringLiteral("Failed to save")).join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EACCES))))
        << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ("<old/>", lumeroc::test::fileBytes(path.toStdString()));
}
