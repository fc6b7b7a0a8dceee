// The judges of a scanner input profile built from a scan's patches: Little CMS evaluates the
// profile's A2B0 at each patch against its reference, and ArgyllCMS's profcheck judges it on the
// patches written as a .ti3 file. For test targets that link Little CMS and see the scanner module's
// headers. Header only.
#pragma once

#include "ScannerProfileWorkflow.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace lumeroc::test {

// Per-patch CIEDE2000 and CMC(2:1) of a profile's A2B0 evaluated by Little CMS against the patches'
// references.
struct LcmsFit {
    std::vector<double> de2000;
    std::vector<double> cmc;
    double mean2000() const { return mean(de2000); }
    double meanCmc() const { return mean(cmc); }
    double max2000() const { return de2000.empty() ? 0 : *std::max_element(de2000.begin(), de2000.end()); }
    static double mean(const std::vector<double>& v)
    {
        double s = 0;
        for (double x : v)
            s += x;
        return v.empty() ? 0 : s / double(v.size());
    }
};

inline LcmsFit lcmsFit(const QString& profilePath, const std::vector<ScannerBuildPatch>& patches)
{
    LcmsFit fit;
    cmsHPROFILE input = cmsOpenProfileFromFile(profilePath.toUtf8().constData(), "r");
    EXPECT_NE(input, nullptr) << profilePath.toStdString();
    if (!input)
        return fit;
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(input, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                         cmsFLAGS_NOOPTIMIZE);
    EXPECT_NE(t, nullptr);
    for (const ScannerBuildPatch& p : patches) {
        const double rgb[3] = {p.rgb[0] / 255.0, p.rgb[1] / 255.0, p.rgb[2] / 255.0};
        cmsCIELab got{}, want{p.lab[0], p.lab[1], p.lab[2]};
        cmsDoTransform(t, rgb, &got, 1);
        fit.de2000.push_back(cmsCIE2000DeltaE(&got, &want, 1, 1, 1));
        // CMC weighs by the reference: it comes first.
        fit.cmc.push_back(cmsCMCdeltaE(&want, &got, 2, 1));
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(lab);
    cmsCloseProfile(input);
    return fit;
}

// The patches as an ArgyllCMS .ti3 file (Lab references, RGB in percent) for profcheck.
inline void writeTi3(const QString& path, const std::vector<ScannerBuildPatch>& patches)
{
    std::ofstream out(path.toStdString());
    out << "CTI3\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\n"
        << "DEVICE_CLASS \"INPUT\"\nCOLOR_REP \"LAB_RGB\"\n\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\n"
        << "SAMPLE_ID LAB_L LAB_A LAB_B RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS " << patches.size()
        << "\nBEGIN_DATA\n";
    out.precision(8);
    for (std::size_t i = 0; i < patches.size(); ++i)
        out << (i + 1) << ' ' << patches[i].lab[0] << ' ' << patches[i].lab[1] << ' ' << patches[i].lab[2] << ' '
            << patches[i].rgb[0] * 100.0 / 255.0 << ' ' << patches[i].rgb[1] * 100.0 / 255.0 << ' '
            << patches[i].rgb[2] * 100.0 / 255.0 << '\n';
    out << "END_DATA\n";
}

// profcheck's mean and maximum CIEDE2000 of `profile` on the .ti3 file `ti3`; false (with what it
// said on stderr) when it does not finish or says no figures.
inline bool profcheck(const QString& ti3, const QString& profile, double& mean, double& maximum)
{
    QProcess p;
    p.start(QStringLiteral("profcheck"), {QStringLiteral("-k"), ti3, profile});
    if (!p.waitForFinished(120000))
        return false;
    const QString text = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    const QRegularExpression re(QStringLiteral("max\\.\\s*=\\s*([0-9.]+),\\s*avg\\.\\s*=\\s*([0-9.]+)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) {
        std::fprintf(stderr, "profcheck: %s\n", qPrintable(text));
        return false;
    }
    maximum = m.captured(1).toDouble();
    mean = m.captured(2).toDouble();
    return true;
}

} // namespace lumeroc::test
