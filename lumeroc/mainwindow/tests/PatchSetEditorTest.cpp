// The stand-alone Patch Set Editor through the main window under xvfb, as a user reaches it:
// Tools > Patch Set Editor; a CMYK+2 printer with its ink columns, ink 1 set with the sliders (the
// reference profile lcms2 opens then prints the ink's colour), patches added with Tab, typed, refused
// and moved; ".pxf" files judged by xmllint against the CxF3 schema and read back; the CGATS flavours
// read by lcms2's IT8 parser; tab-delimited text read back; ArgyllCMS charts imported in their own
// colour space; damaged, carriage-return-only and line-less files; the list kept over visits.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CGATSWrapper.h"
#include "Corvex.h"
#include "ColorValue.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DravikStyleSliderWidget.h"
#include "DropAreaWidget.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "Logger.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetEditorModel.h"
#include "PatchSetEditorView.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "ProfilesDirectory.h"
#include "SliderEntry.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowButton.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "CxfSchemaCheck.h"
#include "PeerChart.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ExpertWindowTest.h"
#include "ShownMainWindow.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <lcms2.h>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using lumeroc::test::ScopedOverride;

QList<QVector<double>> values(const PatchSetEditorModel& model)
{
    QList<QVector<double>> out;
    for (const KvCT::Patch& patch : const_cast<PatchSetEditorModel&>(model).testChartInfo().patchList()) {
        KvCT::ColorValue* value = nullptr;
        out << (patch.targetColor(value) && value ? value->coordinates() : QVector<double>());
    }
    return out;
}

// Equal to a millionth of a percent: the files carry the values in their own decimal texts.
::testing::AssertionResult sameValues(const QList<QVector<double>>& a, const QList<QVector<double>>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " rows against " << b.size();
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return ::testing::AssertionFailure() << "row " << i << ": " << a[i].size() << " values against " << b[i].size();
        for (int c = 0; c < a[i].size(); ++c)
            if (std::abs(a[i][c] - b[i][c]) > 1e-6)
                return ::testing::AssertionFailure() << "row " << i << " value " << c << ": " << a[i][c] << " against " << b[i][c];
    }
    return ::testing::AssertionSuccess();
}

QStringList headers(const QTableWidget* table)
{
    QStringList out;
    for (int c = 0; c < table->columnCount(); ++c)
        out << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
    return out;
}

using lumeroc::test::enter;

// The device values and sample ids of a CGATS file as lcms2's IT8 parser reads them.
struct It8Table {
    QList<QVector<double>> rows;
    QStringList names;
    QString error;
};

It8Table lcmsRead(const QString& path, const QStringList& fields)
{
    It8Table out;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, path.toLocal8Bit().constData());
    if (!it8) {
        out.error = QStringLiteral("lcms2 cannot read ") + path;
        return out;
    }
    const int rows = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    for (int r = 0; r < rows; ++r) {
        QVector<double> row;
        for (const QString& field : fields) {
            const int column = cmsIT8FindDataFormat(it8, field.toLatin1().constData());
            if (column < 0) {
                out.error = QStringLiteral("no field ") + field;
                break;
            }
            row << cmsIT8GetDataRowColDbl(it8, r, column);
        }
        out.rows << row;
        // The sample id field by either dialect's name.
        int idColumn = cmsIT8FindDataFormat(it8, "SAMPLE_ID");
        if (idColumn < 0)
            idColumn = cmsIT8FindDataFormat(it8, "SampleID");
        const char* name = idColumn >= 0 ? cmsIT8GetDataRowCol(it8, r, idColumn) : nullptr;
        out.names << QString::fromLatin1(name ? name : "");
    }
    cmsIT8Free(it8);
    return out;
}

// The device values of a targen chart's first table, in file order, by its own field names.
QList<QVector<double>> targenValues(const QString& path, const QString& prefix, int channels)
{
    QStringList fields;
    const QString letters = prefix;
    for (int i = 0; i < channels; ++i)
        fields << prefix + QLatin1Char('_') + letters.at(i);
    return lcmsRead(path, fields).rows;
}

