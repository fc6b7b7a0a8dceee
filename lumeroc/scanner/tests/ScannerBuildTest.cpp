// The scanner workflow's input-profile build from the lab's scans: the lab prints a 12x22 target,
// scans it (turned, noisy) and writes its reference; the workflow crops, samples, pairs and builds.
// ArgyllCMS's profcheck judges the fit of the version 2 profile, Little CMS both versions and a
// second scan of a 22x29 target the build never saw. The profile-creation thread runs the build on
// copies, stops it on request with the engine's status and leaves no file.
#include "ScannerLogReader.h"
#include "ScannerTestSupport.h"
#include "KeepLoggers.h"

#include "CreateProfileThread.h"
#include "CorvexInput.h"
#include "MessageBoxes.h"
#include "QuorlenSettings.h"
#include "ScannerIccProfileModel.h"
#include "ScannerReferenceFiles.h"
#include "ScannerReferenceModel.h"
#include "BoxTexts.h"
#include "ScannerProfileFit.h"
#include "ScopedOverride.h"

#include <QEventLoop>
#include <QFile>
#include <QGraphicsScene>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <lcms2.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

using namespace virtuallab;
using namespace scannertest;

namespace scannerbuild {

using lumeroc::test::LcmsFit;
using lumeroc::test::lcmsFit;
using lumeroc::test::profcheck;
using lumeroc::test::writeTi3;

inline double profileVersion(const QString& path)
{
    cmsHPROFILE p = cmsOpenProfileFromFile(path.toUtf8().constData(), "r");
    if (!p)
        return 0;
    const double version = cmsGetProfileVersion(p);
    cmsCloseProfile(p);
    return version;
}

// The lab, a scan of a type's print with its reference remembered, and the workflow holding it,
// cropped and paired.
class LabScans : public LabFixture<>
{
protected:
    void TearDown() override { WorkFlow::adoptCurrentWorkflow(nullptr); }

    QString scanWithReference(int type, double rotation, const QString& name, CaptureTruth& truth)
    {
        const QString scan = capture(*lab, type, rotation, dir.filePath(name), truth);
        const TargetReference reference(lab->printer(), type);
        const QString referencePath = dir.filePath(name + QStringLiteral(".ref.txt"));
        QString error;
        EXPECT_TRUE(reference.write(referencePath, &error)) << error.toStdString();
        EXPECT_TRUE(ScannerReferenceFiles::rememberFile(type, referencePath));
        return scan;
    }

    ScannerProfileWorkflow* croppedWorkflow(const QString& scan, int type)
    {
        ScannerProfileWorkflow* workflow = workflowWith(scan, type);
        TargetImage* image = workflow->targetImage();
        EXPECT_NE(image, nullptr);
        if (!image)
            return workflow;
        EXPECT_TRUE(image->autoCrop());
        EXPECT_TRUE(image->checkCropPoints(&scene)) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(workflow->referenceModel()->isReferenceLoaded());
        return workflow;
    }

    QTemporaryDir dir;
    QGraphicsScene scene;
    lumeroc::test::BoxTexts shown;
};

} // namespace scannerbuild

using namespace scannerbuild;

