/*
 * Drives the workflow bar as a user would see it and compares titles, button rows, captions,
 * marks, navigation and drag targets with fixed expectations. Most tests build a shown view
 * through one helper, put the type in a ScopedWorkflowType, pass the same type to the view, and
 * then read the button chain that the view worked out. Presses are observed through signal spies.
 * The last test fills the generated form without a view and checks its counts, sizes and exclusive
 * group. Pictures are saved only when a folder is given in the environment.
 */
#include "Customization.h"
#include "WidgetMask.h"
#include "WorkflowButton.h"
#include "WorkflowResources.h"
#include "WorkflowView.h"

#include "ScopedWorkflowType.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using lumeroc::test::ScopedWorkflowType;

// Holds a view that is already shown, because a hidden bar has an empty chain and its children
// would report themselves as not visible.
struct Bar
{
    WorkflowView view;
    Bar()
    {
        view.resize(1400, 170);
        view.show();
    }
    void setType(eWorkflowType type, TestChartColorSpace colorSpace = ChartColorSpaceCMYK)
    {
        // Calls the slot directly and does not touch the process-wide type, so tests create a
        // ScopedWorkflowType with the same type first and keep it alive while the view is used.
        view.onWorkFlowTypeChanged(type, colorSpace);
    }
    // The steps in chain order, the order that Next and Back follow.
    QList<int> chain() const
    {
        QList<int> steps;
        for (WorkflowButton* button : view.buttonChain())
            steps << button->workflowStep();
        return steps;
    }
    // Gives one entry per chain button, with an empty text where no label is found, so the list
    // always lines up with chain().
    QStringList captions() const
    {
        QStringList texts;
        for (WorkflowButton* button : view.buttonChain()) {
            // The caption is the label below the button in its grid, or after it in its box.
            QWidget* group = button->parentWidget();
            QString text;
            // The search covers nested layouts too, so each one is first asked whether it holds
            // this button; indexOf gives -1 when it does not.
            for (QLayout* layout : group->findChildren<QLayout*>()) {
                if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                    const int index = grid->indexOf(button);
                    if (index < 0)
                        continue;
                    int row, column, rs, cs;
                    grid->getItemPosition(index, &row, &column, &rs, &cs);
                    // Looks down the button's own column and stops at the first label with text.
                    // For a button in row 0 that means row 1, then row 2, with empty cells and
                    // other widgets passed over.
                    for (int r = row + 1; r < grid->rowCount() && text.isEmpty(); ++r) {
                        if (QLayoutItem* item = grid->itemAtPosition(r, column))
                            if (auto* label = qobject_cast<QLabel*>(item->widget()))
                                text = label->text();
                    }
                } else if (auto* box = qobject_cast<QVBoxLayout*>(layout)) {
                    const int index = box->indexOf(button);
                    // In a vertical box only the very next item counts, and the bound keeps a
                    // button at the end of the box from reading past it.
                    if (index >= 0 && index + 1 < box->count())
                        if (auto* label = qobject_cast<QLabel*>(box->itemAt(index + 1)->widget()))
                            text = label->text();
                }
            }
            texts << text;
        }
        return texts;
    }
};

// Empty when the variable is not set, which the tests take as a request for no pictures.
QString shotFolder()
{
    return qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
}

