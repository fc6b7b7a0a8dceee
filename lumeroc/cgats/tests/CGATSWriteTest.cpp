// Writing CGATS files: round trips per dialect, Little CMS reading what we write, failures that must
// say so, the options store and the export options dialog.
#include "CGATSTestSupport.h"

#include "CGATSFile.h"
#include "CGATSMoldrin5CIELabFile.h"
#include "CGATSMoldrin5SpectralFile.h"
#include "CGATSOptionsDialog.h"
#include "CGATSQuorlenCIELabFile.h"
#include "CGATSQuorlenCustomFile.h"
#include "CGATSQuorlenSpectralFile.h"
#include "CGATSWrapper.h"

#include "QuorlenSettings.h"
#include "CurrentWorkflow.h"

#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>

using namespace cgatstest;
using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

namespace {

class CGATSWriteTest : public lumeroc::test::TempHomeTest
{
protected:
    // Reads the file back with a fresh reader of the version the file says it is.
    QList<KvCT::Patch> readBack(const QString& path, CGATSHeaderInfo& header)
    {
        CGATSOptionsInfo options;
        std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
        EXPECT_NE(reader, nullptr);
        QList<KvCT::Patch> patches;
        if (reader) {
            EXPECT_EQ(reader->loadMeasurements(path, header, patches), CGATSLoaded);
        }
        return patches;
    }

    QTemporaryDir dir;
    const ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 0; }};
    const ScopedOverride<CGATSFile::CalibrationQuestion> calibration{&CGATSFile::setCalibrationQuestion,
                                                                     [](int&, int&, bool) { return true; }};
    const ScopedWorkflowType workflow{eWorkflowType(6), 1};
};

// What Little CMS's IT8 parser makes of a file.
struct LcmsView
{
    bool loaded = false;
    int sets = -1;
    QStringList fields;
    std::vector<std::vector<double>> values;
};

LcmsView lcmsRead(const QString& path)
{
    LcmsView view;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, path.toLocal8Bit().constData());
    if (!it8)
        return view;
    view.loaded = true;
    view.sets = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    char** names = nullptr;
    const int count = cmsIT8EnumDataFormat(it8, &names);
    for (int i = 0; i < count; ++i)
        view.fields << QString::fromLatin1(names[i]);
    for (int s = 0; s < view.sets; ++s) {
        std::vector<double> row;
        for (int f = 0; f < count; ++f)
            row.push_back(cmsIT8GetDataRowColDbl(it8, s, f));
        view.values.push_back(row);
    }
    cmsIT8Free(it8);
    return view;
}

struct DialectCase
{
    const char* name;
    std::function<CGATSFile*()> make;
    bool lab;            // writes L*a*b* rather than spectra
    const char* firstSpectral;
};

const DialectCase kDialects[] = {
    {"QuorlenSpectral", [] { return new CGATSQuorlenSpectralFile; }, false, "SPECTRAL_NM380"},
    {"QuorlenCIELab", [] { return new CGATSQuorlenCIELabFile; }, true, nullptr},
    {"Moldrin5Spectral", [] { return new CGATSMoldrin5SpectralFile; }, false, "nm380"},
    {"Moldrin5CIELab", [] { return new CGATSMoldrin5CIELabFile; }, true, nullptr},
};

