#include "BoundedRead.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// A file's bytes up to the limit, whatever its size against the limit; a file over its limit is
// told by asking for one byte more.
TEST(BoundedRead, ReadsTheFileUpToTheLimit)
{
    const QByteArray text = QByteArray(10000, 'a') + "end";
    struct Case {
        qint64 size, limit, expected;
    } cases[] = {{0, 100, 0}, {10, 100, 10}, {100, 100, 100}, {101, 100, 100}, {10003, 1 << 26, 10003}, {10003, 5000, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, limit " << c.limit);
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(text.left(int(c.size)));
        file.flush();
        file.seek(0);
        EXPECT_EQ(os::readAtMost(file, c.limit), text.left(int(c.expected)));
        // Read on from where the device stands, as QIODevice::read does.
        file.seek(c.size / 2);
        EXPECT_EQ(os::readAtMost(file, c.limit), text.mid(int(c.size / 2), int(std::min(c.size - c.size / 2, c.limit))));
    }
}

// A file another thread keeps replacing by renaming a new one over it is there at every look (the
// old file or the new one, never "no file"); a missing file and a folder are told apart.
TEST(BoundedRead, AFileReplacedByRenameIsThereAtEveryLook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("state.json"));
    auto write = [&](int n) {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(n)) > 0 && file.commit();
    };
    ASSERT_TRUE(write(0));
    std::atomic<bool> done{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        for (int n = 1; n <= 3000 && write(n); ++n)
            written = n;
        done = true;
    });
    int looks = 0, lost = 0;
    while (!done) {
        QFile file(path);
        bool missing = true;
        if (!os::openReplaceable(file, &missing) || file.readAll().isEmpty())
            ++lost;
        ++looks;
    }
    writer.join();
    EXPECT_EQ(written.load(), 3000);
    EXPECT_GT(looks, 0);
    EXPECT_EQ(lost, 0) << "of " << looks << " looks";

    QFile absent(dir.filePath(QStringLiteral("absent.json")));
    bool missing = false;
    EXPECT_FALSE(os::openReplaceable(absent, &missing));
    EXPECT_TRUE(missing);
    QFile folder(dir.path());
    EXPECT_FALSE(os::openReplaceable(folder, &missing));
    EXPECT_FALSE(missing);
}