// Per workflow type: the title, the row of buttons the user sees (left to right, each with the step
// it stands for and its caption), which button starts checked, and whether presses are ignored.
TEST(WorkflowViewTest, EachWorkflowTypeShowsItsSteps)
{
    // A null title means that the type leaves the title as it was, not that the title becomes
    // empty.
    struct Case
    {
        eWorkflowType type;
        const char* title;
        QList<int> chain;
        QStringList captions;
        int checkedStep;     // -1: none
        bool ignores;
    };
    // The order of the rows is free: the title rule is checked against whatever text the row
    // before left behind. A new workflow type needs a row here to be covered.
    const Case cases[] = {
        {WorkflowDisplayProfile, "Display Profiling Workflow", {16, 17, 18, 19, 20},
         {"Display Settings", "Profile Settings", "Patch set", "Measurement", "ICC Profile"}, 16, false},
        {WorkflowProjectorProfile, "Projector Profiling Workflow", {16, 17, 18, 24, 20},
         {"Projector Settings", "Profile Settings", "Patch set", "Measurement", "ICC Profile"}, 16, false},
        {WorkflowEasyDisplayProfile, "Display Profiling Workflow", {16, 19, 20}, {"Display Settings", "Measurement", "ICC Profile"}, 16, false},
        {WorkflowEasyProjectorProfile, "Projector Profiling Workflow", {16, 24, 20}, {"Projector Settings", "Measurement", "ICC Profile"}, 16, false},
        {WorkflowPrinterProfileEasy, "Printer Profiling Workflow", {5, 8, 12, 14}, {"Printer", "Measurement", "Lighting", "ICC Profile"}, 5, false},
        {WorkflowPrinterProfileDod, "Printer Profiling Workflow", {6, 7, 8, 12, 13, 14},
         {"Patch Set", "Test Chart", "Measurement", "Lighting", "Profile Settings", "ICC Profile"}, 6, false},
        {WorkflowPrinterProfileOptimization, "Printer Profile Optimization Workflow", {6, 7, 8, 14},
         {"Patch Set", "Test Chart", "Measurement", "ICC Profile"}, 6, false},
        {WorkflowPrinterProfileOBC, "Printer Profiling Workflow - Optical Brightener Correction (OBC)", {6, 7, 8, 11, 12, 13, 14},
         {"Patch Set", "Test Chart", "Measurement", "OBC", "Lighting", "Profile Settings", "ICC Profile"}, 6, false},
        {WorkflowPrinterProfileLinearization, "Printer Linearization Workflow", {6, 7, 8, 10},
         {"Patch Set", "Test Chart", "Measurement", "Linearization"}, 6, false},
        {WorkflowDisplayQA, "Display QA Workflow", {26, 27, 15, 28}, {"Reference", "Measurement", "QA Report", "Trending"}, 26, false},
        {WorkflowDisplayUniformity, "Display Uniformity Workflow", {29, 30, 31}, {"Select", "Measurement", "Results"}, 29, false},
        {WorkflowProjectorQA, "Projector QA Workflow", {26, 35, 15, 28}, {"Reference", "Measurement", "QA Report", "Trending"}, 26, false},
        {WorkflowPrinterQA, "Printer QA Workflow", {6, 7, 8, 9, 15},
         {"Control Wedge", "Wedge Layout", "Measurement", "Reference", "QA Report"}, 6, false},
        {WorkflowTintgridProof, "Tintgrid Proof Workflow", {4}, {"Tintgrid"}, 4, true},
        {WorkflowDataAnalysis, "Data Analysis Workflow", {36, 37, 38}, {"Data Set A", "Data Set B", "Comparison"}, 36, false},
        {WorkflowScannerProfile, "Scanner Profiling Workflow", {53, 54, 56}, {"Load Target", "Reference", "ICC Profile"}, -1, false},
        {WorkflowMeasureChart, "Measure Chart Workflow", {57, 8}, {"Define Chart", "Measurement"}, 57, false},
        {WorkflowMeasureReferenceChart, "Measure Reference Chart Workflow", {57, 8}, {"Define Chart", "Measurement"}, 57, false},
        {WorkflowDeviceLinkProfile, "Device Link Profiling Workflow", {45, 44, 43, 42},
         {"Source", "Destination", "Profile Settings", "Device Link"}, 45, false},
        {WorkflowConsumerPrinterProfile, "Printer Profiling Workflow", {5, 8, 14}, {"Printer", "Measurement", "ICC Profile"}, 5, false},
        {WorkflowManagePartnerProfiles, nullptr, {41}, {"Manage "}, -1, true},
        {WorkflowLighting, "Lighting Workflow", {12}, {"Lighting"}, -1, false},
        {WorkflowPatchSetEditor, "Patch Set Editor Workflow", {58}, {"Editor"}, -1, false},
        {WorkflowLoadCalibration, "Load Calibration Workflow", {0}, {"Load"}, -1, false},
        {WorkflowAdvancedDisplayEditor, "Advanced Calibration Editor Workflow", {0}, {"Edit"}, -1, false},
        {WorkflowUnknown, nullptr, {}, {}, -1, true},
    };
    // One bar goes through all the types, so a button, caption or check mark left over from the
    // previous type shows up as a failure.
    Bar bar;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        ScopedWorkflowType type(c.type, ChartColorSpaceCMYK);
        // Has to be read before the type changes, since it is the expected text for rows with a
        // null title.
        const QString titleBefore = bar.view.form()._titleLabel->text();
        bar.setType(c.type);
        EXPECT_EQ(bar.view.form()._titleLabel->text(), c.title ? QString::fromLatin1(c.title) : titleBefore);
        EXPECT_EQ(bar.chain(), c.chain);
        EXPECT_EQ(bar.captions(), c.captions);
        EXPECT_EQ(bar.view.ignoresStepButtons(), c.ignores);
        // Taken before the clicks below, because clicking a checkable button changes which one is
        // checked. It stays -1 when no button in the chain is checked.
        int checked = -1;
        for (WorkflowButton* button : bar.view.buttonChain())
            if (button->isChecked())
                checked = button->workflowStep();
        EXPECT_EQ(checked, c.checkedStep);

        // A press of each button asks for its own step, unless the type ignores presses.
        QSignalSpy pressed(&bar.view, &WorkflowView::sgWorkflowButtonPressed);
        // Compares enum values: types from WorkflowManagePartnerProfiles upward are expected to
        // send nothing, even where the row says that presses are not ignored. Renumbering the enum
        // would shift this limit.
        const bool connected = c.type < WorkflowManagePartnerProfiles;
        for (WorkflowButton* button : bar.view.buttonChain())
            button->click();
        QList<int> asked;
        for (const QList<QVariant>& args : pressed)
            asked << args.at(0).toInt();
        // The requests must equal the chain itself, so a button that asks twice, stays silent or
        // names another step fails. For a connected type with steps 6, 7, 8 and 10, the clicks
        // must yield just those four in that order.
        EXPECT_EQ(asked, c.ignores || !connected ? QList<int>() : c.chain);

        if (!shotFolder().isEmpty() && (c.type == WorkflowDisplayProfile || c.type == WorkflowPrinterProfileOBC))
            bar.view.grab().save(QDir(shotFolder()).filePath(QStringLiteral("workflow-bar-type-%1.png").arg(int(c.type))));
    }
}

