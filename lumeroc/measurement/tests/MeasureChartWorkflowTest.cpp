// The two workflows that measure a chart the program did not lay out, their measurement model and
// the Define Chart page: the placeholder grid and its preview, the workflow documents (judged by
// xmllint against the CxF3 schema) restored in another language, CGATS exports read by lcms2's IT8
// parser, reference imports that are refused without a trace, and the page's chart-reader layout
// against the chart generator's own layout map.
#include "DefinePatchChartView.h"
#include "MeasurePrintChartWorkflow.h"
#include "MeasureReferenceChartWorkflow.h"
#include "NoTestChartMeasurementModel.h"

#include "MeasuredRgbChart.h"

#include "BoxRecorder.h"
#include "ChartReadings.h"
#include "CGATSFile.h"
#include "CGATSOptionsInfo.h"
#include "MeasurementModel.h"
#include "ChartNames.h"
#include "CurrentWorkflow.h"
#include "CxfSchemaCheck.h"
#include "DravikStyleSliderWidget.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "RgbColorValue.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "WorkflowSettings.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>

using namespace KvCT;
using lumeroc::test::ScopedWorkflowType;
using measurementtest::setUpRgbChart;
using measurementtest::spectrumOf;

namespace {

// Supplies the answer that the base recorder gives to message boxes. The default is Ok, for tests
// that only expect notices; tests that import or drop files pass Yes, so that a question on the
// way does not stop the action under test. It has to exist before the call whose boxes the test
// reads through texts().
struct MessageRecorder : lumeroc::test::BoxRecorder {
    explicit MessageRecorder(int answer = QMessageBox::Ok)
        : BoxRecorder(answer)
    {
    }
};

// Another user-interface language: the instrument and mode names come out otherwise.
class OtherLanguage : public QTranslator
{
public:
    // No catalogue is loaded here, so QTranslator's own isEmpty() would return true. Returning
    // false tells Qt that this translator has something to offer.
    bool isEmpty() const override { return false; }
    // Brackets stand in for a foreign language: under the two contexts below, "Dual Scan" comes
    // out as "[Dual Scan]". A test can thus tell from the text alone whether a name went through
    // translation.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (QByteArray(context) == "TestChart" || QByteArray(context) == "QObject")
            return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
        // A null string means "no translation", so Qt goes on to other translators and finally to
        // the source text. Texts from other contexts therefore stay readable in this language.
        return QString();
    }
};

// One workflow made current for a test, and none afterwards.
template <typename W>
class CurrentWorkflowFixture : public ::testing::Test
{
protected:
    // The page is created and registered before the workflow exists, so the workflow has its page
    // from the moment it becomes current. TearDown() undoes the steps with the workflow first.
    void SetUp() override
    {
        page = std::make_unique<DefinePatchChartView>();
        MeasurePrintChartWorkflow::setPages(page.get(), nullptr);
        // The new workflow is handed over to WorkFlow, and the fixture keeps only a plain pointer
        // for access. The downcast holds because the object just passed in is a W.
        workflow = static_cast<W*>(WorkFlow::adoptCurrentWorkflow(new W));
    }
    // Order matters: the workflow goes while its page is still alive, then the registered page
    // pointer is cleared, and only then is the page destroyed. Resetting the page first would
    // leave a dangling pointer registered, which the next test could meet.
    void TearDown() override
    {
        WorkFlow::adoptCurrentWorkflow(nullptr);
        MeasurePrintChartWorkflow::setPages(nullptr, nullptr);
        page.reset();
    }
    // Finds a widget of the page by object name, searching all levels below it. Type and name must
    // both match, or the result is null; a widget renamed in the form has to be renamed in these
    // tests too.
    template <typename T>
    T* child(const char* name) const
    {
        return page->findChild<T*>(QLatin1String(name));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Declared first, so it is built before the other members and destroyed after them: type and
    // colour space are in force before SetUp() creates page and workflow, and still when the page
    // goes. The type follows from W, so MeasureReferenceTest runs as WorkflowMeasureReferenceChart
    // and MeasureChartTest as WorkflowMeasureChart, both in RGB.
    ScopedWorkflowType scope{std::is_same<W, MeasureReferenceChartWorkflow>::value ? WorkflowMeasureReferenceChart
                                                                                  : WorkflowMeasureChart,
                             ChartColorSpaceRGB};
    // googletest builds a new fixture for each test, so each starts with an empty folder that is
    // deleted with it. Tests rely on this when they check that nothing was written.
    QTemporaryDir dir;
    std::unique_ptr<DefinePatchChartView> page;
    // Not owned. A test that makes another workflow current must point this at the new one,
    // because the old object is no longer the current workflow.
    W* workflow = nullptr;
};

using MeasureChartTest = CurrentWorkflowFixture<MeasurePrintChartWorkflow>;
using MeasureReferenceTest = CurrentWorkflowFixture<MeasureReferenceChartWorkflow>;

} // namespace

