// The main window's pages made when first needed: the feature that makes the page of each step, the
// features each workflow shows pages of (and a workflow document reaches), which of them this build
// has, and the making of a feature after the features its wiring reaches.
#include "MainFrame.h"

#include "PrinterListUtil.h"
#include "WorkflowModel.h"

#include <QFileInfo>

#include <initializer_list>

MainFrame::Feature MainFrame::featureOfStep(eWorkflowStep step)
{
    switch (step) {
    case StepPatchSet: return FeatureChartPages;
    case StepTestChart: return FeatureTestChartPage;
    case StepMeasurement: return FeaturePrinter;
    case StepEasyModePrinterSelect: return FeaturePrinterSelect;
    case StepPrinterQAReference: return FeaturePrinterQA;
    case StepLinearization:
    case StepProfileSettings:
    case StepIccProfile: return FeaturePrinterProfilePages;
    case StepOBC:
    case StepLightingParameters: return FeatureOBCPages;
    case StepTintgrid:
    case StepNone41: return FeatureProof;
    case StepDataSetA:
    case StepDataSetB:
    case StepComparison: return FeatureDataAnalysis;
    case StepDeviceLinkProfile:
    case StepDeviceLinkProfileSettings:
    case StepSelectDestinationProfile:
    case StepSelectSourceProfile: return FeatureDeviceLink;
    case StepScannerLoadTarget:
    case StepScannerReference:
    case StepScannerTarget:
    case StepIccScannerProfile: return FeatureScanner;
    case StepDefineChart: return FeatureMeasureChart;
    case StepPatchSetEditor: return FeaturePatchSetEditor;
    default:
        // The display and projector profiling steps (their first, then their later ones); the other
        // display steps, from display QA's report to projector QA's measurement (the
        // load-calibration and editor pages among them).
        if (step == StepDisplayProfileOptions || step == StepProjectorProfileOptions)
            return FeatureDisplay;
        if (step > StepDisplayProfileOptions && step <= StepIccProjectorProfile)
            return FeatureDisplayPages;
        return step >= StepQAReport && step <= StepProjectorQAMeasurement ? FeatureDisplayTools : FeatureNone;
    }
}

bool MainFrame::canMake(Feature feature) const
{
    switch (feature) {
    case FeaturePrinter:
    case FeatureChartPages:
    case FeatureTestChartPage:
    case FeaturePrinterProfile:
    case FeaturePrinterProfilePages:
    case FeatureOBC:
    case FeatureOBCPages:
    case FeaturePrinterQA:
    case FeaturePrinterSelect: return m_printer != nullptr;   // the window has the printer models
    case FeaturePatchSetEditor: return m_cxf != nullptr;
    case FeatureNone: return false;
    default: return true;
    }
}

bool MainFrame::hasPageFor(eWorkflowStep step) const
{
    if (m_pages.contains(step))
        return true;
    const Feature feature = featureOfStep(step);
    return feature != FeatureNone && !m_made[feature] && canMake(feature);
}

bool MainFrame::ensureFeature(Feature feature)
{
    if (!canMake(feature))
        return false;
    if (m_made[feature])
        return true;
    m_made[feature] = true;
    // The features whose pages this one's wiring reaches are made before it.
    switch (feature) {
    case FeatureOBC:
        ensureFeature(FeaturePrinter);
        ensureFeature(FeaturePrinterProfile);
        break;
    case FeaturePrinterProfilePages: ensureFeature(FeaturePrinterProfile); break;
    case FeatureOBCPages:
        // The lighting page tells the profile settings page its white point.
        ensureFeature(FeatureOBC);
        ensureFeature(FeaturePrinterProfilePages);
        break;
    case FeaturePrinterQA:
    case FeatureMeasureChart:
        ensureFeature(FeaturePrinter);
        ensureFeature(FeatureChartPages);
        break;
    case FeatureChartPages:
    case FeatureTestChartPage:
    case FeaturePrinterProfile:
    case FeaturePrinterSelect: ensureFeature(FeaturePrinter); break;
    case FeatureDisplayTools:
    case FeatureDisplayPages: ensureFeature(FeatureDisplay); break;
    default: break;
    }
    // The pages that list the printers share one reading of them while they are built.
    const PrinterListUtil::SharedReading printerReading;
    // Its pages with their models, then their wiring (display, data analysis, step 5, device link
    // and scanner pages are wired as they are made).
    switch (feature) {
    case FeaturePrinter:
        createPrinterPages();
        connectPrinterPages();
        break;
    case FeatureChartPages:
        createChartPages();
        connectChartPages();
        break;
    case FeatureTestChartPage:
        createTestChartPage();
        connectTestChartPage();
        break;
    case FeaturePrinterProfile:
        createPrinterProfileModels();
        connectPrinterProfileModels();
        break;
    case FeaturePrinterProfilePages:
        createPrinterProfilePages();
        connectPrinterProfilePages();
        break;
    case FeatureOBC:
        createOBCModels();
        connectOBCModels();
        break;
    case FeatureOBCPages:
        createOBCPages();
        connectOBCPages();
        break;
    case FeatureDisplay: createDisplayPages(); break;
    case FeatureDisplayPages: createDisplayProfilePages(); break;
    case FeatureDisplayTools: createDisplayToolPages(); break;
    case FeatureDataAnalysis: createDataAnalysisPages(); break;
    case FeaturePrinterQA:
        createPrinterQAPages();
        connectPrinterQAPages();
        break;
    case FeaturePrinterSelect: createEasyModePrinterPage(); break;
    case FeatureDeviceLink: createLinkProfilePages(); break;
    case FeatureScanner: createScannerPages(); break;
    case FeatureProof:
        createProofPages();
        connectProofPages();
        break;
    case FeaturePatchSetEditor:
        createPatchSetEditorPage();
        connectPatchSetEditorPage();
        break;
    case FeatureMeasureChart:
        createMeasureChartPages();
        connectMeasureChartPages();
        break;
    case FeatureNone: break;
    }
    return true;
}

