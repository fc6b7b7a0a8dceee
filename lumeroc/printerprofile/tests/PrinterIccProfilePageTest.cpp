// The printer ICC profile step as a user drives it: name, user folder and a hot folder, Create; the
// build's progress reaches 100, the profile lands in both folders (lcms2 opens it as a CMYK output
// profile) and the step turns green. Cancel mid-build: no file, no box, the step not green.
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
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

using lumeroc::test::ScopedOverride;

namespace {
struct Page {
    TestChartInfo chart;
    ProfileSettingsInfo settings;
    LightingInfo lighting;
    OBCInfo obc;
    PrinterIccProfileModel model{&chart, &settings, &lighting, &obc};
    PrinterIccProfileView view{&model};
    QStringList boxes;
    ScopedOverride<MessagePresenter> presenter{&setMessagePresenter,
                                               [this](int, QWidget*, const QString&, const QString& text,
                                                      QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                   boxes << text;
                                                   return int(QMessageBox::Yes);
                                               }};

    explicit Page(int patches)
    {
        const QList<printerlab::Device> devices = printerlab::cmyk1617().mid(0, patches);
        printerlab::fillChart(chart, devices, printerlab::measure(devices));
        settings.setDefaults(true);
        settings.setColorSpace(1);
        settings.setInkLimit(300);
        view.show();
    }
};
} // namespace

TEST(PrinterIccProfilePage, CreateSavesToTheChosenFoldersAndTurnsTheStepGreen)
{
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    QTemporaryDir hot;
    ScopedOverride<IccProfileView::FolderChooser> chooser(&IccProfileView::setFolderChooser,
                                                          [&](QWidget*, const QString&) { return hot.path(); });
    Page page(600);
    // Both tables at "Small": the checks are the page's, the folders' and the file's, not the tables'.
    page.settings.setAToBTableSize(0);
    page.settings.setBToATableSize(0);
    QSignalSpy green(&page.view, &PrinterIccProfileView::sgWorkflowStepSetGreen);
    QSignalSpy progress(&page.view, &IccProfileView::sgUpdateProgressValue);
    QSignalSpy finished(&page.model, &IccProfileModel::sgProfileCreationFinish);
    page.view.form().btnHotFolferPlus->click();
    page.view.form().userLevelCheckBox->setChecked(true);
    // A name that would leave the folder is refused with a word; nothing starts.
    page.view.form().profileNameLineEdit->setText(QStringLiteral("Lab Press/../Glossy"));
    page.view.form().createProfileButton->click();
    EXPECT_FALSE(page.model.isProfiling());
    ASSERT_EQ(1, page.boxes.size());
    page.boxes.clear();
    page.view.form().profileNameLineEdit->setText(QStringLiteral("Lab Press Glossy"));
    page.view.form().createProfileButton->click();
    ASSERT_TRUE(page.model.isProfiling()) << page.boxes.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(finished.wait(600000));
    ASSERT_TRUE(finished.first().at(0).toBool()) << finished.first().at(1).toString().toStdString();
    EXPECT_EQ(0, finished.first().at(2).toInt());
    EXPECT_TRUE(page.boxes.isEmpty()) << page.boxes.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(100, progress.last().at(0).toInt());
    ASSERT_FALSE(green.isEmpty());
    EXPECT_EQ(int(StepIccProfile), green.last().at(0).toInt());
    EXPECT_TRUE(green.last().at(1).toBool());

    // One file in each folder.
    const QStringList inHot = QDir(hot.path()).entryList(QDir::Files);
    ASSERT_EQ(QStringList{QStringLiteral("Lab Press Glossy.icm")}, inHot);
    const QString user = IccProfileModel::userColorFolder() + inHot.first();
    EXPECT_TRUE(QFile::exists(user));
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(user).constData(), "r");
    ASSERT_TRUE(profile);
    EXPECT_EQ(cmsSigOutputClass, cmsGetDeviceClass(profile));
    EXPECT_EQ(cmsSigCmykData, cmsGetColorSpace(profile));
    cmsCloseProfile(profile);
    QFile::remove(user);
    delete WorkFlow::current();
}

TEST(PrinterIccProfilePage, CancelLeavesNoFileNoBoxAndTheStepNotGreen)
{
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    Page page(1617);
    page.settings.setAToBTableSize(2);
    page.settings.setBToATableSize(2);
    QSignalSpy green(&page.view, &PrinterIccProfileView::sgWorkflowStepSetGreen);
    QSignalSpy finished(&page.model, &IccProfileModel::sgProfileCreationFinish);
    page.view.form().userLevelCheckBox->setChecked(true);
    page.view.form().profileNameLineEdit->setText(QStringLiteral("Stopped"));
    page.view.form().createProfileButton->click();
    ASSERT_TRUE(page.model.isProfiling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.model.buildProgress() >= 0 || !finished.isEmpty(); }, 120000));
    ASSERT_TRUE(finished.isEmpty()) << "the build ended before it could be stopped";
    page.view.form().cancelProfileButton->click();
    ASSERT_TRUE(finished.wait(600000));
    EXPECT_FALSE(finished.first().at(0).toBool());
    EXPECT_EQ(PrinterProfileBuildBridge::CanceledStatus, finished.first().at(2).toInt());
    EXPECT_TRUE(page.boxes.isEmpty()) << page.boxes.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(green.isEmpty());
    EXPECT_FALSE(green.last().at(1).toBool());
    EXPECT_FALSE(QFile::exists(IccProfileModel::userColorFolder() + QStringLiteral("Stopped.icm")));
    EXPECT_TRUE(page.view.form().createProfileButton->isVisibleTo(&page.view));
    delete WorkFlow::current();
}