// Follows the placeholder grid from its default size through clearing, resizing and a size of
// zero, and checks that patch numbering, preview and order check agree with it.
TEST_F(MeasureChartTest, GridPlaceholdersAndPreview)
{
    EXPECT_EQ(workflow->numberPatchRows(), 18);
    EXPECT_EQ(workflow->numberPatchColumns(), 28);
    EXPECT_EQ(workflow->chart().colorSpace(), ChartColorSpaceRGB);
    EXPECT_FALSE(workflow->stateFlag());
    EXPECT_EQ(workflow->name(), "DefineChart");

    // The grid is there from the start, column by column; the measurement page's show event
    // fills an empty chart again.
    NoTestChartMeasurementModel* model = workflow->model();
    // The chart has to be emptied first, since rebuildTestChartGenerator() fills only an empty
    // chart. Without this the call would do nothing and the test would merely see the grid made at
    // the start.
    workflow->clearChart();
    model->rebuildTestChartGenerator();
    TestChartInfo& chart = workflow->chart();
    ASSERT_EQ(chart.patchCount(), 504);
    // Patches run down each column of 18 before the next column starts: patch 19 has column 19 /
    // 18 = 1 and row 19 % 18 = 1. Rows and columns count from 0, pages from 1.
    for (int i = 0; i < 504; ++i) {
        const Patch& p = chart.patches().at(i);
        ASSERT_EQ(p.index(), i);
        EXPECT_EQ(p.location().column(), i / 18);
        EXPECT_EQ(p.location().row(), i % 18);
        EXPECT_EQ(p.location().page(), 1);
        // The placeholder target is the same mid grey for the whole grid, so targets cannot tell
        // one patch from another.
        ColorValue* target = nullptr;
        ASSERT_TRUE(p.targetColorByIndex(0, target));
        EXPECT_EQ(target->coordinates(), (QVector<double>{150, 150, 150}));
    }
    EXPECT_EQ(workflow->numberPatchPages(), 1);

    QGraphicsScene scene;
    QRectF extent;
    workflow->drawChartPreview(&scene, nullptr, &extent);
    // The preview draws a patch as 10 x 10 units: 28 columns give 280 and 18 rows give 180. The
    // extent adds 10 units in both directions, which makes 290 x 190.
    EXPECT_EQ(scene.sceneRect(), QRectF(0, 0, 280, 180));
    EXPECT_EQ(extent.size(), QSizeF(290, 190));
    EXPECT_EQ(scene.items().size(), 504);

    // A chart with patches is left alone; a smaller grid is rebuilt only on request.
    workflow->setNumberPatchRows(4);
    // Changing rows and columns does not touch the patches. The chart keeps its 504 until it is
    // cleared, and then gets 4 x 6 = 24.
    workflow->setNumberPatchColumns(6);
    model->rebuildTestChartGenerator();
    EXPECT_EQ(chart.patchCount(), 504);
    workflow->clearChart();
    model->rebuildTestChartGenerator();
    ASSERT_EQ(chart.patchCount(), 24);
    // With 4 rows, patch 5 is the second patch of the second column: 5 % 4 = 1 and 5 / 4 = 1.
    EXPECT_EQ(chart.patches().at(5).location().row(), 1);
    EXPECT_EQ(chart.patches().at(5).location().column(), 1);

    // Zero rows are accepted and give an empty chart, while the page count stays at 1.
    workflow->setNumberPatchRows(0);
    workflow->rebuildPatchGrid();
    EXPECT_EQ(chart.patchCount(), 0);
    EXPECT_EQ(workflow->numberPatchPages(), 1);

    // No device values: the order check takes the rows as read and the cells show the measurement.
    EXPECT_FALSE(model->hasDeviceValues());
    EXPECT_TRUE(model->measuredOnly());
    // Red and blue resemble neither grey, yet the answer is Forward. Two equal greys could not
    // show a direction anyway, so the colours must not decide it.
    const QList<QColor> grey = {QColor(150, 150, 150), QColor(150, 150, 150)};
    EXPECT_EQ(model->checkMeasurementOrder(grey, {Qt::red, Qt::blue}), MeasureOrder_Forward);
    // Switching barcodes on has no effect in this model: the setter is accepted and the getter
    // still answers false.
    model->setBarcodeEnabled(true);
    EXPECT_FALSE(model->isBarcodeEnabled());
    EXPECT_TRUE(model->refresh(true));
    EXPECT_EQ(workflow->measurementModel(), model);
}

// Saves the instrument settings under another language, then loads a table of attribute maps to
// show which names are recognised and what stays in place when a key is missing or a value is out
// of bounds.
TEST_F(MeasureChartTest, CustomAttributesNameTheInstrumentAndAreBounded)
{
    TestChartInfo& chart = workflow->chart();
    chart.setMeasurementDevice(3);
    chart.setMeasurementMode(2);
    chart.setMeasurementDeviceSerialNumber(4711);
    QMap<QString, QString> saved;
    {
        // The translator is active only around the save and is taken out before it is destroyed. A
        // translated mode would be saved as "[Dual Scan]", so the plain "Dual Scan" expected below
        // shows that the document does not depend on the user's language.
        OtherLanguage language;
        QCoreApplication::installTranslator(&language);
        ASSERT_TRUE(workflow->saveCustomAttributes(saved));
        QCoreApplication::removeTranslator(&language);
    }
    // The instrument's name as its list gives it ("Kelt 2" is not translated there); the mode's
    // untranslated.
    EXPECT_EQ(saved.value("MeasurementDevice"), "Kelt 2");
    EXPECT_EQ(saved.value("MeasurementMode"), "Dual Scan");
    EXPECT_EQ(saved.value("ColorSpace"), "RGB");
    EXPECT_EQ(saved.value("NumberPatchRows"), "18");
    EXPECT_EQ(saved.value("NumberPatchPages"), "1");

    // `complete` is the expected return value of loadCustomAttributes(); the numbers after it are
    // the state expected afterwards. The two are independent: an unknown instrument still counts
    // as complete but leaves device -1.
    struct Case {
        const char* what;
        QMap<QString, QString> attributes;
        bool complete;
        int rows, device, mode, serial;
    };
    const QMap<QString, QString> all = {{"NumberPatchRows", "6"}, {"NumberPatchColumns", "8"}, {"NumberPatchPages", "1"},
                                        {"MeasurementDevice", "Kelt 2"}, {"MeasurementDeviceSerialNumber", "12"},
                                        {"MeasurementMode", "Dual Scan"}};
    // The lower-case key carries 7 instead of 6. The case before leaves 6 rows in the same
    // workflow, so reading 7 proves that this key was really used.
    QMap<QString, QString> lower = all;
    lower.remove("NumberPatchRows");
    lower.insert("numberpatchrows", "7");
    QMap<QString, QString> noMode = all;
    noMode.remove("MeasurementMode");
    // All keys, the instrument named `device`.
    auto naming = [&all](const char* device) {
        QMap<QString, QString> m = all;
        m.insert("MeasurementDevice", device);
        return m;
    };
    // 2000000000 rows of 8 patches would be 16 billion, more than a 32-bit count can hold. The
    // value is expected to end as 0 rows, with the other attributes still applied and the call
    // still reporting success.
    QMap<QString, QString> huge = all;
    huge.insert("NumberPatchRows", "2000000000");
    // Instrument and mode are written here as OtherLanguage returns them. They can be matched
    // because the loop has that language installed while it loads.
    QMap<QString, QString> translated = naming("[Spectrel 2]");
    translated.insert("MeasurementMode", "[Dual Scan]");
    // The valid names map to the numbers the chart stores: "Kelt 2" is 3, the names of the
    // second-generation Spectrel are 1, and "Dual Scan" is mode 2. A name outside this workflow's
    // list gives -1 and does not keep the device of the case before.
    const Case cases[] = {
        {"all keys", all, true, 6, 3, 2, 12},
        {"a key in lower case", lower, true, 7, 3, 2, 12},
        {"mode missing: the rest applied", noMode, false, 6, 3, -99, 12},
        {"a chart reader is not offered here", naming("Tabro"), true, 6, -1, 2, 12},
        {"rows beyond the grid's bounds", huge, true, 0, 3, 2, 12},
        {"names in the language the file was written in", translated, true, 6, 1, 2, 12},
        {"the untranslated name documents store", naming("Spectrel 2"), true, 6, 1, 2, 12},
        {"the name earlier versions gave the second generation", naming("Spectrel 2nd Generation"), true, 6, 1, 2, 12},
        {"the partner meter is not offered here", naming("DastrinMeter"), true, 6, -1, 2, 12},
    };
    for (const Case& c : cases) {
        // One chart serves all cases, so a mode left over from the previous case could pass for a
        // loaded one. The marker -99 is overwritten when a mode is read and survives when the key
        // is missing, which is what the "mode missing" case expects.
        chart.setMeasurementMode(-99);
        QMap<QString, QString> attributes = c.attributes;
        OtherLanguage language;
        QCoreApplication::installTranslator(&language);
        EXPECT_EQ(workflow->loadCustomAttributes(attributes), c.complete) << c.what;
        QCoreApplication::removeTranslator(&language);
        EXPECT_EQ(workflow->numberPatchRows(), c.rows) << c.what;
        // The column count is the same in all cases, also where the row count is rejected: one bad
        // value does not stop the others from being applied.
        EXPECT_EQ(workflow->numberPatchColumns(), 8) << c.what;
        EXPECT_EQ(chart.measurementDevice(), c.device) << c.what;
        EXPECT_EQ(chart.measurementMode(), c.mode) << c.what;
        EXPECT_EQ(chart.measurementDeviceSerialNumber(), c.serial) << c.what;
    }
}

