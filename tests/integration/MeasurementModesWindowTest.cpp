// The measurement-mode choice of the printer Measurement step, as a user meets it in each printer
// workflow: the workflow started from the landing page's Basic or Advanced list, the chart laid out
// for an instrument of the lab on the Test Chart step where the workflow has one, then the
// Measurement step clicked to. Basic printer profiling offers no mode at all (the scanning table
// reads the chart in the mode it was laid out for); the advanced workflows offer the modes of the
// instrument's page, with the mode row's label over them, and the printer quality check the modes
// its wedge is read in. Rows run in their order in one program, so a page shown in one workflow is
// shown again in the next with what the last showing left on it. In the window a 1280x800 screen
// leaves, the printer Measurement pages fit without scrolling.
#include "MainFrame.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

// The form's mode row: its label and the four mode buttons.
const char* const kModeControls[] = {"lblMeasurementMode", "spotMode", "singleScan", "dualSpotMode", "dualScan"};

struct ModeCase
{
    const char* name;
    const char* list;         // the landing page's list: "Basic" or "Advanced"
    const char* entry;        // the workflow's button in that list
    const char* instrument;   // chosen on the Test Chart step; none: the workflow's own choice
    const char* page;         // the instrument page the Measurement step shows
    QStringList shown;        // the mode controls a user sees there
    const char* wedge = nullptr;  // printer QA: the control wedge chosen on its first step
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c)
{
    return out << c.name;
}

class MeasurementModes : public testing::TestWithParam<ModeCase>
{
};

// The instrument page that the Measurement step shows now, or null.
QWidget* shownPage(WindowDriver& window)
{
    QWidget* step = window.byName(QStringLiteral("MeasurementWidgetForm"));
    if (!step)
        return nullptr;
    for (QWidget* child : step->findChildren<QWidget*>())
        if (child->inherits("MeasurementViewBase") && child->isVisible())
            return child;
    return nullptr;
}

QStringList shownModeControls(const QWidget* page)
{
    QStringList shown;
    for (const char* name : kModeControls)
        if (const QWidget* control = page->findChild<QWidget*>(QLatin1String(name)); control && control->isVisible())
            shown << QLatin1String(name);
    return shown;
}

// Whether a click in the middle of the visible widget `name` reaches it (a workflow's first page lays
// its greeting over the step bar while the page slides in).
bool clickable(WindowDriver& window, const QString& name)
{
    QWidget* widget = window.byName(name);
    if (!widget)
        return false;
    QWidget* top = widget->window();
    const QWidget* under = top->childAt(widget->mapTo(top, widget->rect().center()));
    return under == widget || widget->isAncestorOf(under);
}

// Clicks the step button `name` once a user can reach it.
bool clickStep(WindowDriver& window, const QString& name)
{
    return WindowDriver::waitFor([&] { return clickable(window, name); }, 10000) && window.clickName(name)
           && window.settle();
}

// From the landing page into the workflow and on to its Measurement step, as a user clicks.
void toMeasurement(WindowDriver& window, const ModeCase& c)
{
    ASSERT_TRUE(lumeroc::test::toLandingPage(window)) << "at step " << window.currentStep();
    ASSERT_TRUE(window.clickText(QLatin1String(c.list)));
    ASSERT_TRUE(window.settle());
    if (QLatin1String(c.list) == QLatin1String("Advanced")) {
        // Every printer workflow is offered for a CMYK printer.
        ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), QStringLiteral("CMYK Printer")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_TRUE(window.clickName(QLatin1String(c.entry))) << c.entry;
    ASSERT_TRUE(window.settle());
    window.takeMessages();
    // The first advanced workflow greets with a note over the step bar: closed as a user closes it.
    for (QWidget* intro : window.window().findChildren<QWidget*>())
        if (intro->inherits("DragIntroWidget") && intro->isVisible()) {
            ASSERT_TRUE(window.click(intro->findChild<QWidget*>(QStringLiteral("_closeButton"))));
            ASSERT_TRUE(window.settle());
        }
    if (c.wedge) {
        // Printer QA: the wedge chosen, then Next over Wedge Layout to Measurement.
        ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("_controlWedgeComboBox")), QLatin1String(c.wedge)))
            << c.wedge;
        ASSERT_TRUE(window.settle());
        for (int step = 0; step < 2 && window.currentStep() != StepMeasurement; ++step) {
            ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
            ASSERT_TRUE(window.settle());
        }
    } else if (c.instrument) {
        ASSERT_TRUE(clickStep(window, QStringLiteral("_testChartButton")));
        ASSERT_EQ(StepTestChart, window.currentStep());
        auto* instruments = window.byName<QComboBox>(QStringLiteral("deviceTypeComboBox"));
        ASSERT_NE(instruments, nullptr);
        QStringList offered;
        for (int i = 0; i < instruments->count(); ++i)
            offered << instruments->itemText(i);
        ASSERT_TRUE(window.choose(instruments, QLatin1String(c.instrument)))
            << c.instrument << " among " << offered.join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(window.settle());
        ASSERT_TRUE(clickStep(window, QStringLiteral("_measurementButton")));
    } else if (QLatin1String(c.list) == QLatin1String("Advanced")) {
        // The chart as the workflow lays it out for the hand-held instrument.
        ASSERT_TRUE(clickStep(window, QStringLiteral("_measurementButton")));
    } else {
        // The basic mode's guided bar: Next from the printer selection.
        for (int step = 0; step < 3 && window.currentStep() != StepMeasurement; ++step) {
            ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
            ASSERT_TRUE(window.settle());
        }
    }
    ASSERT_EQ(StepMeasurement, window.currentStep()) << window.takeMessages().join('\n').toStdString();
}

} // namespace

