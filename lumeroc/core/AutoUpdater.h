#pragma once

#include <QByteArray>
#include <QString>

// Connects the program to the update library (Dimvale): initialises it with the feed address, the
// owner window and the user's language, and asks it to check. The library fetches and judges the
// feed on the event loop and offers a newer version itself; its log lines go to the main log.
// On Linux the program's updates come from the package manager: no feed is built in, and nothing
// is asked of the network unless the user set one (the "UpdateServer" setting).
class AutoUpdater
{
public:
    // A feed address of this many UTF-8 bytes or more is not used (the edition's feed is).
    static constexpr int kFeedBufferSize = 10240;
    // checkForUpdates' answer when no feed is set (nothing was asked).
    static constexpr int kNoFeed = -1;

    AutoUpdater() = default;
    virtual ~AutoUpdater() = default;

    // False when no feed is set (one information line in the log) or the library refused it.
    bool initialize();
    // Starts a check; without a feed asks nothing and answers kNoFeed, for which the window that
    // asked for an interactive check says where updates come from instead (noFeedText).
    int checkForUpdates(bool interactive);
    static QString noFeedText();

    // Whether a feed is set: the "UpdateServer" setting or the edition's own.
    static bool feedConfigured();
    // The silent check of the start: only when the user keeps it on, a feed is set and the
    // machine has a network. True when a check was started.
    static bool checkAtStartup(bool enabled);

    // The address the library gets: the "UpdateServer" setting when it is set and shorter than the
    // buffer, else the edition's feed.
    static QByteArray feedAddress(const QString& updateServer, const char* editionFeed);
};
