#include "ColorToolsLogger.h"

#include "ILogMessageObserver.h"
#include "LogStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder : ILogMessageObserver
{
    void update(const std::string& message) override { texts.push_back(message); }
    void statusUpdate(int) override {}
    std::vector<std::string> texts;
};

// The logger is process-wide, so its whole life is one test, in order.
TEST(ColorToolsLoggerTest, SetUpOnceWithFourStreams)
{
    // Reports before any set-up have nowhere to go and are dropped.
    KVCT_LOG_ERROR("before set-up");

    // A stream id in the way: the set-up is refused and leaves no logger behind.
    MultiLogger plain;
    ASSERT_TRUE(plain.addStream(2, "other"));
    EXPECT_EQ(KvCT::ColorToolsLogger::setUp(), nullptr);
    plain.removeAllStreams();

    KvCT::ColorToolsLogger* logger = KvCT::ColorToolsLogger::setUp();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(KvCT::ColorToolsLogger::setUp(), logger);
    EXPECT_EQ(MultiLogger::instance(), logger);

    QVector<int> ids;
    EXPECT_TRUE(logger->streamIds(ids));
    EXPECT_EQ(ids, (QVector<int>{0, 1, 2, 3}));
    for (int id : ids)
        EXPECT_EQ(KvCT::ColorToolsLogger::stream(id)->name(), "ColorTools");
    EXPECT_FALSE(logger->addStream(2, "again"));
    EXPECT_EQ(KvCT::ColorToolsLogger::stream(4), nullptr);

    Recorder recorder;
    KvCT::ColorToolsLogger::stream(0)->addObserver(&recorder);
    KVCT_LOG_ERROR("XYZ to Lab failed");
    KvCT::ColorToolsLogger::reportMessage("note");
    ASSERT_EQ(recorder.texts.size(), 2u);
    EXPECT_EQ(recorder.texts[0].rfind("ERROR ColorToolsLoggerTest.cpp:", 0), 0u);
    EXPECT_NE(recorder.texts[0].find(" : XYZ to Lab failed"), std::string::npos);
    EXPECT_EQ(recorder.texts[1], "note");
    KvCT::ColorToolsLogger::stream(0)->removeObserver(&recorder);
    logger->removeAllStreams();
}

} // namespace