// Saves a measured 6 x 8 grid, loads it into a workflow that is not yet current, makes that one
// current and compares layout, instrument and spectra. At the end a chart that cannot be read must
// leave all this in place.
TEST_F(MeasureChartTest, WorkflowDocumentComesBackInAnotherLanguage)
{
    workflow->setNumberPatchRows(6);
    workflow->setNumberPatchColumns(8);
    workflow->rebuildPatchGrid();
    TestChartInfo& chart = workflow->chart();
    // These readings fill conditions 0 and 2, and both are looked up again after loading.
    lumeroc::test::measureEveryPatch(chart, true);
    chart.setMeasurementDevice(2);
    chart.setMeasurementMode(2);
    QMap<QString, QString> attributes = {{"WorkflowType", "MeasureChart"}, {"WorkflowStep", "Measurement"}};
    ASSERT_TRUE(workflow->save(path("grid.cwxf"), attributes));
    EXPECT_EQ(displaytest::schemaErrors(path("grid.cwxf")), QString());

    // Read by a fresh object before it becomes current (as the saved-workflow list opens it), under
    // another language.
    OtherLanguage language;
    // The document was saved without this translator, so instrument and mode must be recognised
    // although their displayed names now differ. The translator is removed before the first
    // ASSERT, so an early return cannot leave it installed.
    QCoreApplication::installTranslator(&language);
    auto reopened = std::make_unique<MeasurePrintChartWorkflow>();
    // The spy has to be connected before load(), since the signal is sent while loading. Its
    // second argument says whether the step is done; for a fully measured chart it is true.
    QSignalSpy green(reopened.get(), &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen);
    QMap<QString, QString> read;
    const bool loaded = reopened->load(path("grid.cwxf"), read);
    QCoreApplication::removeTranslator(&language);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(read.value("WorkflowType"), "MeasureChart");
    ASSERT_EQ(green.size(), 1);
    EXPECT_EQ(green.first().at(1).toBool(), true);

    // release() gives the object up to WorkFlow, so the unique_ptr must not delete it as well. The
    // fixture's pointer is moved to the new workflow because the one it held has been replaced.
    auto* current = static_cast<MeasurePrintChartWorkflow*>(WorkFlow::adoptCurrentWorkflow(reopened.release()));
    workflow = current;
    const TestChartInfo& back = current->chart();
    EXPECT_EQ(current->numberPatchRows(), 6);
    EXPECT_EQ(current->numberPatchColumns(), 8);
    EXPECT_EQ(back.measurementDevice(), 2);
    EXPECT_EQ(back.measurementMode(), 2);
    ASSERT_EQ(back.patchCount(), 48);
    for (int i = 0; i < 48; ++i) {
        const Patch& p = back.patchList().at(i);
        EXPECT_EQ(p.location().column(), i / 6) << i;
        EXPECT_EQ(p.location().row(), i % 6) << i;
        // Condition 2 is compared band by band. The tolerance of 1e-6 allows for the numbers
        // having passed through text in the document.
        const QVector<double> got = spectrumOf(p, 2), want = lumeroc::test::patchReflectance(i);
        ASSERT_EQ(got.size(), want.size()) << i;
        for (int b = 0; b < got.size(); ++b)
            EXPECT_NEAR(got[b], want[b], 1e-6) << "patch " << i << " band " << b;
        EXPECT_EQ(spectrumOf(p, 0).size(), 36) << i;
    }

    // A document that cannot be opened is said so; the chart stays.
    MessageRecorder boxes;
    QFile bad(path("broken.cmxf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Well-formed XML without a chart in it: the file opens and parses, so the refusal has to come
    // from its content. One message naming the file is expected, and the 48 patches must stay.
    bad.write("<?xml version=\"1.0\"?><nothing/>");
    bad.close();
    EXPECT_FALSE(current->loadChart(path("broken.cmxf")));
    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(boxes.texts().first().contains("broken.cmxf")) << boxes.texts().first().toStdString();
    EXPECT_EQ(current->chart().patchCount(), 48);
}

// Exports the placeholder grid twice: with one patch unmeasured, which must leave no file behind,
// and completely measured, where lcms2 reads the files back and must find Lab columns but no RGB
// or CMYK ones.
TEST_F(MeasureChartTest, CgatsExportHasNoDeviceValueColumns)
{
    workflow->setNumberPatchRows(6);
    workflow->setNumberPatchColumns(8);
    workflow->rebuildPatchGrid();
    NoTestChartMeasurementModel* model = workflow->model();

    // One unmeasured patch: refused, nothing written.
    {
        TestChartInfo& chart = workflow->chart();
        lumeroc::test::measureEveryPatch(chart, true);
        // patchList() is edited as a copy and put back with setPatches(). Index 47 is the last of
        // the 48 patches, so a check that stopped early would miss the gap.
        PatchList_t patches = chart.patchList();
        patches[47].clearMeasuredColors();
        chart.setPatches(patches, QStringLiteral("All"));
        CGATSOptionsInfo options;
        EXPECT_FALSE(model->saveCgatsFile(path("part.txt"), options));
        // The folder was empty when the test began, so any file here would be a partial export.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // Starts over with a fresh grid, so that nothing from the incomplete chart above reaches the
    // second export.
    workflow->rebuildPatchGrid();
    lumeroc::test::measureEveryPatch(workflow->chart(), true);
    CGATSOptionsInfo options;
    options.version = 2;                  // the export whose columns the user chooses
    options.writeInkColorValues = true;   // the page presets it; the placeholders must not be written
    options.writeLab = true;
    QStringList written;
    // `written` receives the paths really produced. The name given is only a base: "grid.txt"
    // becomes "grid_M0.txt" and "grid_M2.txt", one file per measured condition, and there is none
    // for M1, which was not measured.
    ASSERT_TRUE(model->saveCgatsFile(path("grid.txt"), options, &written));
    EXPECT_EQ(written, (QStringList{path("grid_M0.txt"), path("grid_M2.txt")}));
    // The export changes the caller's options: it switches the ink columns off when the model has
    // no device values. A caller that reuses the same object will find the flag cleared.
    EXPECT_FALSE(options.writeInkColorValues);
    EXPECT_FALSE(model->hasDeviceValues());
    for (const char* name : {"grid_M0.txt", "grid_M2.txt"}) {
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path(name)).constData());
        ASSERT_NE(it8, nullptr) << name;
        EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"), 48.0) << name;
        char** fields = nullptr;
        // lcms2 returns the column count and a pointer to names that belong to the handle. They
        // are copied into QStrings here and must not be used after cmsIT8Free().
        const int count = cmsIT8EnumDataFormat(it8, &fields);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QString::fromLatin1(fields[i]);
        EXPECT_TRUE(names.contains("LAB_L")) << names.join(' ').toStdString();
        for (const QString& field : names)
            EXPECT_FALSE(field.startsWith("RGB_") || field.startsWith("CMYK_")) << field.toStdString();
        cmsIT8Free(it8);
    }
}

// Checks the step that turns an imported layout, counted from 1, into positions counted from 0 and
// works out the pages. It is a static function on a chart, so the test needs neither page nor
// current workflow.
TEST(MeasureReferenceLayout, ImportedRowsAndColumnsCountFromOne)
{
    // Builds a chart from (row, column) pairs, all on page 1 to begin with. `rows` and `columns`
    // are the size of one page, not the extent of the places.
    auto chartOf = [](const QList<QPair<int, int>>& places, int rows, int columns) {
        TestChartInfo chart;
        PatchList_t patches;
        for (const auto& place : places) {
            Patch p;
            p.location().setRow(place.first);
            p.location().setColumn(place.second);
            p.location().setPage(1);
            patches << p;
        }
        chart.setCorePatches(patches);
        chart.setNumberPatchRows(rows);
        chart.setNumberPatchColumns(columns);
        return chart;
    };
    struct Case {
        const char* what;
        QList<QPair<int, int>> places;
        int rows, columns;
        bool accepted;
        int pages;
    };
    // In the first case a page holds 2 x 2 = 4 patches, so the fifth, in column 3, needs a second
    // page. The refused cases contain a row or column 0, or a page with no rows.
    const Case cases[] = {
        {"counted from 1", {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}}, 2, 2, true, 2},
        {"no layout at all", {{0, 0}, {0, 0}}, 2, 2, false, 0},
        {"rows counted from 0", {{0, 1}, {1, 1}, {2, 1}}, 3, 1, false, 0},
        {"columns counted from 0", {{1, 0}, {1, 1}}, 1, 2, false, 0},
        {"no rows per page", {{1, 1}, {2, 1}}, 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        TestChartInfo chart = chartOf(c.places, c.rows, c.columns);
        // Taken before the call, which shifts the positions in the chart itself.
        const PatchList_t before = chart.patchList();
        EXPECT_EQ(MeasureReferenceChartWorkflow::pageCountFromImportedLayout(chart), c.accepted) << c.what;
        // A refusal must come before any shifting: had some patches already moved by one, their
        // rows would differ from the copy.
        if (!c.accepted) {
            for (int i = 0; i < before.size(); ++i)
                EXPECT_EQ(chart.patchList().at(i).location().row(), before.at(i).location().row()) << c.what;
            continue;
        }
        EXPECT_EQ(chart.numberPatchPages(), c.pages) << c.what;
        // Both coordinates drop by exactly one, so (1, 3) becomes (0, 2). The column keeps
        // counting across pages; it does not restart at 0 on the second page.
        for (int i = 0; i < before.size(); ++i) {
            EXPECT_EQ(chart.patchList().at(i).location().row(), before.at(i).location().row() - 1) << c.what;
            EXPECT_EQ(chart.patchList().at(i).location().column(), before.at(i).location().column() - 1) << c.what;
        }
    }
}

TEST_F(MeasureChartTest, DefineChartPageRowsSliderRebuildsTheGrid)
{
    page->resize(899, 386);
    page->show();
    QSignalSpy green(page.get(), &DefinePatchChartView::sgWorkflowStepSetGreen);
    EXPECT_EQ(child<QLabel>("_patchGridCount")->text(), "504");
    // This workflow lets the user choose the rows, so the slider is shown and the plain label
    // hidden. In the reference workflow the rows come from the file and the slider is hidden.
    EXPECT_FALSE(child<DravikStyleSliderWidget>("_tssRowCount")->isHidden());
    EXPECT_TRUE(child<QLabel>("_lblRowCount")->isHidden());
    auto* up = child<DravikStyleSliderWidget>("_tssRowCount")->findChild<QPushButton*>("btnUp");
    ASSERT_NE(up, nullptr);
    // Two clicks take 18 rows to 20, and 20 x 28 = 560 patches. The preview follows at 10 units a
    // row: 20 x 10 plus 10 gives the height of 210.
    up->click();
    up->click();
    EXPECT_EQ(workflow->numberPatchRows(), 20);
    EXPECT_EQ(workflow->chart().patchCount(), 560);
    EXPECT_EQ(child<QLabel>("_patchGridCount")->text(), "560");
    EXPECT_EQ(page->scene()->items().size(), 560);
    EXPECT_EQ(page->previewExtent().size(), QSizeF(290, 210));
    ASSERT_FALSE(green.isEmpty());
    // The arguments are the step and whether it is done. A rebuilt grid holds no readings, so the
    // measurement step must be reported as not done.
    EXPECT_EQ(green.last().at(0).toInt(), int(StepMeasurement));
    EXPECT_FALSE(green.last().at(1).toBool());

    // The instruments of this workflow; a device the list lacks leaves no selection.
    auto* devices = child<QComboBox>("_cbxDeviceType");
    ASSERT_EQ(devices->count(), 4);
    EXPECT_EQ(devices->itemData(3).toInt(), 3);
    // Device 6 is not among the four offered. Refilling the box must neither select another entry
    // nor write a selection back to the chart, so the chart still says 6 afterwards.
    workflow->chart().setMeasurementDevice(6);
    page->onSetDeviceChoices(measurementDevicesForWorkflow(WorkflowMeasureChart));
    EXPECT_EQ(devices->currentIndex(), -1);
    EXPECT_EQ(workflow->chart().measurementDevice(), 6);
}

TEST_F(MeasureChartTest, DefineChartPatchSizeMatchesTheGeneratorsLayout)
{
    // The generator lays out a chart-reader chart of 8 x 6 mm patches; the page, given the same
    // columns and patch size, must describe the chart reader's layout exactly as the generator does.
    TestChartWrapper generator;
    TestChartInfo generated;
    PatchList_t list;
    // Only the number of patches matters for the layout compared here; the colours are filler.
    for (int i = 0; i < 200; ++i) {
        Patch p;
        p.setTargetColor(new RgbColorValue(double(i % 256), 100, 50));
        list << p;
    }
    generated.setColorSpace(ChartColorSpaceRGB);
    generated.setCorePatches(list);
    generated.setMeasurementDevice(5);
    generated.setPaperOrientation(1);
    generated.setPatchSizeWidthPercent(20);
    generated.setPatchSizeHeightPercent(10);
    ASSERT_EQ(generator.createTestChartGenerator(&generated), 200);
    TabroTestChartInfo expected;
    ASSERT_TRUE(generator.tabroTestChartInfo(expected));
    // Makes sure that 20 percent really means 8 mm before the same width is typed into the page.
    // If the generator's scale changed, the test would stop here and not at a puzzling difference
    // further down.
    ASSERT_FLOAT_EQ(expected.PatchSizeX, 8.0f);

    // Columns and instrument have to match the generator's before sizes are entered, because the
    // bar and chart widths depend on the column count as well as on the patch width.
    workflow->setNumberPatchColumns(expected.NumberOfColumns);
    workflow->chart().setMeasurementDevice(5);
    page->show();
    // Imitates typing into a slider's text field. setText() clears the modified mark, so the mark
    // is set afterwards, and editingFinished is sent by hand because no key press or change of
    // focus happens. The ASSERT leaves only this lambda, not the test.
    auto setSlider = [&](const char* name, const char* text) {
        auto* edit = child<DravikStyleSliderWidget>(name)->findChild<QLineEdit*>("lineEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(QLatin1String(text));
        edit->setModified(true);   // as typing leaves it
        emit edit->editingFinished();
    };
    setSlider("_patchWidthSlider", "8.0");
    setSlider("_patchHeightSlider", "6.0");
    TabroTestChartInfo described;
    workflow->model()->tabroTestChartInfo(described);
    EXPECT_FLOAT_EQ(described.ChartSizeX, expected.ChartSizeX);
    EXPECT_FLOAT_EQ(described.BarSizeX, expected.BarSizeX);
    EXPECT_FLOAT_EQ(described.BarSizeY, expected.BarSizeY);
    EXPECT_FLOAT_EQ(described.DistancePaperEdgeToBar, expected.DistancePaperEdgeToBar);
    EXPECT_FLOAT_EQ(described.DistBarToFirstLine, expected.DistBarToFirstLine);
    EXPECT_FLOAT_EQ(described.MarkersDistance, expected.MarkersDistance);
    EXPECT_FLOAT_EQ(described.PatchSizeX, expected.PatchSizeX);
    EXPECT_FLOAT_EQ(described.PatchSizeY, expected.PatchSizeY);
    EXPECT_FLOAT_EQ(described.MarkerPatchDistance, expected.MarkerPatchDistance);

    // With 28 columns: the figures the page's users know.
    workflow->setNumberPatchColumns(28);
    // The width is entered again after the column count changes, so that the figures below come
    // from an edit made with 28 columns in place. The bar is 28 x 8 = 224 wide; the markers lie 14
    // more apart, at 238, and the chart is 28 wider than the bar, at 252.
    setSlider("_patchWidthSlider", "8.0");
    workflow->model()->tabroTestChartInfo(described);
    EXPECT_FLOAT_EQ(described.ChartSizeX, 252.0f);
    EXPECT_FLOAT_EQ(described.BarSizeX, 224.0f);
    EXPECT_FLOAT_EQ(described.MarkersDistance, 238.0f);
    EXPECT_FLOAT_EQ(described.DistBarToFirstLine, 12.0f);
}

// Drops a damaged chart, a good one and a foreign file on the page. A file may reach the workspace
// folder only after it has loaded, so the damaged one is tried first and must leave no copy.
TEST_F(MeasureChartTest, DroppedChartLoadsAndOnlyThenGoesIntoTheWorkspace)
{
    workflow->setNumberPatchRows(6);
    workflow->setNumberPatchColumns(8);
    workflow->rebuildPatchGrid();
    lumeroc::test::measureEveryPatch(workflow->chart());
    QMap<QString, QString> attributes;
    // The extension is in capitals on purpose: the drop further down must recognise it, and the
    // copy in the workspace must keep the name as it is.
    ASSERT_TRUE(workflow->save(path("C.CMXF"), attributes));
    QFile bad(path("unreadable.cmxf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The root element is never closed, so the XML parser fails part way through a file that
    // begins like a real one.
    bad.write("<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">");
    bad.close();

    // Gives the grid 18 x 8 = 144 patches, unlike the 48 in the saved file, so the counts below
    // show whether a drop replaced the chart.
    workflow->setNumberPatchRows(18);
    workflow->rebuildPatchGrid();
    const QString folder = WorkspaceUtilities::measureChartMeasurementsFolder(ChartColorSpaceRGB);
    QSignalSpy rebuilt(page.get(), &DefinePatchChartView::sgRebuildAssetView);
    MessageRecorder boxes(QMessageBox::Yes);

    page->onDefineChartDropped(path("unreadable.cmxf"));
    EXPECT_FALSE(boxes.texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("unreadable.cmxf")));
    EXPECT_EQ(workflow->chart().patchCount(), 18 * 8);
    EXPECT_TRUE(rebuilt.isEmpty());

    boxes.clear();
    page->onDefineChartDropped(path("C.CMXF"));
    EXPECT_EQ(workflow->numberPatchRows(), 6);
    EXPECT_EQ(workflow->chart().patchCount(), 48);
    EXPECT_TRUE(workflow->chart().isCompletelyMeasured());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("C.CMXF"))) << boxes.texts().join("|").toStdString();
    // Exactly one request to rebuild the asset view, from the good file; the refused drop before
    // it must not have sent any.
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_EQ(child<QLabel>("_patchGridCount")->text(), "48");

    // Anything else is not a chart of this page.
    page->onDefineChartDropped(path("chart.txt"));
    EXPECT_EQ(workflow->chart().patchCount(), 48);
}

// A measured lab chart with its RGB device values, written in the program's own CGATS dialect.
QString writeReferenceCgats(const QString& path, int rows, int columns)
{
    // Writes a reference for the import tests and returns the path of the file really produced, or
    // an empty string if the export fails; callers check for that before importing.
    TestChartInfo chart;
    PatchList_t patches;
    for (int i = 0; i < rows * columns; ++i) {
        Patch p;
        // The three remainders repeat together only after 4 x 3 x 7 = 84 patches, so the 48 used
        // in these tests all have different device values. Patch 5, for example, gets 85, 255 and
        // 212.5.
        p.setTargetColor(new RgbColorValue(255.0 * (i % 4) / 3, 255.0 * (i % 3) / 2, 255.0 * (i % 7) / 6));
        // Only condition 2 is measured, so only the M2 file is of interest. The path returned at
        // the end is asked for with the same 2 and has to change along with it.
        p.addMeasuredColor(2, new SpectralColorValue(lumeroc::test::patchReflectance(i), 1));
        patches << p;
    }
    setUpRgbChart(chart, patches, rows, columns);
    MeasurementModel writer(nullptr, &chart);
    // Patch positions must be assigned before the export, because the importing tests expect a
    // layout of rows and columns.
    writer.updatePatchLayout();
    CGATSOptionsInfo options;
    if (!writer.saveCgatsFile(path, options))
        return QString();
    return CGATSFile::outputPath(path, 2);
}

void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    // An existing file is replaced, not appended to. Text mode is not requested, so line ends are
    // written as "\n" on all platforms.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
}

// Imports a measured CGATS reference into a reference workflow, which begins with no rows at all
// and takes its grid, targets and readings from the file.
TEST_F(MeasureReferenceTest, CgatsReferenceImportsAndRefusalsChangeNothing)
{
    EXPECT_EQ(workflow->numberPatchRows(), 0);
    EXPECT_TRUE(workflow->handlesStep(StepDefineChart));
    EXPECT_FALSE(workflow->handlesStep(StepIccProfile));
    EXPECT_TRUE(child<DravikStyleSliderWidget>("_tssRowCount")->isHidden());
    const QString reference = writeReferenceCgats(path("lab.txt"), 6, 8);
    ASSERT_FALSE(reference.isEmpty());

    QSignalSpy green(workflow, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen);
    MessageRecorder boxes(QMessageBox::Yes);
    // A return value of 0 means imported; the refusals tested further down return 2.
    ASSERT_EQ(workflow->importReferenceFile(reference), 0) << boxes.texts().join("|").toStdString();
    TestChartInfo& chart = workflow->chart();
    ASSERT_EQ(chart.patchCount(), 48);
    EXPECT_TRUE(chart.isCompletelyMeasured());
    EXPECT_GE(workflow->numberPatchPages(), 1);
    // Positions count from 0 once imported. A -1 here would mean that one had been subtracted from
    // a layout that already counted from 0.
    for (const Patch& p : chart.patches()) {
        EXPECT_GE(p.location().row(), 0);
        EXPECT_GE(p.location().column(), 0);
    }
    ASSERT_FALSE(green.isEmpty());
    // The reference brings its readings with it, so the step is done at once. The Tessary file
    // tested below carries device values only and leaves the step open.
    EXPECT_TRUE(green.last().at(1).toBool());
    EXPECT_FALSE(workflow->isTessaryReference());
    EXPECT_EQ(chart.measurementDevice(), 0);

    QGraphicsScene scene;
    QRectF extent;
    workflow->drawChartPreview(&scene, nullptr, &extent);
    EXPECT_EQ(scene.items().size(), 48);
}

TEST_F(MeasureReferenceTest, RefusedReferencesLeaveChartAndStepAlone)
{
    const QString reference = writeReferenceCgats(path("lab.txt"), 6, 8);
    ASSERT_FALSE(reference.isEmpty());
    MessageRecorder boxes(QMessageBox::Yes);
    ASSERT_EQ(workflow->importReferenceFile(reference), 0);
    // A copy of the good chart. The refused imports all run against the same workflow, so damage
    // done by one case would also show in those after it.
    const PatchList_t before = workflow->chart().patchList();

    // Rows or columns counted from 0 and files without a layout are refused by the layout step
    // itself (ImportedRowsAndColumnsCountFromOne); the CGATS reader places unnamed patches itself.
    struct Case {
        const char* what;
        QString file;
        TestChartColorSpace workflowSpace;
        const char* message;
    };
    const Case cases[] = {
        {"an RGB chart in a CMYK workflow", reference, ChartColorSpaceCMYK, ""},
        {"an unknown kind of file", path("chart.pdf"), ChartColorSpaceRGB, "Unrecognized file extension"},
        {"a text file that is no CGATS", path("plain.txt"), ChartColorSpaceRGB, "Error reading CGATS file: \n\n"},
        {"a CGATS file that will not open", path("absent.txt"), ChartColorSpaceRGB, "Error opening CGATS file: \n\n"},
    };
    // The table holds only paths, so this file can be written after it. "chart.pdf" and
    // "absent.txt" are deliberately never created.
    writeText(path("plain.txt"), QStringLiteral("not a chart\n"));
    for (const Case& c : cases) {
        // Sets the colour space for one case. It ends with the loop body, so the CMYK case does
        // not leak into the RGB ones.
        ScopedWorkflowType space(WorkflowMeasureReferenceChart, c.workflowSpace);
        QSignalSpy green(workflow, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen);
        boxes.clear();
        EXPECT_EQ(workflow->importReferenceFile(c.file), 2) << c.what;
        ASSERT_FALSE(boxes.texts().isEmpty()) << c.what;
        EXPECT_TRUE(boxes.texts().join('|').contains(QLatin1String(c.message))) << c.what << ": "
                                                                              << boxes.texts().join('|').toStdString();
        // A refusal may send the step signal or not, but it must not report the step as done.
        for (const QList<QVariant>& signal : green)
            EXPECT_FALSE(signal.at(1).toBool()) << c.what;
        const PatchList_t after = workflow->chart().patchList();
        ASSERT_EQ(after.size(), before.size()) << c.what;
        for (int i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after.at(i).location().row(), before.at(i).location().row()) << c.what;
            EXPECT_EQ(after.at(i).location().column(), before.at(i).location().column()) << c.what;
            EXPECT_EQ(spectrumOf(after.at(i), 2), spectrumOf(before.at(i), 2)) << c.what;
        }
    }
}