TEST_F(CGATSWriteTest, EveryDialectReadsBackTheSameChart)
{
    for (const DialectCase& d : kDialects) {
        for (int channels : {3, 4, 6}) {
            SCOPED_TRACE(std::string(d.name) + " channels " + std::to_string(channels));
            ChartSpec spec;
            spec.channels = channels;
            spec.condition = 2;
            TestChartInfo chart = makeChart(spec);
            std::unique_ptr<CGATSFile> writer(d.make());
            const QString given = dir.filePath(QString("%1_%2.txt").arg(d.name).arg(channels));
            ASSERT_TRUE(writer->saveWithOptions(given, &chart, 2));
            const QString path = CGATSFile::outputPath(given, 2);
            EXPECT_TRUE(path.endsWith("_M2.txt"));

            CGATSHeaderInfo header;
            const QList<KvCT::Patch> patches = readBack(path, header);
            EXPECT_EQ(header.measurementCondition, 2);
            ASSERT_EQ(patches.size(), spec.patches);
            for (int i = 0; i < spec.patches; ++i) {
                const KvCT::Patch& written = chart.patches().at(i);
                const KvCT::Patch& read = patches.at(i);
                EXPECT_EQ(targetValues(read), targetValues(written)) << i;
                EXPECT_EQ(read.location().sampleId(), i + 1);
                EXPECT_EQ(read.location().row(), written.location().row() + 1);
                EXPECT_EQ(read.location().column(), written.location().column() + 1);
                QVector<double> expectedLab, readLab;
                ASSERT_TRUE(measuredLab(written, 2, expectedLab));
                ASSERT_TRUE(measuredLab(read, 2, readLab));
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(readLab.at(k), expectedLab.at(k), 0.006);
                QVector<double> spectrum;
                EXPECT_EQ(measuredSpectrum(read, 2, spectrum), !d.lab);
                if (!d.lab) {
                    ASSERT_EQ(spectrum.size(), 36);
                    for (int b = 0; b < 36; ++b)
                        EXPECT_NEAR(spectrum.at(b), spectrumOf(i).at(b), 0.00006);
                }
            }

            // Little CMS reads the same fields, set count and values.
            const LcmsView lcms = lcmsRead(path);
            ASSERT_TRUE(lcms.loaded);
            EXPECT_EQ(lcms.sets, spec.patches);
            EXPECT_EQ(lcms.fields.size(), header.numberOfFields);
            // Every field name we write comes back, except that Little CMS 2.14 runs a name that starts with
            // a digit ("6CLR_1", the CGATS name of six-colour values) together with the names before it.
            QStringList written = readAll(path).contains("SampleID") ? QStringList{"SampleID"} : QStringList{"SAMPLE_ID"};
            for (int f = 0; f < lcms.fields.size(); ++f) {
                if (channels <= 4 || f < 2 || f >= 2 + channels) {
                    EXPECT_TRUE(readAll(path).contains(("\t" + lcms.fields.at(f) + "\t").toLatin1())
                                || lcms.fields.at(f) == written.first())
                        << lcms.fields.at(f).toStdString();
                }
            }
            const int device = 2;
            EXPECT_EQ(lcms.fields.at(0), written.first());
            for (int i = 0; i < spec.patches; ++i)
                for (int c = 0; c < channels; ++c)
                    EXPECT_NEAR(lcms.values[i][device + c], targetValues(chart.patches().at(i)).at(c), 1e-9);
            if (d.firstSpectral) {
                const int first = lcms.fields.indexOf(d.firstSpectral);
                ASSERT_GE(first, 0);
                for (int i = 0; i < spec.patches; ++i)
                    EXPECT_NEAR(lcms.values[i][first + 5], spectrumOf(i).at(5), 0.00006);
            } else {
                EXPECT_GE(lcms.fields.indexOf("LAB_L"), 0);
            }
        }
    }
}

