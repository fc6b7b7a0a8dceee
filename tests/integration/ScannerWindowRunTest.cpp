// The scanner workflow as a user runs it in the program's window (under Xvfb): the lab prints a
// 12x22 target and scans it; Scanner > Basic Profiling; the scan dropped on the load page; the crop
// page's marks placed by clicks; the reference page picks a generated ".mrf"; the profile page names,
// builds and saves the profile. ArgyllCMS's profcheck and Little CMS judge the saved profile, Little
// CMS the six figures of the page and a second scan of a 22x29 target. Pictures of the pages go to
// LUMEROC_SCREENSHOT_DIR when it is set.
#include "DropEvents.h"
#include "ScannerLogReader.h"
#include "ScannerTestSupport.h"
#include "KeepLoggers.h"

#include "CorvexInput.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "IccProfileView.h"
#include "ImageViewerScene.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "QuorlenSettings.h"
#include "ScannerIccProfileModel.h"
#include "ScannerIccProfileView.h"
#include "ScannerLoadTargetView.h"
#include "ScannerReferenceFiles.h"
#include "ScannerReferenceModel.h"
#include "ScannerReferenceView.h"
#include "ScannerTargetView.h"
#include "BoxTexts.h"
#include "ScannerProfileFit.h"
#include "ScopedOverride.h"
#include "StringsFactory.h"
#include "TempHome.h"
#include "WorkflowButton.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <lcms2.h>

#include <cmath>
#include <cstdio>
#include <fstream>

using namespace virtuallab;
using namespace scannertest;

namespace {

using lumeroc::test::LcmsFit;
using lumeroc::test::lcmsFit;
using lumeroc::test::profcheck;
using lumeroc::test::writeTi3;

// Fixture for runs through the real window. SetUp loads the lab, and tests then make their
// captures and reference files from it in the temporary folder. open() shows the one window, and a
// click on a scanner button makes the workflow that WorkFlow hands out globally. Settings that a
// test changes have to be stored before open().
class ScannerWindowRun : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        // Advanced mode is the default here. The basic mode test turns easy mode back on after
        // SetUp has run and before it opens the window.
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        WorkflowSettings::instance()->setSaveToUserFolder(true);
        StringsFactory::instance()->initialize();
        QString error;
        lab = testLab.load(&error);
        // A lab that cannot be loaded is fatal here, so the test body is not run and the helpers
        // can use `lab` unchecked.
        ASSERT_TRUE(lab) << error.toStdString();
    }
    void TearDown() override
    {
        // The window goes first, while the models it was given a pointer to still exist. The
        // current workflow is global, so it is then let go as well, or the next test would start
        // with it.
        window.reset();
        WorkFlow::adoptCurrentWorkflow(nullptr);
    }

    // The reference returned is good until window.reset() or another open(). The wait for exposure
    // matters because the tests click and grab pages at once; a window that is not exposed is a
    // failure but does not stop the test.
    MainFrame& open()
    {
        MainFrameOptions options;
        // A fixed list with one default entry, so the run does not depend on the screens of the
        // machine.
        options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
        window->resize(1280, 900);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    void picture(QWidget* widget, const char* name)
    {
        const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
        // Pending layout and paint events are handled before the grab, so the picture shows the
        // page's present state. This happens without a screenshot folder too, which keeps both
        // kinds of run on the same path.
        QCoreApplication::processEvents();
        if (!folder.isEmpty())
            widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }

    static void dropUrl(QWidget* target, const QUrl& url) { lumeroc::test::dropUrl(target, url); }

    // A click on the view at a scene point (press and release, as the user does).
    static void clickScene(QGraphicsView* view, const QPointF& scenePoint)
    {
        // The events go to the viewport because mapFromScene answers in its coordinates, rounded
        // to whole pixels. Nothing is scrolled here, so the point must already be in sight.
        const QPoint at = view->mapFromScene(scenePoint);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Writes the reference values of the target type as the lab's own printer gives them, so they
    // belong to the same print the captures show. A failed write is reported, but the path is
    // returned all the same.
    QString referenceFile(int type, const QString& name)
    {
        const TargetReference reference(lab->printer(), type);
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(reference.write(path, &error)) << error.toStdString();
        return path;
    }

    QString gzipped(const QString& path, const QString& name)
    {
        const QString out = dir.filePath(name);
        QProcess gzip;
        // With -c gzip writes to standard output, which goes to the new file, so the plain text
        // reference stays in place beside the packed one.
        gzip.setStandardOutputFile(out);
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), path});
        EXPECT_TRUE(gzip.waitForFinished(30000) && gzip.exitCode() == 0);
        return out;
    }

    lumeroc::test::TestLab testLab;
    std::unique_ptr<VirtualLab> lab;
    QTemporaryDir dir;
    // Gathers the texts of the message boxes. Empty means the program had nothing to say, so a
    // test that expects a box has to clear this before its next check.
    lumeroc::test::BoxTexts boxes;
    ModelFactory models;
    // Declared after `models`, so it is also destroyed before them if TearDown did not do it.
    std::unique_ptr<MainFrame> window;
};

} // namespace

