// Printer QA of a proof against a published printing condition, through the window of the program
// started the real way: Advanced, CMYK Printer, Printer > Quality; the IT8.7/4 wedge on the Control
// Wedge step; the proof's measurement (a user's file: FOGRA39L's published readings moved by a small
// offset that differs from patch to patch, as a CxF document and as a CGATS export, the two files
// the Save of a measurement step writes) loaded with the Measurement step's Load button through
// the file dialog; "FOGRA39L.mxf" on the Reference step; the figures of the QA Report step judged
// against CIEDE2000 by Little CMS of the same pairs. The published data is read here from the
// package icc-profiles-free (scripts/setup installs it; its absence is a failure). A picture of the report when
// LUMEROC_SCREENSHOT_DIR is set.
#include "CGATSQuorlenCIELabFile.h"
#include "CmykColorValue.h"
#include "Cxf3MeasurementFile1_1.h"
#include "LabColorValue.h"
#include "TestChartInfo.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include "CriteriaStats.h"
#include "PublishedTi3.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <memory>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 120000;

using Published = lumeroc::test::PublishedReading;

cmsCIELab labOf(const Published& p)
{
    return {p.lab[0], p.lab[1], p.lab[2]};
}

// The proof's offset from the published reading of patch i: under one unit, different from patch to
// patch.
cmsCIELab offsetOf(int i)
{
    return {0.2 + 0.05 * (i % 11), 0.3 * ((i * 7) % 5 - 2) / 2.0, 0.1 * ((i * 3) % 7 - 3)};
}

// The proof's readings as the Save of a measurement step writes them: a measurement document (M0),
// or the own CGATS dialect's CIELab export of the M0 readings; the file written, empty when the
// writer failed.
QString writeProof(const QString& folder, bool cgats, const QVector<Published>& published)
{
    PatchList_t patches;
    for (int i = 0; i < published.size(); ++i) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::CmykColorValue(published[i].cmyk.data(), 4));
        const cmsCIELab d = offsetOf(i);
        const cmsCIELab lab = labOf(published[i]);
        patch.addMeasuredColor(0, new KvCT::LabColorValue(lab.L + d.L, lab.a + d.a, lab.b + d.b));
        patch.setSampleId(i + 1);
        patch.setIndex(i);
        patch.location().setPage(1);
        patch.location().setRow(i % 33);
        patch.location().setColumn(i / 33);
        patches << patch;
    }
    TestChartInfo chart;
    chart.reset();
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setTitleString(QStringLiteral("Proof"));
    chart.setCorePatches(patches);
    chart.setSelectedMeasurementCondition(0);
    if (cgats) {
        const QString path = QDir(folder).filePath(QStringLiteral("proof.txt"));
        CGATSQuorlenCIELabFile file;
        return file.saveWithOptions(path, &chart, 0) ? CGATSFile::outputPath(path, 0) : QString();
    }
    const QString path = QDir(folder).filePath(QStringLiteral("proof.mxf"));
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(path, true, 3));
    auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
    return current && current->saveMeasurementsToFile(chart, {}) ? path : QString();
}

QString text(WindowDriver& window, const QString& name)
{
    const auto* label = window.byName<QLabel>(name);
    return label ? label->text() : QStringLiteral("(no %1 on show)").arg(name);
}

// The figure of a result row ("1.23 (1617)"): its value and count.
std::pair<double, int> figure(const QString& shown)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*([0-9.]+)\\s*\\((\\d+)\\)")).match(shown);
    return m.hasMatch() ? std::make_pair(m.captured(1).toDouble(), m.captured(2).toInt()) : std::make_pair(-1.0, -1);
}

} // namespace

// The proof's file as a CxF measurement document (false) or as a CGATS export (true).
class PrinterQAPublishedWindow : public ::testing::TestWithParam<bool>
{
};

