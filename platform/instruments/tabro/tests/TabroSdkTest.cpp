// The simulated chart reader over a private lab: a 5-row CMYK chart on brightened paper in the
// feed. The readings are judged against the lab's printer model, computed here independently of
// the reader's own row bookkeeping.
#include "TabroSdk.h"

#include "Corvex.h"
#include "CorvexChart.h"
#include "InstrumentControl.h"
#include "ReaderTestChart.h"
#include "Rip.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineF>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using virtuallab::MeasurementCondition;

using lumeroc::test::readerchart::kPatches;

// A null from the reader becomes the text "<null>", because building a std::string from a null
// pointer is undefined. The copy also outlives the next TABRO_GetOption, which ends the validity
// of the returned pointer.
std::string option(const char* name)
{
    const char* value = TABRO_GetOption(name);
    return value ? value : "<null>";
}

// Builds a fresh lab for each test and points the reader at it. The SDK functions take no handle,
// so a test reaches the reader only through its options and the lab's control file, while the
// expected values come from a second view of the same lab.
class TabroSdk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The serial names the control file that the tests write, and the serial and both ids
        // reappear in the expected MosselDeviceIdentifier, so a change here has to be made there
        // too.
        lab.addInstrument(QJsonObject{{"family", "Tabro"}, {"serial", "TR-3001"}, {"vendorId", "0x7e57"},
                                      {"productId", "0x0611"}, {"features", QJsonObject{{"uvLed", true}}}});
        labPath = lab.write();
        // The chart is placed before the lab is loaded and before the reader gets the lab file, so
        // both start with the same sheet.
        lumeroc::test::readerchart::place(lab, QString::fromLatin1(lumeroc::test::readerchart::kFileName));
        QString error;
        model = lab.load(&error);
        ASSERT_TRUE(model) << error.toStdString();
        setChartInFeed(true);
        ASSERT_EQ(TABRO_SetOption("Sim.LabFile", labPath.toUtf8().constData()), TABRO_OK) << option("LastError");
    }

    // The assertion leaves only this helper, not the calling test, which would go on after a
    // failed write.
    void setChartInFeed(bool inFeed)
    {
        virtuallab::InstrumentControl control;
        control.chart = inFeed;
        ASSERT_TRUE(control.write(QFileInfo(labPath).dir().filePath(QStringLiteral("controls/TR-3001.json"))));
    }

    // Sets both options before reading, and leaves them set for whatever call follows. The SDK
    // code comes back through the pointer, and the caller must check it before it uses the values.
    std::array<float, 36> spectrum(const char* condition, const char* mode, int row, int column, int32_t* code)
    {
        std::array<float, 36> s{};
        // EXPECT is used because a fatal ASSERT needs a function that returns void, and this one
        // returns the spectrum.
        EXPECT_EQ(TABRO_SetOption("IlluminationMode", mode), TABRO_OK);
        EXPECT_EQ(TABRO_SetOption("IlluminationCondition", condition), TABRO_OK);
        *code = TABRO_GetSpectrum(s.data(), row, column);
        return s;
    }

    // The index counts patches row by row with three to a row, so row 2, column 1 is index 7.
    // Index 0 is bare paper, which the tests also expect wherever the sheet has no patch.
    virtuallab::Spectrum modelOf(int index, MeasurementCondition condition) const
    {
        return lumeroc::test::readerchart::modelOf(*model, index, condition);
    }

    lumeroc::test::TestLab lab;
    // The controls folder lies beside this file, and that is where the tests switch the reader's
    // state.
    QString labPath;
    // Loaded once in SetUp and used for expected values, never to drive the reader.
    std::unique_ptr<virtuallab::VirtualLab> model;
};

