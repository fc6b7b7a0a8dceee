// The proof of a printer profile as a new user takes it, in one run through the window: the virtual
// lab's printer behind a private CUPS scheduler, "kvdd app" with the spectrophotometer plug-in (the
// lab's scanning table and its hand-held instrument). Printer > Profiling on CMYK with 1617 patches,
// the chart laid out for the table, printed with Print and read sheet by sheet on the Measurement
// step's table page and exported as CGATS through Save; the profile built (version 2) on the ICC
// Profile step and judged by iccdump and by ArgyllCMS's profcheck against the exported readings.
// "Verify with Tintgrid Proof" opens the proof with that profile (pictures with and
// without the out-of-gamut markers); Print puts the 24 patches on a sheet in the tray; the sheet read
// spot by spot with the hand-held through kvdd reaches all 24 patches, and the in-gamut ones read
// within mean CIEDE2000 1.5 of their reference (D50), as the profile predicts; no grey is marked.
// Pictures when LUMEROC_SCREENSHOT_DIR is set.
#include "CGATSFile.h"
#include "Corvex.h"
#include "DemoWorkflowButton.h"
#include "HandheldCommands.h"
#include "IccProfileView.h"
#include "IccProfileModel.h"
#include "KvHolder.h"
#include "PatchSetView.h"
#include "PrinterIccProfileView.h"
#include "PrinterProfileSettingsView.h"
#include "SievegridModel.h"
#include "SievegridView.h"
#include "TableRun.h"
#include "TorvaneDevice.h"
#include "VirtualPrinterQueue.h"
#include "WorkflowModel.h"

#include <QCheckBox>
#include <QSignalSpy>

#include <array>
#include <map>

using namespace lumeroc::test::table;

