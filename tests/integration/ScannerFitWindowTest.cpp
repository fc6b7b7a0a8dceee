// Scans that do not fit their reference, through the window of the program started the real way:
// the lab's scanner captures the hole chart turned by a quarter turn, and once with twenty of its
// patches covered by white card (the lab's capture command does both, as the person at the lab
// would); each scan is loaded, cropped at the print's corners, paired with the chart's reference
// and built on the scanner profile page. Both builds are refused: no profile is written, the step
// stays grey, and the page's error names what is wrong (for the covered chart, the covered patches).
#include "MainFrame.h"
#include "ScannerRoad.h"
#include "TargetReference.h"
#include "VirtualLab.h"
#include "WindowTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::WindowDriver;

LUMEROC_WINDOW_TEST_ROOM({ return lumeroc::test::ProgramRoom::Options::withoutPrinter(); })

namespace {

constexpr int kHctType = 13;
constexpr int kWaitMs = 180000;

// The lab's capture command on the room's lab.
bool capture(const QStringList& arguments)
{
    return scannerroad::labCapture(room().labPath(), arguments);
}

// The print's four corners in the scan, from the capture's truth file.
QList<QPointF> corners(const QString& truthPath)
{
    QFile file(truthPath);
    QList<QPointF> points;
    if (!file.open(QIODevice::ReadOnly))
        return points;
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("crop")).toArray())
        points << QPointF(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble());
    return points;
}

QString cellName(int row, int column)
{
    return QString(QChar(QLatin1Char(char('A' + row)))) + QString::number(column + 1);
}

// Every file under the home whose name starts with `name`: a profile written anywhere.
QStringList filesNamed(const QString& name)
{
    QStringList found;
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (QFileInfo(it.next()).fileName().startsWith(name))
            found << it.filePath();
    return found;
}

struct ScannerRoad
{
    WindowDriver& window = program();

    // Home, the advanced list, Scanner; the hole chart chosen and the scan loaded through the dialog.
    void load(const QString& scan) { scannerroad::loadTarget(window, QStringLiteral("Ferrow HCT Reflective"), scan); }

    // The crop page; the marks erased and placed by clicks at the print's corners as it lies.
    void crop(const QList<QPointF>& at)
    {
        ASSERT_EQ(at.size(), 4);
        ASSERT_TRUE(window.clickName(QStringLiteral("btnCropPage")) && window.settle());
        ASSERT_TRUE(window.clickName(QStringLiteral("eraseButton")) && window.settle());
        QGraphicsView* view = nullptr;
        for (QGraphicsView* v : window.window().findChildren<QGraphicsView*>(QStringLiteral("imgGraphicsView")))
            if (v->isVisible())
                view = v;
        ASSERT_NE(view, nullptr);
        for (const QPointF& p : at) {
            // The corner scrolled into sight first, as a user scrolls to it on a narrow page.
            view->ensureVisible(QRectF(p, QSizeF(1, 1)), 20, 20);
            ASSERT_TRUE(window.settle());
            const QPoint onScreen = view->mapFromScene(p);
            ASSERT_TRUE(view->viewport()->rect().contains(onScreen)) << "corner " << p.x() << ", " << p.y();
            ASSERT_TRUE(window.clickAt(view->viewport(), onScreen));
            ASSERT_TRUE(window.settle());
        }
    }

    // The reference page: the chart's reference file picked through the dialog.
    void reference(const QString& file)
    {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle());
        window.answerNextFileDialog(file);
        ASSERT_TRUE(window.clickName(QStringLiteral("btnSelectReference")) && window.settle());
    }

    // The profile page: named and built; the box that ends the build, as the user read it.
    QString build(const QString& name)
    {
        window.takeMessages();
        if (!window.clickName(QStringLiteral("_nextButton")) || !window.settle())
            return QString();
        auto* edit = window.byName<QLineEdit>(QStringLiteral("profileNameLineEdit"));
        if (!edit || !window.type(edit, name) || !window.settle())
            return QString();
        if (!window.clickName(QStringLiteral("createProfileButton")))
            return QString();
        if (!WindowDriver::waitFor([&] { return !window.messages().isEmpty(); }, kWaitMs)) {
            ADD_FAILURE() << "the build ended without a word";
            return QString();
        }
        window.settle();
        const QString said = window.takeMessages().join(QLatin1Char('\n'));
        std::printf("%s: %s\n", qPrintable(name), qPrintable(said));
        return said;
    }

    bool pageWithoutProfile()
    {
        auto* stack = window.byName<QStackedWidget>(QStringLiteral("profileViewStackedWidget"));
        return stack && stack->currentWidget() && stack->currentWidget()->objectName() == QLatin1String("profileNotGenPage");
    }
};

class ScannerFitWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        referencePath = dir.filePath(QStringLiteral("hct-reference.txt"));
        ASSERT_TRUE(capture({QStringLiteral("--target-type"), QString::number(kHctType), QStringLiteral("--reference"),
                             referencePath}));
    }

    QTemporaryDir dir;
    QString referencePath;
};

} // namespace

TEST_F(ScannerFitWindow, AChartScannedTurnedByAQuarterTurnIsRefused)
{
    const QString scan = dir.filePath(QStringLiteral("turned.tif")), truth = dir.filePath(QStringLiteral("turned.json"));
    ASSERT_TRUE(capture({QStringLiteral("--target-type"), QString::number(kHctType), QStringLiteral("--rotation"),
                         QStringLiteral("90"), QStringLiteral("--out"), scan, QStringLiteral("--truth"), truth}));
    ScannerRoad road;
    road.load(scan);
    road.window.takeMessages(); // the automatic crop finds no chart standing upright
    road.crop(corners(truth));
    road.reference(referencePath);
    // The turn is found when the reference is matched to the scan (the page asks for a rescan and
    // the profile cannot be started), or else by the build, which refuses the profile.
    const QString atReference = road.window.messages().join(QLatin1Char('\n'));
    if (atReference.contains(QStringLiteral("rotate and rescan"))) {
        road.window.takeMessages();
        ASSERT_TRUE(road.window.clickName(QStringLiteral("_nextButton")) && road.window.settle());
        auto* create = road.window.byName<QPushButton>(QStringLiteral("createProfileButton"));
        ASSERT_NE(create, nullptr);
        EXPECT_FALSE(create->isEnabled());
    } else {
        const QString said = road.build(QStringLiteral("Turned Chart"));
        EXPECT_TRUE(said.contains(QStringLiteral("Error creating profile."))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("does not fit the reference file"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("orientation of your scan"))) << said.toStdString();
    }
    road.window.screenshot(QStringLiteral("scanner-fit-turned"));
    EXPECT_TRUE(road.pageWithoutProfile());
    EXPECT_EQ(filesNamed(QStringLiteral("Turned Chart")), QStringList());
}

TEST_F(ScannerFitWindow, AChartWithCoveredPatchesIsRefusedNamingThem)
{
    // Twenty dark patches inside the chart (the card is light): B.. downwards, every other column.
    QString error;
    const std::unique_ptr<virtuallab::VirtualLab> lab = room().lab().load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    const virtuallab::TargetReference reference(lab->printer(), kHctType);
    QStringList covered;
    for (const auto& e : reference.entries())
        if (covered.size() < 20 && e.row >= 2 && e.row <= 18 && e.column % 2 == 1 && e.lab[0] < 55)
            covered << cellName(e.row, e.column);
    ASSERT_EQ(covered.size(), 20);
    const QString scan = dir.filePath(QStringLiteral("covered.tif")), truth = dir.filePath(QStringLiteral("covered.json"));
    ASSERT_TRUE(capture({QStringLiteral("--target-type"), QString::number(kHctType), QStringLiteral("--cover"),
                         covered.join(QLatin1Char(',')), QStringLiteral("--out"), scan, QStringLiteral("--truth"), truth}));
    ScannerRoad road;
    road.load(scan);
    road.crop(corners(truth));
    road.reference(referencePath);
    const QString said = road.build(QStringLiteral("Covered Chart"));
    road.window.screenshot(QStringLiteral("scanner-fit-covered"));
    EXPECT_TRUE(said.contains(QStringLiteral("Error creating profile."))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("20 patches of the target are missing from the scan")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(covered.join(QStringLiteral(", ")))) << said.toStdString();
    EXPECT_TRUE(road.pageWithoutProfile());
    EXPECT_EQ(filesNamed(QStringLiteral("Covered Chart")), QStringList());
}