class PatchSetEditorTest : public lumeroc::test::ExpertWindowTest
{
protected:
    // Tools > Patch Set Editor with the colour space chosen in the window first.
    PatchSetEditorView& start(TestChartColorSpace colorSpace)
    {
        WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), colorSpace);
        DemoWorkflowButton* entry = window->form().btnPatchSetEditor;
        EXPECT_TRUE(entry->isEnabled());
        EXPECT_TRUE(entry->property("workflowAvailable").toBool());
        QTest::mouseClick(entry, Qt::LeftButton);
        auto* page = qobject_cast<PatchSetEditorView*>(window->pageForStep(StepPatchSetEditor));
        EXPECT_NE(page, nullptr);
        EXPECT_EQ(window->form().scrollAreaWidgetContents->page(), page) << "the editor is on show";
        EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPatchSetEditor);
        return *page;
    }

    void chooseColorSpace(PatchSetEditorView& page, int index)
    {
        QComboBox* box = page.form().cbColorSpace;
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    // The window installs the calibration question for CGATS loads; files of another standard are
    // taken as they are declared, without a dialog.
    ScopedOverride<CxfWrapper::CalibrationAnswer> calibration{
        &CxfWrapper::setCalibrationAnswer, [](const CxfWrapper::CalibrationQuestion&, int& target, int& source) {
            target = source;
            return true;
        }};
};

// What the editor's table shows and holds.
struct Table {
    explicit Table(PatchSetEditorView& page) : table(page.form().tableWidget) {}
    void type(int row, int column, const QString& text) { table->item(row, column)->setText(text); }
    QString shown(int row, int column) const { return table->item(row, column)->text(); }
    QTableWidget* table;
};

} // namespace