// The chart carries its own layout, so rows, columns and pitch are read back without the host
// setting them.
TEST_F(TabroSdk, PrescanReadsTheLayoutAndTheBarcode)
{
    EXPECT_EQ(TABRO_IsConnected(), TABRO_OK);
    EXPECT_EQ(option("MosselDeviceIdentifier"), "\\\\?\\usb#vid_7e57&pid_0611#TR-3001#{virtuallab}");
    EXPECT_EQ(TABRO_GetBarcodeText(), nullptr) << "nothing prescanned yet";
    EXPECT_EQ(TABRO_IsChartInserted(), TABRO_OK);
    ASSERT_EQ(TABRO_TriggerPreScan(), TABRO_OK) << option("LastError");
    EXPECT_EQ(option("NumberOfRows"), "5");
    EXPECT_EQ(option("NumberOfColumns"), "3");
    EXPECT_EQ(option("PatchSizeX"), "7.0");
    EXPECT_EQ(option("DistToFirstField"), "16.5");
    ASSERT_NE(TABRO_GetBarcodeText(), nullptr);
    EXPECT_STREQ(TABRO_GetBarcodeText(), "LMR-0042");

    // The control file changes while the reader is in use, and the very next call must notice it.
    // The failed prescan must also drop the chart of the successful one before it.
    setChartInFeed(false);
    EXPECT_EQ(TABRO_IsChartInserted(), TABRO_ERR_NO_CHART);
    EXPECT_EQ(TABRO_TriggerPreScan(), TABRO_ERR_NO_CHART);
    EXPECT_EQ(TABRO_GetBarcodeText(), nullptr) << "a failed prescan leaves no chart behind";
}

// A chart without barcode: the host gives the layout and the reader reads that grid. A sheet that
// fits it is read row by row up to the host's last row (places without a patch are paper); a sheet
// of another size or pitch is refused at the prescan, so the host never waits for rows that are
// not scanned.
TEST_F(TabroSdk, HostLayoutIsReadAsGivenAndASheetThatDoesNotFitIsRefused)
{
    struct Case
    {
        // The layout stays text because the same string is passed to TABRO_SetOption and later
        // compared with what the option returns.
        const char* rows;
        const char* columns;
        const char* pitch;
        int32_t prescan;
        int triggers;   // two rows each
    };
    // The sheet has 5 rows and 3 columns at a 7.0 mm pitch. A larger grid at that pitch is
    // accepted, but one row or one column too few, another pitch or an all-zero layout is refused.
    const Case cases[] = {
        {"5", "3", "7.0", TABRO_OK, 3},
        {"6", "4", "7.0", TABRO_OK, 3},   // a last sheet that fills part of the grid
        {"4", "3", "7.0", TABRO_ERR_CHART_MISMATCH, 0},
        {"5", "2", "7.0", TABRO_ERR_CHART_MISMATCH, 0},
        {"5", "3", "6.0", TABRO_ERR_CHART_MISMATCH, 0},
        {"0", "0", "0", TABRO_ERR_CHART_MISMATCH, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " x " + c.columns + " of " + c.pitch + " mm");
        // Options outlast a pass of this loop, so each case sets the whole layout again and
        // nothing carries over from the case before.
        ASSERT_EQ(TABRO_SetOption("ChartType", "Native"), TABRO_OK);
        ASSERT_EQ(TABRO_SetOption("NumberOfRows", c.rows), TABRO_OK);
        ASSERT_EQ(TABRO_SetOption("NumberOfColumns", c.columns), TABRO_OK);
        ASSERT_EQ(TABRO_SetOption("PatchSizeX", c.pitch), TABRO_OK);
        ASSERT_EQ(TABRO_SetOption("PatchSizeY", c.pitch), TABRO_OK);
        ASSERT_EQ(TABRO_TriggerPreScan(), c.prescan) << option("LastError");
        if (c.prescan != TABRO_OK) {
            EXPECT_NE(option("LastError").find("does not fit the chart layout"), std::string::npos) << option("LastError");
            // Expecting no chart, not the end of the chart, shows that the refusal left nothing
            // prescanned, even after an earlier case that was read to its end.
            EXPECT_EQ(TABRO_TriggerMeasurement(0), TABRO_ERR_NO_CHART) << "a refused sheet is not read";
            continue;
        }
        EXPECT_EQ(option("NumberOfRows"), c.rows) << "the host's layout stays";
        EXPECT_EQ(option("NumberOfColumns"), c.columns);
        const int rows = std::atoi(c.rows), columns = std::atoi(c.columns);
        for (int pass = 0; pass < c.triggers; ++pass) {
            ASSERT_EQ(TABRO_TriggerMeasurement(0), TABRO_OK) << option("LastError");
            int32_t code = 0;
            // The minimum cuts the last trigger short: with 5 rows, pass 2 starts at row 4 and
            // stops before min(6, 5) = 5, so one row is read.
            for (int row = 2 * pass; row < std::min(2 * pass + 2, rows); ++row) {
                for (int column = 0; column < columns; ++column) {
                    const auto s = spectrum("M0", "1", row, column, &code);
                    ASSERT_EQ(code, TABRO_OK) << option("LastError");
                    // The index uses the sheet's three columns, not the host's count. In the 6 x 4
                    // grid, row 1, column 3 would give index 6, which is really row 2, column 0,
                    // so the column test below is needed to expect paper there.
                    const int index = row * 3 + column;
                    const bool patch = row < 5 && column < 3 && index < int(kPatches.size());
                    const virtuallab::Spectrum expected = modelOf(patch ? index : 0, MeasurementCondition::M0);
                    // One band is enough to tell the patches apart here: index 20 is 380 + 20 * 10
                    // = 580 nm. The test of the dual flow compares all 36.
                    ASSERT_NEAR(s[20], expected[20], 1e-5) << "row " << row << " column " << column;
                }
            }
        }
        EXPECT_EQ(TABRO_TriggerMeasurement(0), TABRO_ERR_END_OF_CHART);
    }
}

