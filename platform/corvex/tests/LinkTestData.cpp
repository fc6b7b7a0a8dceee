/*
 * Builds printer profiles and device links through the engine from measured charts, then scores a
 * link by what it prints. A link's two charts and its LinkSpec pass through linkParams into
 * buildLink, which writes the file; judgeLink sends a CMYK grid through that file with Little CMS,
 * measures the resulting inks on the duller printer and compares them with what the grid prints on
 * the default one. Each side is taken relative to its own paper, found by paperOf. Charts must
 * therefore be measured before they come here, and the second printer's profile must exist before
 * judgeLink runs.
 */
#include "LinkTestData.h"

#include "EngineTestSupport.h"

#include <QJsonArray>

#include <lcms2.h>

#include <algorithm>
#include <cmath>

using namespace printertest;

namespace linktest {

std::vector<std::pair<QString, QJsonValue>> dullerPrinter()
{
    std::vector<std::pair<QString, QJsonValue>> changes;
    QJsonArray reflectance;
    for (int i = 0; i < 36; ++i) {
        // The 36 bands run from 380 to 730 nm in steps of 10.
        const double wavelength = 380 + 10 * i;
        // The base rises in a straight line from 0.7144 at 380 nm to 0.8894 at 470 nm, then stays
        // at 0.89.
        const double base = i < 10 ? 0.7144 + (0.8894 - 0.7144) * i / 9.0 : 0.89;
        // Bands below 500 nm lose more than the rest, which yellows the paper: 490 nm gives 0.89 *
        // 0.72 = 0.641, 500 nm gives 0.89 * 0.82 = 0.730.
        reflectance.append(base * (wavelength < 500 ? 0.72 : 0.82));
    }
    changes.push_back({QStringLiteral("printer.papers[0].reflectance"), reflectance});
    // A brightener would add fluorescent light in the blue and work against the yellowing above.
    changes.push_back({QStringLiteral("printer.papers[0].brightener.strength"), 0.0});
    for (int c = 0; c < 4; ++c)
        changes.push_back({QStringLiteral("printer.colorants[%1].dotGain").arg(c), 0.24});
    return changes;
}

// The first blank patch wins: all channels 255 in an RGB chart, all 0 in any other. The comparison
// is exact, so a nearly blank patch does not count, and xyz must already be filled in step with
// device.
std::array<double, 3> paperOf(const Chart& chart)
{
    for (std::size_t i = 0; i < chart.device.size(); ++i) {
        bool blank = true;
        for (double v : chart.device[i])
            blank = blank && (chart.space == KV_CS_RGB ? v == 255 : v == 0);
        if (blank)
            return chart.xyz[i];
    }
    // XYZ on the scale where white has Y = 100.
    return {{96.42, 100, 82.49}};
}

int buildPrinter(const Chart& chart, const QString& file)
{
    int status = -1;
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(&status);
    // Version 2: the peer linker reads those.
    KvProfilePrinterParamsSetProfileVersion(params, 2, &status);
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 300, &status);
    KvProfilePrinterParamsSetInkLimit(params, limit, &status);
    KvInkLimitRelease(limit);
    KvColorRef* t = targets(chart);
    KvColorRef* m = measurements(chart);
    corvextest::String out(KvUniStringCreateWithUTF8(file.toUtf8().constData(), &status));
    // The last call to receive status, so its outcome is what the function returns.
    KvProfileRef profile = KvPrinterProfileCreate(t, m, int(chart.device.size()), out.get(), params, nullptr,
                                                  nullptr, &status);
    if (profile)
        KvProfileRelease(profile);
    KvColorArrayRelease(t, int(chart.device.size()));
    KvColorArrayRelease(m, int(chart.device.size()));
    KvProfileParamsRelease(params);
    return status;
}

LinkParams linkParams(const Chart& input, const Chart& output, const LinkSpec& spec)
{
    int status = -1;
    LinkParams p(KvLinkProfileParamsCreate(output.space, input.space, &status));
    KvLinkProfileParamsSetProfileVersion(p.get(), spec.version, &status);
    KvLinkProfileParamsSetGamutMapping(p.get(), spec.mapping, &status);
    KvLinkProfileParamsSetLinkType(p.get(), spec.type, &status);
    KvLinkProfileParamsSetTableDimensions(p.get(), spec.points, &status);
    // Zero means no limit is passed on, leaving the engine's own setting in place.
    if (spec.inkLimit) {
        KvLinkProfileParamsSetInkLimit(p.get(), spec.inkLimit, &status);
    }
    for (int component : spec.preserve) {
        KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(p.get(), component, 0, 0,
                                                                        KV_LINK_SOLID_COLOR_MANAGED, &status);
    }
    // Side 0 is the input chart, handed over as target data; side 1 is the output chart, handed
    // over as source data.
    for (int side = 0; side < 2; ++side) {
        const Chart& chart = side ? output : input;
        KvColorRef* t = targets(chart);
        KvColorRef* m = measurements(chart);
        if (side)
            KvLinkProfileParamsSetSourceData(p.get(), t, m, int(chart.device.size()), &status);
        else
            KvLinkProfileParamsSetTargetData(p.get(), t, m, int(chart.device.size()), &status);
        KvColorArrayRelease(t, int(chart.device.size()));
        KvColorArrayRelease(m, int(chart.device.size()));
    }
    return p;
}

