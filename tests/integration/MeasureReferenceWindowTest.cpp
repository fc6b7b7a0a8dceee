// Measure Reference Chart as a new user meets it, through the window of the program started the
// real way: the Define Chart page says what to load while nothing is loaded, a reference chart is
// loaded through the Load button's file dialog, the page counts its patches and pages, and the
// Measurement step shows the chart to measure. Pictures of both pages when LUMEROC_SCREENSHOT_DIR
// is set. A chart the workflow refuses is the page's box with the reason.
#include "MainFrame.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

LUMEROC_WINDOW_TEST_ROOM({ return lumeroc::test::ProgramRoom::Options::withoutPrinter(); })

namespace {

// A chart file of 6 x 8 RGB (or, with `cmyk`, CMYK) patches in the Tessary XML a chart designer writes.
QString writeTessaryChart(const QString& path, bool cmyk = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root colorSpace=\"" << (cmyk ? "CMYK" : "RGB")
        << "\" targetName=\"Lab chart\">\n"
           "  <pages>\n    <targetPage totalPatches=\"48\" Priority=\"Row\" Rows=\"6\" Columns=\"8\" index=\"1\">\n";
    for (int i = 0; i < 48; ++i) {
        out << "      <patchSpec Patch_ID=\"" << i + 1 << "\" deviceValues=\"";
        if (cmyk)
            out << i * 2 << " 30 " << 100 - i << " 40"; // percentages
        else
            out << (i * 5) % 256 << " 128 " << 255 - i;
        out << "\"/>\n";
    }
    out << "    </targetPage>\n  </pages>\n</root>\n";
    return path;
}

QString labelText(WindowDriver& window, const char* name)
{
    auto* label = window.byName<QLabel>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no %1 on show)").arg(QLatin1String(name));
}

// From wherever the window is: Home, then RGB printer's Measure Reference Chart on its Define Chart
// step.
void openRgbMeasureReference(WindowDriver& window)
{
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    ASSERT_NO_FATAL_FAILURE(
        lumeroc::test::openPrinterEntry(window, QStringLiteral("RGB Printer"), QStringLiteral("btnPrinterMeasureReference")));
    ASSERT_TRUE(window.waitForStep(StepDefineChart));
}

} // namespace

TEST(MeasureReferenceWindow, TheEmptyPageSaysWhatToLoadAndTheLoadedChartIsCounted)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_NO_FATAL_FAILURE(
        lumeroc::test::openPrinterEntry(window, QStringLiteral("RGB Printer"), QStringLiteral("btnPrinterMeasureReference")));
    ASSERT_TRUE(window.waitForStep(StepDefineChart));

    // Nothing loaded yet: in place of an empty preview, what the Load button takes.
    const QString hint = labelText(window, "_referenceHint");
    window.screenshot(QStringLiteral("measure-reference-empty"));
    for (const char* kind : {"Load", "Moldrin5 CGATS files (*.txt)", "Reference Measurement files (*.rmxf)",
                             "Tessary XML files (*.xml)", "Tab Delimited Text files (TDT) (*.txt)"})
        EXPECT_TRUE(hint.contains(QLatin1String(kind))) << kind << " missing from: " << hint.toStdString();
    EXPECT_EQ(labelText(window, "_patchGridCount"), QStringLiteral("0"));
    EXPECT_EQ(labelText(window, "_lblPageCount"), QStringLiteral("0"));

    QTemporaryDir dir;
    const QString chart = writeTessaryChart(dir.filePath(QStringLiteral("lab chart.xml")));
    ASSERT_FALSE(chart.isEmpty());
    window.answerNextFileDialog(chart, QStringLiteral("Tessary XML files (*.xml)"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")) && window.settle());
    EXPECT_EQ(window.takeMessages(), QStringList());
    window.screenshot(QStringLiteral("measure-reference-loaded"));
    EXPECT_EQ(window.byName(QStringLiteral("_referenceHint")), nullptr) << "the hint stays after the load";
    EXPECT_EQ(labelText(window, "_patchGridCount"), QStringLiteral("48"));
    EXPECT_EQ(labelText(window, "_lblRowCount"), QStringLiteral("6"));
    EXPECT_EQ(labelText(window, "_lblColumnCount"), QStringLiteral("8"));
    EXPECT_EQ(labelText(window, "_lblPageCount"), QStringLiteral("1"));
    EXPECT_EQ(labelText(window, "_lblTitle"), QStringLiteral("Lab chart"));

    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")) && window.settle());
    ASSERT_TRUE(window.waitForStep(StepMeasurement));
    window.screenshot(QStringLiteral("measure-reference-measurement"));
    EXPECT_EQ(labelText(window, "_measurementTitleLabel"), QStringLiteral("Lab chart"));
    EXPECT_EQ(labelText(window, "_pageLabel"), QStringLiteral("Page 1/1"));
}

// A reference measurement document that does not read, loaded through the Define Chart page's Load
// button: one box, which names the file and why (the line the reader stopped at), and no box of the
// reader's own; the page keeps its empty chart.
TEST(MeasureReferenceWindow, AnUnreadableReferenceDocumentIsOneBoxWithItsReason)
{
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(openRgbMeasureReference(window));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString told;   // in the box after the file's name
    };
    const Case cases[] = {
        {"no document", "BEGIN_DATA_FORMAT\nSAMPLE_ID\n", QStringLiteral("line 1")},
        {"a version left open",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">\n"
         "  <cc:FileInformation>\n    <cc:Creator>A maker\n",
         QStringLiteral("line ")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.rmxf").arg(QLatin1String(c.name)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size());
        file.close();
        window.setMessageAnswers({QMessageBox::Ok});
        window.answerNextFileDialog(path, QStringLiteral("Reference Measurement files (*.rmxf)"));
        ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")) && window.settle());
        const QStringList boxes = window.takeMessages();
        ASSERT_EQ(1, boxes.size()) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("Error opening reference measurement file: \n\n%1.").arg(path)))
            << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("Error reading CxF version information: \n\n%1\n\n%2").arg(path, c.told)))
            << boxes[0].toStdString();
        EXPECT_EQ(labelText(window, "_patchGridCount"), QStringLiteral("0"));
    }
}

// A CMYK chart loaded through the Load button of RGB printer's Measure Reference Chart: the
// workflow refuses it and the page shows why, both colour spaces named, titled with the
// application's name, then that the file did not load; the page keeps its empty chart.
TEST(MeasureReferenceWindow, AChartInAnotherColourSpaceIsRefusedWithBothSpacesNamed)
{
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(openRgbMeasureReference(window));
    QTemporaryDir dir;
    const QString chart = writeTessaryChart(dir.filePath(QStringLiteral("ink chart.xml")), true);
    ASSERT_FALSE(chart.isEmpty());

    window.takeMessages();
    window.setMessageAnswers({QMessageBox::Ok});
    window.answerNextFileDialog(chart, QStringLiteral("Tessary XML files (*.xml)"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_importButton")) && window.settle());
    const QString title = QCoreApplication::applicationName() + QStringLiteral(": ");
    EXPECT_EQ(window.takeMessages(),
              (QStringList{title + QStringLiteral("Chart not loaded.\n\nChart colorspace (CMYK) does not match the "
                                                  "current workflow colorspace (RGB)."),
                           title + QStringLiteral("Error opening Tessary XML file: \n\n%1.").arg(chart)}));
    EXPECT_EQ(labelText(window, "_patchGridCount"), QStringLiteral("0"));
}
