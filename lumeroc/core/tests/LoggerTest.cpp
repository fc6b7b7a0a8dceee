/*
 * Checks the log files that Logger writes: line format, location, behaviour under several threads,
 * and what happens when the log folder cannot be made. Tests fetch a logger by file name, write
 * through it or through a LogStream with a LogMessageObserver, and then read the file back as
 * lines. Logger::instance() keeps one object for each name, so the tests use different names to
 * start with a new logger. A logger that cannot create its folder hands one warning to the
 * HelperNotices presenter, and from then on accepts messages without writing them.
 */
#include "FileUtilities.h"
#include "HelperNotices.h"
#include "LogMessageObserver.h"
#include "LogStream.h"
#include "Logger.h"
#include "MessageBoxes.h"

#include "ScopedOverride.h"
#include "TempHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using LoggerTest = lumeroc::test::TempHomeTest;

// A file that cannot be opened gives an empty list, just as an empty file does. The newline that
// ends the last line would leave an empty piece after the split, so "a\nb\n" counts as two lines;
// empty lines further up are kept.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Matches a prefix such as "[01.02.2024 10:11:12.345]" followed by two spaces. It is anchored at
// the start, so a line with anything before the stamp fails.
const QString kStamp = QStringLiteral(R"(^\[\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\.\d{3}\]  )");

TEST_F(LoggerTest, LineFormats)
{
    Logger* logger = Logger::instance("FormatsLogger.txt");
    EXPECT_EQ(logger->filePath(), FileUtilities::instance()->userDataFolder() + "Logger/FormatsLogger.txt");
    EXPECT_TRUE(logger->filePath().startsWith(home.path()));

    logger->info("hello");
    logger->info("");
    logger->info("Ωμέγα 色");
    logger->error("C:\\src\\Module.cpp:42", "boom");
    logger->error("/home/dev/lumeroc/Logger.cpp:7", "unix");
    logger->error("Bare:3", "no folder");
    // Debug messages are not written: the seven calls leave six lines.
    logger->debug("x.cpp:1", "never written");

    const QStringList lines = readLines(logger->filePath());
    // An empty message still makes a line, and error locations lose their folder with either kind
    // of slash.
    const QStringList expected = {"INFO  hello", "INFO  ", "INFO  Ωμέγα 色", "ERROR  Module.cpp:42 : boom",
                                  "ERROR  Logger.cpp:7 : unix", "ERROR  Bare:3 : no folder"};
    ASSERT_EQ(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        // The expected text is escaped because its dots and other signs would act as pattern
        // characters; the closing anchor rejects anything after it.
        const QRegularExpression pattern(kStamp + QRegularExpression::escape(expected[i]) + "$");
        EXPECT_TRUE(pattern.match(lines[i]).hasMatch()) << lines[i].toStdString();
    }
    // The 23 characters between the brackets are ten for the date, a space and twelve for the time
    // with milliseconds.
    EXPECT_TRUE(QRegularExpression(R"(^\[.{23}\]  $)").match(Logger::timestampPrefix()).hasMatch());
}

TEST_F(LoggerTest, OneLoggerPerFileNameTruncatedOncePerRun)
{
    Logger* first = Logger::instance("OnceLogger.txt");
    first->info("one");
    Logger* again = Logger::instance("OnceLogger.txt");
    EXPECT_EQ(first, again);
    again->info("two");
    // Both lines are there, so asking for the logger a second time did not empty the file.
    EXPECT_EQ(readLines(first->filePath()).size(), 2);

    // The next run creates the logger anew, which empties the file of the run before.
    Logger nextRun("OnceLogger.txt");
    // The file is already empty after construction, before anything is written.
    EXPECT_TRUE(readLines(first->filePath()).isEmpty());
    nextRun.info("three");
    EXPECT_EQ(readLines(first->filePath()).size(), 1);
}