int buildLink(const QString& file, const Chart& input, const Chart& output, const LinkSpec& spec,
              KvProgressControlRef progress)
{
    LinkParams p = linkParams(input, output, spec);
    int status = -1;
    corvextest::String out(KvUniStringCreateWithUTF8(file.toUtf8().constData(), &status));
    // The link tests expect the first model in the profile sequence to read "first.icc", the last
    // part of the path given here.
    KvNameValueMapRef meta = KvNameValueMapCreate(&status);
    corvextest::String key(KvUniStringCreateWithUTF8("DeviceLinkSourceProfileName", &status));
    corvextest::String value(KvUniStringCreateWithUTF8("/profiles/first.icc", &status));
    KvNameValueMapAddValue(meta, key.get(), value.get(), &status);
    KvProfileRef profile = KvLinkProfileCreateAdv(p.get(), out.get(), meta, progress, &status);
    if (profile)
        KvProfileRelease(profile);
    KvNameValueMapRelease(meta);
    return status;
}

// Device values (percent or 0-255) through a link, as Little CMS runs it.
std::vector<std::vector<double>> through(const QString& link, const std::vector<std::vector<double>>& in, bool rgbInput)
{
    cmsHPROFILE h = cmsOpenProfileFromFile(link.toUtf8().constData(), "r");
    std::vector<std::vector<double>> out;
    // An empty result means that the link did not open or gave no transform; otherwise there is
    // one row of four inks per input, in the same order.
    if (!h)
        return out;
    // A device link holds both ends, so no second profile is given. Without cmsFLAGS_NOOPTIMIZE
    // Little CMS may resample the table, and the node-by-node comparison with the engine's values
    // would no longer see the file's own nodes.
    cmsHTRANSFORM t = cmsCreateTransform(h, rgbInput ? TYPE_RGB_DBL : TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL,
                                         cmsGetHeaderRenderingIntent(h), cmsFLAGS_NOOPTIMIZE);
    if (!t) {
        cmsCloseProfile(h);
        return out;
    }
    for (const auto& v : in) {
        // Room for four channels, so a row of in may hold no more than that.
        double src[4], dst[4];
        for (std::size_t c = 0; c < v.size(); ++c)
            src[c] = rgbInput ? v[c] / 255.0 : v[c]; // Little CMS: RGB 0..1, inks in percent
        cmsDoTransform(t, src, dst, 1);
        out.push_back({dst[0], dst[1], dst[2], dst[3]});
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(h);
    return out;
}

// Gives 1296 patches with black changing fastest: index 1 is {0, 0, 0, 20} and index 6 is {0, 0,
// 20, 0}.
Chart grid6()
{
    Chart chart;
    for (int c = 0; c < 6; ++c)
        for (int m = 0; m < 6; ++m)
            for (int y = 0; y < 6; ++y)
                for (int k = 0; k < 6; ++k)
                    chart.device.push_back({20.0 * c, 20.0 * m, 20.0 * y, 20.0 * k});
    return chart;
}

// The colours of the 6^4 grid on the first printer that the second reaches (its profile's relative
// colorimetric round trip within 1 unit), and how a link prints them on the second: CIEDE2000 of
// the media-relative colours.
Stats judgeLink(const QString& link, const Chart& first, const Chart& second, const QString& secondProfile,
                std::size_t* inGamut)
{
    Chart input = grid6();
    measure(input, 0.0);
    // The aim is what the first printer really prints, measured on the lab and not predicted by
    // its profile.
    const auto wanted = relativeLab(input, paperOf(first));
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE out = cmsOpenProfileFromFile(secondProfile.toUtf8().constData(), "r");
    cmsHTRANSFORM toDevice = cmsCreateTransform(lab, TYPE_Lab_DBL, out, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHTRANSFORM toLab = cmsCreateTransform(out, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    Chart reached;
    std::vector<std::array<double, 3>> reference;
    const auto linked = through(link, input.device);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        cmsCIELab v{wanted[i][0], wanted[i][1], wanted[i][2]}, back;
        double device[4];
        cmsDoTransform(toDevice, &v, device, 1);
        cmsDoTransform(toLab, device, &back, 1);
        // A colour beyond the second printer's gamut is moved to one it can print, so it comes
        // back changed: a round trip of 3 units drops the patch, one of 0.4 keeps it.
        if (cmsCIE2000DeltaE(&v, &back, 1, 1, 1) > 1.0)
            continue;
        // The measured colour is kept, not the round-trip result, so the profile only selects
        // patches and adds no error of its own to the score. Both lists grow together because
        // deltaE2000 pairs them by index.
        reference.push_back(wanted[i]);
        reached.device.push_back(linked[i]);
    }
    cmsDeleteTransform(toDevice);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(out);
    cmsCloseProfile(lab);
    // Lets the caller check that the statistics rest on enough patches; the link tests ask for
    // more than 300.
    if (inGamut)
        *inGamut = reference.size();
    measure(reached, 0.0, dullerPrinter());
    return deltaE2000(relativeLab(reached, paperOf(second)), reference);
}


} // namespace linktest