// One trigger per pass must serve all three conditions, so the options are switched between reads
// without measuring again.
TEST_F(TabroSdk, DualFlowReadsEveryConditionOfTwoRowsPerTrigger)
{
    ASSERT_EQ(TABRO_TriggerPreScan(), TABRO_OK);
    ASSERT_EQ(TABRO_SetOption("MeasurementFlow", "1"), TABRO_OK);
    int32_t code = 0;
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_EQ(TABRO_TriggerMeasurement(0), TABRO_OK) << "pass " << pass;
        const int first = 2 * pass;
        // The passes start at rows 0, 2 and 4, and the last one covers row 4 alone.
        for (int row = first; row < std::min(first + 2, 5); ++row) {
            for (int column = 0; column < 3; ++column) {
                const int index = row * 3 + column;
                // The mode has to fit the condition: M2 is read without ultraviolet, M0 and M1
                // with it. Any other pairing is refused.
                for (const auto& [name, mode, condition] :
                     {std::tuple{"M2", "0", MeasurementCondition::M2}, std::tuple{"M0", "1", MeasurementCondition::M0},
                      std::tuple{"M1", "1", MeasurementCondition::M1}}) {
                    const auto s = spectrum(name, mode, row, column, &code);
                    ASSERT_EQ(code, TABRO_OK) << option("LastError");
                    // Past the short last row the reader sees bare paper.
                    const virtuallab::Spectrum expected = index < int(kPatches.size()) ? modelOf(index, condition)
                                                                                       : modelOf(0, condition);
                    for (std::size_t band = 0; band < 36; ++band)
                        ASSERT_NEAR(s[band], expected[band], 1e-5) << name << " row " << row << " column " << column;
                }
            }
        }
        // Rows of another pass are not at hand.
        spectrum("M2", "0", first + 2, 0, &code);
        // Pass 0 asks for row 2, which is not measured yet, and pass 2 asks for row 6, which lies
        // beyond the chart. Both get the same answer.
        EXPECT_EQ(code, TABRO_ERR_OUT_OF_RANGE);
    }
    EXPECT_EQ(TABRO_TriggerMeasurement(0), TABRO_ERR_END_OF_CHART);

    // Bare brightened paper: M0 minus M2 at 440 nm is the brightener's blue.
    const double model440 = modelOf(0, MeasurementCondition::M0)[6] - modelOf(0, MeasurementCondition::M2)[6];
    // This checks the test data itself. On paper without brightener M0 and M2 would agree, and a
    // reader that mixed them up could still pass.
    EXPECT_GT(model440, 0.02);
}

// Two rules are tested: the single flow keeps only the light chosen at the trigger, and a
// condition is refused when the current mode does not fit it.
TEST_F(TabroSdk, ConditionMustMatchTheLightAndTheSingleFlowReadsOnlyIt)
{
    ASSERT_EQ(TABRO_TriggerPreScan(), TABRO_OK);
    ASSERT_EQ(TABRO_SetOption("MeasurementFlow", "0"), TABRO_OK);
    // The mode must be set before the trigger, since in the single flow it decides which light is
    // measured.
    ASSERT_EQ(TABRO_SetOption("IlluminationMode", "0"), TABRO_OK);
    ASSERT_EQ(TABRO_TriggerMeasurement(0), TABRO_OK);
    int32_t code = 0;
    spectrum("M2", "0", 0, 1, &code);
    EXPECT_EQ(code, TABRO_OK);
    spectrum("M0", "1", 0, 1, &code);
    EXPECT_EQ(code, TABRO_ERR_INVALID_VALUE) << "the single flow without ultraviolet read no M0";
    // The mode is still "1" from the read above, so only the condition changes. M2 was measured by
    // this trigger, yet the mismatch with the mode alone must refuse it.
    ASSERT_EQ(TABRO_SetOption("IlluminationCondition", "M2"), TABRO_OK);
    std::array<float, 36> s{};
    EXPECT_EQ(TABRO_GetSpectrum(s.data(), 0, 1), TABRO_ERR_INVALID_VALUE) << "M2 is never read with ultraviolet";
}

