#include "BoundedRead.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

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