// One long run, because each page needs what the page before it left in the workflow: scan, crop,
// reference, then profile. The two saved profiles are judged by other programs at the end.
TEST_F(ScannerWindowRun, AUserBuildsTheLabScannersProfileThroughTheWindow)
{
    // The print of the 12x22 target, scanned turned by 3 degrees, saved as the scanner software names it.
    CaptureTruth truth;
    const QString scan = capture(*lab, 2, 3.0, dir.filePath(QStringLiteral("Scan \u00e4 1.TIF")), truth);
    const QString referenceText = referenceFile(2, QStringLiteral("VRLR-lab.txt"));
    const QString mrf = gzipped(referenceText, QStringLiteral("VRLR-lab.mrf"));
    // A sound reference, but for target type 13 while the scan is of type 2; it is kept for the
    // pick that must be refused.
    const QString wrongReference = referenceFile(13, QStringLiteral("hct-lab.txt"));

    MainFrame& frame = open();
    const Ui::MainFrameForm& f = frame.form();
    ASSERT_TRUE(f.btnScannerProfiling->isEnabled()) << f.btnScannerProfiling->toolTip().toStdString();
    QTest::mouseClick(f.btnScannerProfiling, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepScannerLoadTarget);
    auto* load = qobject_cast<ScannerLoadTargetView*>(frame.pageForStep(StepScannerLoadTarget));
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->isVisible());
    picture(&frame, "scanner-load-empty");

    // The drop as a file manager sends it: escapes and the capital suffix.
    const QString encoded = QStringLiteral("file://") + QString::fromUtf8(QUrl::toPercentEncoding(scan, "/"));
    // Checks the test's own input. The slashes are left out of the encoding, the space becomes
    // %20, and the a with two dots, bytes C3 A4 in UTF-8, becomes %C3%A4. Without these escapes
    // the drop would not show that the page decodes them.
    ASSERT_TRUE(encoded.endsWith(QStringLiteral("/Scan%20%C3%A4%201.TIF"))) << encoded.toStdString();
    dropUrl(load, QUrl(encoded, QUrl::StrictMode));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    ASSERT_NE(workflow, nullptr);
    ASSERT_NE(workflow->targetImage(), nullptr);
    EXPECT_EQ(workflow->targetImage()->loadedPath(), scan);
    // The patches are there straight after the drop, before the crop page was ever opened, so
    // loading has already cropped the scan.
    EXPECT_EQ(workflow->patches().size(), 288);
    const Ui::WorkflowViewForm& bar = f._workflowFrame->form();
    EXPECT_TRUE(bar._scannerLoadTargetButton->isGreen());
    EXPECT_FALSE(load->messageWidget()->isVisible());
    picture(&frame, "scanner-load-cropped");

    // The crop page: erase, then the four corners clicked where the print's corners lie.
    QPushButton* cropButton = load->findChild<QPushButton*>(QStringLiteral("btnCropPage"));
    ASSERT_NE(cropButton, nullptr);
    QTest::mouseClick(cropButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepScannerTarget);
    auto* crop = qobject_cast<ScannerTargetView*>(frame.pageForStep(StepScannerTarget));
    ASSERT_NE(crop, nullptr);
    ASSERT_TRUE(crop->isVisible());
    ImageViewerScene* scene = ImageViewerScene::sharedScene();
    // These four marks come from the automatic crop. They have to be there first, or the erase
    // below would prove nothing.
    EXPECT_EQ(scene->cropMarkCount(), 4);
    QTest::mouseClick(crop->findChild<QPushButton*>(QStringLiteral("eraseButton")), Qt::LeftButton);
    EXPECT_EQ(scene->cropMarkCount(), 0);
    EXPECT_EQ(scene->items().size(), 1);
    // Connected after the erase, so it holds only what the four clicks send.
    QSignalSpy cropGreen(crop, &ScannerTargetView::sgWorkflowStepSetGreen);
    for (int k = 0; k < 4; ++k)
        clickScene(crop->graphicsView(), QPointF(truth.crop[std::size_t(k)]));
    EXPECT_EQ(scene->cropMarkCount(), 4);
    // Must stop the test when nothing was sent, since last() may not be called on an empty list.
    // The last signal counts because marks are still missing during the earlier clicks.
    ASSERT_FALSE(cropGreen.isEmpty());
    EXPECT_TRUE(cropGreen.last().at(1).toBool());
    EXPECT_EQ(workflow->patches().size(), 288);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    picture(&frame, "scanner-crop");

    // Next: the reference page; the generated ".mrf" picked, then a file of another target.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepScannerReference);
    auto* reference = qobject_cast<ScannerReferenceView*>(frame.pageForStep(StepScannerReference));
    ASSERT_NE(reference, nullptr);
    QString answer = mrf;
    // The chooser holds `answer` by reference, so a new value changes what the next click on the
    // button picks. `answer` is declared first and therefore outlives the override.
    lumeroc::test::ScopedOverride<ScannerReferenceView::FileChooser> chooser{
        &ScannerReferenceView::setFileChooser,
        [&answer](QWidget*, const QString&, const QString&, const QString&) { return answer; }};
    QPushButton* pick = reference->findChild<QPushButton*>(QStringLiteral("btnSelectReference"));
    QTest::mouseClick(pick, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(workflow->referenceModel()->isReferenceLoaded());
    // The label names a .tmp file with the base name of the pick, while the file remembered for
    // the next time is the .mrf itself.
    EXPECT_EQ(reference->fileNameLabel()->text(), QStringLiteral("VRLR-lab.tmp"));
    EXPECT_EQ(ScannerReferenceFiles::rememberedFile(2), mrf);
    EXPECT_TRUE(bar._scannerReferenceButton->isGreen());
    answer = wrongReference;
    QTest::mouseClick(pick, Qt::LeftButton);
    // The refused file brings exactly one box and changes nothing: label, remembered file and
    // green step all stay with the first pick. The box is cleared so that later checks for silence
    // still work.
    EXPECT_EQ(boxes.size(), 1);
    boxes.clear();
    EXPECT_EQ(reference->fileNameLabel()->text(), QStringLiteral("VRLR-lab.tmp"));
    EXPECT_EQ(ScannerReferenceFiles::rememberedFile(2), mrf);
    EXPECT_TRUE(bar._scannerReferenceButton->isGreen());
    EXPECT_TRUE(workflow->isDataComplete());
    picture(&frame, "scanner-reference");

    // Next: the profile page; named, version 4, built and saved.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepIccScannerProfile);
    auto* profilePage = qobject_cast<ScannerIccProfileView*>(frame.pageForStep(StepIccScannerProfile));
    ASSERT_NE(profilePage, nullptr);
    ASSERT_EQ(profilePage->profileModel(), workflow->profileModel());
    Ui::IccProfileForm& form = profilePage->form();
    picture(&frame, "scanner-profile-before");
    // Taken once, before either build, so that Little CMS and profcheck judge both profiles on the
    // same patches.
    const std::vector<ScannerBuildPatch> patches = workflow->buildPatches();
    writeTi3(dir.filePath(QStringLiteral("scan.ti3")), patches);

    QString v2Path;
    // Version 4 has to come last: the model's profilePath() is read again after the loop as the
    // version 4 file, while the version 2 path is kept in v2Path.
    for (int version : {2, 4}) {
        SCOPED_TRACE(version);
        form.profileNameLineEdit->setText(QStringLiteral("Lab Scanner v%1").arg(version));
        const int index = form.versionComboBox->findData(version == 2 ? 0 : 1);
        form.versionComboBox->setCurrentIndex(index);
        // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so it
        // is sent by hand.
        emit form.versionComboBox->activated(index);
        EXPECT_EQ(workflow->iccVersionChoice(), version == 2 ? 0 : 1);
        QSignalSpy finished(workflow->profileModel(), &IccProfileModel::sgProfileCreationFinish);
        ASSERT_TRUE(form.createProfileButton->isEnabled());
        QTest::mouseClick(form.createProfileButton, Qt::LeftButton);
        // wait() counts only signals that arrive while it runs, so this relies on the build ending
        // after the click has returned.
        ASSERT_TRUE(finished.wait(180000));
        EXPECT_TRUE(finished.first().at(0).toBool()) << finished.first().at(1).toString().toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
        const QString saved = workflow->profileModel()->profilePath();
        ASSERT_TRUE(QFile::exists(saved)) << saved.toStdString();
        EXPECT_TRUE(saved.endsWith(QStringLiteral("Lab Scanner v%1.icm").arg(version))) << saved.toStdString();
        EXPECT_TRUE(bar._iccScannerProfileButton->isGreen());
        EXPECT_EQ(form.profileViewStackedWidget->currentWidget(), form.scannerResultsPage);
        EXPECT_FALSE(form.compareProfileButton->isVisible()) << "no gamut view to compare in on this page";

        cmsHPROFILE written = cmsOpenProfileFromFile(saved.toUtf8().constData(), "r");
        ASSERT_NE(written, nullptr);
        // The version comes as a number with a fraction, and the cast keeps the major part: 4.3
        // counts as 4.
        EXPECT_EQ(int(cmsGetProfileVersion(written)), version);
        EXPECT_EQ(cmsGetDeviceClass(written), cmsSigInputClass);
        cmsCloseProfile(written);

        // The six figures against Little CMS's reading of the written profile.
        const LcmsFit fit = lcmsFit(saved, patches);
        const double all = fit.mean2000();
        const double cmc = fit.meanCmc();
        // Compared as text, so the page must agree with Little CMS in both decimals it shows.
        EXPECT_EQ(form.lblDeltaEAll->text(), QString::number(all, 'f', 2));
        EXPECT_EQ(form.lblDeltaECMC->text(), QString::number(cmc, 'f', 2));
        // In gamut: the reference carried back through the shaper-matrix stage lands in the RGB cube;
        // the in-gamut means are those of that subset, a subset of Little CMS's per-patch errors.
        const double in = form.lblInGamut->text().chopped(1).toDouble();
        const double out = form.lblOutGamut->text().chopped(1).toDouble();
        // Each share is rounded to two decimals and may be off by 0.005, the sum by 0.01; the rest
        // is room for floating point. A label that does not parse reads as 0 and fails here.
        EXPECT_NEAR(in + out, 100.0, 0.011);
        // Gets the whole number of patches back from the rounded share. With 288 patches, 97.22
        // gives 279.99, so 280, and 280 of 288 is 97.222, within the 0.006 allowed. One patch more
        // or less would move the share by about 0.35.
        int inCount = int(std::lround(in * double(patches.size()) / 100.0));
        EXPECT_NEAR(in, 100.0 * inCount / double(patches.size()), 0.006);
        std::vector<double> sorted = fit.de2000;
        std::sort(sorted.begin(), sorted.end());
        double smallest = 0, largest = 0;
        // The page does not tell which patches are in gamut, so their mean is only bounded: it
        // lies between the means of the inCount smallest and inCount largest errors. With errors
        // 0.2, 0.4 and 0.9 and two in gamut, that is 0.3 to 0.65.
        for (int i = 0; i < inCount; ++i) {
            smallest += sorted[std::size_t(i)];
            largest += sorted[sorted.size() - 1 - std::size_t(i)];
        }
        const double inMean = form.lblDeltaEInGamut->text().toDouble();
        if (inCount == int(patches.size())) {
            EXPECT_EQ(form.lblDeltaEInGamut->text(), form.lblDeltaEAll->text());
            EXPECT_EQ(form.lblDeltaE_CMCInGamut->text(), form.lblDeltaECMC->text());
        } else if (inCount > 0) {
            // The 0.005 makes up for the label's rounding. With no patch in gamut there is no mean
            // to check, and the division is avoided.
            EXPECT_GE(inMean + 0.005, smallest / inCount);
            EXPECT_LE(inMean - 0.005, largest / inCount);
        }
        std::printf("version %d page: all %s CMC %s in gamut %s (out %s) in-gamut %s / %s; Little CMS all %.4f CMC %.4f\n",
                    version, qPrintable(form.lblDeltaEAll->text()), qPrintable(form.lblDeltaECMC->text()),
                    qPrintable(form.lblInGamut->text()), qPrintable(form.lblOutGamut->text()),
                    qPrintable(form.lblDeltaEInGamut->text()), qPrintable(form.lblDeltaE_CMCInGamut->text()), all,
                    cmc);
        EXPECT_LE(all, 1.0);
        if (version == 2)
            v2Path = saved;
        picture(&frame, version == 4 ? "scanner-profile-v4" : "scanner-profile-v2");
    }

    // ArgyllCMS judges the version 2 profile on the scan.
    double mean = 0, maximum = 0;
    ASSERT_TRUE(profcheck(dir.filePath(QStringLiteral("scan.ti3")), v2Path, mean, maximum));
    std::printf("profcheck: mean %.3f max %.3f CIEDE2000\n", mean, maximum);
    EXPECT_LE(mean, 1.0);

    // A second scan, of a 22x29 target, turned into Lab by the saved version 4 profile.
    const QString v4Path = workflow->profileModel()->profilePath();
    CaptureTruth heldTruth;
    const QString held = capture(*lab, 13, 0.0, dir.filePath(QStringLiteral("second.tif")), heldTruth);
    // Takes the place of the pick on the reference page, as the second workflow runs without a
    // window.
    ASSERT_TRUE(ScannerReferenceFiles::rememberFile(13, referenceFile(13, QStringLiteral("hct-second.txt"))));
    window.reset();
    ScannerProfileWorkflow* second = workflowWith(held, 13);
    ASSERT_TRUE(second->targetImage() && second->targetImage()->autoCrop());
    QGraphicsScene plain;
    // The crop check needs a scene to work on, and a plain one will do in place of the shared
    // scene of the pages.
    ASSERT_TRUE(second->targetImage()->checkCropPoints(&plain));
    const std::vector<ScannerBuildPatch> heldPatches = second->buildPatches();
    // 22 times 29 patches, none left out.
    EXPECT_EQ(heldPatches.size(), 638u);
    const LcmsFit heldFit = lcmsFit(v4Path, heldPatches);
    std::printf("second target through the version 4 profile: mean %.3f CIEDE2000 over %zu patches\n",
                heldFit.mean2000(), heldPatches.size());
    // The limit is wider than the 1.0 above because the profile was not built from these patches.
    EXPECT_LE(heldFit.mean2000(), 2.0);
}

