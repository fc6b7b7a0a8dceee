#pragma once

class IccProfileModel;
class ScannerIccProfileView;
class ScannerLoadTargetView;
class ScannerProfileWorkflow;
class ScannerReferenceView;

// The process-wide scanner pages the main window creates once, and what a scanner workflow does
// to them when it comes and goes: a new one empties the load page, resets the reference page's
// zoom and hands its profile model to the profile page; a dying one takes its model back (the
// page falls back on the window's own model).
namespace ScannerPages {

void setPages(ScannerLoadTargetView* loadTarget, ScannerReferenceView* reference, ScannerIccProfileView* profile,
              IccProfileModel* windowModel);
ScannerLoadTargetView* loadTargetPage();
ScannerReferenceView* referencePage();
ScannerIccProfileView* profilePage();

void workflowCreated(ScannerProfileWorkflow* workflow);
void workflowDestroyed(ScannerProfileWorkflow* workflow);

} // namespace ScannerPages