TEST(WorkflowViewTest, TheDisplayQALinksFollowTheType)
{
    Bar bar;
    // The three flags say which link buttons are visible. The two QA types offer the way to
    // profiling, and the profiling type offers the way to QA.
    const struct
    {
        eWorkflowType type;
        bool projector, display, displayQA;
    } cases[] = {{WorkflowDisplayProfile, false, false, true},
                 {WorkflowDisplayQA, true, true, false},
                 {WorkflowProjectorQA, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        ScopedWorkflowType type(c.type, ChartColorSpaceNone);
        bar.setType(c.type);
        const Ui::WorkflowViewForm& f = bar.view.form();
        EXPECT_TRUE(f._displayQAWidget->isVisible());
        // Display QA offers projector profiling only where the edition does.
        const bool projector = c.type == WorkflowDisplayQA ? Customization::instance()->offersProjectorProfiling() : c.projector;
        // The table's projector flag is used as it stands except for WorkflowDisplayQA, where the
        // edition's answer replaces it.
        EXPECT_EQ(f._projectorButton->isVisible(), projector);
        EXPECT_EQ(f._displayButton->isVisible(), c.display);
        EXPECT_EQ(f._displayQAButton->isVisible(), c.displayQA);
    }
}

TEST(WorkflowViewTest, GreenMarksAndNavigation)
{
    Bar bar;
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    bar.setType(WorkflowPrinterProfileDod);
    const Ui::WorkflowViewForm& f = bar.view.form();

    bar.view.onWorkflowStepSetGreen(StepMeasurement, true);
    EXPECT_TRUE(f._measurementButton->isGreen());
    EXPECT_TRUE(f._btnDefineMeasurement->isGreen()) << "step 8 marks both measurement buttons";
    // Asks for the opposite of the present state, so the check means something whether the button
    // starts green or not.
    const bool lighting = f._lightingButton->isGreen();
    bar.view.onWorkflowStepSetGreen(StepLightingParameters, !lighting);
    EXPECT_EQ(f._lightingButton->isGreen(), lighting) << "step 12 has no mark";
    // The marks outlive a change of workflow type.
    bar.setType(WorkflowPrinterProfileOBC);
    EXPECT_TRUE(f._measurementButton->isGreen());

    bar.setType(WorkflowPrinterProfileDod);
    // Both spies are made after the type is set, so the counts below cover navigation alone.
    QSignalSpy pressed(&bar.view, &WorkflowView::sgWorkflowButtonPressed);
    QSignalSpy home(&bar.view, &WorkflowView::sgHomeButtonClicked);
    // With false the first step is selected without sending a press, as the next check shows.
    bar.view.selectFirstStep(false);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_FALSE(bar.view.canGoBack());
    QList<int> walked;
    // The chain for this type is 6, 7, 8, 12, 13, 14. Starting at index 0, the walk makes five
    // moves and each one sends the step it arrives at.
    while (bar.view.canGoForward()) {
        bar.view.nextStep();
        walked << pressed.last().at(0).toInt();
    }
    EXPECT_EQ(walked, (QList<int>{7, 8, 12, 13, 14}));
    bar.view.nextStep();
    EXPECT_EQ(home.count(), 1) << "Next after the last step goes home";
    // Step 7 sits at index 1 of the chain, so one step back sends 6 and a second has nowhere left
    // to go.
    bar.view.selectStep(StepTestChart);
    EXPECT_EQ(bar.view.currentIndex(), 1);
    bar.view.previousStep();
    EXPECT_EQ(pressed.last().at(0).toInt(), 6);
    bar.view.previousStep();
    EXPECT_EQ(home.count(), 2) << "Back before the first step goes home";

    // A hidden bar has no chain.
    bar.view.hide();
    // Rebuilt by hand here, so that the chain is worked out while the bar is hidden.
    bar.view.rebuildButtonChain();
    EXPECT_TRUE(bar.view.buttonChain().isEmpty());
}

TEST(WorkflowViewTest, TheDisplayMeasurementButtonFollowsTheType)
{
    Bar bar;
    // The first type comes again at the end to show that the button returns to step 19 after
    // having stood for 24, 27 and 35.
    const struct
    {
        eWorkflowType type;
        int step;
    } cases[] = {{WorkflowDisplayProfile, 19}, {WorkflowProjectorProfile, 24}, {WorkflowDisplayQA, 27},
                 {WorkflowProjectorQA, 35}, {WorkflowDisplayProfile, 19}};
    for (const auto& c : cases) {
        ScopedWorkflowType type(c.type, ChartColorSpaceNone);
        bar.setType(c.type);
        EXPECT_EQ(bar.view.displayMeasurementButton()->workflowStep(), c.step);
    }
}

TEST(WorkflowViewTest, ADragOpensHolesOverItsTargets)
{
    Bar bar;
    ScopedWorkflowType type(WorkflowPrinterQA, ChartColorSpaceCMYK);
    bar.setType(WorkflowPrinterQA);
    // For this type the drag must pick the reference button as its target; the patch set button
    // serves as the counterexample that stays covered.
    bar.view.onAssetDragged(8);
    // A fatal check, because the mask is dereferenced below.
    ASSERT_NE(bar.view.dropMask(), nullptr);
    EXPECT_EQ(bar.view.lastDropTarget(), bar.view.printerQAReferenceButton());
    const QRegion mask = bar.view.dropMask()->mask();
    WorkflowButton* reference = bar.view.printerQAReferenceButton();
    // The button's centre is in its own coordinates and has to be mapped to the view before it can
    // be looked up in the mask.
    const QPoint centre = reference->mapTo(&bar.view, reference->rect().center());
    // A point missing from the region is a hole in the mask, through which the target shows.
    EXPECT_FALSE(mask.contains(centre)) << "the reference button lies under the mask";
    WorkflowButton* patchSet = bar.view.formWidgetD();
    EXPECT_TRUE(mask.contains(patchSet->mapTo(&bar.view, patchSet->rect().center())));
    if (!shotFolder().isEmpty())
        bar.view.grab().save(QDir(shotFolder()).filePath(QStringLiteral("workflow-bar-drag.png")));
    // Ends the drag before the bar is destroyed.
    bar.view.onAssetReleased();
}

} // namespace