// Colour space, illuminant and observer are not set here, so the test also relies on the reader
// giving CIELab under D50 for two degrees unless told otherwise.
TEST_F(TabroSdk, LabUnderD50MatchesTheModel)
{
    ASSERT_EQ(TABRO_TriggerPreScan(), TABRO_OK);
    ASSERT_EQ(TABRO_SetOption("MeasurementFlow", "1"), TABRO_OK);
    ASSERT_EQ(TABRO_TriggerMeasurement(0), TABRO_OK);
    ASSERT_EQ(TABRO_SetOption("IlluminationMode", "0"), TABRO_OK);
    ASSERT_EQ(TABRO_SetOption("IlluminationCondition", "M2"), TABRO_OK);
    // An independent integration: the CIE tables at 10 nm, D50, 2 degree observer.
    const virtuallab::Colorimetry& cie = model->colorimetry();
    const virtuallab::Spectrum d50 = cie.illuminant(QStringLiteral("D50"));
    for (int column = 0; column < 3; ++column) {
        const virtuallab::Spectrum r = modelOf(column, MeasurementCondition::M2);
        // Xn, Yn and Zn are the sums for a perfect white, with reflectance 1 in every band. The 10
        // nm step and the usual scale factor are left out because they cancel in X / Xn, Y / Yn
        // and Z / Zn.
        double X = 0, Y = 0, Z = 0, Xn = 0, Yn = 0, Zn = 0;
        for (std::size_t i = 0; i < 36; ++i) {
            X += r[i] * d50[i] * cie.xbar()[i], Y += r[i] * d50[i] * cie.ybar()[i], Z += r[i] * d50[i] * cie.zbar()[i];
            Xn += d50[i] * cie.xbar()[i], Yn += d50[i] * cie.ybar()[i], Zn += d50[i] * cie.zbar()[i];
        }
        // The two branches meet at the threshold: t = 216 / 24389 gives (8 + 16) / 116 = 6 / 29,
        // which is also its cube root. White has t = 1 and f = 1, hence L = 100 and a = b = 0.
        auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
        const double L = 116 * f(Y / Yn) - 16, a = 500 * (f(X / Xn) - f(Y / Yn)), b = 200 * (f(Y / Yn) - f(Z / Zn));
        std::array<float, 3> read{};
        ASSERT_EQ(TABRO_GetTriStimulus(read.data(), 0, column), TABRO_OK);
        EXPECT_NEAR(read[0], L, 0.01);
        EXPECT_NEAR(read[1], a, 0.01);
        EXPECT_NEAR(read[2], b, 0.01);
    }
}

TEST_F(TabroSdk, OptionsAreCheckedAndResetRestoresThem)
{
    using Case = lumeroc::test::readerchart::SettingCase;
    // The rows run in order against one reader, and accepted values stay set. The 12 rows and the
    // D65 are what the reset below has to undo.
    const Case cases[] = {
        {"IlluminationMode", "2", TABRO_ERR_INVALID_VALUE},
        {"NumberOfRows", "-3", TABRO_ERR_INVALID_VALUE},
        {"NumberOfRows", "12", TABRO_OK},
        {"PatchSizeX", "6.35", TABRO_OK},
        {"PatchSizeX", "6.3.5", TABRO_ERR_INVALID_VALUE},
        {"ChartType", "Native", TABRO_OK},
        {"ChartType", "Other", TABRO_ERR_INVALID_VALUE},
        {"SerialNumber", "X", TABRO_ERR_UNKNOWN_OPTION},
        {"NoSuchOption", "1", TABRO_ERR_UNKNOWN_OPTION},
        {"Reset", "Some", TABRO_ERR_INVALID_VALUE},
        {"Sim.Chart", "../elsewhere.chart.json", TABRO_ERR_INVALID_VALUE},
        {"Colorimetric.Illumination", "D65", TABRO_OK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TABRO_SetOption(c.name, c.value), c.code) << c.name << " = " << c.value;
    // The last row of the table succeeds, so a failure text found here comes from an earlier row.
    EXPECT_NE(option("LastError"), "");
    EXPECT_EQ(TABRO_SetOption("Reset", "All"), TABRO_OK);
    EXPECT_EQ(option("NumberOfRows"), "0");
    EXPECT_EQ(option("Colorimetric.Illumination"), "D50");
}

// The reader was attached when SetUp handed over the lab file. Detaching it afterwards must show
// at the next call, without setting Sim.LabFile again.
TEST_F(TabroSdk, UnpluggedReaderDoesNotAnswer)
{
    virtuallab::InstrumentControl control;
    control.attached = false;
    ASSERT_TRUE(control.write(QFileInfo(labPath).dir().filePath(QStringLiteral("controls/TR-3001.json"))));
    EXPECT_EQ(TABRO_IsConnected(), TABRO_ERR_NOT_CONNECTED);
    EXPECT_EQ(TABRO_TriggerPreScan(), TABRO_ERR_NOT_CONNECTED);
}

} // namespace