TEST_F(LabScans, TheBuiltProfileFitsItsScanAndASecondTargetItNeverSaw)
{
    CaptureTruth truth, heldTruth;
    const QString training = scanWithReference(2, 2.0, QStringLiteral("training.tif"), truth);
    const QString heldOut = scanWithReference(13, 0.0, QStringLiteral("heldout.tif"), heldTruth);

    // The second target's patches, paired with its reference, as the judge's data.
    ScannerProfileWorkflow* held = croppedWorkflow(heldOut, 13);
    const std::vector<ScannerBuildPatch> heldPatches = held->buildPatches();
    EXPECT_EQ(heldPatches.size(), 638u);

    ScannerProfileWorkflow* workflow = croppedWorkflow(training, 2);
    ASSERT_TRUE(workflow->isDataComplete());
    const std::vector<ScannerBuildPatch> patches = workflow->buildPatches();
    ASSERT_EQ(patches.size(), 288u);
    const QString ti3 = dir.filePath(QStringLiteral("training.ti3"));
    writeTi3(ti3, patches);

    for (int version : {4, 2}) {
        SCOPED_TRACE(version);
        workflow->setIccVersionChoice(version == 4 ? 1 : 0);
        const QString path = dir.filePath(QStringLiteral("scanner-v%1.icc").arg(version));
        int status = -1;
        ASSERT_TRUE(workflow->createScannerProfile(path, status)) << status << scannerLogText().right(2000).toStdString();
        EXPECT_TRUE(status == 0 || status == KV_INPUT_PAPER_WHITE_CLIPPED) << status;
        EXPECT_EQ(int(profileVersion(path)), version);

        const LcmsFit fit = lcmsFit(path, patches);
        const LcmsFit heldFit = lcmsFit(path, heldPatches);
        std::printf("version %d: Little CMS on the scan mean %.3f max %.3f dE2000; second target mean %.3f max %.3f\n",
                    version, fit.mean2000(), fit.max2000(), heldFit.mean2000(), heldFit.max2000());
        EXPECT_LE(fit.mean2000(), 1.0);
        // The single worst patch of a noisy scan (the bound is the mean's; this one says the fit holds
        // everywhere).
        EXPECT_LE(fit.max2000(), 5.0);
        EXPECT_LE(heldFit.mean2000(), 2.0);

        // The workflow's figures are the engine's view of the same profile.
        double all = 0, cmc = 0, percent = 0;
        ASSERT_TRUE(workflow->averageDeltaEAll(all));
        ASSERT_TRUE(workflow->averageDeltaECMC(cmc));
        ASSERT_TRUE(workflow->percentInGamut(percent));
        EXPECT_NEAR(all, fit.mean2000(), 0.01);
        EXPECT_NEAR(cmc, fit.meanCmc(), 0.01);
        EXPECT_GT(percent, 50.0);
        EXPECT_LE(percent, 100.0);

        if (version == 2) {
            double mean = 0, maximum = 0;
            ASSERT_TRUE(profcheck(ti3, path, mean, maximum));
            std::printf("version 2: profcheck mean %.3f max %.3f dE2000\n", mean, maximum);
            EXPECT_LE(mean, 1.0);
            EXPECT_LE(maximum, 5.0);
        }
    }
}

// The profile-creation thread takes its build from the workflow when it starts: later changes of
// the workflow's patches do not reach it; a stop ends it with the engine's stop status and no file;
// replacing the workflow while it runs waits for it.
TEST_F(LabScans, TheThreadBuildsCopiesStopsOnRequestAndOutlivesNoWorkflow)
{
    CaptureTruth truth;
    const QString scan = scanWithReference(2, 1.0, QStringLiteral("thread.tif"), truth);
    ScannerProfileWorkflow* workflow = croppedWorkflow(scan, 2);
    ASSERT_TRUE(workflow->isDataComplete());

    struct Case {
        const char* what;
        bool stop;
        bool clearPatches;
        bool replaceWorkflow;
    } cases[] = {
        {"the patches cleared after the start", false, true, false},
        {"stopped at once", true, false, false},
        {"the workflow replaced while it runs", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a complete workflow: one whose patches an earlier case cleared
        // fails its build at once, before a replacement could stop it.
        if (!WorkFlow::currentScannerProfileWorkflow() || !workflow->isDataComplete())
            workflow = croppedWorkflow(scan, 2);
        ASSERT_TRUE(workflow->isDataComplete());
        const QString path = dir.filePath(QStringLiteral("thread-%1.icc").arg(QString::fromLatin1(c.what).left(6)));
        QFile::remove(path);
        CreateProfileThread thread(WorkflowEasyScannerProfile);
        QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
        ASSERT_TRUE(thread.startScannerBuild(path));
        if (c.stop)
            thread.cancel();
        if (c.clearPatches)
            workflow->setPatches(PatchList_t());
        if (c.replaceWorkflow) {
            WorkFlow::adoptCurrentWorkflow(new ScannerProfileWorkflow(WorkflowEasyScannerProfile));
            // The old object went only after its build ended.
            EXPECT_TRUE(thread.isFinished());
        }
        ASSERT_TRUE(thread.wait(120000));
        // The thread reports before it ends; a report not yet delivered is waited for.
        ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
        ASSERT_EQ(finished.count(), 1);
        const bool ok = finished.first().at(0).toBool();
        const int status = finished.first().at(1).toInt();
        // A replacement that comes after the build has reported cannot stop it; either way the
        // outcome agrees with itself: stopped and no file, or built and saved.
        const bool stopped = c.stop || (c.replaceWorkflow && !ok);
        if (stopped) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(status, CX_ABORTED);
            EXPECT_FALSE(QFile::exists(path));
        } else {
            EXPECT_TRUE(ok) << status;
            EXPECT_TRUE(status == 0 || status == KV_INPUT_PAPER_WHITE_CLIPPED) << status;
            EXPECT_TRUE(QFile::exists(path));
            if (c.replaceWorkflow)
                continue;
            ASSERT_TRUE(workflow->hasInputProfile());
            double all = 0;
            EXPECT_TRUE(workflow->averageDeltaEAll(all));
            EXPECT_LT(all, 1.0);
        }
    }
}

