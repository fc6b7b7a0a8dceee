#pragma once

#include <QByteArray>
#include <QString>

// Connects the program to the update library (Dimvale): initialises it with the feed address, the
// owner window and the user's language, and asks it to check. The library fetches and judges the
// feed on the event loop and offers a newer version itself; its log lines go to the main log.
class AutoUpdater
{
public:
    // A feed address of this many UTF-8 bytes or more is not used (the edition's feed is).
    static constexpr int kFeedBufferSize = 10240;

    AutoUpdater() = default;
    virtual ~AutoUpdater() = default;

    bool initialize();
    int checkForUpdates(bool interactive);

    // The address the library gets: the "UpdateServer" setting when it is set and shorter than the
    // buffer, else the edition's feed.
    static QByteArray feedAddress(const QString& updateServer, const char* editionFeed);
};
