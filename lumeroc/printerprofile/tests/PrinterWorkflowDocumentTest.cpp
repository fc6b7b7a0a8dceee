// Printer profiling workflow documents (".pwxf"): saved with one patch unmeasured and opened into a
// fresh run, the settings, the viewing light and the other measurements come back (the document is
// valid against the CxF3 core schema for xmllint); a damaged document is refused and the run's
// records stay as they were.
#include "CorvexSDKWrapper.h"
#include "CreateProfileWorkflowModel.h"
#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PrinterLabChart.h"
#include "PrinterQAInfo.h"
#include "ProfileSettingsInfo.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "TestChartInfo.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

QStringList settingsText(const ProfileSettingsInfo& s)
{
    return {QString::number(s.colorSpace()), QString::number(s.inkLimit()), QString::number(s.blackCurveType()),
            QString::number(s.blackStart()), QString::number(s.maximumBlack()), QString::number(s.saturation()),
            QString::number(s.aToBTableSize()), QString::number(s.chromaticAdaptation()),
            QString::number(s.iccVersion()), QString::number(s.profileWhitePointType()),
            QString::number(s.profileWhitePointL(), 'f', 3), s.profileFileName()};
}

// The main log (what a refused document says).
QString mainLog()
{
    return lumeroc::test::mainLogText().right(3000);
}

const int kUnmeasured = 17;

// The M2 Lab reading of a patch; empty when it has none.
QVector<double> m2Lab(const KvCT::Patch& patch)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* lab = nullptr;
    if (!patch.measuredColor(2, measured) || !measured || !measured->colorValue(KV_CS_LAB, lab) || !lab)
        return {};
    return lab->coordinates();
}

// A workflow document opened into a run as the window opens one: the run's workflow model reads it
// into copies of the run's printer QA record and chart, with the attributes it carries.
struct Opening
{
    explicit Opening(ModelFactory& run)
        : reader(run.createProfileWorkflowModel())
        , qa(*run.printerQAInfo())
        , chart(*run.chart())
    {
    }
    bool open(const QString& path) { return reader->openWorkflow(path, qa, chart, read); }

    std::unique_ptr<CreateProfileWorkflowModel> reader;
    PrinterQAInfo qa;
    TestChartInfo chart;
    QMap<QString, QString> read;
};

void fillRun(ModelFactory& run)
{
    QList<printerlab::Device> devices = printerlab::randomCmyk(40, 9);
    std::vector<printerlab::Lab> labs = printerlab::measure(devices);
    printerlab::fillChart(*run.chart(), devices, labs);
    run.chart()->patches()[kUnmeasured].clearMeasuredColors();   // one patch stays unmeasured
    ProfileSettingsInfo* s = run.profileSettings();
    s->setColorSpace(1);
    s->setInkLimit(280);
    s->setBlackCurveType(5);
    s->setBlackStart(20);
    s->setBlackCurve(CorvexSDKWrapper::presetBlackCurve(100, 20, 5));   // as the settings page rebuilds it
    s->setSaturation(62);
    s->setChromaticAdaptation(2);
    s->setIccVersion(2);
    s->setProfileWhitePointType(1);
    s->setProfileWhitePoint(95, 1, -3);
    s->setProfileFileName(QStringLiteral("Lab Press"));
    *run.lighting() = LightingInfo(ViewingIlluminant(5000.0));
}

} // namespace

TEST(PrinterWorkflowDocument, SavedRunOpensIntoAFreshRun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pwxf"));
    ModelFactory saved;
    fillRun(saved);
    ASSERT_FALSE(saved.chart()->isCompletelyMeasured());
    std::unique_ptr<CreateProfileWorkflowModel> writer(saved.createProfileWorkflowModel());
    QMap<QString, QString> attributes{{QStringLiteral("WorkflowType"), QStringLiteral("PrinterProfileDod")}};
    ASSERT_TRUE(writer->saveWorkflow(path, attributes)) << mainLog().toStdString();
    QString output;
    EXPECT_TRUE(printerlab::run(QStringLiteral("xmllint"),
                                {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(LUMEROC_CXF_SCHEMA), path},
                                60, &output))
        << output.toStdString();

    ModelFactory fresh;
    Opening opening(fresh);
    ASSERT_TRUE(opening.open(path));
    EXPECT_TRUE(opening.reader->openedProfilingDocument());
    EXPECT_EQ(QStringLiteral("Lab Press"), opening.read.value(QStringLiteral("ProfileFilename")));
    // Nothing shared changes before the run takes the document over.
    EXPECT_EQ(300, fresh.profileSettings()->inkLimit());
    opening.reader->adoptChart(opening.chart);

    EXPECT_EQ(settingsText(*saved.profileSettings()), settingsText(*fresh.profileSettings()));
    EXPECT_EQ(1, fresh.lighting()->kind());
    EXPECT_NEAR(5000.0, fresh.lighting()->temperature(), 1.0);
    EXPECT_EQ(fresh.extraInks(), fresh.profileSettings()->plusNColorInfo()) << "the settings keep the shared inks";
    // A partly measured chart comes back with every reading it had; the unmeasured patch stays so.
    ASSERT_EQ(saved.chart()->patches().size(), fresh.chart()->patches().size());
    EXPECT_FALSE(fresh.chart()->isCompletelyMeasured());
    for (int i = 0; i < saved.chart()->patches().size(); ++i) {
        SCOPED_TRACE(i);
        const QVector<double> before = m2Lab(saved.chart()->patches()[i]), after = m2Lab(fresh.chart()->patches()[i]);
        ASSERT_EQ(i == kUnmeasured ? 0 : 3, before.size());
        ASSERT_EQ(before.size(), after.size());
        for (int k = 0; k < after.size(); ++k)
            EXPECT_NEAR(before[k], after[k], 1e-6);
    }
}

TEST(PrinterWorkflowDocument, DamagedDocumentsAreRefusedAndChangeNothing)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.pwxf"));
    ModelFactory saved;
    fillRun(saved);
    std::unique_ptr<CreateProfileWorkflowModel> writer(saved.createProfileWorkflowModel());
    QMap<QString, QString> attributes;
    ASSERT_TRUE(writer->saveWorkflow(good, attributes));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"cut in half", text.left(text.size() / 2)},
                 {"not XML", QByteArray("garbage\x01\x02", 9)},
                 {"empty", QByteArray()},
                 {"another root", QByteArray("<?xml version=\"1.0\"?><other/>")}};
    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const QString path = dir.filePath(QStringLiteral("bad.pwxf"));
        QFile bad(path);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(c.bytes);
        bad.close();
        ModelFactory run;
        run.profileSettings()->setInkLimit(250);
        Opening opening(run);
        EXPECT_FALSE(opening.open(path));
        EXPECT_FALSE(opening.reader->openedProfilingDocument());
        EXPECT_LE(boxes.size(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
        opening.reader->adoptChart(*run.chart());
        EXPECT_EQ(250, run.profileSettings()->inkLimit());
    }
}