TEST_F(CGATSWriteTest, CustomExportOptionsRoundTrip)
{
    ChartSpec spec;
    spec.condition = 1;
    TestChartInfo chart = makeChart(spec);
    struct Case { bool period; bool unitScale; bool full; bool xyz; bool lch; };
    const Case cases[] = {{false, false, false, true, false}, {true, true, true, true, true},
                          {false, true, true, false, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        CGATSOptionsInfo options;
        options.version = 2;
        options.usePeriodSeparator = c.period;
        options.use0To1Scale = c.unitScale;
        options.use380To730Range = c.full;
        options.writeXyz = c.xyz;
        options.writeLch = c.lch;
        options.writeLab = true;
        std::unique_ptr<CGATSFile> writer(CGATSFile::create(options));
        const QString given = dir.filePath(QString("custom%1.txt").arg(n++));
        ASSERT_TRUE(writer->saveWithOptions(given, &chart, 1));
        const QString path = CGATSFile::outputPath(given, 1);
        CGATSHeaderInfo header;
        const QList<KvCT::Patch> patches = readBack(path, header);
        ASSERT_EQ(patches.size(), spec.patches);
        EXPECT_EQ(header.spectrumFrom380, c.full);
        for (int i = 0; i < spec.patches; ++i) {
            QVector<double> spectrum;
            ASSERT_TRUE(measuredSpectrum(patches.at(i), 1, spectrum));
            ASSERT_EQ(spectrum.size(), 36);
            // The 0-100 scale is read back as reflectances: one scale for the whole file.
            for (int b = 2; b < 33; ++b)
                EXPECT_NEAR(spectrum.at(b), spectrumOf(i).at(b), 0.00006) << i << " band " << b;
        }
        if (c.period) {
            const LcmsView lcms = lcmsRead(path);
            ASSERT_TRUE(lcms.loaded);
            EXPECT_EQ(lcms.fields.size(), header.numberOfFields);
            EXPECT_EQ(lcms.sets, spec.patches);
        } else {
            EXPECT_TRUE(readAll(path).contains("0,"));
        }
    }
}

TEST_F(CGATSWriteTest, ChartWritersWriteTargetsOnly)
{
    ChartSpec spec;
    spec.channels = 3;
    spec.patches = 24;
    TestChartInfo chart = makeChart(spec);
    chart.setMeasurementDevice(7);
    const QString path = dir.filePath("chart.txt");
    CGATSQuorlenCIELabFile writer;
    ASSERT_TRUE(writer.save(path, &chart));
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.contains("NUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tRGB_R\tRGB_G\tRGB_B\t\n"));
    EXPECT_TRUE(text.contains("FILTER\t\"\"\n"));
    EXPECT_FALSE(text.contains("MEASUREMENT_SOURCE"));
    EXPECT_TRUE(text.contains("DEVCALSTD\t\"KVGA\""));
    const LcmsView lcms = lcmsRead(path);
    EXPECT_TRUE(lcms.loaded);
    EXPECT_EQ(lcms.sets, 24);

    CGATSMoldrin5SpectralFile moldrin;
    const QString m5 = dir.filePath("chart_m5.txt");
    ASSERT_TRUE(moldrin.save(m5, &chart));
    CGATSWrapper wrapper;
    TestChartInfo back;
    ASSERT_EQ(wrapper.load(m5, &back), CGATSLoaded);
    EXPECT_NE(dynamic_cast<CGATSMoldrin5File*>(wrapper.heldFile()), nullptr);
    ASSERT_EQ(back.patches().size(), 24);
    EXPECT_EQ(targetValues(back.patches().at(23)), targetValues(chart.patches().at(23)));
    EXPECT_TRUE(lcmsRead(m5).loaded);
}