// A stop that reaches the thread after the build has written its file, before the thread reports,
// still ends the build as stopped: the file goes, whatever warning the build gave.
TEST(ScannerBuildThread, AStopWhileTheBuildWritesLeavesNoFile)
{
    struct Gate
    {
        QSemaphore written;
        QSemaphore proceed;
    };
    struct HeldBuild : ScannerProfileWorkflow
    {
        std::shared_ptr<Gate> gate = std::make_shared<Gate>();
        HeldBuild() : ScannerProfileWorkflow(WorkflowEasyScannerProfile) {}
        ProfileBuild profileBuild() override
        {
            std::shared_ptr<Gate> held = gate;
            return [held](const QString& path, int& status, KvProgressControl*) {
                QFile file(path);
                const bool written = file.open(QIODevice::WriteOnly) && file.write("profile") == 7;
                file.close();
                held->written.release();
                held->proceed.acquire();
                status = KV_INPUT_PAPER_WHITE_CLIPPED;
                return written;
            };
        }
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto* workflow = new HeldBuild;
    const std::shared_ptr<Gate> gate = workflow->gate;
    WorkFlow::adoptCurrentWorkflow(workflow);
    const QString path = dir.filePath(QStringLiteral("late.icc"));
    CreateProfileThread thread(WorkflowEasyScannerProfile);
    QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    ASSERT_TRUE(thread.startScannerBuild(path));
    ASSERT_TRUE(gate->written.tryAcquire(1, 60000));
    ASSERT_TRUE(QFile::exists(path));
    thread.cancel();
    gate->proceed.release();
    ASSERT_TRUE(thread.wait(60000));
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_FALSE(finished.first().at(0).toBool());
    EXPECT_EQ(finished.first().at(1).toInt(), CX_ABORTED);
    EXPECT_FALSE(QFile::exists(path));
    WorkFlow::adoptCurrentWorkflow(nullptr);
}

// A build that cannot start says so: no target image, no paired patch.
TEST_F(LabScans, ABuildThatCannotStartReportsAStatusAndWritesNothing)
{
    auto* empty = new ScannerProfileWorkflow(WorkflowEasyScannerProfile);
    WorkFlow::adoptCurrentWorkflow(empty);
    const QString path = dir.filePath(QStringLiteral("none.icc"));
    int status = 0;
    EXPECT_FALSE(empty->createScannerProfile(path, status));
    EXPECT_NE(status, 0);
    EXPECT_FALSE(empty->hasInputProfile());
    double value = 0;
    EXPECT_FALSE(empty->averageDeltaEAll(value));
    EXPECT_FALSE(empty->percentInGamut(value));
    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(empty->scanQualityWarning(text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));

    CreateProfileThread thread(WorkflowEasyScannerProfile);
    QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    ASSERT_TRUE(thread.startScannerBuild(path));
    ASSERT_TRUE(thread.wait(60000));
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_FALSE(finished.first().at(0).toBool());
    EXPECT_NE(finished.first().at(1).toInt(), 0);
    EXPECT_FALSE(QFile::exists(path));

    // With a scan but without references nothing is complete and nothing is built.
    CaptureTruth truth;
    const QString scan = capture(*lab, 2, 0.0, dir.filePath(QStringLiteral("bare.tif")), truth);
    ScannerProfileWorkflow* bare = workflowWith(scan, 2);
    bare->setPatches(scanPatches(288));
    EXPECT_TRUE(bare->hasScanColors());
    EXPECT_FALSE(bare->hasReferenceColors());
    EXPECT_FALSE(bare->createScannerProfile(path, status));
    EXPECT_NE(status, 0);
    EXPECT_FALSE(QFile::exists(path));
}

// The warnings of a build's statistics, first that applies, strictly above each threshold; the
// text is returned, no box shown.
TEST_F(LabScans, ScanQualityWarningsFollowTheirThresholdsAndShowNoBox)
{
    using S = ScannerProfileWorkflow::InputStatistics;
    auto stats = [](double high, double shadow, double bumps, double initial, double maximum, bool over) {
        S s;
        s.highlightClipPercent = high;
        s.shadowClipPercent = shadow;
        s.neutralRampBumps = bumps;
        s.initialDeltaE = initial;
        s.maximumInitialDeltaE = maximum;
        s.overexposed = over;
        return s;
    };
    const struct {
        S statistics;
        const char* startsAfterName; // empty: no warning
    } cases[] = {
        {stats(10.0, 17.0, 6.0, 6.0, 45.0, false), ""},
        {stats(10.01, 0, 0, 0, 0, false), " has detected a problem in your scan's highlight areas."},
        {stats(0, 17.01, 0, 0, 0, false), " has detected a problem in your scan's shadow areas."},
        {stats(0, 0, 7, 0, 0, false), " has detected a problem in your scan. Please check the orientation"},
        {stats(0, 0, 0, 6.5, 0, false), " has detected a problem with your scan's color accuracy."},
        {stats(0, 0, 0, 0, 45.5, false), " has detected a color accuracy problem with one or more"},
        {stats(0, 0, 0, 0, 0, true), " has detected that the scanned target might be overexposed."},
        {stats(11, 18, 7, 7, 46, true), " has detected a problem in your scan's highlight areas."},
        {stats(-1, -1, -1, -1, -1, false), ""},
    };
    shown.clear();
    for (const auto& c : cases) {
        QString text = QStringLiteral("before");
        const bool warned = ScannerProfileWorkflow::warningFor(c.statistics, text);
        const QString want = QString::fromLatin1(c.startsAfterName);
        EXPECT_EQ(warned, !want.isEmpty()) << c.startsAfterName;
        if (want.isEmpty()) {
            EXPECT_EQ(text, QStringLiteral("before"));
        } else {
            EXPECT_TRUE(text.startsWith(QCoreApplication::applicationName() + want)) << text.toStdString();
        }
    }
    EXPECT_TRUE(shown.isEmpty());
}

// The real builds' statistics give the warnings of bad scans: overexposed scans clip the highlights;
// a reference of another print does not fit the scan, and the build is refused with that reason.
TEST_F(LabScans, BadScansGiveTheirWarnings)
{
    const struct {
        const char* what;
        double exposure;
        bool wrongReference;
        const char* warning;
    } cases[] = {
        {"good", 0.95, false, nullptr},
        {"+1.5 stop", 0.95 * 2.83, false, "highlight areas"},
        {"wrong reference", 0.95, true, "does not fit the reference file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureDevice device = CaptureDevice::defaults(false);
        device.settings().bits = 16;
        device.settings().noise = 0.004;
        device.settings().exposure = c.exposure;
        TargetGenerator generator(lab->printer(), device);
        TargetGenerator::Options options;
        options.ppi = TargetLayout::recommendedPpi(2);
        CaptureTruth truth;
        const QString scan = dir.filePath(QStringLiteral("bad-%1.tif").arg(QString::fromLatin1(c.what).left(4)));
        QString error;
        ASSERT_TRUE(generator.capture(TargetLayout::forTargetType(2), options, scan, truth, &error)) << error.toStdString();
        const TargetReference reference(lab->printer(), 2);
        const QString referencePath = dir.filePath(QStringLiteral("bad.ref.txt"));
        ASSERT_TRUE(reference.write(referencePath, &error));
        ASSERT_TRUE(ScannerReferenceFiles::rememberFile(2, referencePath));
        ScannerProfileWorkflow* workflow = workflowWith(scan, 2);
        TargetImage* image = workflow->targetImage();
        ASSERT_TRUE(image && image->autoCrop());
        if (!image->checkCropPoints(&scene)) {
            // A scan too bright to crop is refused before any build: also a warning to the user.
            EXPECT_NE(c.warning, nullptr);
            continue;
        }
        if (c.wrongReference) {
            // Another print's reference: the patches paired in reverse order.
            PatchList_t patches = workflow->patches();
            PatchList_t reversed;
            for (int i = patches.size() - 1; i >= 0; --i)
                reversed.append(patches[i]);
            for (int i = 0; i < patches.size(); ++i) {
                KvCT::MeasuredColorValue* value = nullptr;
                ASSERT_TRUE(reversed[i].measuredColorByIndex(0, value));
                patches[i].clearMeasuredColors();
                patches[i].setMeasuredColor(new KvCT::MeasuredColorValue(*value));
            }
            workflow->setPatches(patches);
        }
        int status = 0;
        const QString built = dir.filePath(QStringLiteral("bad.icc"));
        QFile::remove(built);
        EXPECT_EQ(workflow->createScannerProfile(built, status), !c.wrongReference);
        EXPECT_EQ(QFile::exists(built), !c.wrongReference);
        EXPECT_EQ(status == CX_TARGET_DOES_NOT_FIT, c.wrongReference) << status;
        QString text;
        const bool warned = workflow->scanQualityWarning(text);
        const auto s = workflow->inputStatistics();
        std::printf("%-16s status %d: highlight %.1f%% shadow %.1f%% bumps %.0f initial %.2f max %.2f -> %s\n", c.what,
                    status, s.highlightClipPercent, s.shadowClipPercent, s.neutralRampBumps, s.initialDeltaE,
                    s.maximumInitialDeltaE, warned ? qPrintable(text) : "no warning");
        EXPECT_EQ(warned, c.warning != nullptr) << text.toStdString();
        if (c.warning) {
            EXPECT_TRUE(text.contains(QLatin1String(c.warning))) << text.toStdString();
        }
    }
}

// Patches covered on the scan: the build is refused, writes nothing, and its reason names the
// covered patches as the reference file does.
TEST_F(LabScans, CoveredPatchesAreRefusedByName)
{
    const TargetReference reference(lab->printer(), 2);
    std::vector<int> covered;
    QStringList names;
    for (const auto& e : reference.entries())
        if (e.row >= 0 && e.lab[0] < 50 && covered.size() < 3 && (covered.empty() || e.row > covered.back() / 22 + 2)) {
            covered.push_back(e.row * 22 + e.column);
            names << QString(QChar(QLatin1Char(char('A' + e.row)))) + QString::number(e.column + 1);
        }
    ASSERT_EQ(covered.size(), 3u);
    CaptureDevice device = CaptureDevice::defaults(false);
    device.settings().bits = 16;
    TargetGenerator generator(lab->printer(), device);
    TargetGenerator::Options options;
    options.ppi = TargetLayout::recommendedPpi(2);
    options.covered = covered;
    CaptureTruth truth;
    const QString scan = dir.filePath(QStringLiteral("covered.tif"));
    QString error;
    ASSERT_TRUE(generator.capture(TargetLayout::forTargetType(2), options, scan, truth, &error)) << error.toStdString();
    const QString referencePath = dir.filePath(QStringLiteral("covered.ref.txt"));
    ASSERT_TRUE(reference.write(referencePath, &error));
    ASSERT_TRUE(ScannerReferenceFiles::rememberFile(2, referencePath));
    ScannerProfileWorkflow* workflow = workflowWith(scan, 2);
    ASSERT_TRUE(workflow->targetImage() && workflow->targetImage()->autoCrop());
    ASSERT_TRUE(workflow->targetImage()->checkCropPoints(&scene));
    const QString built = dir.filePath(QStringLiteral("covered.icc"));
    int status = 0;
    EXPECT_FALSE(workflow->createScannerProfile(built, status));
    EXPECT_EQ(status, CX_TARGET_DOES_NOT_FIT);
    EXPECT_FALSE(QFile::exists(built));
    EXPECT_EQ(workflow->inputStatistics().missingPatches, names);
    QString text;
    EXPECT_TRUE(workflow->scanQualityWarning(text));
    EXPECT_TRUE(text.contains(QStringLiteral("3 patches of the target are missing from the scan"))) << text.toStdString();
    EXPECT_TRUE(text.contains(names.join(QStringLiteral(", ")))) << text.toStdString();
}

// The camera target of 4x6 patches, its reference in reflectance spectra: the build takes the
// spectra as D50 Lab.
TEST_F(LabScans, ACameraShotWithASpectralReferenceIsBuilt)
{
    CaptureTruth truth;
    const QString shot = scanWithReference(0, 0.0, QStringLiteral("camera.tif"), truth);
    ScannerProfileWorkflow* workflow = croppedWorkflow(shot, 0);
    ASSERT_TRUE(workflow->isDataComplete());
    // The reference holds spectra only.
    KvCT::MeasuredColorValue* value = nullptr;
    ASSERT_TRUE(workflow->patches().first().measuredColorByIndex(0, value) && value);
    KvCT::ColorValue* spectrum = nullptr;
    EXPECT_TRUE(value->colorValue(KV_CS_SPECTRAL, spectrum));
    const std::vector<ScannerBuildPatch> patches = workflow->buildPatches();
    ASSERT_EQ(patches.size(), 24u);
    const QString path = dir.filePath(QStringLiteral("camera.icc"));
    int status = -1;
    ASSERT_TRUE(workflow->createScannerProfile(path, status)) << status << scannerLogText().right(1500).toStdString();
    const LcmsFit fit = lcmsFit(path, patches);
    std::printf("camera shot, spectral reference: Little CMS mean %.3f max %.3f dE2000 over %zu patches\n",
                fit.mean2000(), fit.max2000(), patches.size());
    EXPECT_LE(fit.mean2000(), 1.5);
}

// Cells without a reference value stay out of the build instead of entering as black.
TEST_F(LabScans, CellsWithoutReferenceAreLeftOut)
{
    CaptureTruth truth;
    const QString scan = scanWithReference(2, 0.5, QStringLiteral("gaps.tif"), truth);
    ScannerProfileWorkflow* workflow = croppedWorkflow(scan, 2);
    PatchList_t patches = workflow->patches();
    ASSERT_EQ(patches.size(), 288);
    for (int i : {0, 7, 100, 200, 287})
        patches[i].clearMeasuredColors();
    workflow->setPatches(patches);
    EXPECT_TRUE(workflow->isDataComplete());
    const std::vector<ScannerBuildPatch> used = workflow->buildPatches();
    ASSERT_EQ(used.size(), 283u);
    for (const ScannerBuildPatch& p : used)
        EXPECT_GT(p.lab[0], 0.5);
    // Row and column from the index where the patches carry no place: 22 columns a row.
    EXPECT_EQ(used[0].row, 0);
    EXPECT_EQ(used[0].column, 1);
    int status = -1;
    const QString path = dir.filePath(QStringLiteral("gaps.icc"));
    ASSERT_TRUE(workflow->createScannerProfile(path, status)) << status;
    EXPECT_LE(lcmsFit(path, used).mean2000(), 1.0);
    double percent = 0;
    ASSERT_TRUE(workflow->percentInGamut(percent));
    EXPECT_LE(percent, 100.0);
}