// A chart made for the reader by the colour engine's chart generator (its start bar and barcode),
// printed by the virtual printer's RIP: the prescan finds it by its bar and decodes its barcode,
// and the patches it finds are the generator's, read as the printer model prints their colours.
TEST_F(TabroSdk, PrescanFindsAPrintedChartByItsStartBarAndReadsItsBarcode)
{
    // Percents, colours and places share one index per patch, which later ties a position on the
    // sheet to the ink values that made it.
    std::vector<std::vector<double>> percents;
    std::vector<KvColorRef> colours;
    for (int i = 0; i < 40; ++i) {
        // 8-bit levels, so that the printed bytes are exact.
        const std::vector<double> bytes{double((53 * i + 20) % 256), double((97 * i + 3) % 256), double((31 * i) % 256), double((i % 4) * 40)};
        std::vector<double> v;
        for (double b : bytes)
            v.push_back(b * 100.0 / 255.0);
        percents.push_back(v);
        int status = -1;
        colours.push_back(KvColorCreate(v.data(), 4, KV_CS_CMYK, nullptr, &status));
    }
    int status = -1;
    KvTestChartGeneratorRef generator = KvTestChartGeneratorCreate(colours.data(), int(colours.size()), &status);
    ASSERT_NE(generator, nullptr);
    KvTestChartGeneratorSetInstrumentLayoutType(generator, KV_CHART_LAYOUT_CHART_READER, &status);
    KvTestChartGeneratorSetPaperFormat(generator, 2, &status);
    KvUniStringRef name = KvUniStringCreateWithUTF8("Reader proof", &status);
    KvTestChartGeneratorSetTestChartName(generator, name, &status);
    KvTestChartGeneratorSetDSCABarcode(generator, 1, &status);
    // Holds the PDF, the rendered pages and the blank sheet, and deletes them when the test ends,
    // so it has to live as long as the files are used.
    QTemporaryDir work;
    KvUniStringRef pdf = KvUniStringCreateWithUTF8(work.filePath(QStringLiteral("chart.pdf")).toUtf8().constData(), &status);
    KvTestChartSaveBitmapFilesAs(generator, pdf, KV_CHART_FILE_PDF, &status);
    ASSERT_EQ(status, 0);
    struct Place
    {
        int page;
        QPointF centre;   // mm
    };
    std::vector<Place> places;
    for (int i = 0; i < int(colours.size()); ++i) {
        int page = 0;
        double x = 0, y = 0, w = 0, h = 0;
        // The generator gives a corner and a size in centimetres. Adding half the size and
        // multiplying by ten gives the centre in millimetres: x = 2.0 and w = 0.7 make 23.5.
        KvTestChartGeneratorGetPatchPlacement(generator, i, &page, &x, &y, &w, &h, &status);
        places.push_back({page, QPointF((x + w / 2) * 10.0, (y + h / 2) * 10.0)});
    }
    // The placements have been copied into places, so the engine's objects can go now. The colours
    // are released one by one because each was created separately.
    KvUniStringRelease(pdf);
    KvUniStringRelease(name);
    KvTestChartGeneratorRelease(generator);
    for (KvColorRef c : colours)
        KvColorRelease(c);

    // The RIP gets the colorant names in the order of the lab's printer, so that the channels of
    // the sheets match those of the model.
    QStringList colorants;
    for (const auto& colorant : model->printer().settings().colorants)
        colorants << colorant.name;
    QDir().mkpath(work.filePath(QStringLiteral("pages")));
    const virtualprinter::Rip::Result printed = virtualprinter::Rip({}, colorants).render(
        work.filePath(QStringLiteral("chart.pdf")), virtualprinter::JobLanguage::Pdf, work.filePath(QStringLiteral("pages")));
    ASSERT_TRUE(printed.ok) << printed.error.toStdString();
    QString error;
    // The paper named here must be the one used for the expected reflectance below, or the spectra
    // would differ although the reader is right.
    const QString chartName = model->paperTray().placeSheets(QStringLiteral("Reader proof"), printed.sheets, printed.colorSpace, QStringLiteral("Bright white"), &error);
    ASSERT_FALSE(chartName.isEmpty()) << error.toStdString();
    ASSERT_EQ(TABRO_SetOption("Sim.Chart", chartName.toUtf8().constData()), TABRO_OK) << option("LastError");

    ASSERT_EQ(TABRO_TriggerPreScan(), TABRO_OK) << option("LastError");
    ASSERT_NE(TABRO_GetBarcodeText(), nullptr);
    EXPECT_STREQ(TABRO_GetBarcodeText(), "1 Reader proof") << "printed \"Reader proof 1\", the page first";
    // Loads the chart from the tray by name, a route apart from the reader, so its grid can be
    // compared with the reader's options.
    const auto chart = model->paperTray().load(chartName, &error);
    ASSERT_TRUE(chart) << error.toStdString();
    EXPECT_EQ(option("NumberOfRows"), std::to_string(chart->rows()));
    EXPECT_EQ(option("NumberOfColumns"), std::to_string(chart->columns()));

    // Every patch of the first sheet lies where the generator put it; the first two rows read as
    // the model prints its colour (under M2: the single flow without ultraviolet).
    ASSERT_EQ(TABRO_SetOption("IlluminationMode", "0"), TABRO_OK);
    ASSERT_EQ(TABRO_TriggerMeasurement(0), TABRO_OK) << option("LastError");
    int checked = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // One prescan covers one sheet, so patches that the generator put on later pages are
        // skipped.
        if (places[i].page != places.front().page)
            continue;
        // A negative index means no patch lies at that point, and it has to stop the test before
        // it is turned into a row and column.
        const int index = chart->patchAt(places[i].centre);
        ASSERT_GE(index, 0) << "patch " << i;
        EXPECT_LT(QLineF(chart->patchCentre(index), places[i].centre).length(), 0.5) << "patch " << i;
        const int row = index / chart->columns(), column = index % chart->columns();
        // Only rows 0 and 1 were measured by the single trigger. Patches further down are checked
        // for position alone.
        if (row >= 2)
            continue;
        // The printer model takes coverage as a fraction, so 28.63 percent becomes 0.2863.
        std::vector<double> coverage;
        for (double p : percents[i])
            coverage.push_back(p / 100.0);
        const auto expected = model->printer().reflectance(coverage, *model->printer().paper(QStringLiteral("Bright white")), MeasurementCondition::M2);
        int32_t code = -1;
        const auto read = spectrum("M2", "0", row, column, &code);
        ASSERT_EQ(code, TABRO_OK) << option("LastError");
        for (std::size_t band = 0; band < 36; ++band)
            EXPECT_NEAR(read[band], expected[band], 1e-5) << "patch " << i << " band " << band;
        ++checked;
    }
    // Without this count the test would pass even if every patch had been skipped and no spectrum
    // compared.
    EXPECT_GE(checked, 2);

    // A sheet without its bar is no chart the reader can take.
    virtuallab::RasterPage blank(300, 300, 4, 100.0);
    // Puts a 40 by 40 pixel square in the first channel, so the sheet carries a mark but no start
    // bar.
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 140; ++x)
            blank.pixel(x, y)[0] = 200;
    ASSERT_TRUE(blank.save(work.filePath(QStringLiteral("blank.tif")), &error));
    const QString barless = model->paperTray().placeSheets(QStringLiteral("no bar"), {work.filePath(QStringLiteral("blank.tif"))}, QStringLiteral("CMYK"), QString(), &error);
    ASSERT_EQ(TABRO_SetOption("Sim.Chart", barless.toUtf8().constData()), TABRO_OK);
    EXPECT_EQ(TABRO_TriggerPreScan(), TABRO_ERR_CHART_UNREADABLE);
    // The codes for an unreadable chart and for a layout mismatch have the same value, 12, so only
    // the error text shows that the missing bar was the cause.
    EXPECT_NE(option("LastError").find("start bar"), std::string::npos) << option("LastError");
}
