/*
 * Checks how text moves between QString, the engine's string handles and wide characters, how a
 * profile for extra inks reaches the common folder, and whether the reference profiles of the
 * build are usable. The string tests turn on which side releases which handle. The folder test
 * changes the program folder of the shared ProfilesDirectory instance and sets the earlier one
 * again as its last step. The reference test reads the profiles where the build put them and sends
 * known colours through them with Little CMS.
 */
#include "CorvexString.h"
#include "MainLogText.h"
#include "ProfileIdCheck.h"
#include "ProfilesDirectory.h"
#include "SaveFaults.h"

#include "Folders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <lcms2.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

TEST(CorvexStringTest, TextCrossesBothWays)
{
    // The check mark exists neither in ASCII nor in Latin-1, so a conversion that went through
    // either would lose it and fail the comparisons below.
    CorvexString text(QString::fromUtf8("Ämbient ✓"));
    ASSERT_NE(text.uniString(), nullptr);
    EXPECT_STREQ(text.utf8(), "Ämbient ✓");
    EXPECT_EQ(QString::fromWCharArray(text.wide()), text.text());

    CorvexString back(text.uniString());
    EXPECT_EQ(back.text(), text.text());
    EXPECT_EQ(CorvexString(text.wide()).text(), text.text());
    // The casts pick the constructor, as a bare nullptr would fit the handle and the wide text
    // alike. Both null forms have to give empty text.
    EXPECT_TRUE(CorvexString(static_cast<KvUniStringRef>(nullptr)).isEmpty());
    EXPECT_TRUE(CorvexString(static_cast<const wchar_t*>(nullptr)).isEmpty());
    // This handle belongs to the caller, who has to release it, unlike the one from uniString(),
    // which the bridge releases itself.
    KvUniStringRef made = text.createUniString();
    EXPECT_EQ(uniStringToQString(made), text.text());
    KvUniStringRelease(made);

    // The text comes back as an array that the caller owns and frees with delete[].
    wchar_t* wide = newWideStringFromQString("D50");
    EXPECT_EQ(std::wstring(wide), L"D50");
    delete[] wide;
}

// Each request gives a new handle and releases the one before; a copy shares no handle with its
// source; empty text gives one NUL.
TEST(CorvexStringTest, HandlesAndCopiesBelongToOneBridge)
{
    CorvexString text(QStringLiteral("Profile.icm"));
    KvUniStringRef first = text.uniString();
    KvUniStringRef second = text.uniString();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(KvUniStringToWide(first), nullptr) << "the first handle was released";
    EXPECT_EQ(uniStringToQString(second), QStringLiteral("Profile.icm"));

    {
        // The block ends the life of both the copy and the assigned bridge. If either had taken
        // over the source's handle, the check of the second handle after the block would fail.
        CorvexString copy(text);
        EXPECT_EQ(copy.text(), text.text());
        KvUniStringRef own = copy.uniString();
        EXPECT_NE(own, second);
        CorvexString assigned;
        assigned = text;
        EXPECT_EQ(assigned.text(), text.text());
        EXPECT_NE(assigned.uniString(), second);
    }
    EXPECT_EQ(uniStringToQString(second), QStringLiteral("Profile.icm")) << "the copies released only their own";

    // Taking the text of the handle the bridge holds keeps the text.
    text = text.uniString();
    EXPECT_EQ(text.text(), QStringLiteral("Profile.icm"));
    text = static_cast<KvUniStringRef>(nullptr);
    EXPECT_TRUE(text.isEmpty());

    CorvexString empty;
    EXPECT_STREQ(empty.utf8(), "");
    EXPECT_EQ(empty.wide()[0], L'\0');
}

