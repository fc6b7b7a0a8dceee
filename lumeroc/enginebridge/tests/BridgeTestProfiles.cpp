/*
 * Makes the ICC profiles the bridge tests work on and writes them to a temporary folder when the
 * object is constructed. The RGB profiles go through save, which takes over the Little CMS handle
 * and closes it whether or not the file was written. The CMYK profile is copied from the test data
 * instead, so tests can edit the copy.
 */
#include "BridgeTestProfiles.h"

#include "Corvex.h"

#include <QDir>
#include <QFile>

BridgeTestProfiles::BridgeTestProfiles()
{
    save(cmsCreate_sRGBProfile(), srgb());
    save(cmsCreate_sRGBProfile(), srgbV2(), 2.1);
    cmsCIExyY d65;
    // 6504 K is the daylight temperature of D65; the call fills in the xyY white of the wide-gamut
    // display.
    cmsWhitePointFromTemp(&d65, 6504);
    const cmsCIExyYTRIPLE rec2020 = {{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}};
    save(makeRgb(rec2020, d65, 2.2), wideDisplay());
    const cmsCIExyYTRIPLE prophotoPrimaries = {{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}};
    save(makeRgb(prophotoPrimaries, *cmsD50_xyY(), 1.8), prophoto());
    cmsHPROFILE printer = cmsCreate_sRGBProfile();
    cmsSetDeviceClass(printer, cmsSigOutputClass);
    save(printer, rgbPrinter());
    QFile::copy(committedCmyk(), cmyk());
    // QFile::copy carries the source's permissions over, so a read-only source would give a copy
    // that no test could edit.
    QFile(cmyk()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString BridgeTestProfiles::committedCmyk()
{
    return QStringLiteral(BRIDGE_TEST_DATA "/proof-cmyk.icc");
}

QString BridgeTestProfiles::path(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QString BridgeTestProfiles::copy(const QString& from, const QString& name) const
{
    const QString to = path(name);
    // QFile::copy refuses to overwrite, so an earlier copy of the same name must go first.
    QFile::remove(to);
    QFile::copy(from, to);
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return to;
}

bool BridgeTestProfiles::addCxf(const QString& profile)
{
    QFile file(profile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The profile is opened from memory so that no file is held open when save writes to the same
    // path.
    const QByteArray bytes = file.readAll();
    file.close();
    cmsHPROFILE h = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    if (!h)
        return false;
    const QByteArray cxf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources/></cc:CxF>\n";
    if (!cmsWriteRawTag(h, cmsTagSignature(KV_TAG_CXF), cxf.constData(), cmsUInt32Number(cxf.size()))) {
        cmsCloseProfile(h);
        return false;
    }
    // Version 0 keeps the version already in the header.
    return save(h, profile, 0);
}

bool BridgeTestProfiles::save(cmsHPROFILE profile, const QString& path, double version)
{
    if (profile && version > 0)
        cmsSetProfileVersion(profile, version);
    const bool saved = profile && cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    if (profile)
        cmsCloseProfile(profile);
    return saved;
}

cmsHPROFILE BridgeTestProfiles::makeRgb(const cmsCIExyYTRIPLE& primaries, const cmsCIExyY& white, double gamma)
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // cmsCreateRGBProfile keeps copies of the curves, and the three entries are one curve, so it
    // is freed once.
    cmsFreeToneCurve(curve);
    return profile;
}
