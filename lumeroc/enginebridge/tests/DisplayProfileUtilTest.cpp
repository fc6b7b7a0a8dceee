// Display profile installation and video LUTs, as far as they need no X display: the LUT counts the
// bridge refuses, the messages of the installation and the extraction of a profile's 'vcgt'.
#include "BridgeTestProfiles.h"
#include "DisplayProfileUtil.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

namespace {

// An sRGB display profile whose 'vcgt' raises every channel by a gamma of its own.
QString profileWithVcgt(const BridgeTestProfiles& profiles, const QString& name, const double gamma[3])
{
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    cmsHPROFILE icc = BridgeTestProfiles::makeRgb(primaries, {0.3127, 0.3290, 1}, 2.2);
    cmsToneCurve* curves[3];
    for (int c = 0; c < 3; ++c)
        curves[c] = cmsBuildGamma(nullptr, gamma[c]);
    EXPECT_TRUE(cmsWriteTag(icc, cmsSigVcgtTag, curves));
    for (cmsToneCurve* curve : curves)
        cmsFreeToneCurve(curve);
    const QString path = profiles.path(name);
    EXPECT_TRUE(BridgeTestProfiles::save(icc, path, 2.1));
    return path;
}

} // namespace

TEST(DisplayProfileUtil, SetLutsTakesExactlyOneSet)
{
    // 767 values would have the engine read one past the end; 769 or two sets are no set it knows.
    for (int count : {0, 1, 767, 769, 1536}) {
        QVector<unsigned short> luts(count, 0);
        EXPECT_FALSE(DisplayProfileUtil::setLuts(0, luts)) << count;
    }
}

TEST(DisplayProfileUtil, InstallReportsWhatItCannotDo)
{
    QString message = QStringLiteral("left over");
    EXPECT_TRUE(DisplayProfileUtil::installDisplayProfile(QString(), 1, message));
    EXPECT_TRUE(message.isEmpty());

    const QString missing = QDir::temp().filePath(QStringLiteral("no-such-profile.icc"));
    EXPECT_FALSE(DisplayProfileUtil::installDisplayProfile(missing, 1, message));
    EXPECT_EQ(QStringLiteral("Error trying to install profile %1. File does not exist.").arg(missing), message);
}

TEST(DisplayProfileUtil, ExtractsTheVcgtAsLittleCmsReadsIt)
{
    BridgeTestProfiles profiles;
    const double gamma[3] = {1.1, 0.9, 1.3};
    const QString path = profileWithVcgt(profiles, QStringLiteral("vcgt.icc"), gamma);

    QVector<unsigned short> display, plain;
    ASSERT_TRUE(DisplayProfileUtil::extractDisplayLuts(path, display));
    ASSERT_TRUE(DisplayProfileUtil::extractLuts(path, plain));
    ASSERT_EQ(768, display.size());
    EXPECT_EQ(display, plain);
    for (int c = 0; c < 3; ++c)
        for (int i : {0, 17, 128, 200, 255}) {
            const double expected = std::pow(i / 255.0, gamma[c]) * 65535.0;
            EXPECT_NEAR(expected, display[c * 256 + i], 1.5) << "channel " << c << " level " << i;
        }

    // A missing file or one that is not a profile leaves the caller's vector as it was.
    QVector<unsigned short> kept{1, 2, 3};
    EXPECT_FALSE(DisplayProfileUtil::extractDisplayLuts(profiles.path(QStringLiteral("missing.icc")), kept));
    EXPECT_FALSE(DisplayProfileUtil::extractLuts(profiles.path(QStringLiteral("missing.icc")), kept));
    QFile junk(profiles.path(QStringLiteral("junk.icc")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(300, 'j'));
    junk.close();
    EXPECT_FALSE(DisplayProfileUtil::extractDisplayLuts(junk.fileName(), kept));
    EXPECT_EQ((QVector<unsigned short>{1, 2, 3}), kept);
}
