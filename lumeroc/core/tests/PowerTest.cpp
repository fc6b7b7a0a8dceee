/*
 * Checks the mains power reading against folders laid out as one subfolder per supply, each with a
 * type and an online file, and then the processor check and the power event. Only a Mains supply
 * that reports 0 gives false.
 */
#include "PowerAwareApplication.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates the parent folders first, since opening a QFile does not. A failed ASSERT here leaves
// only this helper, not the calling test.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(Power, MainsPowerIsLostOnlyWhenAMainsSupplyReportsOffline)
{
    struct Supply {
        const char* name;
        const char* type;
        const char* online;
    };
    // A battery's 0 is ignored, its 1 does not outweigh an adapter's 0, and an empty online file
    // does not count as offline.
    struct Case {
        std::vector<Supply> supplies;
        bool onAc;
    } cases[] = {
        {{}, true},
        {{{"AC", "Mains\n", "1\n"}}, true},
        {{{"AC", "Mains\n", "0\n"}}, false},
        {{{"BAT0", "Battery\n", "0\n"}}, true},
        {{{"BAT0", "Battery\n", "1\n"}, {"ADP1", "Mains\n", "0\n"}}, false},
        {{{"ADP1", "Mains\n", ""}}, true},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the supplies of the previous one out of the reading.
        QTemporaryDir folder;
        for (const Supply& s : c.supplies) {
            write(folder.filePath(QString(s.name) + "/type"), s.type);
            write(folder.filePath(QString(s.name) + "/online"), s.online);
        }
        EXPECT_EQ(PowerAwareApplication::readAcLineStatus(folder.path()), c.onAc) << c.supplies.size();
    }
    EXPECT_TRUE(PowerAwareApplication::readAcLineStatus("/no/such/folder"));
}

TEST(Power, ThisProcessorHasSse2)
{
#if defined(__x86_64__)
    EXPECT_TRUE(hasSse2());
#endif
    PowerEvent event(3);
    EXPECT_EQ(event.kind(), 3);
    EXPECT_EQ(event.type(), PowerEvent(1).type()) << "one registered type for the process";
    EXPECT_GE(int(event.type()), int(QEvent::User));
}

} // namespace
