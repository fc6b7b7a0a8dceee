// The patch-set model and its page on the real engine, without the main window: the tables of
// minimum counts, colour-space defaults and chart types; the shuffle; the column scene and the
// page's square grid; the file faults mended (carriage-return CGATS read once from a private copy,
// a refused load keeping the protection on show, foreign CxF3 patches kept in "Core", a profile
// checked before the workflow object is replaced, linearisation names kept inside their folder, the
// extra inks' display-profile error shown).
#include "CGATSFile.h"
#include "CmykColorValue.h"
#include "CorvexSDKWrapper.h"
#include "ColorChartView.h"
#include "ColorSample.h"
#include "DravikStyleSliderWidget.h"
#include "DropAreaWidget.h"
#include "KvGlossyButton.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "PatchSetEditorModel.h"
#include "PatchSetEditorView.h"
#include "PatchSetModel.h"
#include "PatchSetScene.h"
#include "PatchSetView.h"
#include "TabDelimitedFileDialog.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include "BoxTexts.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QInputDialog>
#include <QRegExp>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

KvCT::Patch cmykPatch(double c, double m, double y, double k)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(QVector<double>{c, m, y, k}));
    return patch;
}

PatchList_t cmykPatches(int n)
{
    PatchList_t list;
    for (int i = 0; i < n; ++i)
        list << cmykPatch(i % 101, (3 * i) % 101, (7 * i) % 101, (11 * i) % 101);
    return list;
}

QList<QVector<double>> cmykOf(const PatchList_t& patches)
{
    QList<QVector<double>> out;
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* value = nullptr;
        out << (patch.targetColorValue(KV_CS_CMYK, value) && value ? value->coordinates() : QVector<double>());
    }
    return out;
}

QList<QPointF> positions(QGraphicsScene* scene)
{
    QList<QPointF> out;
    for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
        out << item->pos();
    std::sort(out.begin(), out.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    return out;
}

// Answers the next modal dialog of class T once it is open, as a user does (`answer` reads and
// clicks it); the answer is forgotten with the object returned.
template <class T> std::unique_ptr<QTimer> answerNextDialog(std::function<void(T&)> answer)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(20);
    QTimer* self = timer.get();
    QObject::connect(self, &QTimer::timeout, self, [self, answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        self->stop();
        answer(*dialog);
    });
    timer->start();
    return timer;
}

// Clicks the dialog's button of that role, as a user does.
void clickDialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(which), nullptr);
    QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