TEST_P(PrinterQAPublishedWindow, AProofOfTheIT874WedgeIsJudgedAgainstFOGRA39L)
{
    const QString data = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
    const QVector<Published> published = lumeroc::test::readPublishedTi3(data);
    ASSERT_EQ(published.size(), 1617) << "FOGRA39L.ti3 of the package icc-profiles-free (scripts/setup installs it)";
    const QTemporaryDir work(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("proof-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const QString proof = writeProof(work.path(), GetParam(), published);
    ASSERT_FALSE(proof.isEmpty());

    // The pairs the report compares: each proof patch with the first published patch of its CMYK
    // values (the published chart repeats some), by CIEDE2000 (1:1:1), the report's default.
    QVector<double> all, paper, primaries;
    for (int i = 0; i < published.size(); ++i) {
        int first = 0;
        while (published[first].cmyk != published[i].cmyk)
            ++first;
        const cmsCIELab d = offsetOf(i);
        const cmsCIELab reference = labOf(published[first]), own = labOf(published[i]);
        const cmsCIELab measured{own.L + d.L, own.a + d.a, own.b + d.b};
        const double dE = cmsCIE2000DeltaE(&reference, &measured, 1, 1, 1);
        all << dE;
        const std::array<double, 4>& c = published[i].cmyk;
        const double sum = c[0] + c[1] + c[2] + c[3];
        if (sum == 0)
            paper << dE;
        if (sum == 100 && (c[0] == 100 || c[1] == 100 || c[2] == 100 || c[3] == 100))
            primaries << dE;
    }
    const lumeroc::test::CriteriaStats stats = lumeroc::test::statsOf(all);
    ASSERT_FALSE(paper.isEmpty());
    ASSERT_FALSE(primaries.isEmpty());

    WindowDriver& window = program();
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterEntry(window, QStringLiteral("CMYK Printer"), QStringLiteral("btnPrinterQA")));
    EXPECT_EQ(lumeroc::test::stepNames(window),
              (QStringList{QStringLiteral("Control Wedge"), QStringLiteral("Wedge Layout"), QStringLiteral("Measurement"),
                           QStringLiteral("Reference"), QStringLiteral("QA Report")}));

    // Control Wedge: the IT8.7/4 chart.
    ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("_controlWedgeComboBox")),
                              QStringLiteral("IT8-7-4 Color Control Wedge: Tabro")));
    ASSERT_TRUE(window.settle());
    // Wedge Layout, then Measurement: the proof's readings loaded with Load.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle());
    ASSERT_TRUE(window.waitForStep(StepTestChart));
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle());
    ASSERT_TRUE(window.waitForStep(StepMeasurement));
    // The program offers to keep a copy of a document among its assets: the user says yes. The
    // CGATS export names no calibration standard (the proof's chart has none): the program asks
    // which one to declare, and OK takes the one it offers.
    window.answerNextFileDialog(proof);
    window.setMessageAnswers({QMessageBox::Yes});
    QString declared;
    if (GetParam())
        window.answerNextDialog(QStringLiteral("ImportDeclareAndConvertDialog"), [&](QDialog& dialog) {
            auto* asked = dialog.findChild<QLabel*>(QStringLiteral("_promptLbl"));
            declared = dialog.windowTitle() + QStringLiteral(": ") + (asked ? asked->text() : QString());
            auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (!buttons || !window.click(buttons->button(QDialogButtonBox::Ok)))
                dialog.reject();
        });
    EXPECT_EQ(WindowDriver::visibleText(window.byName(QStringLiteral("_importButton"))), QStringLiteral("Load"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")) && window.settle(kWaitMs));
    const QStringList asked = window.takeMessages();
    if (GetParam()) {
        EXPECT_TRUE(declared.contains(QStringLiteral("If you know the calibration, you can declare it here.")))
            << declared.toStdString();
        EXPECT_EQ(asked, QStringList());
    } else {
        ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
        EXPECT_TRUE(asked.first().contains(QStringLiteral("copy this file"))) << asked.first().toStdString();
    }

    // Reference: the published condition, which holds every colour of the wedge.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle());
    ASSERT_TRUE(window.waitForStep(StepPrinterQAReference));
    ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("_referenceMeasurementComboBox")),
                              QStringLiteral("FOGRA39L.mxf")));
    ASSERT_TRUE(window.settle(kWaitMs));
    EXPECT_EQ(window.takeMessages().join('\n').toStdString(), "");
    const QString notice = text(window, QStringLiteral("_noticeLabel"));
    EXPECT_FALSE(notice.contains(QStringLiteral("does not include all colors"))) << notice.toStdString();

    // QA Report: each figure against the same statistic of our own CIEDE2000 values.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle(kWaitMs));
    ASSERT_TRUE(window.waitForStep(StepQAReport));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return figure(text(window, QStringLiteral("_rowValue1"))).second > 0; }, kWaitMs))
        << text(window, QStringLiteral("_rowValue1")).toStdString() << " | " << window.takeMessages().join('\n').toStdString();
    window.screenshot(GetParam() ? QStringLiteral("printerqa-fogra39l-report-cgats") : QStringLiteral("printerqa-fogra39l-report"));
    // The split of the 90 % criteria: the values from the one at the rounded 90 % rank up.
    const int n = all.size();
    QVector<double> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    const int high = int(std::count_if(sorted.begin(), sorted.end(), [&](double d) { return d >= sorted[int(n * 0.9 + 0.5)]; }));
    const struct {
        int row;
        double expected;
        int count;
    } rows[] = {
        {1, stats.mean, n},
        {2, lumeroc::test::statsOf(paper).mean, int(paper.size())},
        {3, lumeroc::test::statsOf(primaries).max, int(primaries.size())},
        {5, stats.low90, n - high},
        {6, stats.high10, high},
        {7, stats.sd, n},
        {8, stats.sdLow90, n - high},
        {9, stats.sdHigh10, high},
        {10, stats.max, n},
        {11, sorted[n - high - 1], n - high},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(text(window, QStringLiteral("_rowName%1").arg(r.row)).toStdString());
        const auto [value, count] = figure(text(window, QStringLiteral("_rowValue%1").arg(r.row)));
        EXPECT_NEAR(value, r.expected, 0.006) << "row " << r.row;
        EXPECT_EQ(count, r.count) << "row " << r.row;
    }
}

INSTANTIATE_TEST_SUITE_P(ProofFiles, PrinterQAPublishedWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Cgats" : "Cxf"; });