TEST_F(MeasureReferenceTest, TessaryReferenceIsCheckedAgainstTheWorkflowsColourSpace)
{
    // Builds a minimal Tessary document of 6 x 8 patches. Patch i gets the device values (i * 5) %
    // 256, 128 and 255 - i, so the first is "0 128 255"; for CMYK a fourth value of 0 is added to
    // match the number of channels.
    auto tessary = [](const char* space, int count) {
        QString text;
        QTextStream out(&text);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root colorSpace=\"" << space
            << "\" targetName=\"Lab chart\">\n  <pages>\n    <targetPage totalPatches=\"" << count
            << "\" Priority=\"Row\" Rows=\"6\" Columns=\"8\" index=\"1\">\n";
        for (int i = 0; i < count; ++i)
            out << "      <patchSpec Patch_ID=\"" << i + 1 << "\" deviceValues=\"" << (i * 5) % 256 << " 128 "
                << (255 - i) << (QByteArray(space) == "CMYK" ? " 0" : "") << "\"/>\n";
        out << "    </targetPage>\n  </pages>\n</root>\n";
        return text;
    };
    writeText(path("rgb.xml"), tessary("RGB", 48));
    writeText(path("cmyk.xml"), tessary("CMYK", 48));

    MessageRecorder boxes(QMessageBox::Yes);
    QSignalSpy green(workflow, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen);
    ASSERT_EQ(workflow->importReferenceFile(path("rgb.xml")), 0) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(workflow->isTessaryReference());
    EXPECT_EQ(workflow->chart().patchCount(), 48);
    EXPECT_EQ(workflow->numberPatchRows(), 6);
    ASSERT_FALSE(green.isEmpty());
    EXPECT_FALSE(green.last().at(1).toBool());   // a chart still to be measured

    const PatchList_t before = workflow->chart().patchList();
    // The CMYK file is well-formed and has the same size, so only its colour space can be the
    // reason for the refusal. The workflow must not switch to CMYK on the way, neither in its
    // settings nor in its chart.
    EXPECT_EQ(workflow->importReferenceFile(path("cmyk.xml")), 2);
    EXPECT_EQ(CurrentWorkflow::colorSpace(), ChartColorSpaceRGB);
    EXPECT_EQ(workflow->chart().colorSpace(), ChartColorSpaceRGB);
    ASSERT_EQ(workflow->chart().patchCount(), before.size());
}

