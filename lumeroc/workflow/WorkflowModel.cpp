#include "WorkflowModel.h"

#include "CurrentWorkflow.h"


namespace {
// The name tables are built during static initialisation and never change afterwards.
QMap<int, QString> fillWorkflowTypeNames()
{
    return {{0, "Unknown"},
            {1, "DisplayProfile"},
            {2, "ProjectorProfile"},
            {5, "PrinterProfileEasy"},
            {6, "PrinterProfileDod"},
            {7, "PrinterProfileOptimization"},
            {8, "PrinterProfileOBC"},
            {9, "PrinterProfileLinearization"},
            {10, "DisplayQA"},
            {11, "DisplayUniformity"},
            {12, "ProjectorQA"},
            {13, "PrinterQA"},
            {14, "TintgridProof"},
            {15, "DataAnalysis"},
            {18, "MeasureChart"},
            {19, "MeasureReferenceChart"},
            {20, "DeviceLinkProfile"},
            {27, "LoadCalibration"}};
}

QMap<int, QString> fillWorkflowStepNames()
{
    return {{0, "Unknown"},
            {2, "LandingsPage"},
            {3, "QuorlenSettings"},
            {4, "Tintgrid"},
            {5, "EasyModePrinterSelect"},
            {6, "PatchSet"},
            {7, "TestChart"},
            {8, "Measurement"},
            {9, "PrinterQAReference"},
            {10, "Linearization"},
            {11, "OBC"},
            {12, "LightingParameters"},
            {13, "ProfileSettings"},
            {14, "IccProfile"},
            {15, "QA Report"},
            {16, "DisplayProfileOptions"},
            {17, "DisplayProfileSettings"},
            {18, "monitorpatchset"},
            {19, "DisplayMeasurement"},
            {20, "IccDisplayProfile"},
            {21, "DisplayProfileOptions"},
            {22, "DisplayProfileSettings"},
            {24, "DisplayMeasurement"},
            {25, "IccDisplayProfile"},
            {26, "DisplayQAReference"},
            {27, "DisplayQAMeasurement"},
            {28, "trending"},
            {29, "DisplayUniformity"},
            {30, "DisplayUniformityMeasurement"},
            {31, "DisplayUniformityResults"},
            {34, "DisplayQAReference"},
            {35, "DisplayQAMeasurement"},
            {36, "DataSetA"},
            {37, "DataSetB"},
            {38, "Comparison"},
            {42, "DeviceLinkProfile"},
            {43, "DeviceLinkProfileSettings"},
            {44, "SelectDestinationProfile"},
            {45, "SelectSourceProfile"},
            {46, "DisplayProfileLink"},
            {47, "RgbPrinterProfileLink"},
            {48, "CmykPrinterProfileLink"},
            {53, "scannerloadtargetform"},
            {54, "scannerreferenceform"},
            {55, "ScannerTarget"},
            {56, "IccScannerProfile"},
            {57, "DefineChart"}};
}

const QMap<int, QString> s_typeNames = fillWorkflowTypeNames();
const QMap<int, QString> s_stepNames = fillWorkflowStepNames();

int codeFromName(const QMap<int, QString>& names, const QString& name)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return 0;
}

const int s_registered = [] {
    qRegisterMetaType<eWorkflowType>("eWorkflowType");
    qRegisterMetaType<eWorkflowStep>("eWorkflowStep");
    qRegisterMetaType<TestChartColorSpace>("TestChartColorSpace");
    return 0;
}();
} // namespace

WorkflowModel::WorkflowModel(PrinterQAInfo* printerQAInfo, DisplayWorkflowModel* displayWorkflowModel,
                             CreateProfileWorkflowModel* printerWorkflowModel)
    : m_displayWorkflowModel(displayWorkflowModel)
    , m_printerWorkflowModel(printerWorkflowModel)
    , m_printerQAInfo(printerQAInfo)
{
    (void)s_registered;
}

WorkflowModel::~WorkflowModel() = default;

const QMap<int, QString>& WorkflowModel::typeNames()
{
    return s_typeNames;
}

const QMap<int, QString>& WorkflowModel::stepNames()
{
    return s_stepNames;
}

eWorkflowType WorkflowModel::currentWorkflowType()
{
    return CurrentWorkflow::type();
}

TestChartColorSpace WorkflowModel::currentColorSpace()
{
    return CurrentWorkflow::colorSpace();
}

void WorkflowModel::setCurrentWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace)
{
    CurrentWorkflow::set(type, colorSpace);
}

void WorkflowModel::emitWorkflowTypeChanged()
{
    emit sgWorkFlowTypeChangedUpdateView(CurrentWorkflow::type(), CurrentWorkflow::colorSpace());
}

QString WorkflowModel::typeName(int type)
{
    return typeNames().value(type);
}

QString WorkflowModel::stepName(int step)
{
    return stepNames().value(step);
}

eWorkflowType WorkflowModel::typeFromName(const QString& name)
{
    return static_cast<eWorkflowType>(codeFromName(typeNames(), name));
}

eWorkflowStep WorkflowModel::stepFromName(const QString& name)
{
    return static_cast<eWorkflowStep>(codeFromName(stepNames(), name));
}

bool WorkflowModel::isDisplayType(eWorkflowType type)
{
    switch (type) {
    case WorkflowDisplayProfile:
    case WorkflowProjectorProfile:
    case WorkflowEasyDisplayProfile:
    case WorkflowEasyProjectorProfile:
    case WorkflowDisplayQA:
    case WorkflowProjectorQA:
        return true;
    default:
        return false;
    }
}
