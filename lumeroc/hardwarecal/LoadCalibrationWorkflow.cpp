/*
 * Carries a picked calibration file through to an installed profile. onSelectFile() has the
 * controller read the calibration, then looks up the profile it names; the result stays in the
 * associated-profile fields until onLoadCalibrationFinished() installs it for the chosen display.
 * An Exception thrown during file selection or profile lookup is caught in the same method and
 * logged, so it does not reach the caller.
 */
#include "LoadCalibrationWorkflow.h"

#include "BaseDisplayController.h"
#include "DisplayLog.h"
#include "DisplayProfileUtil.h"
#include "Exception.h"
#include "Logger.h"
#include "ReplaceableFunction.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

void logError(const QMessageLogContext& where, const QString& text)
{
    displayLog()->error(where, text);
}

using ReplaceableInstaller =
    ReplaceableFunction<LoadCalibrationWorkflow::ProfileInstaller, &LoadCalibrationWorkflow::setProfileInstaller>;

} // namespace

LoadCalibrationWorkflow::LoadCalibrationWorkflow(ControllerSource source)
    : DisplaySelectionWorkflow(WorkflowLoadCalibration, std::move(source))
{
}

LoadCalibrationWorkflow::~LoadCalibrationWorkflow() = default;

LoadCalibrationWorkflow::ProfileInstaller LoadCalibrationWorkflow::setProfileInstaller(ProfileInstaller installer)
{
    return ReplaceableInstaller::replace(std::move(installer));
}

bool LoadCalibrationWorkflow::isIccProfileFile(const QString& path)
{
    const QFileInfo info(path);
    // Sizes from 132 bytes up to and including 64 MiB pass; a folder fails isFile().
    if (path.isEmpty() || !info.isFile() || info.size() < 132 || info.size() > 64 * 1024 * 1024)
        return false;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The signature fills bytes 36 to 39, so reading 40 bytes is enough, and a shorter read is
    // refused.
    const QByteArray header = file.read(40);
    return header.size() == 40 && header.mid(36, 4) == "acsp";
}

void LoadCalibrationWorkflow::onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset)
{
    DisplayProfileOptionsInfo::instance()->setDisplayPreset(int(preset));
}

void LoadCalibrationWorkflow::onSelectFile(QString path)
{
    try {
        BaseDisplayController* c = controller();
        if (!c)
            throw Exception(QStringLiteral("No display controller."));
        const QFileInfo file(path);
        m_calibrationFile = file.absoluteFilePath();
        c->stateSetCalibrationPath(file.canonicalPath());
        // completeBaseName() drops only the last suffix: "Gamma 2.2.xml" gives "Gamma 2.2", where
        // baseName() would give "Gamma 2".
        m_calibrationLoaded = c->stateLoad(file.completeBaseName());
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return;
    }
    findAssociatedProfile();
}

void LoadCalibrationWorkflow::findAssociatedProfile()
{
    // Reset before anything can throw, so a calibration without a profile does not keep the one
    // found for the previous file.
    m_associatedProfile.clear();
    m_associatedProfileFound = false;
    try {
        BaseDisplayController* c = controller();
        if (!c)
            throw Exception(QStringLiteral("No display controller."));
        QString profile;
        if (!c->stateProfileName(profile))
            throw Exception(QStringLiteral("No associated profile."));
        // The calibration names its profile: a full path, or the name of the profile saved beside
        // the calibration file. The name comes from a file: only an existing ICC profile counts.
        m_associatedProfile = profile;
        if (QFileInfo(profile).isRelative()) {
            // fileName() drops any folders in the name, which keeps the lookup beside the
            // calibration: "sub/Office" named by "/cal/A.xml" becomes "/cal/Office". The suffix is
            // appended, so dots in the name survive.
            const QString base = QFileInfo(m_calibrationFile).absolutePath() + QLatin1Char('/') + QFileInfo(profile).fileName();
            m_associatedProfile = base + QStringLiteral(".icc");
            for (const QString& suffix : {QStringLiteral(".icc"), QStringLiteral(".icm")})
                if (isIccProfileFile(base + suffix))
                    m_associatedProfile = base + suffix;
        }
        // With neither file present the path still ends in ".icc", but the found flag stays false.
        m_associatedProfileFound = isIccProfileFile(m_associatedProfile);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
    }
}

void LoadCalibrationWorkflow::onSelectDisplay(DisplayInfo display)
{
    rememberDisplay(display);
}

bool LoadCalibrationWorkflow::onLoadCalibrationFinished(bool success)
{
    const DisplayInfo* display = chosenDisplay();
    // The profile is checked again because the file may have changed since it was chosen. These
    // early exits send no signal; only a failed install does.
    if (!success || !display || !m_associatedProfileFound || !isIccProfileFile(m_associatedProfile))
        return false;
    QString error;
    const bool installed = ReplaceableInstaller::current()
                               ? ReplaceableInstaller::current()(m_associatedProfile, display->displayId, error)
                               : DisplayProfileUtil::installDisplayProfile(m_associatedProfile,
                                                                           display->displayId, error);
    if (!installed)
        emit sgProfileNotApplied(error);
    return installed;
}