TEST_F(MeasureChartTest, MeasurementPageFilesKeepTheGrid)
{
    workflow->setNumberPatchRows(6);
    workflow->setNumberPatchColumns(8);
    workflow->rebuildPatchGrid();
    lumeroc::test::measureEveryPatch(workflow->chart());
    NoTestChartMeasurementModel* model = workflow->model();
    ASSERT_TRUE(model->saveCxfFile(path("page.cmxf")));
    EXPECT_EQ(displaytest::schemaErrors(path("page.cmxf")), QString());

    // Read back onto a fresh grid; a grid of another size refuses them and stays as it is.
    MessageRecorder boxes(QMessageBox::Yes);
    // Rebuilding the grid drops the readings, so whatever is found below must have come from the
    // file.
    workflow->rebuildPatchGrid();
    QString error;
    ASSERT_TRUE(model->loadMeasurementFile(path("page.cmxf"), error)) << error.toStdString();
    TestChartInfo& chart = workflow->chart();
    ASSERT_EQ(chart.patchCount(), 48);
    for (int i = 0; i < 48; ++i) {
        const Patch& p = chart.patches().at(i);
        EXPECT_EQ(p.location().column(), i / 6) << i;
        EXPECT_EQ(p.location().row(), i % 6) << i;
        EXPECT_EQ(spectrumOf(p, 2).size(), 36) << i;
    }
    // The document's rows and columns come with it, whatever the grid was.
    workflow->setNumberPatchRows(5);
    // The grid now has 5 x 8 = 40 places, too few for the 48 readings in the file. Loading still
    // succeeds, because the file's own 6 rows replace the 5.
    workflow->rebuildPatchGrid();
    ASSERT_TRUE(model->loadMeasurementFile(path("page.cmxf"), error)) << error.toStdString();
    EXPECT_EQ(workflow->numberPatchRows(), 6);
    EXPECT_EQ(chart.patchCount(), 48);

    // Readings that do not fill the grid are refused and nothing changes.
    chart.setNumberPatchRows(5);
    EXPECT_FALSE(workflow->placeMeasurementsOnGrid());
    EXPECT_EQ(chart.patchCount(), 48);
    EXPECT_TRUE(chart.isCompletelyMeasured());
}