TEST_F(LoggerTest, EightThreadsWriteWholeLines)
{
    Logger* logger = Logger::instance("ThreadsLogger.txt");
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The lambda takes the thread number by value, since the loop goes on changing it while
        // the threads run.
        threads.emplace_back([logger, t] {
            // Each thread writes a letter of its own, so text mixed from two threads can be
            // recognised.
            const QString payload = QString(40, QChar('a' + t));
            for (int i = 0; i < kLines; ++i) {
                // Switching between info and error makes both ways of writing compete for the same
                // file.
                if (i % 2 == 0)
                    logger->info(QStringLiteral("t%1 n%2 %3").arg(t).arg(i).arg(payload));
                else
                    logger->error("/x/Thread.cpp:1", QStringLiteral("t%1 n%2 %3").arg(t).arg(i).arg(payload));
            }
        });
    }
    // All threads must have finished before the file is read and the vector is destroyed.
    for (auto& thread : threads)
        thread.join();

    const QStringList lines = readLines(logger->filePath());
    // 8 threads with 500 lines each make 4000; a lost or split line changes the count.
    ASSERT_EQ(lines.size(), kThreads * kLines);
    // The captures are level, thread number, line number and payload. One digit is enough for the
    // thread, as the numbers run from 0 to 7.
    const QRegularExpression whole(kStamp + R"((INFO  |ERROR  Thread\.cpp:1 : )t(\d) n(\d+) ([a-h]{40})$)");
    std::vector<int> perThread(kThreads, 0);
    for (const QString& line : lines) {
        const auto match = whole.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int t = match.captured(2).toInt();
        // Number and letter must belong together: thread 2 writes forty times c. A different
        // letter would mean that two lines had been mixed.
        EXPECT_EQ(match.captured(4), QString(40, QChar('a' + t)));
        ++perThread[t];
    }
    for (int count : perThread)
        EXPECT_EQ(count, kLines);
}

TEST_F(LoggerTest, BlockedFolderWarnsOnceAndWritesNothing)
{
    // The parent folder has to exist, or the blocking file could not be created in it.
    QDir().mkpath(FileUtilities::instance()->userDataFolder());
    QFile blocker(Logger::folder());                        // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    int boxes = 0;
    QString text;
    // Fires inside the modal loop of the warning that Logger::instance() opens; accepting the box
    // lets that call return. Without it the test would hang.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            text = box->text();
            box->accept();
        }
    });
    Logger* logger = Logger::instance("BlockedLogger.txt");
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, QApplication::applicationName() + " Failed to create logger at " + Logger::folder());
    // An empty path marks a logger without a file; the two calls that follow must simply have no
    // effect.
    EXPECT_TRUE(logger->filePath().isEmpty());
    logger->info("goes nowhere");
    logger->error("a.cpp:1", "nowhere either");
    // The failed logger is kept under its name like any other, so asking again neither tries anew
    // nor warns again.
    EXPECT_EQ(Logger::instance("BlockedLogger.txt"), logger);
    EXPECT_EQ(boxes, 1);
}

// The logger opens no box itself: it hands its warning to the presenter the pages install (the
// kind, the organisation's name as title, the text); without one nothing opens.
TEST_F(LoggerTest, ABlockedFolderIsTheInstalledPresentersWarning)
{
    QDir().mkpath(FileUtilities::instance()->userDataFolder());
    QFile blocker(Logger::folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QList<HelperNotices::Notice> handed;
    {
        // Installed before the logger is created, because the warning is given during creation.
        const lumeroc::test::ScopedOverride<HelperNotices::Presenter> presenter(
            &HelperNotices::setPresenter, [&](const HelperNotices::Notice& notice, QWidget*) { handed << notice; });
        // The name must be new: for a known one the existing logger comes back without a warning.
        Logger::instance("HandedLogger.txt");
    }
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].kind, int(kMessageWarning));
    EXPECT_EQ(handed[0].title, QCoreApplication::organizationName());
    EXPECT_EQ(handed[0].text, QApplication::applicationName() + " Failed to create logger at " + Logger::folder());

    // An empty presenter means that the warning is dropped, while the logger is still created,
    // again without a path.
    const lumeroc::test::ScopedOverride<HelperNotices::Presenter> none(&HelperNotices::setPresenter,
                                                                       HelperNotices::Presenter());
    QStringList opened;
    // If a window opened after all, this would note its title and close it, so the test would fail
    // instead of hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened << modal->windowTitle();
            modal->close();
        }
    });
    EXPECT_TRUE(Logger::instance("SilentLogger.txt")->filePath().isEmpty());
    // No modal loop has run the timer, so it is run here; it refers to local variables and must
    // not outlive the test.
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();
}

