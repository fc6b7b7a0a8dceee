/*
 * Keeps one table of shared, already translated texts behind a lazily created object. instance()
 * creates the object and leaves its texts empty; initialize() then runs tr() on them and stores
 * the results, so readers get plain strings and no lookup happens later. The file-level pointer is
 * the only link to the object, and the destructor resets it.
 */
#include "StringsFactory.h"

namespace {
StringsFactory* s_instance = nullptr;
}

StringsFactory* StringsFactory::instance()
{
    if (!s_instance)
        s_instance = new StringsFactory();
    return s_instance;
}

StringsFactory::~StringsFactory()
{
    // Start-up deletes the object at the end of the run; a later instance() makes a new one rather
    // than handing out the freed pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

// Running it again overwrites the texts with the translations of that moment, but copies taken
// earlier keep the old wording.
void StringsFactory::initialize()
{
    patchSets = tr("Patch Sets");
    testCharts = tr("Test Charts");
    measurementData = tr("Measurement Data");
    measureChart = tr("Measure Chart");
    measureReference = tr("Measure Reference");
    iccProfiles = tr("ICC Profiles");
    displayProfiles = tr("Display Profiles");
    rgbPrinterProfiles = tr("RGB Printer Profiles");
    cmykPrinterProfiles = tr("CMYK Printer Profiles");
    fiveColorPrinterProfiles = tr("5 Color Printer Profiles");
    sixColorPrinterProfiles = tr("6 Color Printer Profiles");
    sevenColorPrinterProfiles = tr("7 Color Printer Profiles");
    eightColorPrinterProfiles = tr("8 Color Printer Profiles");
    // The same source text also fills displayProfileSettings and projectorProfileSettings, so a
    // comparison by text cannot tell these three apart. "Patch Sets" and "Measurements" are shared
    // by two fields each.
    linkProfileSettings = tr("Profile Settings");
    deviceLinkProfiles = tr("Device Link Profiles");
    savedWorkflows = tr("Saved Workflows");
    displaySettings = tr("Display Settings");
    displayProfileSettings = tr("Profile Settings");
    displayPatchSets = tr("Patch Sets");
    displayMeasurements = tr("Measurements");
    referencePatchSets = tr("Reference Patch Sets");
    uniformityMeasurements = tr("Uniformity Measurements");
    controlWedge = tr("Control Wedge");
    wedgeLayout = tr("Wedge Layout");
    projectorSettings = tr("Projector Settings");
    projectorProfileSettings = tr("Profile Settings");
    projectorMeasurements = tr("Measurements");
    // Not passed through tr(), so it reads the same in every language.
    measurementGeometry = QStringLiteral("45 : 0");
    // The %1 stays in the stored text; the user of it puts the file name in with arg(), and a
    // translation must keep the marker.
    dataFileToolTip = tr("Drag the file %1 to the desired workflow button below or double click on it to load the data ");
    workflowFileToolTip = tr("Drag the file %1 to any workflow button below or double click on it to load the workflow ");
    selectorFileToolTip = tr("Click on the file %1 to load the workflow data");
    noneText = tr("None");
}