TEST_F(MeasureReferenceTest, ReferenceWorkflowDocumentKeepsTargetsAndMeasurements)
{
    const QString reference = writeReferenceCgats(path("lab.txt"), 6, 8);
    MessageRecorder boxes(QMessageBox::Yes);
    ASSERT_EQ(workflow->importReferenceFile(reference), 0) << boxes.texts().join('|').toStdString();
    const PatchList_t before = workflow->chart().patchList();
    QMap<QString, QString> attributes = {{"WorkflowType", "MeasureReferenceChart"}, {"WorkflowStep", "Measurement"}};
    ASSERT_TRUE(workflow->save(path("lab.rwxf"), attributes));
    EXPECT_EQ(displaytest::schemaErrors(path("lab.rwxf")), QString());

    // Stays a local object and is never made current, so loading must not depend on being the
    // current workflow.
    MeasureReferenceChartWorkflow reopened;
    QSignalSpy green(&reopened, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen);
    QMap<QString, QString> read;
    ASSERT_TRUE(reopened.load(path("lab.rwxf"), read));
    EXPECT_EQ(read.value("WorkflowType"), "MeasureReferenceChart");
    ASSERT_EQ(green.size(), 1);
    EXPECT_TRUE(green.first().at(1).toBool());
    const PatchList_t after = reopened.chart().patchList();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        ColorValue *a = nullptr, *b = nullptr;
        ASSERT_TRUE(before.at(i).targetColor(a) && after.at(i).targetColor(b)) << i;
        // Device values must come back exactly, while the spectra below may differ by 1e-6. The
        // values written by writeReferenceCgats() are multiples of 85, 127.5 and 42.5, which a
        // short decimal number holds without loss.
        EXPECT_EQ(a->coordinates(), b->coordinates()) << i;
        const QVector<double> x = spectrumOf(before.at(i), 2), y = spectrumOf(after.at(i), 2);
        ASSERT_EQ(x.size(), y.size()) << i;
        for (int k = 0; k < x.size(); ++k)
            EXPECT_NEAR(x[k], y[k], 1e-6) << i;
    }
}

