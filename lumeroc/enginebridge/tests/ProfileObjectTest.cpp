/*
 * Checks how profile objects behave around opening: which calls fail without an open file, what is
 * kept after the first read, and where display parameters come from. Each profile test works on
 * files in a BridgeTestProfiles folder, changes them through the SDK wrapper or the CxF helper,
 * and then reads them back through Profile or DisplayProfile. Failures are checked twice where a
 * message is expected, by the returned value and by the main log text.
 */
#include "BridgeTestProfiles.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "Customization.h"
#include "DisplayProfile.h"
#include "Logger.h"
#include "MainLogText.h"
#include "ProfileFileNames.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using lumeroc::test::mainLogText;

// Embeds a CxF3 document with display parameters (ambient lux, CIECAM02) into a copy of a profile.
bool embedDisplayParams(const QString& from, const QString& to, double lux, bool ciecam02)
{
    // Starts as a failure, so a success at the end has to have been reported by the engine calls
    // that share this variable.
    int status = CX_FAILURE;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    KvProfileParamsRef params = KvProfileDisplayParamsCreate(&status);
    KvProfileParamsSetNumber(params, KV_DISPLAY_AMBIENT_LUX, lux, &status);
    KvProfileParamsSetNumber(params, KV_DISPLAY_USE_CIECAM02, ciecam02 ? 1 : 0, &status);
    KvCxf3AddProfileParams(stream, params, &status);
    char* text = nullptr;
    int length = 0;
    const bool written = KvCxf3WriteStream(stream, &text, &length, &status) && status == CX_SUCCESS;
    CorvexString input(from), output(to);
    // Embedding reports into the same status, so the return value below covers both writing the
    // document and embedding it. Nothing returns early, so the releases run on either path.
    if (written)
        KvProfileEmbedCxfData(input.uniString(), output.uniString(), text, &status);
    KvUniCStringRelease(text);
    KvProfileParamsRelease(params);
    KvCxf3CloseStream(stream, nullptr);
    return written && status == CX_SUCCESS;
}

TEST(ProfileTest, MetadataIsReadOnceFromAnOpenProfile)
{
    BridgeTestProfiles profiles;
    const QString own = profiles.copy(profiles.srgb(), "own.icc");
    ASSERT_TRUE(CorvexSDKWrapper::instance()->setProfileMetadataValue(own, "CreatorApp", "Quorlen"));

    Profile unopened;
    // A failed open leaves the object usable but without a profile reference: later queries answer
    // false and the metadata query logs the path that was tried.
    EXPECT_FALSE(unopened.open(profiles.path("missing.icc")));
    EXPECT_FALSE(unopened.metadataValueEquals("CreatorApp", "Quorlen"));
    EXPECT_TRUE(mainLogText().contains(QStringLiteral("Profile reference is NULL. Profile needs to be open'd first. Profilename: %1")
                                           .arg(profiles.path("missing.icc"))));
    int space = -1;
    EXPECT_FALSE(unopened.colorSpace(space));

    Profile profile;
    ASSERT_TRUE(profile.open(own));
    // The stored value is "Quorlen"; matching "QUORLEN" shows that the comparison ignores case.
    EXPECT_TRUE(profile.metadataValueEquals("CreatorApp", "QUORLEN"));
    // What was read stays: a later change of the file is not seen by the same object.
    ASSERT_TRUE(CorvexSDKWrapper::instance()->setProfileMetadataValue(own, "CreatorApp", "Other"));
    EXPECT_TRUE(profile.metadataValueEquals("CreatorApp", "Quorlen"));
    // Merging changes the object's own metadata and replaces a key already present, so "Quorlen"
    // gives way to "Merged".
    profile.mergeMetadata({{"CreatorApp", "Merged"}, {"Extra", "1"}});
    EXPECT_EQ(profile.metadata().value("CreatorApp"), QStringLiteral("Merged"));
    ASSERT_TRUE(profile.colorSpace(space));
    EXPECT_EQ(space, KV_CS_RGB);
}

TEST(ProfileTest, DisplayParametersComeFromTheEmbeddedCxf)
{
    BridgeTestProfiles profiles;
    const QString withParams = profiles.path("display-with-params.icc");
    ASSERT_TRUE(embedDisplayParams(profiles.srgb(), withParams, 160, true));

    DisplayProfile display;
    // Starts at 5 so that the -1 expected below can only come from the failed call, which
    // overwrites the caller's variable.
    double lux = 5;
    EXPECT_FALSE(display.ambientLux(lux)) << "no parameters loaded yet";
    EXPECT_EQ(lux, -1);
    ASSERT_TRUE(display.open(withParams));
    display.close();
    ASSERT_TRUE(display.open(withParams)); // opened, closed and opened again
    ASSERT_TRUE(display.loadDisplayParams());
    ASSERT_TRUE(display.ambientLux(lux));
    EXPECT_DOUBLE_EQ(lux, 160);
    EXPECT_TRUE(display.usesCIECAM02());

    DisplayProfile withoutCxf;
    ASSERT_TRUE(withoutCxf.open(profiles.srgb()));
    // A profile without CxF data still opens; only the two loads fail, and the CIECAM02 flag then
    // reads false.
    EXPECT_FALSE(withoutCxf.loadCxf());
    EXPECT_FALSE(withoutCxf.loadDisplayParams());
    EXPECT_FALSE(withoutCxf.usesCIECAM02());
    EXPECT_TRUE(mainLogText().contains(QStringLiteral("Failed to read Cxf from profile : %1").arg(profiles.srgb())));
}

TEST(ProfileTest, ProfileFileNamesKeepIccSuffixesOnly)
{
    // Only the last suffix counts, in any letter case: "Press.icc.bak" ends in "bak" and gains
    // ".icm", while "Press.ICC" stays unchanged.
    const struct {
        const char* name;
        const char* normalized;
    } cases[] = {{"Press.ICC", "Press.ICC"}, {"Press.Icm", "Press.Icm"}, {"Press", "Press.icm"},
                 {"Press.v2", "Press.v2.icm"}, {"Press.icc.bak", "Press.icc.bak.icm"}};
    for (const auto& c : cases)
        EXPECT_EQ(normalizeProfileFileName(QString::fromLatin1(c.name)), QString::fromLatin1(c.normalized)) << c.name;
    EXPECT_FALSE(isProfileInColorDirectory(QStringLiteral("../Absent.icc")));
}

} // namespace
