// The scanner workflow as a new user takes it with the lab's own captures, through the window of
// the program started the real way: three target types (the maker's IT8 reflective scan, the hole
// chart's scan, the Tintgrid SG photographed square on), each loaded through the file dialog,
// cropped by Auto Crop, paired with the reference shipped beside the program and built on the
// scanner profile page; and the Tintgrid SG photographed at the lab camera's own tilt, which no
// crop can square, refused with the reason and what to do. The captures are the lab's capture
// command's, run as the person at the lab runs it. Pictures of the pages when
// LUMEROC_SCREENSHOT_DIR is set.
#include "MainFrame.h"
#include "ScannerRoad.h"
#include "WindowTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::WindowDriver;

// The person at the lab holds the camera square to the target; the lab file of the data folder
// keeps the camera's own tilt.
LUMEROC_WINDOW_TEST_ROOM({
    return lumeroc::test::ProgramRoom::Options::withoutPrinter(
        [](lumeroc::test::TestLab& lab) { lab.set(QStringLiteral("camera.tilt"), 0); });
})

namespace {

constexpr int kWaitMs = 180000;

QString text(WindowDriver& window, const char* name)
{
    auto* label = window.byName<QLabel>(QLatin1String(name));
    return label ? label->text() : QString();
}

struct TargetCase {
    const char* what;
    int type;
    const char* typeName;      // as the Target Type list reads
    bool camera;
    bool squareOn;             // the room's lab (square on) or the data folder's (the camera's tilt)
    bool crops;                // Auto Crop places marks the crop check accepts
    const char* shippedReference;   // the type's reference beside the program, under ScannerReferenceFiles
};

class ScannerTargetsWindow : public ::testing::TestWithParam<TargetCase>
{
protected:
    WindowDriver& window = program();
    QTemporaryDir dir;
};

} // namespace