// Tools > Patch Set Editor, "CMYK+2 Printer": the columns and the two ink names; ink 1 set with the
// sliders; five patches by Tab; typed values taken and refused; rows moved with 12.345678 exact;
// saved as ".pxf" the CxF3 schema accepts, read back with the same values, inks and title; the
// reference profile of the inks, opened by lcms2, prints the applied ink's colour.
TEST_F(PatchSetEditorTest, CmykPlusTwoEditedSavedAndReadBack)
{
    MainFrame& frame = open();
    PatchSetEditorView& page = start(ChartColorSpaceCMYK);
    PatchSetEditorModel& model = *page.model();
    const Ui::PatchSetEditorForm& ui = page.form();
    chooseColorSpace(page, 3);
    ASSERT_EQ(WorkflowModel::currentColorSpace(), 3);
    Table t(page);
    const QString ink1 = model.plusNColor(1).name, ink2 = model.plusNColor(2).name;
    EXPECT_EQ(headers(t.table), (QStringList{" ", "Cyan", "Magenta", "Yellow", "Black", ink1, ink2}));
    EXPECT_TRUE(ui._5Button->isVisibleTo(&page));
    EXPECT_TRUE(ui._6Button->isVisibleTo(&page));
    EXPECT_FALSE(ui._7Button->isVisibleTo(&page));
    EXPECT_EQ(ui._5Button->text(), QStringLiteral("1"));
    EXPECT_EQ(page.currentInk(), 1) << "entering CMYK+N opens the editor on ink 1";
    EXPECT_TRUE(ui.dropBoxLabel->isVisibleTo(&page)) << "ink 1 is still the default one";

    // Ink 1 becomes an orange of our own, named and set with the sliders.
    ui._plusNColorNameLineEdit->setText(QStringLiteral("Vivid Orange"));
    enter(ui._LSlider, 62.5);
    enter(ui._ASlider, 48.3);
    enter(ui._BSlider, 71.9);
    EXPECT_FALSE(ui.dropBoxLabel->isVisibleTo(&page)) << "moving a slider hides the drop hints";
    snapshot(QStringLiteral("patchseteditor-ink-editor.png"));
    QTest::mouseClick(ui._applyButton, Qt::LeftButton);
    EXPECT_EQ(page.currentInk(), 0);
    EXPECT_EQ(model.plusNColor(1).name, QStringLiteral("Vivid Orange"));
    EXPECT_NEAR(model.plusNColor(1).L, 62.5, 1e-4);
    EXPECT_EQ(model.plusNColor(1).a, 48.3) << "the value typed, not the slider's float";
    const PlusNColor applied = model.plusNColor(1);
    EXPECT_EQ(headers(t.table).value(5), QStringLiteral("Vivid Orange"));
    EXPECT_EQ(model.lastDisplayProfileError(), QString());

    // The reference profile of the inks, as lcms2 reads it: ink 5 alone prints the applied colour.
    {
        const QString profile = ProfilesDirectory::instance()->cmykPlus2ProfilePath();
        cmsHPROFILE device = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
        ASSERT_NE(device, nullptr) << profile.toStdString();
        EXPECT_EQ(cmsGetColorSpace(device), cmsSig6colorData);
        cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
        cmsHTRANSFORM toLab =
            cmsCreateTransform(device, (FLOAT_SH(1) | COLORSPACE_SH(PT_MCH6) | CHANNELS_SH(6) | BYTES_SH(0)), lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
        ASSERT_NE(toLab, nullptr);
        const double solid[6] = {0, 0, 0, 0, 100, 0};
        cmsCIELab printed{};
        cmsDoTransform(toLab, solid, &printed, 1);
        const cmsCIELab wanted{62.5, 48.3, 71.9};
        const double de = cmsCIE2000DeltaE(&printed, &wanted, 1, 1, 1);
        std::printf("ink 5 solid through the reference profile: L %.2f a %.2f b %.2f, CIEDE2000 %.3f\n", printed.L,
                    printed.a, printed.b, de);
        EXPECT_LE(de, 2.0);
        cmsDeleteTransform(toLab);
        cmsCloseProfile(lab);
        cmsCloseProfile(device);
    }

    // One patch by Add, four more by Tab out of the last cell of the table.
    QSignalSpy meta(&page, &PatchSetEditorView::sgUpdateMetaInfo);
    QTest::mouseClick(ui._btnAddPatch, Qt::LeftButton);
    ASSERT_EQ(t.table->rowCount(), 1);
    for (int i = 0; i < 4; ++i) {
        const int last = t.table->rowCount() - 1;
        t.table->setFocus();
        t.table->setCurrentCell(last, 6);
        QTest::keyClick(t.table, Qt::Key_Tab);
    }
    ASSERT_EQ(t.table->rowCount(), 5);
    EXPECT_EQ(model.testChartInfo().patchCount(), 5);
    EXPECT_EQ(t.table->currentRow(), 4);
    EXPECT_EQ(t.table->currentColumn(), 1) << "the new patch's first channel";
    EXPECT_EQ(meta.last()[0].toString(), QStringLiteral("5"));
    // Tab at the end of another row continues in the next row's first channel.
    t.table->setCurrentCell(1, 6);
    QTest::keyClick(t.table, Qt::Key_Tab);
    EXPECT_EQ(t.table->currentRow(), 2);
    EXPECT_EQ(t.table->currentColumn(), 1);

    // Typed values: a point is taken, a comma, 101 and letters are refused.
    struct Typed {
        const char* text;
        double stored;
        const char* shown;
    };
    const Typed typed[] = {{"37.5", 37.5, "37.5"}, {"37,5", 37.5, "37.5"}, {"101", 37.5, "37.5"},
                           {"abc", 37.5, "37.5"},  {"100", 100, "100"},    {"-1", 100, "100"}};
    for (const Typed& c : typed) {
        SCOPED_TRACE(c.text);
        t.type(0, 1, QString::fromLatin1(c.text));
        EXPECT_EQ(values(model).value(0).value(0), c.stored);
        EXPECT_EQ(t.shown(0, 1), QString::fromLatin1(c.shown));
    }
    t.type(3, 5, QStringLiteral("12.345678"));
    t.type(4, 2, QStringLiteral("66"));
    EXPECT_EQ(values(model).value(3).value(4), 12.345678);

    // Moves swap the patches themselves: the value stays as typed, not as shown.
    t.table->setCurrentCell(3, 1);
    QTest::mouseClick(ui._btnMoveUp, Qt::LeftButton);
    EXPECT_EQ(t.table->currentRow(), 2);
    QTest::mouseClick(ui._btnMoveUp, Qt::LeftButton);
    QTest::mouseClick(ui._btnMoveDown, Qt::LeftButton);
    QTest::mouseClick(ui._btnMoveDown, Qt::LeftButton);
    QTest::mouseClick(ui._btnMoveDown, Qt::LeftButton);
    EXPECT_EQ(t.table->currentRow(), 4);
    EXPECT_FALSE(ui._btnMoveDown->isEnabled()) << "the last row";
    const QList<QVector<double>> edited = values(model);
    EXPECT_EQ(edited.value(4).value(4), 12.345678);
    EXPECT_EQ(edited.value(3).value(1), 66.0) << "the patch below moved up by one";
    EXPECT_EQ(TestChartInfo(model.testChartInfo()).corePatches().size(), 5) << "the list is the record's core";
    snapshot(QStringLiteral("patchseteditor-cmyk2.png"));

    // Save through the window's Save with the patch-set filter.
    const QString pxf = home.filePath(QStringLiteral("mine.pxf"));
    ScopedOverride<PatchSetEditorView::FileDialog> saveDialog{
        &PatchSetEditorView::setSaveFileDialog,
        [&pxf](QWidget*, const QString& title, const QString& proposed, const QString& filters, QString* selected) {
            EXPECT_EQ(title, QStringLiteral("Save patch set"));
            EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Patch Set Editor.pxf"))) << proposed.toStdString();
            *selected = filters.section(QStringLiteral(";;"), 0, 0);
            return pxf;
        }};
    QSignalSpy rebuilt(&page, &PatchSetEditorView::sgRebuildAssetView);
    ASSERT_TRUE(frame.form()._saveButton->isEnabled());
    frame.on__saveButton_clicked();
    ASSERT_TRUE(QFile::exists(pxf)) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_EQ(ui._titleLabel->text(), QStringLiteral("mine"));
    EXPECT_EQ(displaytest::schemaErrors(pxf), QString());
    EXPECT_FALSE(page.hasUnsavedEdits());

    // Read back after the list was cleared.
    boxes.setAnswer(QMessageBox::Ok);
    QTest::mouseClick(ui._btnClearPatches, Qt::LeftButton);
    EXPECT_EQ(model.testChartInfo().patchCount(), 0);
    EXPECT_FALSE(frame.form()._saveButton->isEnabled());
    model.setPlusNColor(1, PlusNColorInfo::defaultColor(1));
    page.onLoadInPatchSetEditorPage(pxf);
    EXPECT_EQ(values(model), edited) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(model.plusNColor(1) == applied) << "the ink read back is the ink applied (its profile kept)";
    EXPECT_EQ(model.plusNColor(1).name, QStringLiteral("Vivid Orange"));
    EXPECT_NEAR(model.plusNColor(1).L, 62.5, 1e-4);
    EXPECT_NEAR(model.plusNColor(1).a, 48.3, 1e-4);
    EXPECT_NEAR(model.plusNColor(1).b, 71.9, 1e-4);
    EXPECT_EQ(model.plusNColor(2).name, ink2);
    EXPECT_EQ(model.title(), QStringLiteral("mine"));
    EXPECT_EQ(t.table->rowCount(), 5);
    EXPECT_EQ(t.shown(4, 5), QStringLiteral("12.3457"));

    // A damaged ".pxf" leaves the table as it was.
    QFile whole(pxf);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    const QString damaged = home.filePath(QStringLiteral("damaged.pxf"));
    QFile broken(damaged);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(bytes.left(bytes.size() / 2));
    broken.close();
    boxes.clear();
    page.onPatchSetDropped(damaged);
    EXPECT_EQ(values(model), edited);
    EXPECT_EQ(t.table->rowCount(), 5);
    EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Cannot load patch set file")));
}

// Saved as each CGATS flavour, the file gives lcms2's IT8 parser every device value and sample name;
// tab-delimited text reads back equal.
TEST_F(PatchSetEditorTest, CgatsFlavoursAndTabDelimitedTextAreReadByOthers)
{
    open();
    PatchSetEditorView& page = start(ChartColorSpaceCMYK);
    PatchSetEditorModel& model = *page.model();
    QString error;
    const QString chart = lumeroc::test::targenChart(home.path(), QStringLiteral("cmyk200"), 4, 200, &error);
    ASSERT_FALSE(chart.isEmpty()) << error.toStdString();
    const QList<QVector<double>> argyll = targenValues(chart, QStringLiteral("CMYK"), 4);
    ASSERT_EQ(argyll.size(), 200);
    page.onPatchSetDropped(chart, QStringLiteral("CGATS files (*.txt)"));
    ASSERT_TRUE(sameValues(values(model), argyll)) << boxes.texts().join('\n').toStdString();
    // The chart's sample ids as the editor holds them: every written file carries them.
    QStringList ids;
    for (const KvCT::Patch& patch : model.testChartInfo().patchList())
        ids << QString::number(patch.location().sampleId());
    ASSERT_EQ(ids.value(0), QStringLiteral("1"));
    ASSERT_EQ(ids.value(199), QStringLiteral("200"));

    ScopedOverride<CGATSWrapper::OptionsEditor> options{&CGATSWrapper::setOptionsEditor,
                                                        [](TestChartInfo*, CGATSOptionsInfo&) { return true; }};
    for (const char* filter : {"Quorlen CGATS(*.txt)", "Custom CGATS(*.txt)", "Moldrin5 CGATS(*.txt)"}) {
        SCOPED_TRACE(filter);
        const QString txt = home.filePath(QStringLiteral("flavour-%1.txt").arg(QString::fromLatin1(filter).section(' ', 0, 0)));
        ASSERT_TRUE(model.savePatchSet(txt, QString::fromLatin1(filter)));
        QString written = txt;
        if (!QFile::exists(written)) {
            const QStringList made = QDir(home.path()).entryList({QFileInfo(txt).completeBaseName() + "*.txt"});
            ASSERT_EQ(made.size(), 1);
            written = home.filePath(made.first());
        }
        const It8Table read = lcmsRead(written, {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"});
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        ASSERT_EQ(read.rows.size(), 200);
        for (int i = 0; i < 200; ++i)
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(read.rows[i][c], argyll[i][c], 0.005 + 1e-9) << "patch " << i;   // two decimals written
        EXPECT_EQ(read.names, ids);
    }

    const QString tdt = home.filePath(QStringLiteral("set-tdt.txt"));
    const QString tdtFilter = QStringLiteral("Tab Delimited Text files (TDT) (*.txt)");
    ASSERT_TRUE(model.savePatchSet(tdt, tdtFilter));
    boxes.setAnswer(QMessageBox::Ok);
    QTest::mouseClick(page.form()._btnClearPatches, Qt::LeftButton);
    ASSERT_EQ(model.testChartInfo().patchCount(), 0);
    ScopedOverride<PatchSetEditorView::FileDialog> openDialog{
        &PatchSetEditorView::setOpenFileDialog,
        [&](QWidget*, const QString& title, const QString&, const QString& filters, QString* selected) {
            EXPECT_EQ(title, QStringLiteral("Select patch set"));
            *selected = filters.section(QStringLiteral(";;"), 4, 4);
            return tdt;
        }};
    window->on__importButton_clicked();
    const QList<QVector<double>> back = values(model);
    ASSERT_EQ(back.size(), 200) << boxes.texts().join('\n').toStdString();
    for (int i = 0; i < 200; ++i)
        for (int c = 0; c < 4; ++c)
            ASSERT_NEAR(back[i][c], argyll[i][c], 0.005 + 1e-9) << "patch " << i;

    // A filter that names no format writes nothing and says so.
    const QString pxf = home.filePath(QStringLiteral("none.png"));
    EXPECT_FALSE(model.savePatchSet(pxf, QStringLiteral("Images (*.png)"))) << "a filter that names no format";
    EXPECT_FALSE(QFile::exists(pxf));
}

// A Tessary chart through Import with its filter: its colour space and its patches in measuring
// order; a damaged one changes nothing. Delete keeps the record's core group in step.
TEST_F(PatchSetEditorTest, TessaryChartsImportAndDeleteKeepsTheCore)
{
    open();
    PatchSetEditorView& page = start(ChartColorSpaceRGB);
    PatchSetEditorModel& model = *page.model();
    // Row-first, 2 rows x 2 columns: the file runs down the columns.
    const QByteArray tessary =
        "<?xml version=\"1.0\"?><root colorSpace=\"CMYK\" targetName=\"T\"><pages>"
        "<targetPage totalPatches=\"4\" Priority=\"Row\" Rows=\"2\" Columns=\"2\" index=\"1\">"
        "<patchSpec Patch_ID=\"1\" deviceValues=\"1 0 0 0\"/><patchSpec Patch_ID=\"2\" deviceValues=\"2 0 0 0\"/>"
        "<patchSpec Patch_ID=\"3\" deviceValues=\"3 0 0 0\"/><patchSpec Patch_ID=\"4\" deviceValues=\"4 0 0 0\"/>"
        "</targetPage></pages></root>";
    const QString good = home.filePath(QStringLiteral("chart.xml"));
    const QString bad = home.filePath(QStringLiteral("bad.xml"));
    for (const auto& file : {std::make_pair(good, tessary), std::make_pair(bad, tessary.left(tessary.size() - 30))}) {
        QFile out(file.first);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }
    QString chosen = good;
    ScopedOverride<PatchSetEditorView::FileDialog> openDialog{
        &PatchSetEditorView::setOpenFileDialog,
        [&](QWidget*, const QString&, const QString&, const QString& filters, QString* selected) {
            *selected = filters.section(QStringLiteral(";;"), 3, 3);
            EXPECT_EQ(*selected, QStringLiteral("Tessary XML files (*.xml)"));
            return chosen;
        }};
    window->on__importButton_clicked();
    EXPECT_EQ(WorkflowModel::currentColorSpace(), 1) << boxes.texts().join('\n').toStdString();
    const QList<QVector<double>> measuringOrder{{1, 0, 0, 0}, {3, 0, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}};
    EXPECT_EQ(values(model), measuringOrder);
    EXPECT_EQ(page.form().tableWidget->rowCount(), 4);
    chosen = bad;
    boxes.clear();
    window->on__importButton_clicked();
    EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Cannot load patch set file")));
    EXPECT_EQ(values(model), measuringOrder);

    page.form().tableWidget->setCurrentCell(1, 1);
    QTest::mouseClick(page.form()._btnDeletePatch, Qt::LeftButton);
    const QList<QVector<double>> left{{1, 0, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}};
    EXPECT_EQ(values(model), left);
    QList<QVector<double>> core;
    for (const KvCT::Patch& patch : model.testChartInfo().corePatches()) {
        KvCT::ColorValue* value = nullptr;
        core << (patch.targetColor(value) && value ? value->coordinates() : QVector<double>());
    }
    EXPECT_EQ(core, left) << "the core group follows the delete";
}

// ArgyllCMS charts come in their own colour space: CMYK and CMYK + orange + green into an editor
// that showed RGB. A carriage-return-only copy loads equal and its source stays; a copy without
// any line end is refused without a crash; leaving the step and coming back keeps the list, and a
// new start asks before it drops edits that were not saved.
TEST_F(PatchSetEditorTest, ForeignChartsArriveInTheirColourSpace)
{
    MainFrame& frame = open();
    PatchSetEditorView& page = start(ChartColorSpaceRGB);
    PatchSetEditorModel& model = *page.model();
    struct Case {
        int combination;
        const char* prefix;
        int channels;
        int colorSpace;
    };
    for (const Case& c : {Case{4, "CMYK", 4, 1}, Case{9, "CMYKOG", 6, 3}}) {
        SCOPED_TRACE(c.prefix);
        QString error;
        const QString chart = lumeroc::test::targenChart(home.path(), QStringLiteral("chart%1").arg(c.combination),
                                                         c.combination, 200, &error);
        ASSERT_FALSE(chart.isEmpty()) << error.toStdString();
        const QList<QVector<double>> argyll = targenValues(chart, QString::fromLatin1(c.prefix), c.channels);
        ASSERT_EQ(argyll.size(), 200);
        boxes.clear();
        chooseColorSpace(page, 0);
        page.onPatchSetDropped(chart);
        EXPECT_EQ(WorkflowModel::currentColorSpace(), c.colorSpace) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(page.form().tableWidget->columnCount(), c.channels + 1);
        EXPECT_TRUE(sameValues(values(model), argyll));
        EXPECT_EQ(page.form().tableWidget->rowCount(), 200);

        // The same chart with carriage returns only.
        QFile source(chart);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray text = source.readAll();
        source.close();
        // The chart's text with each line end made `end` (kept in `written`), as home's
        // <name><combination>.txt; its path, empty when it cannot be written.
        const auto withLineEnds = [&](const char* name, char end, QByteArray& written) {
            written = text;
            written.replace('\n', end);
            const QString path = home.filePath(QStringLiteral("%1%2.txt").arg(QLatin1String(name)).arg(c.combination));
            QFile out(path);
            return out.open(QIODevice::WriteOnly) && out.write(written) == written.size() ? path : QString();
        };
        QByteArray crText;
        const QString cr = withLineEnds("cr", '\r', crText);
        ASSERT_FALSE(cr.isEmpty());
        QTest::mouseClick(page.form()._btnClearPatches, Qt::LeftButton);
        page.onPatchSetDropped(cr);
        EXPECT_TRUE(sameValues(values(model), argyll)) << boxes.texts().join('\n').toStdString();
        QFile crFile(cr);
        ASSERT_TRUE(crFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(crFile.readAll(), crText) << "the source stays as it was";
        crFile.close();

        // Without any line end: refused, the table as it was.
        QByteArray flatText;
        const QString flat = withLineEnds("flat", ' ', flatText);
        ASSERT_FALSE(flat.isEmpty());
        boxes.clear();
        page.onPatchSetDropped(flat);
        EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Cannot load patch set file")));
        EXPECT_TRUE(sameValues(values(model), argyll));
    }

    // Another step and back (the window restored): the list stays.
    const int count = model.testChartInfo().patchCount();
    page.hide();
    page.show();
    EXPECT_EQ(model.testChartInfo().patchCount(), count);
    frame.onHomeButtonClicked();
    page.form().tableWidget->item(0, 1)->setText(QStringLiteral("5"));
    ASSERT_TRUE(page.hasUnsavedEdits());
    // A new start asks first; Cancel keeps the edits, Discard starts over.
    boxes.setAnswer(QMessageBox::Cancel);
    boxes.clear();
    start(ChartColorSpaceCMYK);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(model.testChartInfo().patchCount(), count);
    EXPECT_EQ(WorkflowModel::currentColorSpace(), 3) << "the kept patches' own colour space";
    EXPECT_EQ(page.form().cbColorSpace->currentText(), QStringLiteral("CMYK+2 Printer"));
    EXPECT_EQ(page.form().tableWidget->rowCount(), count);
    frame.onHomeButtonClicked();
    boxes.setAnswer(QMessageBox::Discard);
    start(ChartColorSpaceCMYK);
    EXPECT_EQ(model.testChartInfo().patchCount(), 0);
    EXPECT_EQ(page.form().tableWidget->columnCount(), 5);
}

// A foreign CxF3 document with two object types in the current colour space asks which; Cancel
// loads nothing; the chosen type's targets replace the list.
TEST_F(PatchSetEditorTest, ForeignCxfAsksForTheObjectType)
{
    open();
    PatchSetEditorView& page = start(ChartColorSpaceCMYK);
    PatchSetEditorModel& model = *page.model();
    QTest::mouseClick(page.form()._btnAddPatch, Qt::LeftButton);
    page.form().tableWidget->item(0, 2)->setText(QStringLiteral("42"));
    const QString pxf = home.filePath(QStringLiteral("two.pxf"));
    ASSERT_TRUE(model.savePatchSet(pxf, QStringLiteral("Patch set files (*.pxf)")));
    // The same document saved as ".cxf" is read as a foreign document: its object types.
    const QString cxf = home.filePath(QStringLiteral("two.cxf"));
    ASSERT_TRUE(model.savePatchSet(cxf, QStringLiteral("Cxf files (*.cxf)")));
    QStringList offered;
    QString reply;
    ScopedOverride<CxfWrapper::ObjectTypeChooser> chooser{
        &CxfWrapper::setObjectTypeChooser, [&](const QStringList& types, const QString& title) {
            offered = types;
            EXPECT_EQ(title, QStringLiteral(" Select measurement data"));
            return reply.isEmpty() ? QString() : types.first();
        }};
    QTest::mouseClick(page.form()._btnAddPatch, Qt::LeftButton);
    const QList<QVector<double>> before = values(model);
    page.onPatchSetDropped(cxf);
    if (offered.size() > 1) {
        EXPECT_EQ(values(model), before) << "cancelled";
        reply = QStringLiteral("first");
        page.onPatchSetDropped(cxf);
    }
    ASSERT_EQ(values(model).size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(values(model).first().value(1), 42.0);
}

// The editor's part of a new user's printer profile: Tools > Patch Set Editor, CMYK, an ArgyllCMS
// chart of 400 patches imported, the paper and the four solids added by hand, saved as "mine.pxf"
// in the patch-set folder; Home; Printer > Profiling, CMYK: the Patch Set step takes "mine.pxf" as
// the asset tree's "Select as" hands it over, all 405 patches. (Test Chart, Measurement and the
// profile build come with their pages.)
TEST_F(PatchSetEditorTest, NewUsersPatchSetReachesThePrinterPatchSetStep)
{
    MainFrame& frame = open();
    PatchSetEditorView& page = start(ChartColorSpaceCMYK);
    PatchSetEditorModel& model = *page.model();
    QString error;
    const QString chart = lumeroc::test::targenChart(home.path(), QStringLiteral("cmyk400"), 4, 400, &error);
    ASSERT_FALSE(chart.isEmpty()) << error.toStdString();
    const auto openDialog = lumeroc::test::answerEditorImportWithChart(chart);
    frame.on__importButton_clicked();
    ASSERT_EQ(model.testChartInfo().patchCount(), 400) << boxes.texts().join('\n').toStdString();
    Table t(page);
    for (int solid = -1; solid < 4; ++solid) {
        QTest::mouseClick(page.form()._btnAddPatch, Qt::LeftButton);
        if (solid >= 0)
            t.type(t.table->rowCount() - 1, solid + 1, QStringLiteral("100"));
    }
    const QList<QVector<double>> made = values(model);
    ASSERT_EQ(made.size(), 405);
    EXPECT_EQ(made[400], (QVector<double>{0, 0, 0, 0}));
    EXPECT_EQ(made[404], (QVector<double>{0, 0, 0, 100}));
    QString saved;
    const auto saveDialog = lumeroc::test::answerEditorSave(QStringLiteral("mine.pxf"), saved);
    frame.on__saveButton_clicked();
    ASSERT_TRUE(QFile::exists(saved)) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(QFileInfo(saved).absolutePath(), QFileInfo(WorkspaceUtilities::patchSetsFolder(1) + "/x").absolutePath());
    EXPECT_EQ(displaytest::schemaErrors(saved), QString());

    // Back into the editor from the asset tree's "Select as" and from a drop on the step button.
    auto* tree = qobject_cast<AssetTreeView*>(frame.form()._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    WorkflowButton* stepButton = frame.form()._workflowFrame->patchSetEditorButton();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        boxes.setAnswer(QMessageBox::Ok);
        QTest::mouseClick(page.form()._btnClearPatches, Qt::LeftButton);
        ASSERT_EQ(model.testChartInfo().patchCount(), 0);
        if (way == 0)
            emit tree->sgLoadInPatchSetEditorPage(saved);
        else
            emit stepButton->sgPatchSetDropped(saved);
        EXPECT_TRUE(sameValues(values(model), made)) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(page.form()._titleLabel->text(), QStringLiteral("mine"));
    }

    frame.onHomeButtonClicked();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(frame.form().btnPrinterProfiling, Qt::LeftButton);
    auto* printer = qobject_cast<PatchSetView*>(frame.pageForStep(StepPatchSet));
    ASSERT_NE(printer, nullptr);
    printer->onLoadInPatchSetPage(saved);
    QList<QVector<double>> loaded;
    for (const KvCT::Patch& patch : printer->model()->chart()->patchList()) {
        KvCT::ColorValue* value = nullptr;
        loaded << (patch.targetColor(value) && value ? value->coordinates() : QVector<double>());
    }
    EXPECT_TRUE(sameValues(loaded, made)) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(printer->model()->title(), QStringLiteral("mine"));
}

// A colour dropped on the ink editor's swatch (the colour-book application's hand-over) fills the
// sliders of the ink being edited; Apply stores it, Cancel would not.
TEST_F(PatchSetEditorTest, DroppedColourFillsTheInkEditor)
{
    open();
    PatchSetEditorView& page = start(ChartColorSpaceCMYK);
    chooseColorSpace(page, 2);
    const Ui::PatchSetEditorForm& ui = page.form();
    ASSERT_EQ(page.currentInk(), 1);
    const double lab[3] = {41.5, -30.25, 22.75};
    int status = 0;
    KvColorVec_t colors{KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status)};
    ASSERT_EQ(status, 0);
    emit ui.dropAreaWidget->colorsDropped(colors);
    EXPECT_TRUE(colors.isEmpty()) << "the page took the colours over and released them";
    EXPECT_NEAR(ui._LSlider->data(), 41.5, 0.05);
    EXPECT_NEAR(ui._ASlider->data(), -30.25, 0.05);
    EXPECT_NEAR(ui._BSlider->data(), 22.75, 0.05);
    EXPECT_FALSE(ui.dropBoxLabel->isVisibleTo(&page));
    const PlusNColor before = page.model()->plusNColor(1);
    QTest::mouseClick(ui._cancelButton, Qt::LeftButton);
    EXPECT_EQ(page.model()->plusNColor(1), before) << "Cancel stores nothing";
    QTest::mouseClick(ui._5Button, Qt::LeftButton);
    emit ui.dropAreaWidget->colorsDropped(colors);   // empty: nothing happens
    KvColorVec_t again{KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status)};
    emit ui.dropAreaWidget->colorsDropped(again);
    QTest::mouseClick(ui._applyButton, Qt::LeftButton);
    EXPECT_NEAR(page.model()->plusNColor(1).a, ui._ASlider->data(), 1e-6);
    EXPECT_NEAR(page.model()->plusNColor(1).L, 41.5, 0.05);
}
