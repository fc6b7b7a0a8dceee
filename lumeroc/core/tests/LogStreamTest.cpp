/*
 * Checks how log messages get from a LogStream to its observers and how MultiLogger keeps streams
 * by number. A stream passes texts and status codes to its observers through two separate calls,
 * which the recording observers here store in two lists. Messages logged on the stream's own
 * thread arrive at once; those from an attached ObserverThread wait until the stream's thread
 * processes its events. Streams in the registry are shared by all MultiLogger objects, so the
 * fixture empties it around each test.
 */
#include "ILogMessageObserver.h"
#include "LogStream.h"
#include "MultiLogger.h"
#include "ObserverThread.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingObserver : ILogMessageObserver
{
    void update(const std::string& message) override { texts.push_back(message); }
    void statusUpdate(int code) override { codes.push_back(code); }
    std::vector<std::string> texts;
    std::vector<int> codes;
};

class MultiLoggerTest : public ::testing::Test
{
protected:
    // A temporary object is enough, because the registry does not belong to a single MultiLogger.
    void SetUp() override { MultiLogger().removeAllStreams(); }
    void TearDown() override { MultiLogger().removeAllStreams(); }
    MultiLogger logger;
};

TEST_F(MultiLoggerTest, RegistryIsSharedOrderedAndRefusesDuplicates)
{
    QVector<int> ids;
    // The reserved space is checked again further down: filling the list must not give up the
    // caller's storage.
    ids.reserve(8);
    // False here means that there are no streams, and the list is left empty.
    EXPECT_FALSE(logger.streamIds(ids));
    EXPECT_TRUE(ids.isEmpty());

    EXPECT_TRUE(logger.addStream(3, "third"));
    EXPECT_TRUE(MultiLogger().addStream(1, "first"));     // another object, the same registry
    // The number is taken, so the call is refused and the first stream keeps its place and name.
    EXPECT_FALSE(logger.addStream(3, "again"));
    EXPECT_EQ(MultiLogger::stream(3)->name(), "third");
    EXPECT_EQ(MultiLogger::stream(2), nullptr);

    // The leftover 42 must vanish, since the list is replaced and not extended. The numbers come
    // back sorted, 1 before 3, although 3 was added first.
    ids = {42};
    EXPECT_TRUE(logger.streamIds(ids));
    EXPECT_EQ(ids, (QVector<int>{1, 3}));
    EXPECT_GE(ids.capacity(), 8);

    // The pointer is fetched before the removal, because afterwards the lookup gives null and the
    // stream could no longer be deleted.
    LogStream* removed = MultiLogger::stream(1);
    EXPECT_TRUE(logger.removeStream(1));
    EXPECT_FALSE(logger.removeStream(1));
    EXPECT_EQ(MultiLogger::stream(1), nullptr);
    delete removed;                                        // the caller keeps a removed stream
}

TEST(LogStreamTest, ErrorKeepsOnlyTheFileNameOfTheLocation)
{
    struct Case { const char* location; const char* expected; };
    // Both kinds of slash end a folder name, and a location without a folder stays as it is.
    const Case cases[] = {
        {"C:\\work\\src\\Module:42", "ERROR Module:42 : boom"},
        {"/home/dev/lumeroc/core/Logger.cpp:7", "ERROR Logger.cpp:7 : boom"},
        {"Bare.cpp:1", "ERROR Bare.cpp:1 : boom"},
    };
    for (const Case& c : cases) {
        // A new stream and observer for each case keep the count at exactly one text.
        LogStream stream("s");
        RecordingObserver observer;
        stream.addObserver(&observer);
        stream.error(c.location, "boom");
        ASSERT_EQ(observer.texts.size(), 1u) << c.location;
        EXPECT_EQ(observer.texts[0], c.expected);
        EXPECT_TRUE(observer.codes.empty());
    }
}