TEST_F(MeasureReferenceTest, TabDelimitedReferenceThroughTheImportButton)
{
    // Answers the importer's question about the measurement condition with 2, so no dialog waits
    // for a user during the test.
    lumeroc::test::ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 2; }};
    QString text;
    // Six columns without a header: three device values, then three readings. The first line is 0,
    // 128, 255, 20, -24, 10.
    for (int i = 0; i < 48; ++i)
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n").arg((i * 5) % 256).arg(128).arg(255 - i).arg(20 + i).arg(i - 24).arg(10);
    writeText(path("lab tdt.txt"), text);
    writeText(path("broken tdt.txt"), QStringLiteral("1\t2\n3\n"));

    QString filters;
    // The override below captures this variable by reference, so assigning another path later
    // makes the same dialog return the other file.
    QString chosen = path("lab tdt.txt");
    lumeroc::test::ScopedOverride<MeasureReferenceChartWorkflow::OpenFileDialog> chooser{
        &MeasureReferenceChartWorkflow::setOpenFileDialog,
        [&](QWidget*, const QString&, const QString&, const QString& offered, QString* selected) {
            // Keeps the offered file kinds so that the test can compare the two steps. The kind
            // selected here tells the importer how to read a .txt file, an extension it shares
            // with CGATS.
            filters = offered;
            *selected = QStringLiteral("Tab Delimited Text files (TDT) (*.txt)");
            return chosen;
        }};
    MessageRecorder boxes(QMessageBox::Yes);
    QSignalSpy green(workflow, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen);
    workflow->onImportButtonPressed(StepMeasurement);
    EXPECT_FALSE(filters.contains("Tessary")) << "only the Define Chart step offers Tessary files";
    ASSERT_EQ(workflow->chart().patchCount(), 48) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(workflow->chart().isCompletelyMeasured());
    ASSERT_FALSE(green.isEmpty());
    EXPECT_TRUE(green.last().at(1).toBool());
    // The kind of file chosen last is remembered in the settings.
    EXPECT_EQ(WorkflowSettings::instance()->measurementFilesFilter(), "Tab Delimited Text files (TDT) (*.txt)");

    chosen = path("broken tdt.txt");
    // Removes the signals of the successful import, so that the checks below see only those of the
    // broken file.
    green.clear();
    workflow->onImportButtonPressed(StepDefineChart);
    EXPECT_TRUE(filters.contains("Tessary XML files (*.xml)"));
    EXPECT_TRUE(boxes.texts().contains("Invalid Tab Delimited Text measurement file.")) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(workflow->chart().patchCount(), 48);
    ASSERT_FALSE(green.isEmpty());
    EXPECT_FALSE(green.last().at(1).toBool());
}