void MainFrame::ensureWorkflowFeatures(eWorkflowType type)
{
    // The printer profiling workflows (the basic mode's and the partner printers' among them) share
    // their pages and the records and models behind them; the pages of their later steps are made
    // when first shown, step 5's with the workflows that start on it. The basic mode shows no Patch
    // Set or Test Chart page; the others have them from their start.
    if (WorkflowModel::isPrinterProfileType(type) || type == WorkflowPartnerPrinterCalibration
        || type == WorkflowEasyPrinterMeasurement || type == WorkflowConsumerPrinterProfile) {
        for (Feature feature : {FeaturePrinter, FeaturePrinterProfile, FeatureOBC})
            ensureFeature(feature);
        if (type != WorkflowPrinterProfileEasy)
            ensureFeature(FeatureChartPages);
        if (type == WorkflowPrinterProfileEasy || type == WorkflowPartnerPrinterCalibration
            || type == WorkflowEasyPrinterMeasurement || type == WorkflowConsumerPrinterProfile)
            ensureFeature(FeaturePrinterSelect);
        return;
    }
    switch (type) {
    case WorkflowDisplayQA:
    case WorkflowProjectorQA:
    case WorkflowDisplayUniformity:
    case WorkflowLoadCalibration:
    case WorkflowAdvancedDisplayEditor: ensureFeature(FeatureDisplayTools); break;
    case WorkflowLighting:
        ensureFeature(FeatureOBC);
        ensureFeature(FeatureChartPages);
        break;
    case WorkflowPrinterQA: ensureFeature(FeaturePrinterQA); break;
    case WorkflowTintgridProof:
    case WorkflowManagePartnerProfiles: ensureFeature(FeatureProof); break;
    case WorkflowDataAnalysis: ensureFeature(FeatureDataAnalysis); break;
    case WorkflowEasyScannerProfile:
    case WorkflowScannerProfile: ensureFeature(FeatureScanner); break;
    case WorkflowMeasureChart:
    case WorkflowMeasureReferenceChart: ensureFeature(FeatureMeasureChart); break;
    case WorkflowDeviceLinkProfile: ensureFeature(FeatureDeviceLink); break;
    case WorkflowPatchSetEditor: ensureFeature(FeaturePatchSetEditor); break;
    default:
        if (WorkflowModel::isDisplayType(type))
            ensureFeature(FeatureDisplay);
        break;
    }
}

void MainFrame::ensureDocumentFeatures(const QString& path)
{
    // What a workflow document restores reaches the pages of its workflows while it is read: a
    // printer document may hold any printer workflow, printer QA among them.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("dwxf") || suffix == QLatin1String("pjxf")) {
        // A display document may hold display QA as well as profiling.
        ensureWorkflowFeatures(WorkflowDisplayProfile);
        ensureFeature(FeatureDisplayPages);
        ensureWorkflowFeatures(WorkflowDisplayQA);
    } else if (suffix == QLatin1String("pwxf")) {
        ensureWorkflowFeatures(WorkflowPrinterProfileDod);
        ensureFeature(FeatureOBCPages);
        ensureFeature(FeaturePrinterSelect);
        ensureWorkflowFeatures(WorkflowPrinterQA);
    } else if (suffix == QLatin1String("cwxf") || suffix == QLatin1String("rwxf")) {
        ensureWorkflowFeatures(WorkflowMeasureChart);
    } else if (suffix == QLatin1String("lwxf")) {
        ensureWorkflowFeatures(WorkflowDeviceLinkProfile);
    }
}

QWidget* MainFrame::pageForStep(eWorkflowStep step)
{
    ensureFeature(featureOfStep(step));
    return m_pages.value(step);
}
