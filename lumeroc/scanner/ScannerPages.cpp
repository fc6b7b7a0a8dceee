/*
 * Holds guarded pointers to the pages and the window's model and switches the pages when a
 * workflow starts or ends. Before setPages() has run, or after a page is destroyed, its pointer is
 * null and the step for that page is skipped.
 */
#include "ScannerPages.h"

#include "ScannerIccProfileModel.h"
#include "ScannerIccProfileView.h"
#include "ScannerLoadTargetView.h"
#include "ScannerProfileWorkflow.h"
#include "ScannerReferenceView.h"

#include <QPointer>

namespace {
QPointer<ScannerLoadTargetView> s_loadTarget;
QPointer<ScannerReferenceView> s_reference;
QPointer<ScannerIccProfileView> s_profile;
QPointer<IccProfileModel> s_windowModel;
} // namespace

namespace ScannerPages {

void setPages(ScannerLoadTargetView* loadTarget, ScannerReferenceView* reference, ScannerIccProfileView* profile,
              IccProfileModel* windowModel)
{
    s_loadTarget = loadTarget;
    s_reference = reference;
    s_profile = profile;
    s_windowModel = windowModel;
}

ScannerLoadTargetView* loadTargetPage() { return s_loadTarget; }
ScannerReferenceView* referencePage() { return s_reference; }
ScannerIccProfileView* profilePage() { return s_profile; }

void workflowCreated(ScannerProfileWorkflow* workflow)
{
    if (s_loadTarget)
        s_loadTarget->resetPage();
    if (s_reference)
        s_reference->resetZoom();
    if (s_profile && workflow)
        s_profile->setProfileModel(workflow->profileModel());
}

void workflowDestroyed(ScannerProfileWorkflow* workflow)
{
    // A newer workflow may already have given the page its own model; the older one ending must
    // then leave that model in place.
    if (s_profile && workflow && s_profile->profileModel() == workflow->profileModel())
        s_profile->setProfileModel(s_windowModel);
}

} // namespace ScannerPages