LUMEROC_WINDOW_TEST_ROOM({
    lumeroc::test::ProgramRoom::Options options;
    options.printer = true;
    return options;
})

TEST_P(MeasurementModes, TheMeasurementStepOffersTheModesOfItsWorkflow)
{
    const ModeCase& c = GetParam();
    WindowDriver& window = program();
    // The program's start-up ends on the landing page; an earlier row leaves a Measurement step.
    ASSERT_TRUE(WindowDriver::waitFor([&] { return window.currentStep() != StepUnknown; }));
    ASSERT_NO_FATAL_FAILURE(toMeasurement(window, c));
    QWidget* page = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor([&] { return (page = shownPage(window)) != nullptr; }, 30000))
        << "no instrument page on the Measurement step";
    window.screenshot(QStringLiteral("measurement-modes-") + QLatin1String(c.name));
    EXPECT_STREQ(c.page, page->metaObject()->className());
    // The page sets its controls as it is shown; the instrument's reports that follow leave them.
    const QSet<QString> wanted(c.shown.cbegin(), c.shown.cend());
    const bool shown = WindowDriver::waitFor(
        [&] {
            const QStringList now = shownModeControls(page);
            return QSet<QString>(now.cbegin(), now.cend()) == wanted;
        },
        5000);
    EXPECT_TRUE(shown) << "wanted: " << c.shown.join(QStringLiteral(", ")).toStdString()
                       << "\nshown: " << shownModeControls(page).join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Workflows, MeasurementModes,
    testing::Values(
        // The lab's scanning table arrived last, so the basic chart is laid out for it.
        ModeCase{"BasicPrinterProfiling", "Basic", "_printerProfilingButton", nullptr, "KeltGen2MeasurementView", {}},
        ModeCase{"AdvancedPrinterProfilingHandheld", "Advanced", "btnPrinterProfiling", "Spectrel 2",
                 "SpectrelGen2MeasurementView", {"lblMeasurementMode", "spotMode", "singleScan", "dualScan"}},
        ModeCase{"AdvancedPrinterProfilingTable", "Advanced", "btnPrinterProfiling", "Kelt 2", "KeltGen2MeasurementView",
                 {"lblMeasurementMode", "spotMode", "singleScan", "dualSpotMode", "dualScan"}},
        ModeCase{"OBCProfilingTable", "Advanced", "btnPrinterOBCProfiling", "Kelt 2", "KeltGen2MeasurementView",
                 {"lblMeasurementMode", "dualSpotMode", "dualScan"}},
        ModeCase{"LinearizationTable", "Advanced", "btnPrinterLinearization", "Kelt 2", "KeltGen2MeasurementView",
                 {"lblMeasurementMode", "spotMode", "singleScan", "dualSpotMode", "dualScan"}},
        // The Japan Color proofing wedge on the table is read without dual scans; the table's
        // control strip is offered them.
        ModeCase{"PrinterQAProofingWedgeTable", "Advanced", "btnPrinterQA", nullptr, "KeltGen2MeasurementView",
                 {"lblMeasurementMode", "spotMode", "singleScan", "dualSpotMode"},
                 "Japan Color Proof Equip/Operation Coated: Kelt"},
        ModeCase{"PrinterQAControlStripTable", "Advanced", "btnPrinterQA", nullptr, "KeltGen2MeasurementView",
                 {"lblMeasurementMode", "spotMode", "singleScan", "dualSpotMode", "dualScan"},
                 "Japan Color Control Strip: Kelt"},
        ModeCase{"BasicPrinterProfilingAgain", "Basic", "_printerProfilingButton", nullptr, "KeltGen2MeasurementView", {}}),
    [](const testing::TestParamInfo<ModeCase>& row) { return std::string(row.param.name); });

// The window a 1280x800 screen leaves the program (the screen less a desktop's frame): the
// measurement pages of the hand-held instrument and of the scanning table show whole, unscrolled.
// After the rows above, whose basic rows see the chart laid out by a fresh program.
class MeasurementPageFit : public testing::TestWithParam<ModeCase>
{
};

TEST_P(MeasurementPageFit, ThePrinterMeasurementPageFitsTheWindowOfA1280x800Screen)
{
    const ModeCase& c = GetParam();
    WindowDriver& window = program();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return window.currentStep() != StepUnknown; }));
    MainFrame& main = window.window();
    const QSize before = main.size();
    const QSize small = QSize(1280, 800) - QSize(16, 40);
    main.resize(small);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return main.size() == small; }, 10000))
        << "the window is " << main.width() << "x" << main.height();
    auto* area = main.findChild<QAbstractScrollArea*>(QStringLiteral("_scrollArea"));
    ASSERT_NE(area, nullptr);
    ASSERT_NO_FATAL_FAILURE(toMeasurement(window, c));
    QWidget* page = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor([&] { return (page = shownPage(window)) != nullptr; }, 30000));
    EXPECT_STREQ(c.page, page->metaObject()->className());
    window.screenshot(QStringLiteral("measurement-fit-") + QLatin1String(c.name));
    EXPECT_FALSE(area->verticalScrollBar()->isVisible())
        << "the page scrolls by " << area->verticalScrollBar()->maximum() << " px";
    main.resize(before);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return main.size() == before; }, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MeasurementPageFit,
    testing::Values(ModeCase{"Handheld", "Advanced", "btnPrinterProfiling", "Spectrel 2",
                             "SpectrelGen2MeasurementView", {}},
                    ModeCase{"Table", "Advanced", "btnPrinterOBCProfiling", "Kelt 2", "KeltGen2MeasurementView", {}}),
    [](const testing::TestParamInfo<ModeCase>& row) { return std::string(row.param.name); });