TEST_F(CGATSWriteTest, ExtraInksSurviveRepeatedSaveAndLoad)
{
    ChartSpec spec;
    spec.channels = 6;
    spec.patches = 12;
    TestChartInfo chart = makeChart(spec);
    ASSERT_EQ(chart.colorSpace(), ChartColorSpaceCMYK2);
    PlusNColor orange = PlusNColorInfo::defaultColor(1);
    orange.name = "Orange";
    orange.L = 65.5;
    orange.a = 45.25;
    orange.b = 70;
    PlusNColor green = PlusNColorInfo::defaultColor(2);
    green.name = "Green";
    green.L = 55;
    green.a = -60.5;
    green.b = 30;
    green.preserveGamut = false;
    chart.setPlusNColor(1, orange);
    chart.setPlusNColor(2, green);

    CGATSQuorlenSpectralFile writer;
    const QString first = dir.filePath("inks.txt");
    ASSERT_TRUE(writer.save(first, &chart));
    EXPECT_TRUE(readAll(first).contains("PLUS_1_COLOR\tOrange|65.5|45.25|70|"));
    EXPECT_FALSE(readAll(first).contains("PLUS_3_COLOR"));

    // Load, save the loaded chart again and load that: the inks must come back unchanged each time.
    TestChartInfo once;
    ASSERT_EQ(CGATSWrapper().load(first, &once), CGATSLoaded);
    const QString second = dir.filePath("inks_again.txt");
    ASSERT_TRUE(writer.save(second, &once));
    TestChartInfo twice;
    ASSERT_EQ(CGATSWrapper().load(second, &twice), CGATSLoaded);
    for (const TestChartInfo* loaded : {&once, &twice}) {
        for (int n : {1, 2}) {
            SCOPED_TRACE(n);
            PlusNColor expected = chart.plusNColor(n);
            expected.index = n;
            EXPECT_EQ(loaded->plusNColor(n), expected);
        }
    }
}

TEST_F(CGATSWriteTest, SavesThatWriteNothingSaySo)
{
    ChartSpec spec;
    TestChartInfo chart = makeChart(spec);
    TestChartInfo empty;
    CGATSQuorlenSpectralFile own;
    CGATSMoldrin5SpectralFile moldrin;
    const QString unwritable = "/proc/no-such-folder/out.txt";
    EXPECT_FALSE(own.saveWithOptions(unwritable, &chart, 1));
    EXPECT_FALSE(own.save(unwritable, &chart));
    EXPECT_FALSE(moldrin.saveWithOptions(unwritable, &chart, 1));
    EXPECT_FALSE(moldrin.save(unwritable, &chart));
    EXPECT_FALSE(own.saveWithOptions(dir.filePath("e.txt"), &empty, 1));
    EXPECT_FALSE(QFile::exists(dir.filePath("e_M1.txt")));

    // The last four characters are only dropped when they are the ".txt" the dialog appended.
    EXPECT_EQ(CGATSFile::outputPath("/d/press.txt", 1), "/d/press_M1.txt");
    EXPECT_EQ(CGATSFile::outputPath("/d/press.TXT", 2), "/d/press_M2.txt");
    EXPECT_EQ(CGATSFile::outputPath("/d/press.data", 0), "/d/press.data_M0.txt");
    EXPECT_EQ(CGATSFile::outputPath("/d/ab", -1), "/d/ab.txt");

    // A cancelled options dialog writes nothing and is not reported as a written file.
    {
        const ScopedOverride cancel(&CGATSWrapper::setOptionsEditor, [](TestChartInfo*, CGATSOptionsInfo&) { return false; });
        CGATSWrapper wrapper;
        EXPECT_FALSE(wrapper.saveWithOptions(dir.filePath("c.txt"), &chart, "Quorlen CGATS Custom (*.txt)"));
        EXPECT_TRUE(wrapper.cancelled());
        EXPECT_EQ(wrapper.heldFile(), nullptr);
        EXPECT_FALSE(QFile::exists(dir.filePath("c.txt")));
    }
    const ScopedOverride accept(&CGATSWrapper::setOptionsEditor, [](TestChartInfo*, CGATSOptionsInfo& o) {
        o.writeSpectrum = false;
        return true;
    });
    CGATSWrapper accepted;
    EXPECT_TRUE(accepted.saveWithOptions(dir.filePath("c.txt"), &chart, "Quorlen CGATS Custom (*.txt)"));
    EXPECT_FALSE(accepted.cancelled());
    // Both Moldrin5 texts write the same chart file.
    CGATSWrapper m1, m2;
    ASSERT_TRUE(m1.saveWithOptions(dir.filePath("m1.txt"), &chart, "Moldrin5 CGATS CIELab (*.txt)"));
    ASSERT_TRUE(m2.saveWithOptions(dir.filePath("m2.txt"), &chart, "Moldrin5 CGATS Spectral (*.txt)"));
    EXPECT_EQ(readAll(dir.filePath("m1.txt")).mid(40), readAll(dir.filePath("m2.txt")).mid(40));
}

