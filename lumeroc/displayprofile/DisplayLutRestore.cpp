/*
 * Puts a display back into an earlier state in two separate ways. The free function runs a monitor
 * settings restore and then a profile install, gathers the failures of both into one text and
 * treats an empty text as success. The keeper holds one copy of a display's video LUTs and a flag:
 * keep() sets the flag, accept() clears it and restore() writes only while it is set, so quit,
 * termination, a failed run and the destructor can all call restore() without writing twice.
 */
#include "DisplayLutRestore.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileUtil.h"
#include "Logger.h"
#include "MonitorSettingsUtil.h"
#include "ReplaceableFunction.h"
#include "TerminationWatch.h"

#include <QCoreApplication>

#include <utility>

namespace {

using ReplaceableMonitorSettingsRestore = ReplaceableFunction<MonitorSettingsRestore, &setMonitorSettingsRestore>;

void logLine(bool error, const QString& text)
{
    Logger* log = displayLog();
    if (error)
        log->error(LOG_HERE, text);
    else
        log->info(text);
}

} // namespace

MonitorSettingsRestore setMonitorSettingsRestore(MonitorSettingsRestore restore)
{
    return ReplaceableMonitorSettingsRestore::replace(std::move(restore));
}

bool restoreDisplayLutsAndProfile(const QString& profilePath, int displayIndex, bool beforeCalibration,
                                  QString* report)
{
    QString text;
    // The monitor's own settings (and the internal tables they carry) first: a monitor without
    // settings of its own passes through.
    const MonitorSettingsRestore& restore = ReplaceableMonitorSettingsRestore::current();
    const bool restored = restore ? restore(displayIndex, beforeCalibration)
                                  : MonitorSettingsUtil::instance()->restoreSettings(displayIndex, beforeCalibration);
    if (!restored)
        text += QStringLiteral("Failed to restore the %1 display LUTs for display: %2")
                    .arg(beforeCalibration ? QStringLiteral("original") : QStringLiteral("new"))
                    .arg(displayIndex);
    if (!profilePath.isEmpty()) {
        QString message;
        if (!DisplayProfileUtil::installDisplayProfile(profilePath, displayIndex, message)) {
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            // The installer's message is read only on failure; whatever it leaves there after a
            // successful install does not reach the report.
            text += message;
            if (!message.isEmpty())
                text += QLatin1Char('\n');
            text += QStringLiteral("Failed to install and active profile: %1").arg(profilePath);
        }
    } else {
        // An empty path counts as a failure even when the settings restore worked, so the result
        // is false.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QStringLiteral("Empty profile name. Unable to install and activate");
    }
    if (report)
        *report = text;
    return text.isEmpty();
}

DisplayLutKeeper::DisplayLutKeeper(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &DisplayLutKeeper::restore);
    // With a direct connection the LUTs are written before the signal's emit returns; a queued
    // call would need another turn of the event loop, which an ending process may not give.
    if (os::TerminationWatch* watch = os::TerminationWatch::install())
        connect(watch, &os::TerminationWatch::terminationRequested, this, &DisplayLutKeeper::restore,
                Qt::DirectConnection);
}

DisplayLutKeeper::~DisplayLutKeeper()
{
    restore();
}

bool DisplayLutKeeper::keep(int displayIndex)
{
    QVector<unsigned short> luts = DisplayProfileUtil::currentLuts(displayIndex);
    // A short or empty read must not replace the kept table, so the size is checked before
    // anything is stored.
    if (luts.size() != DisplayProfileUtil::kLutEntries) {
        logLine(true, QStringLiteral("Could not read the video LUTs of display %1 before the run").arg(displayIndex));
        m_keeping = false;
        return false;
    }
    m_luts = luts;
    m_displayIndex = displayIndex;
    m_keeping = true;
    return true;
}

void DisplayLutKeeper::accept()
{
    m_keeping = false;
    m_luts.clear();
}

bool DisplayLutKeeper::restore()
{
    if (!m_keeping)
        return true;
    QString reason;
    if (!DisplayProfileUtil::setLuts(m_displayIndex, m_luts, &reason)) {
        // Both values go into one arg() call, so a percent sign followed by a digit inside the
        // reason is not taken for a placeholder.
        logLine(true, QStringLiteral("Could not put back the video LUTs of display %1 (%2)")
                          .arg(QString::number(m_displayIndex), reason));
        return false;
    }
    logLine(false, QStringLiteral("Video LUTs of display %1 put back as they were before the run").arg(m_displayIndex));
    accept();
    return true;
}

void DisplayLutKeeper::onRunFinished(bool success)
{
    if (success)
        accept();
    else
        restore();
}