TEST(CorvexStringTest, SuffixAndEqualityIgnoreCase)
{
    const CorvexString name(QStringLiteral("Printer.icm"));
    struct Case {
        const char* other;
        bool endsWith, equal;
    };
    // The name with a trailing space fails both tests, so nothing is trimmed. Empty text counts as
    // a suffix of the name but is not equal to it.
    const Case cases[] = {{".ICM", true, false},       {".icm", true, false},        {".icc", false, false},
                          {"PRINTER.ICM", true, true}, {"printer.icm", true, true}, {"Printer.icm ", false, false},
                          {"", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        const QString other = QString::fromLatin1(c.other);
        EXPECT_EQ(name.endsWith(other), c.endsWith);
        EXPECT_EQ(name == other, c.equal);
        // With the QString on the left, QString's own comparison would respect case, so
        // "printer.icm" == name must reach the bridge's comparison too.
        EXPECT_EQ(other == name, c.equal) << "either side";
        EXPECT_EQ(name != other, !c.equal);
    }
    // Read as a plain QString it compares as one.
    const QString& plain = name;
    // Through the QString reference QString's own endsWith runs, which respects case: ".ICM" fails
    // here although the first case above accepts it.
    EXPECT_FALSE(plain.endsWith(QStringLiteral(".ICM")));
}

// A common folder that takes no file gets no copy, and the main log says which file and why; once
// it takes files the copy is whole.
TEST(ProfilesDirectoryTest, ExtraColorantProfilesAreCopiedToTheCommonFolder)
{
    QTemporaryDir program;
    ProfilesDirectory* directory = ProfilesDirectory::instance();
    const QString previous = directory->programProfilesFolder();
    directory->setProgramProfilesFolder(program.path());
    // The 2 in the file name is the number of extra inks that cmykPlusProfilePath(2) is asked for
    // below.
    QFile source(QDir(program.path()).filePath("CMYK_2-Profile.icc"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("profile");
    source.close();

    EXPECT_EQ(directory->labProfilePath(), QDir(program.path()).filePath("Lab-Profile.icm"));
    const QString common = QDir(os::Folders::commonDataFolder()).filePath("Profiles");
    const QString path = QDir(common).filePath("CMYK_2-Profile.icc");
    // A copy left by an earlier run would make the check that no file was created fail.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(common));
    {
        const lumeroc::test::ScopedReadOnlyFolder readOnly(QFile::encodeName(common).toStdString());
        // The target path is returned even though the copy fails, so a path alone does not tell a
        // caller that the file exists.
        EXPECT_EQ(directory->cmykPlusProfilePath(2), path);
    }
    EXPECT_FALSE(QFile::exists(path));
    // The reason is built from strerror(EACCES) and not from fixed words, so the check follows the
    // language of the system's messages.
    EXPECT_TRUE(lumeroc::test::mainLogText().contains(
        QStringLiteral("The profile of 2 extra inks is not copied: %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(EACCES)))))
        << lumeroc::test::mainLogText().right(600).toStdString();

    // The failed attempt is not remembered: the same call now makes the copy. The call after it
    // finds the copy in place and gives the same path.
    EXPECT_EQ(directory->cmykPlusProfilePath(2), path);
    EXPECT_EQ(lumeroc::test::fileBytes(QFile::encodeName(path).toStdString()), "profile");
    EXPECT_EQ(directory->cmykPlusProfilePath(2), path);
    directory->setProgramProfilesFolder(previous);
}

TEST(ReferenceProfilesTest, TheBuildPutsTheLabXyzAndSrgbReferencesBesideTheBinaries)
{
    // The folder ProfilesDirectory uses unless told otherwise.
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath("Profiles"));
    const QString lab = folder.filePath("Lab-Profile.icm"), xyz = folder.filePath("XYZ-Profile.icc"),
                  srgb = folder.filePath("sRGB-Profile.icc");
    // Every profile the build writes carries the Profile ID of its bytes, the print preview's
    // engine-built CMYK profiles too.
    for (const char* name : {"Lab-Profile.icm", "XYZ-Profile.icc", "sRGB-Profile.icc", "labpreview.icc", "cmykPreview.icc"})
        lumeroc::test::expectProfileIdOfFile(folder.filePath(name));
    for (const QString& path : {lab, xyz, srgb}) {
        // The test needs iccdump on the search path. waitForFinished() also gives false when the
        // program cannot be started, not only after 30 seconds.
        QProcess iccdump;   // the other colour tools read them too
        iccdump.start("iccdump", {"-v", "1", path});
        ASSERT_TRUE(iccdump.waitForFinished(30000)) << path.toStdString();
        EXPECT_EQ(iccdump.exitCode(), 0) << path.toStdString() << iccdump.readAllStandardError().toStdString();
    }

    cmsHPROFILE labProfile = cmsOpenProfileFromFile(QFile::encodeName(lab).constData(), "r");
    cmsHPROFILE xyzProfile = cmsOpenProfileFromFile(QFile::encodeName(xyz).constData(), "r");
    cmsHPROFILE srgbProfile = cmsOpenProfileFromFile(QFile::encodeName(srgb).constData(), "r");
    // Stops before a null profile handle could reach the calls below.
    ASSERT_TRUE(labProfile && xyzProfile && srgbProfile);
    EXPECT_EQ(cmsGetColorSpace(labProfile), cmsSigLabData);
    EXPECT_EQ(cmsGetColorSpace(xyzProfile), cmsSigXYZData);
    EXPECT_EQ(cmsGetColorSpace(srgbProfile), cmsSigRgbData);

    // sRGB white and a mid red through the Lab reference; the Lab white back through the XYZ one.
    cmsHTRANSFORM toLab = cmsCreateTransform(srgbProfile, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    cmsHTRANSFORM toXyz = cmsCreateTransform(labProfile, TYPE_Lab_DBL, xyzProfile, TYPE_XYZ_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    ASSERT_TRUE(toLab && toXyz);
    // Little CMS takes RGB given as doubles from 0 to 1, so these are full white and full red.
    const double rgb[2][3] = {{1, 1, 1}, {1, 0, 0}};
    cmsCIELab out[2];
    cmsDoTransform(toLab, rgb, out, 2);
    // Relative colorimetric maps the profile's white to the white of the Lab space, hence L 100
    // with a and b at 0.
    EXPECT_NEAR(out[0].L, 100, 0.01);
    EXPECT_NEAR(out[0].a, 0, 0.01);
    EXPECT_NEAR(out[0].b, 0, 0.01);
    EXPECT_NEAR(out[1].L, 54.29, 0.1) << "sRGB red, D50";
    EXPECT_NEAR(out[1].a, 80.80, 0.2);
    EXPECT_NEAR(out[1].b, 69.89, 0.2);
    cmsCIEXYZ white;
    cmsDoTransform(toXyz, &out[0], &white, 1);
    // L = 100 gives (100 + 16) / 116 = 1 and so Y = 1. With a and b at 0, X and Z are those of the
    // D50 white itself.
    EXPECT_NEAR(white.X, 0.9642, 0.001);
    EXPECT_NEAR(white.Y, 1.0, 0.001);
    EXPECT_NEAR(white.Z, 0.8249, 0.001);
    cmsDeleteTransform(toLab);
    cmsDeleteTransform(toXyz);
    for (cmsHPROFILE p : {labProfile, xyzProfile, srgbProfile})
        cmsCloseProfile(p);
}

} // namespace