// foreign-chart.cxf with its second target under another object type, written into `folder`: two
// types of CMYK targets, "Target" (cyan) and then "Proof" (paper white).
QString writeTwoObjectTypeCxf(const QString& folder)
{
    QFile fixture(QStringLiteral(LUMEROC_CXF_FIXTURES "/foreign-chart.cxf"));
    if (!fixture.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = fixture.readAll();
    bytes.replace("ObjectType=\"Target\" Name=\"A2\"", "ObjectType=\"Proof\" Name=\"A2\"");
    const QString path = QDir(folder).filePath(QStringLiteral("two-types.cxf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// What a user read in the object-type dialog.
struct ObjectTypeQuestion {
    QString title, label, first;
    QStringList types;
};

// A user reads the next object-type dialog into `read`, picks `type` in its list and clicks OK, or
// clicks Cancel when `type` is empty.
std::unique_ptr<QTimer> pickObjectType(const QString& type, ObjectTypeQuestion& read)
{
    return answerNextDialog<QInputDialog>([&read, type](QInputDialog& dialog) {
        read = {dialog.windowTitle(), dialog.labelText(), dialog.textValue(), dialog.comboBoxItems()};
        if (!type.isEmpty()) {
            auto* combo = dialog.findChild<QComboBox*>();
            ASSERT_NE(combo, nullptr);
            combo->setCurrentIndex(combo->findText(type));
        }
        clickDialogButton(dialog, type.isEmpty() ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
    });
}

class PatchSetModelTest : public lumeroc::test::TempHomeTest
{
protected:
    PatchSetModelTest() { WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes)
            texts << box;
        return texts;
    }

    // Writes the bytes into a new file at path.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    lumeroc::test::BoxTexts boxes;
    ScopedWorkflowType workflow{WorkflowPrinterProfileDod, ChartColorSpaceCMYK};
    TestChartInfo chart;
    TestChartWrapper generator;
    PatchSetModel model{&generator, CxfWrapper::instance(), &chart};
};

TEST_F(PatchSetModelTest, TablesOfMinimaDefaultsAndChartTypes)
{
    const struct {
        eWorkflowType type;
        TestChartColorSpace colorSpace;
        int minimum, chartType, inkLimit;
    } cases[] = {
        {WorkflowPrinterProfileDod, ChartColorSpaceCMYK, 400, 14, 400},
        {WorkflowPrinterProfileDod, ChartColorSpaceCMYK3, 600, 17, 700},
        {WorkflowPrinterProfileEasy, ChartColorSpaceCMYK4, 1000, 18, 800},
        {WorkflowPrinterProfileOBC, ChartColorSpaceRGB, 729, 13, 300},
        {WorkflowPrinterProfileOBC, ChartColorSpaceCMYK1, 1400, 15, 500},
        {WorkflowPrinterProfileOptimization, ChartColorSpaceCMYK, 0, 14, 400},
        {WorkflowPrinterProfileLinearization, ChartColorSpaceCMYK, 28, 20, 400},
        {WorkflowPrinterProfileLinearization, ChartColorSpaceCMYK2, 28, 22, 600},
        {WorkflowPrinterQA, ChartColorSpaceCMYK, 400, 14, 400},
        {WorkflowPrinterProfileDod, ChartColorSpaceNone, 400, -1, 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 colour space %2").arg(c.type).arg(c.colorSpace).toStdString());
        const ScopedWorkflowType current(c.type, c.colorSpace);
        EXPECT_EQ(model.minimumPatchCount(), c.minimum);
        model.applyColorSpaceDefaults();
        EXPECT_EQ(model.testChartType(), c.chartType);
        EXPECT_EQ(model.inkLimit(), c.inkLimit);
        EXPECT_EQ(model.colorCorrectionPatchCount(), 0);
    }
    const QMap<int, int> chartTypes{{0, 0},  {3, 0},  {13, 0}, {4, 1},  {12, 1}, {14, 1}, {15, 2},
                                    {18, 5}, {19, -1}, {24, -1}, {-1, -1}, {25, -1}};
    for (auto it = chartTypes.cbegin(); it != chartTypes.cend(); ++it)
        EXPECT_EQ(PatchSetModel::colorSpaceOfChartType(it.key()), it.value()) << it.key();
}

TEST_F(PatchSetModelTest, ShuffleIsOneFixedPermutation)
{
    PatchList_t empty;
    PatchSetModel::shuffle(empty);
    EXPECT_TRUE(empty.isEmpty());
    PatchList_t one = cmykPatches(1);
    PatchSetModel::shuffle(one);
    EXPECT_EQ(cmykOf(one), cmykOf(cmykPatches(1)));
    PatchList_t a = cmykPatches(500), b = cmykPatches(500);
    PatchSetModel::shuffle(a);
    PatchSetModel::shuffle(b);
    EXPECT_EQ(cmykOf(a), cmykOf(b));
    EXPECT_NE(cmykOf(a), cmykOf(cmykPatches(500)));
    QList<QVector<double>> sorted = cmykOf(a), original = cmykOf(cmykPatches(500));
    std::sort(sorted.begin(), sorted.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(sorted, original);
}

// The column scene: k patches a column from the origin, an empty group keeps the drawing, a patch
// without a target ends it.
TEST_F(PatchSetModelTest, ColumnSceneLaysOutByColumns)
{
    PatchSetScene scene;
    scene.setPatchSetModel(&model);
    chart.setCorePatches(cmykPatches(5));
    scene.drawPatchesByColumn(QStringLiteral("Core"), 2);
    const QList<QPointF> five{{0, 0}, {0, 3000}, {3000, 0}, {3000, 3000}, {6000, 0}};
    EXPECT_EQ(positions(&scene), five);
    scene.drawPatchesByColumn(QStringLiteral("Core"), 2);
    EXPECT_EQ(positions(&scene), five) << "drawn again, the same items";
    scene.drawPatchesByColumn(QStringLiteral("Image"), 2);
    EXPECT_EQ(positions(&scene), five) << "an empty group leaves the drawing";
    PatchList_t broken = cmykPatches(4);
    broken[2] = KvCT::Patch();
    chart.setCorePatches(broken);
    scene.drawPatchesByColumn(QStringLiteral("Core"), 2);
    EXPECT_EQ(positions(&scene), (QList<QPointF>{{0, 0}, {0, 3000}}));
}

// The page's grid of a group: k + 1 columns of 10000 / (k + 1) units, k the root of the count.
TEST_F(PatchSetModelTest, PageDrawsAGroupAsASquareGrid)
{
    PatchSetView page(&model);
    auto* view = page.findChild<ColorChartView*>(QStringLiteral("allChartView"));
    ASSERT_NE(view, nullptr);
    // Drawn while hidden, the page draws when it shows.
    chart.setCorePatches(cmykPatches(3));
    emit model.sgUpdateColorPatchesView();
    EXPECT_TRUE(view->scene()->items().isEmpty());
    page.show();
    EXPECT_EQ(3, view->scene()->items().size());
    const struct {
        int n;
        int cell;
        QList<int> rows;   // patches a row
    } cases[] = {{1, 5000, {1}}, {4, 3333, {3, 1}}, {10, 2500, {4, 4, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        chart.setCorePatches(cmykPatches(c.n));
        emit model.sgUpdateColorPatchesView();
        QMap<double, int> rows;
        for (QGraphicsItem* item : view->scene()->items()) {
            EXPECT_NEAR(item->boundingRect().width(), c.cell, 10.0) << "sample size (and its outline)";
            EXPECT_EQ(int(item->pos().x()) % c.cell, 0);
            ++rows[item->pos().y()];
        }
        EXPECT_EQ(rows.values(), c.rows);
        EXPECT_EQ(rows.firstKey(), 0.0);
    }
}

// Carriage-return line ends: the file is read once from a private converted copy that goes away;
// a copy that still cannot be read is not converted again. A refused load keeps the set on show
// and its write protection.
TEST_F(PatchSetModelTest, CarriageReturnCgatsAndRefusedLoads)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCorePatches(cmykPatches(30));
    const QString unix = home.filePath(QStringLiteral("chart.txt"));
    ASSERT_TRUE(model.savePatchSet(unix, QStringLiteral("Quorlen CGATS(*.txt)")));
    QFile written(unix);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray text = written.readAll();
    written.close();
    text.replace('\n', '\r');
    const QString mac = home.filePath(QStringLiteral("mac-chart.txt"));
    ASSERT_NO_FATAL_FAILURE(writeFile(mac, text));
    // A temporary folder of this test's own, so that other programs' files do not count.
    QTemporaryDir privateTemp;
    ASSERT_TRUE(privateTemp.isValid());
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", privateTemp.path().toLocal8Bit());
    struct RestoreTemp {
        QByteArray value;
        ~RestoreTemp() { value.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", value); }
    } restoreTemp{previousTemp};
    ASSERT_EQ(QDir::tempPath(), QDir(privateTemp.path()).path());
    const QStringList tempBefore = QDir::temp().entryList(QDir::Files);
    ASSERT_TRUE(tempBefore.isEmpty());

    chart.setCorePatches(cmykPatches(3));
    ASSERT_TRUE(model.loadPatchFile(mac)) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(cmykOf(chart.patchList()), cmykOf(cmykPatches(30)));
    EXPECT_EQ(model.title(), QStringLiteral("mac-chart"));
    EXPECT_TRUE(model.isWriteProtected());
    EXPECT_TRUE(model.isWriteProtectionLocked());
    EXPECT_EQ(QDir::temp().entryList(QDir::Files), tempBefore) << "the converted copy is gone";

    // Refused files: a line-end-only file, a damaged patch-set document, an unreadable path.
    const QString oneLine = home.filePath(QStringLiteral("one.txt"));
    ASSERT_NO_FATAL_FAILURE(writeFile(oneLine, "CGATS.17\r\r"));
    const QString damaged = home.filePath(QStringLiteral("damaged.pxf"));
    ASSERT_NO_FATAL_FAILURE(
        writeFile(damaged, "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"));
    for (const QString& bad : {oneLine, damaged, home.filePath(QStringLiteral("absent.pxf"))}) {
        SCOPED_TRACE(bad.toStdString());
        QSignalSpy protection(&model, &PatchSetModel::sgUpdateWriteProtection);
        EXPECT_FALSE(model.loadPatchFile(bad));
        EXPECT_EQ(cmykOf(chart.patchList()), cmykOf(cmykPatches(30)));
        EXPECT_TRUE(model.isWriteProtected());
        for (const QList<QVariant>& signal : protection)
            EXPECT_TRUE(signal[1].toBool()) << "the page is told the set stays protected";
    }
    EXPECT_EQ(QDir::temp().entryList(QDir::Files), tempBefore);
}

// A foreign CxF3 file's targets join "Core" after the patches there, so a later change of the groups
// (spot colours cleared) keeps them; the import is protected.
TEST_F(PatchSetModelTest, ForeignCxfPatchesJoinTheCoreGroup)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCorePatches(cmykPatches(3));
    ASSERT_TRUE(model.loadPatchFile(QStringLiteral(LUMEROC_CXF_FIXTURES "/foreign-chart.cxf")));
    EXPECT_EQ(chart.numberCorePatches(), 5);
    EXPECT_EQ(chart.patchCount(), 5);
    EXPECT_TRUE(model.isWriteProtected());
    model.clearSpotColors();
    EXPECT_EQ(chart.patchCount(), 5) << "the imported patches survive a group change";
    EXPECT_EQ(cmykOf(chart.patchList()).mid(3), (QList<QVector<double>>{{100, 0, 0, 0}, {0, 0, 0, 0}}));
}

// A foreign CxF3 file with two object types of the chart's colour space: the model offers the
// choice, the page asks the user (title, text, the types, the first one offered); Cancel imports
// nothing, OK imports the chosen type's targets.
TEST_F(PatchSetModelTest, ThePageAsksForTheObjectTypeOfAForeignCxfFile)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCorePatches(cmykPatches(3));
    const QString twoTypes = writeTwoObjectTypeCxf(home.path());
    ASSERT_FALSE(twoTypes.isEmpty());
    {
        QList<QStringList> offered;
        QObject context;
        QObject::connect(&model, &PatchSetModel::sgObjectTypeToChoose, &context,
                         [&](const QStringList& types, const QString&, QString*) { offered << types; });
        EXPECT_FALSE(model.loadPatchFile(twoTypes)) << "no page, no answer: nothing imported";
        EXPECT_EQ(offered, (QList<QStringList>{{QStringLiteral("Target"), QStringLiteral("Proof")}}));
        EXPECT_TRUE(boxes.isEmpty()) << "the model offers, the page asks";
        EXPECT_EQ(chart.numberCorePatches(), 3);
    }
    PatchSetView page(&model);
    ObjectTypeQuestion asked;
    {
        const auto cancel = pickObjectType(QString(), asked);
        EXPECT_FALSE(model.loadPatchFile(twoTypes));
    }
    EXPECT_EQ(asked.title, QStringLiteral(" Select measurement data"));
    EXPECT_EQ(asked.label, QStringLiteral("Object types with %1 colors:")
                         .arg(CorvexSDKWrapper::colorSpaceName(PatchSetModel::engineColorSpace(ChartColorSpaceCMYK))));
    EXPECT_EQ(asked.types, (QStringList{QStringLiteral("Target"), QStringLiteral("Proof")}));
    EXPECT_EQ(asked.first, QStringLiteral("Target"));
    EXPECT_EQ(chart.numberCorePatches(), 3) << "cancelled";
    const auto proof = pickObjectType(QStringLiteral("Proof"), asked);
    ASSERT_TRUE(model.loadPatchFile(twoTypes)) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(chart.numberCorePatches(), 4);
    EXPECT_EQ(cmykOf(chart.patchList()).mid(3), (QList<QVector<double>>{{0, 0, 0, 0}})) << "the chosen type's";
}

// A file that is no profile: the critical message, and the workflow object, the profile path and
// the colour space stay as they were.
TEST_F(PatchSetModelTest, ARefusedProfileLeavesTheWorkflowObject)
{
    const ScopedWorkflowType current(WorkflowPrinterProfileOptimization, ChartColorSpaceCMYK);
    WorkFlow* before = WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileOptimization);
    chart.setColorSpace(ChartColorSpaceCMYK);
    const QString notAProfile = home.filePath(QStringLiteral("fake.icc"));
    ASSERT_NO_FATAL_FAILURE(writeFile(notAProfile, "not a profile"));
    {
        QSignalSpy unheard(&model, &PatchSetModel::sgProfileUnreadable);
        EXPECT_FALSE(model.openProfileFile(notAProfile, true));
        EXPECT_EQ(unheard.size(), 1);
        EXPECT_TRUE(boxes.isEmpty()) << "the model reports, the page tells";
    }
    PatchSetView page(&model);   // the page tells the user
    EXPECT_FALSE(model.openProfileFile(notAProfile, true));
    EXPECT_EQ(WorkFlow::getInstance(), before);
    EXPECT_TRUE(model.optimizationProfilePath().isEmpty());
    EXPECT_EQ(chart.colorSpace(), ChartColorSpaceCMYK);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("Error opening profile file:")));
    EXPECT_FALSE(model.setOptimizationProfile(notAProfile));
}

// A CGATS patch file that cannot be read is the workflow's error, said once by the page; the
// model only reports it.
TEST_F(PatchSetModelTest, AnUnreadableCgatsPatchFileIsToldByThePage)
{
    const QString oneLine = home.filePath(QStringLiteral("one.txt"));
    ASSERT_NO_FATAL_FAILURE(writeFile(oneLine, "CGATS.17\r\r"));
    QSignalSpy reported(&model, &PatchSetModel::sgPatchFileError);
    EXPECT_FALSE(model.loadPatchFile(oneLine));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().first().toString().startsWith(QStringLiteral("Error reading CGATS file:")));
    EXPECT_TRUE(boxes.isEmpty()) << "the model reports, the page tells";
    PatchSetView page(&model);
    EXPECT_FALSE(model.loadPatchFile(oneLine));
    EXPECT_EQ(reported.size(), 2);
    EXPECT_EQ(boxTexts(), QStringList{reported.last().first().toString()});
}

// A chart of the standard types "ECI", "IT8.7 3" and "IT8.7 4" (as a chart record carries them) is
// made again from the published data when the user moves the ink limit: every patch, whatever the
// limit. Without the data the page tells the engine's reason, which names the package.
TEST_F(PatchSetModelTest, AStandardChartIsThePublishedChartOrThePageSaysWhatIsMissing)
{
    const struct {
        int chartType, patches;
    } standards[] = {{10, 1485}, {11, 928}, {12, 1617}};
    chart.setColorSpace(ChartColorSpaceCMYK);
    for (const auto& c : standards) {
        SCOPED_TRACE(c.chartType);
        model.setTestChartType(c.chartType);
        model.setInkLimit(250);
        EXPECT_EQ(chart.numberCorePatches(), c.patches);
        EXPECT_EQ(chart.colorSpace(), ChartColorSpaceCMYK);
        EXPECT_EQ(model.title(), QStringLiteral("Chart %1 Patches").arg(c.patches));
    }
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const auto dataHome = lumeroc::test::scopedEnvironment("XDG_DATA_HOME", empty.path().toLocal8Bit());
    const auto dataDirs = lumeroc::test::scopedEnvironment("XDG_DATA_DIRS", empty.path().toLocal8Bit());
    QSignalSpy notMade(&model, &PatchSetModel::sgPatchesNotMade);
    PatchSetView page(&model);
    model.setInkLimit(300);
    ASSERT_EQ(notMade.size(), 1);
    const QString message = notMade.first().first().toString();
    EXPECT_TRUE(message.contains(QStringLiteral("FOGRA39L.ti3"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("icc-profiles-free"))) << message.toStdString();
    EXPECT_EQ(boxTexts(), QStringList{message});
    EXPECT_EQ(chart.numberCorePatches(), 1617) << "the chart keeps the patches it had";
}

// The patch set saved as ".pxf" under a full disk, a read-only folder and a kill: the whole document,
// else the file that was there; what the page is told names the file and the cause, and the page
// shows it.
TEST_F(PatchSetModelTest, APatchSetIsSavedWholeOrNotAtAllWithTheReason)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCorePatches(cmykPatches(30));
    const QString filter = QStringLiteral("Patch set files (*.pxf)");
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("sets")));
    const QString target = home.filePath(QStringLiteral("sets/My set.pxf"));
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "an older set", [&](std::string& message) {
        const bool saved = model.savePatchSet(target, filter);
        message = model.lastSaveError().toStdString();
        return saved;
    });

    PatchSetView page(&model);
    const QString missing = home.filePath(QStringLiteral("gone/My set.pxf"));
    ScopedOverride<PatchSetView::SaveFileDialog> dialog(
        &PatchSetView::setSaveFileDialog,
        [&](QWidget*, const QString&, const QString&, const QString&, QString* selected) {
            *selected = filter;
            return missing;
        });
    page.onSaveButtonPressed(StepPatchSet);
    EXPECT_EQ(boxTexts(), QStringList{"Unable to save patch set file.\n\n" + missing + ": "
                                      + QString::fromLocal8Bit(std::strerror(ENOENT))});
}

