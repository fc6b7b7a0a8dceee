#include "AutoUpdater.h"
#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"
#include "QuorlenSettings.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AutoUpdater, TheSettingsAddressIsUsedOnlyBelowTheBufferSize)
{
    const char* edition = "https://edition/feed.xml";
    const QString base = "https://h/";
    struct Case {
        int length;
        bool fromSettings;
    } cases[] = {{0, false}, {20, true}, {10239, true}, {10240, false}, {20000, false}};
    for (const Case& c : cases) {
        const QString server = c.length == 0 ? QString() : base + QString(c.length - base.size(), 'a');
        const QByteArray used = AutoUpdater::feedAddress(server, edition);
        EXPECT_EQ(used == QByteArray(edition), !c.fromSettings) << c.length;
        if (c.fromSettings) {
            EXPECT_EQ(used.size(), c.length);
        }
    }
    // Counted in UTF-8 bytes: ten bytes of base and 5114 two-byte characters pass, 5115 do not.
    EXPECT_EQ(AutoUpdater::feedAddress(base + QString(5114, QChar(0xE4)), edition).size(), 10238);
    EXPECT_EQ(AutoUpdater::feedAddress(base + QString(5115, QChar(0xE4)), edition), QByteArray(edition));
}

TEST(AutoUpdater, ARefusedInitialisationLeavesOneErrorLine)
{
    QuorlenSettings::instance()->setValue("UpdateServer", "ftp://example.org/feed.xml");
    const lumeroc::test::LogGrowth growth;
    AutoUpdater updater;
    EXPECT_FALSE(updater.initialize());
    const QString written = growth.text();
    EXPECT_EQ(written.count("ERROR"), 1) << written.toStdString();
    EXPECT_TRUE(written.contains("Auto-update library initialization failure = 2.")) << written.toStdString();
    QuorlenSettings::instance()->remove("UpdateServer");
}

// The start asks nothing of the network with the default settings (no feed is built in), and asks
// the feed a user set: a local server stands for it and counts who calls.
TEST(AutoUpdater, TheStartAsksTheNetworkOnlyForAFeedTheUserSet)
{
    QTcpServer feed;
    ASSERT_TRUE(feed.listen(QHostAddress::LocalHost));
    int calls = 0;
    QObject::connect(&feed, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = feed.nextPendingConnection()) {
            ++calls;
            socket->close();
            socket->deleteLater();
        }
    });
    QuorlenSettings::instance()->remove("UpdateServer");
    const lumeroc::test::LogGrowth growth;
    EXPECT_FALSE(AutoUpdater::feedConfigured());
    EXPECT_FALSE(AutoUpdater::checkAtStartup(true));
    AutoUpdater updater;
    EXPECT_FALSE(updater.initialize());
    EXPECT_EQ(updater.checkForUpdates(false), AutoUpdater::kNoFeed);
    EXPECT_TRUE(growth.text().contains("updates come from the package manager")) << growth.text().toStdString();
    EXPECT_FALSE(growth.text().contains("ERROR")) << growth.text().toStdString();

    // The same wait that sees the user's feed asked below sees nothing asked here.
    const QString address = QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(feed.serverPort());
    QuorlenSettings::instance()->setValue("UpdateServer", address);
    EXPECT_FALSE(AutoUpdater::checkAtStartup(false)) << "the user turned the check off";
    EXPECT_FALSE(QTest::qWaitFor([&] { return calls > 0; }, 300));
    EXPECT_TRUE(AutoUpdater::checkAtStartup(true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 10000)) << "the feed " << address.toStdString() << " was asked";
    // The check ends on the event loop (the server closed the connection) with its log line.
    EXPECT_TRUE(QTest::qWaitFor([&] { return growth.text().contains("Update check"); }, 10000)) << growth.text().toStdString();
    QuorlenSettings::instance()->remove("UpdateServer");
}

} // namespace
