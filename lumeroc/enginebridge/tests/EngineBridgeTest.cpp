#include "CorvexString.h"
#include "ProfilesDirectory.h"

#include "Folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(CorvexStringTest, TextCrossesBothWays)
{
    CorvexString text(QString::fromUtf8("Ämbient ✓"));
    ASSERT_NE(text.uniString(), nullptr);
    EXPECT_EQ(text.uniString(), text.uniString());
    EXPECT_STREQ(text.utf8(), "Ämbient ✓");
    EXPECT_EQ(QString::fromWCharArray(text.wide()), text.text());

    CorvexString back(text.uniString());
    EXPECT_EQ(back.text(), text.text());
    EXPECT_TRUE(CorvexString(static_cast<KvUniStringRef>(nullptr)).text().isEmpty());

    wchar_t* wide = newWideStringFromQString("D50");
    EXPECT_EQ(std::wstring(wide), L"D50");
    delete[] wide;
}

TEST(ProfilesDirectoryTest, ExtraColorantProfilesAreCopiedToTheCommonFolder)
{
    QTemporaryDir program;
    ProfilesDirectory* directory = ProfilesDirectory::instance();
    const QString previous = directory->programProfilesFolder();
    directory->setProgramProfilesFolder(program.path());
    QFile source(QDir(program.path()).filePath("CMYK_2-Profile.icc"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("profile");
    source.close();

    EXPECT_EQ(directory->labProfilePath(), QDir(program.path()).filePath("Lab-Profile.icm"));
    const QString path = directory->cmykPlusProfilePath(2);
    EXPECT_EQ(path, QDir(os::Folders::commonDataFolder()).filePath("Profiles/CMYK_2-Profile.icc"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(directory->cmykPlusProfilePath(2), path);
    directory->setProgramProfilesFolder(previous);
}

} // namespace