// A linearisation name from a document stays a plain name inside the results folder.
TEST_F(PatchSetModelTest, LinearisationNamesStayInTheirFolder)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setTestChartType(14);   // a variable CMYK chart, the kind a linearisation shapes, as the page has one
    PatchSetView page(&model);   // the page tells the user
    QSignalSpy refused(&model, &PatchSetModel::sgInvalidLinearizationFile);
    const QString outside = home.filePath(QStringLiteral("outside.rxf"));
    ASSERT_NO_FATAL_FAILURE(writeFile(outside, "x"));
    for (const QString& name : {QStringLiteral("../../outside"), QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral("a\\b"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        boxes.clear();
        EXPECT_FALSE(model.isValidLinearizationFile(name));
        EXPECT_FALSE(model.checkLinearizationFile(name));
        EXPECT_EQ(boxes, QStringList{QStringLiteral("The linearization file selected is invalid. Please recreate the "
                                                    "linearization file for your printer and try again.")});
        EXPECT_TRUE(model.linearizationFile().isEmpty());
    }
    EXPECT_EQ(refused.size(), 5);
    boxes.clear();
    EXPECT_TRUE(model.checkLinearizationFile(QStringLiteral("None")));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(refused.size(), 5);
}

// The extra inks' display profile: a failed build is logged and shown, not dropped.
TEST_F(PatchSetModelTest, ExtraInkProfileErrorIsShown)
{
    const ScopedWorkflowType current(WorkflowPrinterProfileDod, ChartColorSpaceCMYK2);
    PatchSetView page(&model);   // the page shows what the model reports
    chart.setColorSpace(ChartColorSpaceCMYK2);
    for (int i = 1; i <= 4; ++i)
        model.resetPlusNColor(i);
    model.updateDisplayColors(false);
    EXPECT_TRUE(model.lastDisplayProfileError().isEmpty()) << model.lastDisplayProfileError().toStdString();
    EXPECT_TRUE(boxes.isEmpty());
    PlusNColor black = model.plusNColor(1);
    black.L = 0;
    black.a = 0;
    black.b = 0;
    model.setPlusNColor(1, black);
    QSignalSpy redraw(&model, &PatchSetModel::sgUpdateColorPatchesView);
    model.updateDisplayColors(true);
    EXPECT_FALSE(model.lastDisplayProfileError().isEmpty());
    EXPECT_EQ(boxes, QStringList{model.lastDisplayProfileError()});
    EXPECT_EQ(redraw.size(), 1);
    // RGB and CMYK charts have no extra inks: nothing is built or emitted.
    const ScopedWorkflowType cmyk(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    boxes.clear();
    model.updateDisplayColors(true);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(redraw.size(), 1);
}

// A colour dropped on the extra-ink editor: a spectrum gives the sliders its Lab (D50, 2 degrees) in
// printer profiling; a Lab colour, or any colour in OBC profiling, leaves them; the ink itself
// changes only with Apply.
TEST_F(PatchSetModelTest, ColourDroppedOnTheExtraInkEditor)
{
    double grey[36];
    std::fill(std::begin(grey), std::end(grey), 0.5);
    const double labValues[3] = {40, 10, 10};
    const struct {
        eWorkflowType type;
        bool spectral;
        bool taken;
    } cases[] = {{WorkflowPrinterProfileDod, true, true},
                 {WorkflowPrinterProfileDod, false, false},
                 {WorkflowPrinterProfileOBC, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 spectral %2").arg(c.type).arg(c.spectral).toStdString());
        const ScopedWorkflowType current(c.type, ChartColorSpaceCMYK2);
        PatchSetView page(&model);
        model.workflowTypeChanged(true);
        page.form()._5Button->click();
        ASSERT_EQ(page.currentPlusNColor(), 1);
        const float before = page.form()._LSlider->data();
        KvColorVec_t dropped{c.spectral ? KvColorCreate(grey, 36, KV_CS_SPECTRAL, nullptr, nullptr)
                                        : KvColorCreate(labValues, 3, KV_CS_LAB, nullptr, nullptr)};
        emit page.form().dropAreaWidget->colorsDropped(dropped);
        EXPECT_TRUE(dropped.isEmpty()) << "the page releases what it was given";
        if (c.taken)
            EXPECT_NEAR(page.form()._LSlider->data(), 76.07, 0.2) << "L* of a 50 % grey";
        else
            EXPECT_EQ(page.form()._LSlider->data(), before);
        EXPECT_EQ(model.plusNColor(1), PatchSetModel::defaultPlusNColor(1)) << "stored only with Apply";
    }
}

// The editor's tab-delimited save: the model leaves the choice of fields to the page, which shows
// the dialog a user answers; Cancel writes nothing, OK writes the fields left checked, and a file
// that cannot be saved gives the model the reason the page shows.
class PatchSetEditorPageTest : public lumeroc::test::TempHomeTest
{
protected:
    lumeroc::test::BoxTexts boxes;
    ScopedWorkflowType workflow{WorkflowPatchSetEditor, ChartColorSpaceCMYK};
    PatchSetEditorModel model{CxfWrapper::instance()};
};

TEST_F(PatchSetEditorPageTest, ThePageAsksWhichTabDelimitedFieldsToWrite)
{
    const QString filter = QStringLiteral("Tab Delimited Text files (TDT) (*.txt)");
    const QString measured = home.filePath(QStringLiteral("measured.txt"));
    {
        QFile file(measured);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("100 0 0 0 50 10 -10\n0 0 0 0 95 0 0\n");
    }
    model.testChartInfo().setColorSpace(ChartColorSpaceCMYK);
    ASSERT_TRUE(model.loadPatchFile(measured, filter));
    ASSERT_EQ(model.testChartInfo().patches().size(), 2);
    const QString out = home.filePath(QStringLiteral("out.txt"));
    auto numbersOnFirstLine = [&] {
        QFile file(out);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(file.readLine()).split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
    };
    EXPECT_FALSE(model.savePatchSet(out, filter)) << "no page, no answer: nothing written";
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(boxes.isEmpty()) << "the model leaves the asking to the page";

    PatchSetEditorView page(&model);
    QString title;
    {
        const auto cancel = answerNextDialog<TabDelimitedFileDialog>([&](TabDelimitedFileDialog& dialog) {
            title = dialog.windowTitle();
            clickDialogButton(dialog, QDialogButtonBox::Cancel);
        });
        EXPECT_FALSE(model.savePatchSet(out, filter));
    }
    EXPECT_EQ(title, QStringLiteral("CGATS file format options"));
    EXPECT_FALSE(QFile::exists(out)) << "cancelled";
    {
        const auto ok = answerNextDialog<TabDelimitedFileDialog>(
            [&](TabDelimitedFileDialog& dialog) { clickDialogButton(dialog, QDialogButtonBox::Ok); });
        ASSERT_TRUE(model.savePatchSet(out, filter));
    }
    EXPECT_EQ(numbersOnFirstLine(), 7) << "device values and L*a*b*";
    {
        const auto withoutLab = answerNextDialog<TabDelimitedFileDialog>([&](TabDelimitedFileDialog& dialog) {
            QTest::mouseClick(dialog._LabCheckBox, Qt::LeftButton);
            clickDialogButton(dialog, QDialogButtonBox::Ok);
        });
        ASSERT_TRUE(model.savePatchSet(out, filter));
    }
    EXPECT_EQ(numbersOnFirstLine(), 4) << "the user's choice: device values only";
    EXPECT_EQ(model.title(), QStringLiteral("out"));

    // Answered, into a folder that takes no file: the model has the page's reason for the user.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("locked")));
    const QString refused = home.filePath(QStringLiteral("locked/out.txt"));
    {
        const lumeroc::test::ScopedReadOnlyFolder locked(home.filePath(QStringLiteral("locked")).toStdString());
        const auto ok = answerNextDialog<TabDelimitedFileDialog>(
            [&](TabDelimitedFileDialog& dialog) { clickDialogButton(dialog, QDialogButtonBox::Ok); });
        EXPECT_FALSE(model.savePatchSet(refused, filter));
    }
    EXPECT_EQ(model.lastSaveError(), refused + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_FALSE(QFile::exists(refused));
}

// The editor's import of a CxF3 file with two object types: the model offers the choice, the page
// asks the user; Cancel imports nothing, OK replaces the list with the chosen type's targets.
TEST_F(PatchSetEditorPageTest, ThePageAsksForTheObjectTypeOfAForeignCxfFile)
{
    const QString twoTypes = writeTwoObjectTypeCxf(home.path());
    ASSERT_FALSE(twoTypes.isEmpty());
    model.testChartInfo().setColorSpace(ChartColorSpaceCMYK);
    {
        QList<QStringList> offered;
        QObject context;
        QObject::connect(&model, &PatchSetEditorModel::sgObjectTypeToChoose, &context,
                         [&](const QStringList& types, QString*) { offered << types; });
        EXPECT_FALSE(model.loadPatchFile(twoTypes, QString())) << "no page, no answer: nothing imported";
        EXPECT_EQ(offered, (QList<QStringList>{{QStringLiteral("Target"), QStringLiteral("Proof")}}));
        EXPECT_TRUE(boxes.isEmpty()) << "the model offers, the page asks";
        EXPECT_EQ(model.testChartInfo().patches().size(), 0);
    }
    PatchSetEditorView page(&model);
    ObjectTypeQuestion asked;
    {
        const auto cancel = pickObjectType(QString(), asked);
        EXPECT_FALSE(model.loadPatchFile(twoTypes, QString()));
    }
    EXPECT_EQ(asked.title, QStringLiteral(" Select measurement data"));
    EXPECT_EQ(asked.label, QStringLiteral("Object type:"));
    EXPECT_EQ(asked.types, (QStringList{QStringLiteral("Target"), QStringLiteral("Proof")}));
    EXPECT_EQ(model.testChartInfo().patches().size(), 0) << "cancelled";
    const auto proof = pickObjectType(QStringLiteral("Proof"), asked);
    ASSERT_TRUE(model.loadPatchFile(twoTypes, QString())) << boxes.join('\n').toStdString();
    EXPECT_EQ(cmykOf(model.testChartInfo().patches()), (QList<QVector<double>>{{0, 0, 0, 0}})) << "the chosen type's";
}

} // namespace