TEST_F(CGATSWriteTest, AFailedSaveKeepsThePreviousFileAndNeverWritesShortRows)
{
    ChartSpec spec;
    spec.condition = 1;
    TestChartInfo chart = makeChart(spec);
    CGATSOptionsInfo options;
    options.version = 2;
    options.writeLab = true;
    const QString path = dir.filePath("keep_M1.txt");
    writeFile(dir, "keep_M1.txt", "previous content\n");
    // Patch 5 has no measured value: its row would lack the L*a*b* and spectral columns.
    chart.patches()[5].clearMeasuredColors();
    for (const DialectCase& d : kDialects) {
        std::unique_ptr<CGATSFile> writer(d.make());
        EXPECT_FALSE(writer->saveWithOptions(dir.filePath("keep.txt"), &chart, 1)) << d.name;
        EXPECT_EQ(readAll(path), QByteArray("previous content\n")) << d.name;
    }
    std::unique_ptr<CGATSFile> custom(CGATSFile::create(options));
    EXPECT_FALSE(custom->saveWithOptions(dir.filePath("keep.txt"), &chart, 1));
    EXPECT_EQ(readAll(path), QByteArray("previous content\n"));
}

TEST_F(CGATSWriteTest, DensityColumnsMatchTheirFieldNames)
{
    ChartSpec spec;
    spec.condition = 0;
    TestChartInfo chart = makeChart(spec);
    for (const char* type : {"Status T", "Type 1", "Type 2", "Type 1 custom"}) {
        QuorlenSettings::instance()->setSelectedDensityType(type);
        CGATSOptionsInfo options;
        options.version = 2;
        options.writeDensity = true;
        options.writeSpectrum = false;
        std::unique_ptr<CGATSFile> writer(CGATSFile::create(options));
        ASSERT_TRUE(writer->saveWithOptions(dir.filePath("density.txt"), &chart, 0)) << type;
        const LcmsView lcms = lcmsRead(dir.filePath("density_M0.txt"));
        ASSERT_TRUE(lcms.loaded) << type;
        const int expected = 2 + 4 + CGATSQuorlenFile::densityFieldNames().size();
        EXPECT_EQ(lcms.fields.size(), expected) << type;
        EXPECT_EQ(int(lcms.values.at(0).size()), expected) << type;
        CGATSHeaderInfo header;
        EXPECT_EQ(readBack(dir.filePath("density_M0.txt"), header).size(), spec.patches) << type;
    }
}

