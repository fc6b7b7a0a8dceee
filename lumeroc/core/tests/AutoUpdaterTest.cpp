#include "AutoUpdater.h"
#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"
#include "QuorlenSettings.h"

#include <QFile>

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

} // namespace
