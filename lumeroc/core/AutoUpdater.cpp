/*
 * Settles on a feed address, fills one start-up record for the update library and then asks it to
 * check. checkAtStartup() runs the whole path, initialize() before checkForUpdates(), and stops at
 * the first step that fails. Each step asks feedConfigured() first, so without a feed the library
 * is not called. The record holds raw pointers, so the copied address and the version text sit in
 * file-level variables that outlive the AutoUpdater object.
 */
#include "AutoUpdater.h"

#include "Customization.h"
#include "Dimvale.h"
#include "Logger.h"
#include "MainLog.h"
#include "ProgramVersion.h"
#include "QuorlenSettings.h"

#include "Utilities.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

namespace {
void logLine(void*, bool isError, const char* line)
{
    if (isError)
        mainLog()->error(QStringLiteral(__FILE__), QString::fromUtf8(line));
    else
        mainLog()->info(QString::fromUtf8(line));
}

// The copy of the settings' address handed to the library; it lives for the run.
char s_feedBuffer[AutoUpdater::kFeedBufferSize];
QByteArray s_version;
} // namespace

QByteArray AutoUpdater::feedAddress(const QString& updateServer, const char* editionFeed)
{
    const QByteArray server = updateServer.toUtf8();
    // The size counts UTF-8 bytes without the terminating NUL: 10239 bytes plus the NUL just fill
    // the buffer, 10240 fall back to the edition's feed. A null edition feed becomes an empty
    // address, which feedConfigured() reads as no feed.
    if (server.isEmpty() || server.size() >= kFeedBufferSize)
        return QByteArray(editionFeed ? editionFeed : "");
    return server;
}

bool AutoUpdater::feedConfigured()
{
    const char* edition = Customization::instance()->updateFeedUrl();
    return !feedAddress(QuorlenSettings::instance()->updateServer(), edition).isEmpty();
}

bool AutoUpdater::checkAtStartup(bool enabled)
{
    // The network is looked at only after the setting and the feed allow a check.
    if (!enabled || !feedConfigured() || !Utilities::isNetworkAvailable())
        return false;
    AutoUpdater updater;
    return updater.initialize() && updater.checkForUpdates(false) == 0;
}

bool AutoUpdater::initialize()
{
    if (!feedConfigured()) {
        mainLog()->info(QStringLiteral("No update feed is set (setting \"UpdateServer\"): updates come from the "
                                       "package manager."));
        return false;
    }
    const char* edition = Customization::instance()->updateFeedUrl();
    if (!edition)
        edition = "";
    const QByteArray address = feedAddress(QuorlenSettings::instance()->updateServer(), edition);
    const char* feed = edition;
    // `address` is freed on return, so a feed taken from the setting is copied to the static
    // buffer; one equal to the edition's is passed by the profile's own pointer.
    if (address.constData() != nullptr && qstrcmp(address.constData(), edition) != 0) {
        // Never past the buffer: the length rule above already keeps it inside, and the copy is bounded.
        qstrncpy(s_feedBuffer, address.constData(), sizeof s_feedBuffer);
        feed = s_feedBuffer;
    }

    // Stays 0 without a QApplication, which has no widgets to ask, or when no top-level window's
    // title equals the application name.
    quintptr owner = 0;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == Customization::instance()->applicationName()) {
                owner = quintptr(widget->winId());
                break;
            }
        }
    }

    // currentVersion points into this array, so it must not be a local.
    s_version = programVersionStringFull().toUtf8();
    DimvaleInitRecord record{};
    record.size = sizeof record;
    record.feedUrl = feed;
    record.context = nullptr;   // the callbacks need no context; this object goes before the answer comes
    record.canShutdown = [](void*) { return false; };
    record.shutdownRequest = [](void*) {};
    record.ownerWindow = owner;
    record.languageId = static_cast<uint16_t>(QLocale::system().language());
    record.currentVersion = s_version.constData();
    record.log = &logLine;
    record.offer = nullptr;     // the library asks the user itself
    const int result = DimvaleInitialize(&record);
    if (result != 0) {
        mainLog()->error(QStringLiteral(__FILE__),
                         QStringLiteral("Auto-update library initialization failure = %1.").arg(result));
        return false;
    }
    return true;
}

QString AutoUpdater::noFeedText()
{
    return QObject::tr("This program's updates come from your system's package manager (for example: apt update, "
                       "then apt upgrade). No update feed is set.");
}

int AutoUpdater::checkForUpdates(bool interactive)
{
    if (!feedConfigured())
        return kNoFeed;
    return DimvaleCheckForUpdates(interactive);
}