// The basic mode's Scanner button starts the same workflow on its first page; a stored target type
// the list does not hold is taken as the reflective IT8 target.
TEST_F(ScannerWindowRun, TheBasicModeScannerButtonStartsTheScannerWorkflow)
{
    WorkflowSettings::instance()->setUseEasyMode(true);
    // Stored before open(), so the window starts with a type that is not in the list.
    QuorlenSettings::instance()->setScannerTargetType(99);
    MainFrame& frame = open();
    const Ui::MainFrameForm& f = frame.form();
    ASSERT_TRUE(f._scannerProfilingButton->isEnabled());
    QTest::mouseClick(f._scannerProfilingButton, Qt::LeftButton);
    EXPECT_EQ(frame.currentStep(), StepScannerLoadTarget);
    EXPECT_NE(WorkFlow::currentScannerProfileWorkflow(), nullptr);
    auto* load = qobject_cast<ScannerLoadTargetView*>(frame.pageForStep(StepScannerLoadTarget));
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->isVisible());
    EXPECT_EQ(load->currentTargetType(), 2);
    // Page and list are both checked, so that the fallback cannot change one and leave the other
    // behind.
    EXPECT_EQ(load->targetTypeCombo()->currentData().toInt(), 2);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    picture(&frame, "scanner-basic-mode");
}