TEST_F(LoggerTest, ObserverForwardsStreamTextsIntoTheLog)
{
    Logger* logger = Logger::instance("ObservedLogger.txt");
    LogMessageObserver observer(logger);
    // An observer without a logger must accept messages and drop them.
    LogMessageObserver detached(nullptr);
    LogStream stream("ColorTools");
    stream.addObserver(&observer);
    stream.addObserver(&detached);
    stream.error("/src/ColorValue.cpp:12", "no engine colour");
    // A status code is not a text and leaves no line in the log, hence the single line below.
    stream.displayMessage(3);

    const QStringList lines = readLines(logger->filePath());
    ASSERT_EQ(lines.size(), 1);
    // The stream has already put ERROR and the place into the text, and the observer logs that
    // text as information, so both level words appear.
    EXPECT_TRUE(QRegularExpression(kStamp + "INFO  ERROR ColorValue.cpp:12 : no engine colour$")
                    .match(lines[0]).hasMatch()) << lines[0].toStdString();
}

// An ERROR line names the file and line of the statement that logged, as the compiler knows them:
// written straight to a logger, through a stream, and through a helper that passes its caller's
// place on.
TEST_F(LoggerTest, ErrorLinesNameTheFileAndLineOfTheCall)
{
    Logger* logger = Logger::instance("HereLogger.txt");
    LogMessageObserver observer(logger);
    LogStream stream("Here");
    stream.addObserver(&observer);
    // LOG_HERE is expanded where the helper is called, so the place it carries is the caller's and
    // not the one inside this lambda.
    const auto helper = [logger](const QMessageLogContext& where, const QString& text) { logger->error(where, text); };

    // clang-format off
    const int direct = __LINE__; logger->error(LOG_HERE, "direct");
    // The number and the logging call have to stay on the same source line, or the expected line
    // would no longer match.
    const int streamed = __LINE__; stream.error(LOG_HERE, "streamed");
    const int helped = __LINE__; helper(LOG_HERE, "helped");
    // clang-format on

    const QStringList expected = {QStringLiteral("ERROR  LoggerTest.cpp:%1 : direct").arg(direct),
                                  QStringLiteral("INFO  ERROR LoggerTest.cpp:%1 : streamed").arg(streamed),
                                  QStringLiteral("ERROR  LoggerTest.cpp:%1 : helped").arg(helped)};
    const QStringList lines = readLines(logger->filePath());
    ASSERT_EQ(lines.size(), expected.size()) << lines.join('\n').toStdString();
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpression pattern(kStamp + QRegularExpression::escape(expected[i]) + "$");
        EXPECT_TRUE(pattern.match(lines[i]).hasMatch()) << lines[i].toStdString();
    }
    // The same shortening works on a context built by hand: the folder goes, and the line number
    // follows after a colon.
    EXPECT_EQ(logLocation(QMessageLogContext("C:\\src\\Module.cpp", 42, "f()", "lumeroc")), "Module.cpp:42");
}

TEST_F(LoggerTest, DisplayLogIsNamedAfterTheApplication)
{
    // Needs no logger from the caller; the file name is made from the application name.
    Logger::logDisplay("measured white");
    const QString path = Logger::folder() + "/" + QApplication::applicationName() + "DisplayLogger.txt";
    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), 1);
    // Only the end is compared, because the time at the front differs from run to run.
    EXPECT_TRUE(lines[0].endsWith("INFO  measured white"));
}

} // namespace
