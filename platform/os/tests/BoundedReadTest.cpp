#include "BoundedRead.h"
#include "RegularFile.h"
#include "XmlShape.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstring>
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

// Only a regular file is opened: a FIFO (no writer, so an ordinary open would wait for good), a
// device and a folder are refused at once with what they are; a link to a file opens the file.
TEST(BoundedRead, OnlyRegularFilesOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString plain = dir.filePath("plain.txt");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    ASSERT_TRUE(QFile::link(plain, dir.filePath("link")));
    struct Case {
        QString path;
        const char* reason; // "" when it opens
    };
    const Case cases[] = {{fifo, "a FIFO"},        {"/dev/zero", "a device"},    {dir.path(), "a folder"},
                          {dir.filePath("none"), "No such file"}, {plain, ""}, {dir.filePath("link"), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QFile file(c.path);
        QString reason;
        const bool opened = os::openRegular(file, &reason);
        EXPECT_EQ(opened, *c.reason == '\0');
        if (opened)
            EXPECT_EQ(file.readAll(), QByteArray("text"));
        else
            EXPECT_TRUE(reason.contains(c.path) && reason.contains(QLatin1String(c.reason))) << reason.toStdString();
        EXPECT_EQ(os::notRegularReason(QFile::encodeName(c.path).constData()).empty(), opened);
    }
}

// The markup's shapes are counted in the parser's callbacks: attributes of one element start,
// nesting depth (an empty element too; comments, declarations and CDATA not at all) and the number of
// elements. A text that is not well-formed is refused as such, whatever its shape.
TEST(XmlShape, CountsAttributesDepthAndElements)
{
    os::XmlShapeLimits limits;
    limits.attributes = 3;
    limits.depth = 3;
    limits.elements = 6;
    struct Case {
        const char* xml;
        const char* problem; // "" when within the limits, "*" for any refusal
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><a x=\"1\" y='2' z=\"=>\"><b/><b/></a>", ""},
        {"<a w=\"1\" x=\"1\" y=\"2\" z=\"3\"/>", "attributes"},
        {"<a><b><c></c></b></a>", ""},
        {"<a><b><c><d/></c></b></a>", "nest"},
        {"<a><!-- <b><c><d> --><![CDATA[<b><c><d>]]></a>", ""},
        {"<a><b/><b/><b/><b/><b/><b/></a>", "elements"},
        {"  \n", ""},
        {"<a><b></b><b></b><b></b></a><a><b></b></a>", "line 1"},
        {"<a><b></a>", "line 1"},
        // A quote inside a processing instruction or a comment of the internal subset hides nothing
        // from the limits (the parser refuses the first as it is).
        {"<!DOCTYPE a [<?pi ' ?>]><a><b/><b/><b/><b/><b/><b/></a>", "*"},
        {"<!DOCTYPE a [<!-- \" -->]><a><b><c><d></d></c></b></a>", "nest"},
        // An internal entity is never expanded: a reference to one is an error.
        {"<!DOCTYPE a [<!ENTITY e \"<b><c><d/></c></b>\">]><a>&e;&e;</a>", "line 1"},
    };
    for (const Case& c : cases) {
        const std::string problem = os::xmlShapeProblem(c.xml, std::strlen(c.xml), limits);
        if (std::strcmp(c.problem, "*") == 0)
            EXPECT_NE(problem, "") << c.xml;
        else if (*c.problem)
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.xml << ": " << problem;
        else
            EXPECT_EQ(problem, "") << c.xml;
    }
}