TEST_F(MeasureReferenceTest, TheDefineChartPageAsksForTheFileTheImportButtonReads)
{
    // The page's dialog: over the page, with the step's caption, folder and kinds of file.
    QWidget* over = nullptr;
    QString caption, folder, filters;
    // Replaces the dialog for the page class as a whole, not for one page object. It therefore
    // still answers at the end of the test, when no page is registered.
    lumeroc::test::ScopedOverride<DefinePatchChartView::OpenFileDialog> chooser{
        &DefinePatchChartView::setOpenFileDialog,
        [&](QWidget* parent, const QString& title, const QString& in, const QString& offered, QString*) {
            over = parent;
            caption = title;
            folder = in;
            filters = offered;
            return QString();   // cancelled
        }};
    const int before = workflow->chart().patchCount();
    workflow->onImportButtonPressed(StepDefineChart);
    EXPECT_EQ(over, page.get());
    EXPECT_EQ(caption, "Select reference patch set");
    EXPECT_EQ(folder, WorkspaceUtilities::patchSetsFolder(ChartColorSpaceRGB));
    EXPECT_EQ(filters, workflow->importFilters(StepDefineChart).join(";;"));
    EXPECT_EQ(workflow->chart().patchCount(), before);   // a cancelled dialog imports nothing

    workflow->onImportButtonPressed(StepMeasurement);
    EXPECT_EQ(caption, "Select reference measurement");
    EXPECT_EQ(folder, WorkspaceUtilities::measureReferenceMeasurementsFolder(ChartColorSpaceRGB));
    EXPECT_EQ(filters, workflow->importFilters(StepMeasurement).join(";;"));

    // Without the page the dialog opens over the active window.
    MeasurePrintChartWorkflow::setPages(nullptr, nullptr);
    // Preset to the page, which the next call must overwrite. If the dialog were not asked for
    // again, the old value would remain and the comparison would fail, since this page is never
    // shown and so cannot be the active window.
    over = page.get();
    workflow->onImportButtonPressed(StepDefineChart);
    EXPECT_EQ(over, QApplication::activeWindow());
}

// Shows the page's two states: a hint with the accepted file kinds while no reference is loaded,
// and the chart with its counts once one is.
TEST_F(MeasureReferenceTest, AnEmptyReferenceSaysWhatToLoadAndALoadedOneItsCount)
{
    // A reference chart measured and saved as the Measurement page saves it.
    const QString reference = writeReferenceCgats(path("lab.txt"), 6, 8);
    MessageRecorder boxes(QMessageBox::Yes);
    ASSERT_EQ(workflow->importReferenceFile(reference), 0) << boxes.texts().join('|').toStdString();
    ASSERT_TRUE(workflow->model()->saveCxfFile(path("lab.rmxf")));

    // A new reference workflow: nothing loaded, the page says what the Load button takes.
    WorkFlow::adoptCurrentWorkflow(nullptr);
    workflow = static_cast<MeasureReferenceChartWorkflow*>(WorkFlow::adoptCurrentWorkflow(new MeasureReferenceChartWorkflow));
    // The new workflow is activated and attached before the page is refreshed, so that
    // onUpdateView() finds a current workflow to describe.
    workflow->activate();
    workflow->attachMeasurementPage();
    page->onUpdateView();
    auto* hint = child<QLabel>("_referenceHint");
    ASSERT_NE(hint, nullptr);
    // The page itself is never shown, so isVisible() would be false for all its children.
    // isVisibleTo() asks whether the widget would appear if the page did.
    EXPECT_TRUE(hint->isVisibleTo(page.get()));
    EXPECT_FALSE(child<QWidget>("_chartGridView")->isVisibleTo(page.get()));
    // The hint must name the same file kinds as the import dialog offers, so a filter added to
    // importFilters() has to turn up in the text as well.
    for (const QString& kind : workflow->importFilters(StepDefineChart))
        EXPECT_TRUE(hint->text().contains(kind)) << kind.toStdString() << " missing from " << hint->text().toStdString();
    EXPECT_TRUE(hint->text().contains("Load")) << hint->text().toStdString();
    EXPECT_EQ(child<QLabel>("_patchGridCount")->text(), "0");
    EXPECT_EQ(child<QLabel>("_lblPageCount")->text(), "0");

    // The saved chart loaded through the Import button's reference-measurement kind: its count.
    lumeroc::test::ScopedOverride<MeasureReferenceChartWorkflow::OpenFileDialog> chooser{
        &MeasureReferenceChartWorkflow::setOpenFileDialog,
        [&](QWidget*, const QString&, const QString&, const QString&, QString* selected) {
            *selected = QStringLiteral("Reference Measurement files (*.rmxf)");
            return path("lab.rmxf");
        }};
    workflow->onImportButtonPressed(StepDefineChart);
    ASSERT_EQ(workflow->chart().patchCount(), 48) << boxes.texts().join('|').toStdString();
    // Hint and chart view exclude each other: loading the chart hides the one and shows the other,
    // without a further onUpdateView() from the test.
    EXPECT_FALSE(hint->isVisibleTo(page.get()));
    EXPECT_TRUE(child<QWidget>("_chartGridView")->isVisibleTo(page.get()));
    EXPECT_EQ(child<QLabel>("_patchGridCount")->text(), "48");
    EXPECT_EQ(child<QLabel>("_lblRowCount")->text(), "6");
    EXPECT_EQ(child<QLabel>("_lblColumnCount")->text(), "8");
    EXPECT_EQ(child<QLabel>("_lblPageCount")->text(), "1");
    EXPECT_EQ(page->scene()->items().size(), 48);
    // Undoes attachMeasurementPage() while workflow and page both still exist; TearDown() removes
    // them right after.
    workflow->detachMeasurementPage();
}