namespace {

TEST(WorkflowViewFormTest, TheFormHoldsEveryRow)
{
    // A root without a name receives the form's default name, while a name that is already set is
    // kept.
    const struct
    {
        const char* name;
        const char* expected;
    } roots[] = {{"", "WorkflowViewForm"}, {"bar", "bar"}};
    initWorkflowResources();
    for (const auto& r : roots) {
        // The root comes before the form and owns the widgets that setupUi creates, so each pass
        // begins with a new set and frees it at the end.
        QFrame root;
        root.setObjectName(QString::fromLatin1(r.name));
        Ui::WorkflowViewForm form;
        form.setupUi(&root);
        EXPECT_EQ(root.objectName(), r.expected);
        const QList<WorkflowButton*> buttons = root.findChildren<WorkflowButton*>();
        // Counts the whole form: of the 42 workflow buttons at most 31 can be in the group, which
        // leaves at least 11 that check independently. Adding a button to the form means changing
        // these numbers.
        EXPECT_EQ(buttons.size(), 42);
        EXPECT_EQ(form.buttonGroup->buttons().size(), 31);
        EXPECT_TRUE(form.buttonGroup->exclusive());
        for (WorkflowButton* button : buttons) {
            EXPECT_TRUE(button->isCheckable()) << button->objectName().toStdString();
            EXPECT_EQ(button->minimumSize(), QSize(90, 90));
            EXPECT_EQ(button->maximumSize(), QSize(90, 90));
            // The root is not shown in this loop, so isVisible would be false throughout; isHidden
            // reports only widgets that were hidden explicitly.
            EXPECT_FALSE(button->isHidden());
        }
        // The search by type would include derived classes, so a count of 5 beside 42 workflow
        // buttons shows that those are not QPushButtons.
        EXPECT_EQ(root.findChildren<QPushButton*>().size(), 5);
        EXPECT_EQ(form._sievegridLabel_2->text(), "Manage ");
        EXPECT_EQ(form._projectorLabel->text(), "Profile my\nprojector");

        // Outside the group a button checks on its own, beside a checked group member.
        form._patchSetButton->setChecked(true);
        // Both buttons are in the exclusive group, so checking the second one clears the first.
        form._testChartButton->setChecked(true);
        EXPECT_FALSE(form._patchSetButton->isChecked());
        form._btnSourceProfile->setChecked(true);
        EXPECT_TRUE(form._testChartButton->isChecked());
        EXPECT_TRUE(form._btnSourceProfile->isChecked());
    }
    // Draws the bare form at a height that gives its rows room, for looking at by eye; nothing is
    // checked here.
    if (!shotFolder().isEmpty()) {
        QFrame root;
        Ui::WorkflowViewForm form;
        form.setupUi(&root);
        root.resize(1400, 1900);
        root.show();
        root.grab().save(QDir(shotFolder()).filePath(QStringLiteral("workflow-view-form.png")));
    }
}

} // namespace
