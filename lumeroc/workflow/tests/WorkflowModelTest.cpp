#include "WorkflowModel.h"

#include "ScopedWorkflowType.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(WorkflowModelTest, CurrentTypeAndColourSpaceChangeWithoutSignals)
{
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowUnknown);
    EXPECT_EQ(WorkflowModel::currentColorSpace(), -1);

    // Puts the pair back however the test ends.
    const lumeroc::test::ScopedWorkflowType restore(WorkflowModel::currentWorkflowType(), WorkflowModel::currentColorSpace());
    WorkflowModel model(nullptr, nullptr, nullptr);
    QSignalSpy changed(&model, &WorkflowModel::sgWorkFlowTypeChanged);
    QSignalSpy updateView(&model, &WorkflowModel::sgWorkFlowTypeChangedUpdateView);

    WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), 6);
    EXPECT_EQ(WorkflowModel::currentColorSpace(), 1);
    WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileDod, ChartColorSpaceCMYK1);
    EXPECT_EQ(WorkflowModel::currentColorSpace(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(updateView.count(), 0);

    model.emitWorkflowTypeChanged();
    ASSERT_EQ(updateView.count(), 1);
    EXPECT_EQ(updateView.at(0).at(0).value<eWorkflowType>(), WorkflowPrinterProfileDod);
    EXPECT_EQ(updateView.at(0).at(1).toInt(), 2);

    EXPECT_EQ(model.currentStep(), StepUnknown);
    model.setCurrentStep(StepMeasurement);
    EXPECT_EQ(model.currentStep(), StepMeasurement);
}

TEST(WorkflowModelTest, NameTables)
{
    struct Case { int code; const char* type; const char* step; };
    const Case cases[] = {
        {3, "", "QuorlenSettings"},
        {13, "PrinterQA", "ProfileSettings"},
        {10, "DisplayQA", "Linearization"},
        {14, "TintgridProof", "IccProfile"},
        {16, "", "DisplayProfileOptions"},
        {21, "", "DisplayProfileOptions"},
        {27, "LoadCalibration", "DisplayQAMeasurement"},
        {28, "", "trending"},
        {58, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkflowModel::typeName(c.code), c.type) << c.code;
        EXPECT_EQ(WorkflowModel::stepName(c.code), c.step) << c.code;
    }

    // Shared names map to the lower code; anything unknown, empty or in another case maps to 0.
    EXPECT_EQ(WorkflowModel::stepFromName("DisplayProfileOptions"), 16);
    EXPECT_EQ(WorkflowModel::stepFromName("DisplayProfileSettings"), 17);
    EXPECT_EQ(WorkflowModel::stepFromName("DisplayMeasurement"), 19);
    EXPECT_EQ(WorkflowModel::stepFromName("IccDisplayProfile"), 20);
    EXPECT_EQ(WorkflowModel::stepFromName("DisplayQAReference"), 26);
    EXPECT_EQ(WorkflowModel::stepFromName("DisplayQAMeasurement"), 27);
    EXPECT_EQ(WorkflowModel::stepFromName("QA Report"), 15);
    EXPECT_EQ(WorkflowModel::stepFromName(""), 0);
    EXPECT_EQ(WorkflowModel::stepFromName("NoSuchStep"), 0);
    EXPECT_EQ(WorkflowModel::typeFromName("PrinterProfileDod"), 6);
    EXPECT_EQ(WorkflowModel::typeFromName("printerprofiledod"), 0);
}