TEST_F(CGATSWriteTest, OptionsStoreKeepsSixteenValues)
{
    CGATSWrapper wrapper;
    CGATSOptionsInfo fresh;
    wrapper.loadOptions(fresh);
    EXPECT_EQ(fresh.version, 2);
    EXPECT_EQ(fresh.measurementCondition, -1);
    EXPECT_TRUE(fresh.writeSpectrum && fresh.writeSampleNameLocationCode && !fresh.writeLab);

    CGATSOptionsInfo saved;
    saved.version = 4;
    saved.measurementCondition = 2;
    saved.illuminant = 3;
    saved.observer = 1;
    saved.writeXyY = true;
    saved.usePeriodSeparator = false;
    saved.setObjectName("kept");
    wrapper.saveOptions(saved);
    CGATSOptionsInfo loaded;
    wrapper.loadOptions(loaded);
    EXPECT_EQ(loaded.version, 4);
    EXPECT_EQ(loaded.measurementCondition, 2);
    EXPECT_EQ(loaded.illuminant, 1);
    EXPECT_EQ(loaded.observer, 0);
    EXPECT_TRUE(loaded.writeXyY);
    EXPECT_FALSE(loaded.usePeriodSeparator);
    CGATSOptionsInfo assigned;
    assigned = saved;
    EXPECT_EQ(assigned.illuminant, 3);
    EXPECT_TRUE(assigned.objectName().isEmpty());
    EXPECT_EQ(wrapper.createFile(saved) != nullptr, true);
    saved.version = 5;
    EXPECT_EQ(wrapper.createFile(saved), nullptr);

    const QMap<int, QString> all = CGATSWrapper::exportFileTypes(false, true);
    EXPECT_EQ(all.keys(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(CGATSWrapper::exportFileTypes(true, false).keys(), (QList<int>{1, 2, 4}));
    const ScopedWorkflowType measureChart(WorkflowMeasureChart, 1);
    EXPECT_EQ(CGATSWrapper::exportFileTypes(true, true).keys(), (QList<int>{2}));
}

TEST_F(CGATSWriteTest, OptionsDialogFollowsTheChartData)
{
    {
        TestChartInfo empty;
        CGATSOptionsInfo options;
        options.version = 4;
        options.writeInkColorValues = false;
        CGATSOptionsDialog dialog(&empty, &options, nullptr);
        EXPECT_EQ(dialog._measurementConditionComboBox->count(), 1);
        EXPECT_EQ(dialog.lblColorSpace->text(), "CMYK");
        EXPECT_TRUE(dialog._spectrumCheckBox->isEnabled());
        EXPECT_FALSE(dialog._inkColorsCheckBox->isChecked());
        EXPECT_FALSE(dialog._generateTargetColorsButton->isHidden());
        EXPECT_EQ(dialog.options()->version, 2);
        EXPECT_EQ(dialog.options()->measurementCondition, -1);
    }
    QuorlenSettings::instance()->setIncludeDensity(true);
    ChartSpec spec;
    spec.condition = 1;
    TestChartInfo chart = makeChart(spec);
    CGATSOptionsInfo options;
    options.measurementCondition = 1;
    options.writeDensity = true;
    CGATSOptionsDialog dialog(&chart, &options, nullptr);
    EXPECT_EQ(dialog._measurementConditionComboBox->count(), 2);
    EXPECT_EQ(dialog.options()->measurementCondition, 1);
    EXPECT_FALSE(dialog._densityCheckBox->isChecked());
    EXPECT_FALSE(dialog.options()->writeDensity);
    EXPECT_FALSE(QuorlenSettings::instance()->includeDensity());
    EXPECT_EQ(dialog.lblColorSpace->text(), "CMYK");
    EXPECT_TRUE(dialog._generateTargetColorsButton->isHidden());
    EXPECT_TRUE(dialog._LabCheckBox->isEnabled());
    dialog._spectrumCheckBox->setChecked(false);
    EXPECT_FALSE(dialog._400To700RadioButton->isEnabled());
    EXPECT_TRUE(dialog._label_Range->isEnabled());
    dialog._spectrumCheckBox->setChecked(true);
    EXPECT_TRUE(dialog._400To700RadioButton->isEnabled());
    dialog._400To700RadioButton->click();
    dialog._commaRadioButton->click();
    EXPECT_FALSE(dialog.options()->use380To730Range);
    EXPECT_FALSE(dialog.options()->usePeriodSeparator);
    dialog._cbCieObservers->activated(1);
    EXPECT_EQ(dialog.options()->observer, 1);
    dialog._cbCieIlluminants->activated(1);
    EXPECT_EQ(dialog.options()->illuminant, 3);
    dialog._measurementConditionComboBox->setCurrentIndex(0);
    EXPECT_EQ(dialog.options()->measurementCondition, -1);

    // A condition the chart has no data of opens on "all data sets".
    CGATSOptionsInfo m2;
    m2.measurementCondition = 2;
    CGATSOptionsDialog other(&chart, &m2, nullptr);
    EXPECT_EQ(other.options()->measurementCondition, -1);
}

} // namespace
