#include "LinkProfileModel.h"

#include "CreateProfileThread.h"
#include "LinkProfileWorkflow.h"
#include "WorkFlow.h"

#include <QFileInfo>

LinkProfileModel::LinkProfileModel() = default;
LinkProfileModel::~LinkProfileModel() = default;

void LinkProfileModel::setDefaultProfileName()
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->info().linkProfileName = tr("Default");
}

void LinkProfileModel::clearProfileName()
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->info().linkProfileName.clear();
}

void LinkProfileModel::setProfileName(const QString& name)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->info().linkProfileName = name;
}

QString LinkProfileModel::profileName()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    return w ? w->info().linkProfileName : QString();
}

bool LinkProfileModel::isDataComplete()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    return w && w->isSideLoaded(0) && w->isSideLoaded(1);
}

void LinkProfileModel::startProfilingThread(const QString& name)
{
    if (!LinkProfileWorkflow::ifCurrent())
        return;
    IccProfileModel::startProfilingThread(name);
    if (profilingThread())
        profilingThread()->startLinkBuild(nullptr, tempProfilePath());
}

void LinkProfileModel::cancelProfileCreation()
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->cancelBuild();
    IccProfileModel::cancelProfileCreation();
}

QString LinkProfileModel::hotFolderPath()
{
    return chosenHotFolder();
}

bool LinkProfileModel::isHotFolderUsed()
{
    return !chosenHotFolder().isEmpty();
}
