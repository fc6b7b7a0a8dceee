/*
 * Checks two name-to-value lookups that are reached through static calls and so share state across
 * objects. CrossLibraryLinker keeps the first pointer registered under a name, while PathRegistry
 * lets a later path replace an earlier one and follows symbolic links when it is read.
 */
#include "CrossLibraryLinker.h"
#include "CrossLibraryPointer.h"
#include "PathRegistry.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using PathRegistryTest = lumeroc::test::TempHomeTest;

TEST(CrossLibraryLinkerTest, FirstRegistrationWins)
{
    CrossLibraryLinker linker;
    int first = 1;
    int second = 2;
    EXPECT_EQ(CrossLibraryLinker::getOrRegister("test.shared", &first), &first);
    EXPECT_EQ(CrossLibraryLinker::getOrRegister("test.shared", &second), &first);

    // A second module's pointer under the same name resolves to the first module's object.
    int mine = 3;
    CrossLibraryPointer<int> pointer(&mine, "test.shared");
    EXPECT_EQ(pointer.resolve(), &first);
    EXPECT_EQ(*pointer.resolve(), 1);

    // Another registry can be swapped in; a new linker points back at the built-in one.
    CrossLibraryLinker::Registry other;
    // The new registry is empty, so the second pointer now counts as the first registration under
    // that name.
    linker.set(&other);
    EXPECT_EQ(CrossLibraryLinker::getOrRegister("test.shared", &second), &second);
    CrossLibraryLinker again;
    EXPECT_EQ(again.get(), linker.get());
    // The built-in registry kept its entry during the swap, hence the first pointer again.
    EXPECT_EQ(CrossLibraryLinker::getOrRegister("test.shared", &second), &first);
}

TEST_F(PathRegistryTest, NamedPathsAndLinks)
{
    CrossLibraryLinker linker;
    // An unknown name gives an empty path, and the file name comes back without a folder or slash.
    EXPECT_EQ(PathRegistry::path("NO SUCH"), QString());
    EXPECT_EQ(PathRegistry::filePath("NO SUCH", "a.png"), "a.png");

    const QString images = home.filePath("images");
    QDir().mkpath(images);
    PathRegistry::setPath("PLAIN", images);
    EXPECT_EQ(PathRegistry::path("PLAIN"), images);
    EXPECT_EQ(PathRegistry::filePath("PLAIN", "a.png"), images + "/a.png");

    const QString link = home.filePath("images-link");
    ASSERT_TRUE(QFile::link(images, link));
    PathRegistry::setPath("IMAGES", link);
    EXPECT_EQ(PathRegistry::path("IMAGES"), images);

    // The target real.png is never created: a link is followed even if it leads nowhere. Here both
    // the folder link and the file link are resolved.
    QFile::link(images + "/real.png", images + "/alias.png");
    EXPECT_EQ(PathRegistry::filePath("IMAGES", "alias.png"), images + "/real.png");

    PathRegistry::setPath("IMAGES", images + "/other");   // replaces the earlier value
    EXPECT_EQ(PathRegistry::path("IMAGES"), images + "/other");
}
