/*
 * Answers the profile model's questions for scanners from the current scanner workflow. The
 * workflow is looked up anew in each method that needs it and may be absent; setters then do
 * nothing and getters return an empty value, zero or false. The ICC version choice goes both to
 * the settings and to the workflow.
 */
#include "ScannerIccProfileModel.h"

#include "CreateProfileThread.h"
#include "QuorlenSettings.h"
#include "ScannerProfileWorkflow.h"
#include "WorkFlow.h"

namespace {
const char kVersionKey[] = "Scanner Icc Version";
}

ScannerIccProfileModel::ScannerIccProfileModel() = default;
ScannerIccProfileModel::~ScannerIccProfileModel() = default;

void ScannerIccProfileModel::clearProfileName()
{
    if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
        workflow->setProfileName(QString());
}

void ScannerIccProfileModel::setProfileName(const QString& name)
{
    if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
        workflow->setProfileName(name);
}

// Reading can write: an empty name is replaced by a default and stored in the workflow, so a
// cleared name comes back as the default at the next call.
QString ScannerIccProfileModel::profileName()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    if (!workflow)
        return QString();
    if (workflow->profileName().isEmpty())
        workflow->setProfileName(defaultProfileName(QStringLiteral("Scanner")));
    return workflow->profileName();
}

bool ScannerIccProfileModel::isDataComplete()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    return workflow && workflow->targetImage() && workflow->isDataComplete();
}

void ScannerIccProfileModel::startProfilingThread(const QString& name)
{
    if (!WorkFlow::currentScannerProfileWorkflow())
        return;
    // The base call comes first, since the scanner build is started on the thread that
    // profilingThread() returns after it.
    IccProfileModel::startProfilingThread(name);
    if (profilingThread())
        profilingThread()->startScannerBuild(tempProfilePath());
}

QString ScannerIccProfileModel::hotFolderPath()
{
    return chosenHotFolder();
}

bool ScannerIccProfileModel::isHotFolderUsed()
{
    return !chosenHotFolder().isEmpty();
}

int ScannerIccProfileModel::measuredPatchCount()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    return workflow ? workflow->patches().size() : 0;
}

// Goes by the reference colours, not by the number of patches.
bool ScannerIccProfileModel::hasMeasurements()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    return workflow && workflow->hasReferenceColors();
}

PatchList_t ScannerIccProfileModel::measuredPatches()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    return workflow ? workflow->patches() : PatchList_t();
}

// Key 0 is stored as "2", any other key as "4" and passed on as 1. Without a workflow the setting
// stays unchanged too.
void ScannerIccProfileModel::onVersionChosen(int versionKey)
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    if (!workflow)
        return;
    const int key = versionKey == 0 ? 0 : 1;
    QuorlenSettings::instance()->setValue(QLatin1String(kVersionKey), key == 0 ? QStringLiteral("2") : QStringLiteral("4"));
    workflow->setIccVersionChoice(key);
}

// Reverses the mapping of onVersionChosen; a stored text without a 2, an empty one included, gives
// key 1.
int ScannerIccProfileModel::storedVersionKey()
{
    const QString stored = QuorlenSettings::instance()->value(QLatin1String(kVersionKey)).toString();
    return stored.contains(QLatin1Char('2')) ? 0 : 1;
}
