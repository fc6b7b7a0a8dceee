// The Profile ID check of the engine's tests: the ID stored in a profile's header must be the MD5 of
// the profile with the flags, rendering intent and ID fields zeroed, computed here with Qt's MD5, and
// must equal what Little CMS computes for the same profile. Little CMS hashes the header it writes
// itself, whose primary platform is always Apple's: it is given the profile with that platform, so
// the two sums are over the same bytes.
#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstring>

namespace lumeroc::test {

inline void expectProfileIdOfBytes(QByteArray bytes, const std::string& what)
{
    ASSERT_GE(bytes.size(), 128) << what;
    const QByteArray stored = bytes.mid(84, 16);
    EXPECT_NE(QByteArray(16, '\0'), stored) << what << ": no Profile ID";
    bytes.replace(44, 4, QByteArray(4, '\0'));
    bytes.replace(64, 4, QByteArray(4, '\0'));
    bytes.replace(84, 16, QByteArray(16, '\0'));
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString(), stored.toHex().toStdString())
        << what << ": the ID is not the MD5 of the profile";

    EXPECT_EQ(QByteArray(4, '\0'), bytes.mid(40, 4)) << what << ": the header names a platform";
    const QByteArray id0 = QCryptographicHash::hash(bytes.replace(40, 4, "APPL"), QCryptographicHash::Md5);
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    ASSERT_TRUE(profile) << what;
    ASSERT_TRUE(cmsMD5computeID(profile)) << what;
    cmsUInt8Number id[16];
    cmsGetHeaderProfileID(profile, id);
    cmsCloseProfile(profile);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(id), 16).toHex().toStdString(), id0.toHex().toStdString())
        << what << ": Little CMS computes another ID";
}

inline void expectProfileIdOfFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    expectProfileIdOfBytes(file.readAll(), path.toStdString());
}

} // namespace lumeroc::test