TEST_P(ScannerTargetsWindow, AutoCropPairsAndBuildsOrSaysWhy)
{
    const TargetCase c = GetParam();
    const QString lab = c.squareOn ? room().labPath()
                                   : QDir(qEnvironmentVariable("LUMEROC_DATA_DIR")).filePath(QStringLiteral("virtuallab/default-lab.json"));
    const QString image = dir.filePath(QStringLiteral("%1.tif").arg(c.type));
    QStringList arguments{QStringLiteral("--target-type"), QString::number(c.type), QStringLiteral("--out"), image};
    if (c.camera)
        arguments << QStringLiteral("--camera");
    ASSERT_TRUE(scannerroad::labCapture(lab, arguments));
    window.takeMessages();
    scannerroad::loadTarget(window, QLatin1String(c.typeName), image);
    const QString said = window.takeMessages().join(QLatin1Char('\n'));
    const QString shot = QStringLiteral("scanner-targets-%1").arg(QString::fromLatin1(c.what));
    window.screenshot(shot + QStringLiteral("-load"));
    const QString onPage = text(window, "lblAutoCropMessage");
    auto* message = window.byName(QStringLiteral("messageWidget"));
    if (!c.crops) {
        // Refused, saying why and what to do, in the box and on the page; the step stays grey.
        EXPECT_TRUE(said.contains(QStringLiteral("The crop points are not valid."))) << said.toStdString();
        for (const QString& words : {said, onPage}) {
            EXPECT_TRUE(words.contains(QStringLiteral("degrees from a right angle"))) << words.toStdString();
            EXPECT_TRUE(words.contains(QStringLiteral("photograph the target with the camera square to it")))
                << words.toStdString();
        }
        EXPECT_FALSE(onPage.contains(QStringLiteral("manual crop mark tools"))) << onPage.toStdString();
        EXPECT_NE(message, nullptr);
        return;
    }
    EXPECT_EQ(said, QString());
    EXPECT_EQ(message, nullptr) << onPage.toStdString();
    EXPECT_NE(window.byText(QStringLiteral("Manual Crop")), nullptr) << "the marks can be set by hand";

    // The reference shipped beside the program: the Tintgrid's found without a question, the
    // others picked in the folder of the type's shipped files.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle());
    const QFileInfo reference(QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("ScannerReferenceFiles/") + QLatin1String(c.shippedReference)));
    ASSERT_TRUE(reference.isFile()) << reference.filePath().toStdString();
    EXPECT_EQ(window.title(), QStringLiteral("Select Reference"));
    if (c.type > 1) {
        EXPECT_EQ(WindowDriver::visibleText(window.byName(QStringLiteral("btnSelectReference"))),
                  QStringLiteral("Load Reference File..."));
        window.answerNextFileDialog(reference.filePath());
        ASSERT_TRUE(window.clickName(QStringLiteral("btnSelectReference")) && window.settle());
    }
    window.screenshot(shot + QStringLiteral("-reference"));
    EXPECT_EQ(text(window, "lblReferenceFileName"), reference.fileName());
    EXPECT_EQ(window.takeMessages(), QStringList());

    // Named and built on the profile page: the six figures shown, the profile written.
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle());
    EXPECT_EQ(window.title(), QStringLiteral("Scanner Profile"));
    const QString name = QStringLiteral("Lab %1").arg(QString::fromLatin1(c.what));
    auto* edit = window.byName<QLineEdit>(QStringLiteral("profileNameLineEdit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(window.type(edit, name) && window.settle());
    ASSERT_TRUE(window.clickText(QStringLiteral("Create and save profile")));
    auto* stack = window.byName<QStackedWidget>(QStringLiteral("profileViewStackedWidget"));
    ASSERT_NE(stack, nullptr);
    const bool built = WindowDriver::waitFor(
        [&] {
            return !window.messages().isEmpty()
                   || (stack->currentWidget() && stack->currentWidget()->objectName() == QLatin1String("scannerResultsPage"));
        },
        kWaitMs);
    ASSERT_TRUE(built) << "the build ended without a word";
    window.settle();
    window.screenshot(shot + QStringLiteral("-profile"));
    EXPECT_EQ(window.takeMessages(), QStringList());
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("scannerResultsPage"));
    // A correct capture warns of nothing (a target with many near-greys once read as a turned scan).
    auto* warning = stack->currentWidget()->findChild<QWidget*>(QStringLiteral("scanResultsWidget"));
    auto* warned = stack->currentWidget()->findChild<QLabel*>(QStringLiteral("lblScanResults"));
    ASSERT_TRUE(warning && warned);
    EXPECT_FALSE(warning->isVisible()) << warned->text().toStdString();
    bool ok = false;
    const double meanDe = text(window, "lblDeltaEAll").toDouble(&ok);
    EXPECT_TRUE(ok) << text(window, "lblDeltaEAll").toStdString();
    EXPECT_LT(meanDe, 3.0);
    std::printf("%s: mean dE76 %.2f, in gamut %s\n", c.what, meanDe, qPrintable(text(window, "lblInGamut")));
    QStringList written;
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (QFileInfo(it.next()).fileName().startsWith(name))
            written << it.filePath();
    EXPECT_FALSE(written.isEmpty()) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    LabCaptures, ScannerTargetsWindow,
    ::testing::Values(TargetCase{"it8-scan", 2, "Torvane Reflective", false, true, true, "Verlund_Reflective/Lumeroc_VRLR_type2.txt"},
                      TargetCase{"hct-scan", 13, "Ferrow HCT Reflective", false, true, true, "Ferrow_HCT_Reflective/Lumeroc_type13.txt"},
                      TargetCase{"tintgrid-square", 1, "Torvane Tintgrid SG", true, true, true, "Tintgrid SG/TintgridSG.txt"},
                      TargetCase{"tintgrid-tilted", 1, "Torvane Tintgrid SG", true, false, false, ""}),
    [](const ::testing::TestParamInfo<TargetCase>& param) {
        QString name = QString::fromLatin1(param.param.what);
        name.remove(QLatin1Char('-'));
        return name.toStdString();
    });