TEST(LogStreamTest, ObserversInOrderTwiceWhenAddedTwiceAndNullRefused)
{
    LogStream stream("s");
    RecordingObserver a;
    RecordingObserver b;
    EXPECT_TRUE(stream.addObserver(&a));
    EXPECT_TRUE(stream.addObserver(&b));
    EXPECT_TRUE(stream.addObserver(&a));

    // The first observer was added twice, so it records this text twice and the second observer
    // records it once.
    stream.message("héllo");
    EXPECT_EQ(a.texts, (std::vector<std::string>{"héllo", "héllo"}));
    EXPECT_EQ(b.texts, (std::vector<std::string>{"héllo"}));

    stream.displayMessage(5);
    EXPECT_EQ(a.codes, (std::vector<int>{5, 5}));
    EXPECT_EQ(b.texts.size(), 1u);                        // a status code is no text

    // The refusal is itself logged as an error on this stream, so the observers already there
    // receive one more text for each time they were added.
    EXPECT_FALSE(stream.addObserver(nullptr));
    ASSERT_EQ(b.texts.size(), 2u);
    EXPECT_NE(b.texts[1].find("ERROR LogStream.cpp:"), std::string::npos);
    EXPECT_NE(b.texts[1].find(" : Tried to attach NULL message observer."), std::string::npos);

    EXPECT_TRUE(stream.removeObserver(&a));
    EXPECT_TRUE(stream.removeObserver(&a));                // also when it is no longer there
    stream.message("after");
    // Two texts from the greeting and two from the refused null make four. "after" is not among
    // them, so one removal took out both entries.
    EXPECT_EQ(a.texts.size(), 4u);
    EXPECT_EQ(b.texts.back(), "after");

    // debug() delivers nothing, so the last text is still the one before it.
    stream.debug("x.cpp:1", "nothing");
    EXPECT_EQ(b.texts.back(), "after");
}

// A worker that logs to a stream it is attached to.
class LoggingThread : public ObserverThread
{
public:
    explicit LoggingThread(LogStream* stream) : m_stream(stream) {}
    Qt::HANDLE workerId = nullptr;

protected:
    // These calls run on the worker, while the stream and its observers belong to the thread that
    // started it.
    void run() override
    {
        workerId = QThread::currentThreadId();
        m_stream->message("from the worker");
        m_stream->error("/src/Worker.cpp:9", "failed");
        m_stream->displayMessage(7);
    }

private:
    LogStream* m_stream;
};

struct ThreadRecordingObserver : RecordingObserver
{
    // Notes the thread that delivers each text, then records the text as the base does.
    void update(const std::string& message) override
    {
        threads.push_back(QThread::currentThreadId());
        RecordingObserver::update(message);
    }
    std::vector<Qt::HANDLE> threads;
};

TEST(LogStreamTest, AttachedObserverThreadDeliversOnTheStreamsThread)
{
    LogStream stream("s");
    ThreadRecordingObserver observer;
    stream.addObserver(&observer);
    LoggingThread worker(&stream);
    // Attached before the start, so that even the first message takes the queued way.
    ASSERT_TRUE(stream.attachObserver(&worker));

    worker.start();
    // Waiting blocks this thread without processing events, so the messages stay queued; the limit
    // is ten seconds.
    ASSERT_TRUE(worker.wait(10000));
    EXPECT_TRUE(observer.texts.empty());                   // nothing delivered on the worker
    // Delivers the queued calls here, in the order the worker made them.
    QCoreApplication::processEvents();

    EXPECT_EQ(observer.texts, (std::vector<std::string>{"from the worker", "ERROR Worker.cpp:9 : failed"}));
    EXPECT_EQ(observer.codes, (std::vector<int>{7}));
    for (Qt::HANDLE id : observer.threads)
        EXPECT_EQ(id, QThread::currentThreadId());

    EXPECT_TRUE(stream.detachObserver(&worker));
    // Logged from the stream's own thread, this text arrives during the call, with no event
    // processing in between.
    stream.message("direct");
    EXPECT_EQ(observer.texts.back(), "direct");
}

TEST(LogStreamTest, AttachOrDetachThatCannotConnectFailsWithAMessage)
{
    LogStream stream("s");
    RecordingObserver observer;
    stream.addObserver(&observer);
    QObject notAThread;

    // A plain QObject lacks the signals the stream has to connect to, so attaching fails and the
    // failure is reported on the stream itself.
    EXPECT_FALSE(stream.attachObserver(&notAThread));
    ASSERT_EQ(observer.texts.size(), 1u);
    EXPECT_NE(observer.texts[0].find(" : Failed to attach observer thread."), std::string::npos);

    // This thread was never attached, so there is no connection to undo.
    ObserverThread never;
    EXPECT_FALSE(stream.detachObserver(&never));
    ASSERT_EQ(observer.texts.size(), 2u);
    EXPECT_NE(observer.texts[1].find(" : Failed to detach observer thread."), std::string::npos);
}

} // namespace