namespace {

constexpr int kPatches = 1617;

double de2000(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

std::array<double, 3> asArray(const LabColorValue& lab)
{
    return {{lab.L(), lab.a(), lab.b()}};
}

// How far (CIE 1976) each Lab comes back through the profile: to CMYK and back, absolute
// colorimetric, the inks clipped to their range; empty when the profile does not open.
std::vector<double> roundTrips(const QString& profile, const std::vector<std::array<double, 3>>& labs)
{
    cmsHPROFILE device = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toDevice = device ? cmsCreateTransform(labProfile, TYPE_Lab_DBL, device, TYPE_CMYK_DBL,
                                                         INTENT_ABSOLUTE_COLORIMETRIC, 0)
                                    : nullptr;
    cmsCloseProfile(labProfile);
    if (device)
        cmsCloseProfile(device);
    std::vector<double> out;
    if (!toDevice)
        return out;
    QList<QVector<double>> inks;
    for (const auto& lab : labs) {
        const cmsCIELab in{lab[0], lab[1], lab[2]};
        double cmyk[4];
        cmsDoTransform(toDevice, &in, cmyk, 1);
        QVector<double> clipped;
        for (double v : cmyk)
            clipped << std::min(100.0, std::max(0.0, v));
        inks << clipped;
    }
    cmsDeleteTransform(toDevice);
    const auto back = profileLab(profile, inks);
    for (std::size_t i = 0; i < back.size(); ++i) {
        const cmsCIELab a{labs[i][0], labs[i][1], labs[i][2]}, b{back[i][0], back[i][1], back[i][2]};
        out.push_back(cmsDeltaE(&a, &b));
    }
    return out;
}

using Response = lumeroc::test::HandheldCommands::Response;

class ProofWalkthrough : public TableRun
{
protected:
    static void SetUpTestSuite()
    {
        SuiteExtras extras;
        extras.devices = {lumeroc::test::HandheldCommands::kPath};
        setUpSuite(extras);
    }
};

} // namespace

TEST_F(ProofWalkthrough, A1617PatchProfileBuiltInTheWindowIsProofedPrintedAndReadWithTheHandheld)
{
    ASSERT_FALSE(HasFatalFailure());
    const Ui::MainFrameForm& f = window->form();

    // Printer > Profiling with CMYK and 1617 patches, laid out for the table, printed and read.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, kPatches));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    TestChartInfo& chart = *models.chart();
    ASSERT_EQ(chart.numberCorePatches(), kPatches);
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(window->currentStep(), StepTestChart);
    const QJsonObject job = printForTheTable();
    ASSERT_FALSE(job.isEmpty());
    std::cout << "profiling chart: " << chart.patchCount() << " patches on " << chart.numberPatchPages() << " sheets"
              << std::endl;
    readOnTheTable(job, QStringLiteral("profiling"));
    ASSERT_FALSE(HasFatalFailure());
    driver.takeMessages(); // the table's corner confirmations

    // The readings exported as CGATS (L*a*b*) through the window's Save: a file a condition read.
    const int condition = chart.selectedMeasurementCondition();
    ASSERT_GE(condition, 0);
    ASSERT_LE(condition, 2);
    const QString cgats = QDir(home.path()).filePath(QStringLiteral("profiling.txt"));
    driver.answerNextFileDialog(cgats, QStringLiteral("Quorlen CGATS CIELab (*.txt)"));
    ASSERT_TRUE(driver.click(f._saveButton));
    const QString exported = CGATSFile::outputPath(cgats, condition);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(exported); }, kWaitMs)) << exported.toStdString();

    // Profile Settings as they come, but version 2, which the peer tools read.
    pressStep(f._workflowFrame->profileSettingsButton());
    ASSERT_EQ(StepProfileSettings, window->currentStep());
    auto* settingsPage = qobject_cast<PrinterProfileSettingsView*>(window->pageForStep(StepProfileSettings));
    ASSERT_NE(settingsPage, nullptr);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openSections(driver, {"_advancedSettingsButton"}));
    ASSERT_TRUE(driver.choose(driver.byName<QComboBox>(QStringLiteral("_versionComboBox")), QStringLiteral("Version 2")));

    // ICC Profile: a name, Create.
    auto* iccPage = qobject_cast<PrinterIccProfileView*>(window->pageForStep(StepIccProfile));
    ASSERT_NE(iccPage, nullptr);
    QSignalSpy built(iccPage, &PrinterIccProfileView::sgProfileBuilt);
    const QList<QVariant> finished = lumeroc::test::buildOnTheIccPage(driver, QStringLiteral("Proofed"), 900000);
    ASSERT_FALSE(finished.isEmpty());
    ASSERT_TRUE(finished.at(0).toBool()) << finished.at(1).toString().toStdString();
    ASSERT_EQ(0, finished.at(2).toInt()) << finished.at(1).toString().toStdString() << "\n" << boxTexts();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return built.count() > 0; }, 30000)) << "the page announces the profile";
    const QString profile = built.first().at(0).toString();
    ASSERT_TRUE(QFile::exists(profile)) << profile.toStdString();
    EXPECT_TRUE(QFileInfo(profile).fileName().startsWith(QStringLiteral("Proofed"))) << profile.toStdString();
    snapshot(QStringLiteral("walkthrough-profile.png"));

    // The profile by iccdump, and by ArgyllCMS's profcheck against the exported readings.
    QString out;
    EXPECT_TRUE(runTool(home.path(), QStringLiteral("iccdump"), {QStringLiteral("-v3"), profile}, &out));
    EXPECT_FALSE(out.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << out.left(2000).toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << out.left(2000).toStdString();
    ASSERT_TRUE(runTool(home.path(), QStringLiteral("txt2ti3"), {exported, QStringLiteral("readings")}, &out))
        << out.toStdString();
    double most = -1;
    const double average = profcheckAverage(home.path(), home.filePath(QStringLiteral("readings.ti3")), profile, &most);
    RecordProperty("profcheck_mean", QString::number(average, 'f', 3).toStdString());
    EXPECT_GE(average, 0.0);
    EXPECT_LE(average, 0.3);
    EXPECT_LE(most, 1.5);

    // "Verify with Tintgrid Proof": the proof page with the profile just built.
    QPushButton* verify = f._workflowFrame->form()._linkToSievegridButton;
    ASSERT_NE(verify, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return verify->isVisible() && verify->isEnabled(); }, 10000));
    pressStep(verify);   // in the step bar
    ASSERT_EQ(WorkflowTintgridProof, WorkflowModel::currentWorkflowType());
    SievegridView* proof = window->proofPage();
    ASSERT_NE(proof, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return proof->isVisible(); }, 10000));
    EXPECT_EQ(QFileInfo(profile).canonicalFilePath(), QFileInfo(window->proofModel()->profilePath()).canonicalFilePath());
    auto* markers = proof->findChild<QCheckBox*>(QStringLiteral("_outOfGamutCkb"));
    ASSERT_NE(markers, nullptr);
    if (!markers->isChecked()) {
        ASSERT_TRUE(driver.click(markers));
    }
    ASSERT_TRUE(proof->outOfGamutIndicator());
    snapshot(QStringLiteral("walkthrough-proof-markers.png"));
    ASSERT_TRUE(driver.click(markers));
    ASSERT_FALSE(proof->outOfGamutIndicator());
    snapshot(QStringLiteral("walkthrough-proof-plain.png"));
    // The markers against Little CMS's round trip of each reference through the profile: a patch
    // that comes back within 0.8 (CIE 1976) is unmarked, a marked one does not come back; never a
    // grey is marked (the printer prints its paper and its neutrals).
    SievegridModel* proofModel = window->proofModel();
    std::vector<std::array<double, 3>> references;
    for (int i = 0; i < 24; ++i) {
        double reference[3];
        ASSERT_TRUE(proofModel->labOf(i, reference));
        references.push_back({{reference[0], reference[1], reference[2]}});
    }
    const std::vector<double> trips = roundTrips(profile, references);
    ASSERT_EQ(24u, trips.size()) << "Little CMS opens the profile";
    QStringList marked;
    for (int i = 0; i < 24; ++i) {
        const auto& reference = references[std::size_t(i)];
        const int marker = proofModel->markerOf(i);
        if (marker != 0)
            marked << QStringLiteral("%1 (L* %2 a* %3 b* %4, back %5)")
                          .arg(i + 1)
                          .arg(reference[0], 0, 'f', 1)
                          .arg(reference[1], 0, 'f', 1)
                          .arg(reference[2], 0, 'f', 1)
                          .arg(trips[std::size_t(i)], 0, 'f', 2);
        if (trips[std::size_t(i)] < 0.8 || std::hypot(reference[1], reference[2]) < 3.0) {
            EXPECT_EQ(0, marker) << "patch " << i + 1 << " comes back within " << trips[std::size_t(i)];
        }
        if (marker != 0) {
            EXPECT_GT(trips[std::size_t(i)], 0.8) << "marked patch " << i + 1;
        }
    }
    std::cout << "proof: " << marked.size() << " of 24 patches outside the profile's gamut: "
              << marked.join(QStringLiteral("; ")).toStdString() << std::endl;

    // Print: the 24 patches on a sheet in the tray.
    QString sheetName;
    {
        ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                         lumeroc::test::printDialogChoosing(kQueue));
        auto* print = proof->findChild<QPushButton*>(QStringLiteral("_btnPrint"));
        ASSERT_NE(print, nullptr);
        sheetName = printed([&] { EXPECT_TRUE(driver.click(print)); });
    }
    ASSERT_FALSE(sheetName.isEmpty()) << boxTexts();
    QString error;
    const auto sheet = virtuallab::PaperTray(lab->trayFolder()).load(sheetName, &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(24, sheet->patchCount()) << "the lab finds every patch of the proof on the sheet";
    snapshot(QStringLiteral("walkthrough-proof-printed.png"));

    // The sheet read spot by spot with the hand-held through kvdd, from its first patch in reading
    // order; each reading is matched to the proof patch whose print it is.
    lumeroc::test::HandheldCommands handheld;
    ASSERT_EQ(0, handheld.send("SetMode", {{"Mode", "SingleReflectance"}}).code);
    const Response calibrated = handheld.send("Calibrate");
    ASSERT_EQ(0, calibrated.code) << calibrated.message;
    ASSERT_EQ(0, handheld.send("SetAttribute", {{"key", "Sim.Chart"}, {"value", sheetName.toStdString()}}).code);
    ASSERT_EQ(0, handheld.send("SetAttribute", {{"key", "Sim.Page"}, {"value", "0"}}).code);
    ASSERT_EQ(0, handheld.send("SetAttribute", {{"key", "Sim.Row"}, {"value", "0"}}).code);
    ASSERT_EQ(0, handheld.send("SetAttribute", {{"key", "Sim.Column"}, {"value", "0"}}).code);
    // Read under the condition the profile was built for. The lab's print of each proof patch's
    // inks tells which patch a reading is.
    const MeasurementCondition conditions[] = {MeasurementCondition::M0, MeasurementCondition::M1,
                                               MeasurementCondition::M2};
    const std::string illumination = "M" + std::to_string(condition);
    std::vector<std::array<double, 3>> prints;
    for (int i = 0; i < 24; ++i)
        prints.push_back(asArray(modelLab(*model, proofModel->outputOf(i), conditions[condition])));
    std::map<int, std::array<double, 3>> read;
    for (int n = 0; n < 24; ++n) {
        const Response spot = handheld.send("Measure");
        ASSERT_EQ(0, spot.code) << "reading " << n + 1 << ": " << spot.message;
        std::array<double, 3> lab3{};
        ASSERT_TRUE(lumeroc::test::HandheldCommands::labUnder(spot.set ? spot.set->get() : nullptr, illumination, &lab3)) << "reading " << n + 1;
        int nearest = -1;
        double best = 1e9;
        for (int i = 0; i < 24; ++i)
            if (const double d = de2000(lab3, prints[std::size_t(i)]); d < best)
                best = d, nearest = i;
        EXPECT_LT(best, 0.5) << "reading " << n + 1 << " is the print of a proof patch";
        read[nearest] = lab3;
    }
    EXPECT_EQ(24u, read.size()) << "every patch of the proof is reached on the sheet";

    // In gamut: the reading against the reference, and against what the profile predicts for the
    // inks printed.
    QList<QVector<double>> proofInks;
    for (int i = 0; i < 24; ++i)
        proofInks << proofModel->outputOf(i);
    const auto predicted = profileLab(profile, proofInks);
    ASSERT_EQ(24u, predicted.size());
    double sum = 0, worst = 0, sumPredicted = 0;
    int inGamut = 0;
    for (const auto& [i, lab3] : read) {
        const auto& reference = references[std::size_t(i)];
        const double d = de2000(lab3, reference);
        const double p = de2000(lab3, predicted[std::size_t(i)]);
        std::cout << "patch " << i + 1 << (proofModel->markerOf(i) ? " marked" : "") << ": reference " << reference[0]
                  << " " << reference[1] << " " << reference[2] << ", read " << lab3[0] << " " << lab3[1] << " "
                  << lab3[2] << ", CIEDE2000 " << d << ", against the prediction " << p << std::endl;
        if (proofModel->markerOf(i) != 0)
            continue;
        sum += d;
        worst = std::max(worst, d);
        sumPredicted += p;
        ++inGamut;
    }
    ASSERT_GT(inGamut, 0);
    std::cout << "proof read through kvdd (" << illumination << "): " << read.size() << " of 24 patches, " << inGamut
              << " in gamut, mean CIEDE2000 " << sum / inGamut << " (worst " << worst
              << ") against the reference, " << sumPredicted / inGamut << " against the profile's prediction"
              << std::endl;
    RecordProperty("proof_in_gamut_mean_de2000", QString::number(sum / inGamut, 'f', 3).toStdString());
    EXPECT_LE(sum / inGamut, 1.5);
    EXPECT_LE(sumPredicted / inGamut, 0.5);
}
