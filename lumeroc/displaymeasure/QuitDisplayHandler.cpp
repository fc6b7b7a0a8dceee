/*
 * Decides at quit what the display is left with. The LUTs and the index of their display are
 * stored together beforehand; aboutToQuit looks for a usable profile file first and falls back to
 * that stored pair. Installing and loading go through two replaceable functions, and their results
 * are logged, not returned.
 */
#include "QuitDisplayHandler.h"

#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "Logger.h"
#include "PowerAwareApplication.h"
#include "Utilities.h"

#include <QFileInfo>

QuitDisplayHandler::QuitDisplayHandler(DisplayProfileOptionsInfo* options)
    : m_options(options)
    , m_install([](const QString& path, int display) {
        QString message;
        return DisplayProfileUtil::installDisplayProfile(path, display, message);
    })
    , m_loadLuts([](int display, const QVector<unsigned short>& luts) { return DisplayProfileUtil::setLuts(display, luts); })
{
}

// Replaces both calls at once. Neither may be empty, as calling an empty std::function throws.
void QuitDisplayHandler::setEngineCalls(ProfileInstaller installer, LutLoader loader)
{
    m_install = std::move(installer);
    m_loadLuts = std::move(loader);
}

void QuitDisplayHandler::rememberStartLuts()
{
    rememberStartLuts(m_options->displayIndex, DisplayProfileUtil::currentLuts(m_options->displayIndex));
}

void QuitDisplayHandler::rememberStartLuts(int displayIndex, const QVector<unsigned short>& luts)
{
    m_startDisplay = displayIndex;
    m_startLuts = luts;
}

void QuitDisplayHandler::aboutToQuit()
{
    // Any other workflow type returns here, before sleep, profile or LUTs are touched.
    const int type = int(CurrentWorkflow::type());
    if (type < 1 || type > 4)
        return;
    // Done ahead of the profile choice, so it also happens when there turns out to be nothing to
    // restore.
    if (Utilities* utilities = Utilities::instance())
        utilities->restoreScreenSaver();
    if (PowerAwareApplication* application = PowerAwareApplication::instance())
        application->allowSleep();
    Logger* log = displayLog();

    QString path;
    // A path alone is not enough: if its file is gone, the choice moves on to the earlier profile
    // and then to the LUTs.
    if (!m_options->createdProfilePath.isEmpty() && QFileInfo(m_options->createdProfilePath).isFile())
        path = m_options->createdProfilePath;
    else if (!m_options->beforeProfilePath.isEmpty() && QFileInfo(m_options->beforeProfilePath).isFile())
        path = m_options->beforeProfilePath;
    if (!path.isEmpty()) {
        const bool ok = m_install(path, m_options->displayIndex);
        log->info(QStringLiteral("Installing and Loading profile with name [ %1 ] with result [%2]")
                      .arg(path)
                      .arg(ok ? 1 : 0));
        // The choice ends here whatever the result was; the LUTs are for the case without a
        // profile file.
        return;
    }
    // No profile file: the display gets back the tables it had when the measurement started.
    if (m_startLuts.isEmpty()) {
        log->info(QStringLiteral("No profile and no saved LUTs to restore for display %1").arg(m_options->displayIndex));
        return;
    }
    // Uses the index stored with the tables, as the options may name another display by now.
    const bool ok = m_loadLuts(m_startDisplay, m_startLuts);
    log->info(QStringLiteral("Restoring the LUTs saved at the start on display %1 with result [%2]")
                  .arg(m_startDisplay)
                  .arg(ok ? 1 : 0));
}
