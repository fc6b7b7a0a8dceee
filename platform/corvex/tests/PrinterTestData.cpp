/*
 * Builds charts of device values, adds what a simulated printer and instrument would read from
 * them, and turns the result into text files, engine colour arrays and reference figures. A new
 * chart holds device values only; measure fills the spectra, XYZ and Lab in the same row order.
 * Writing a .ti3, making measurement colours and computing relative Lab all rely on those rows, so
 * measure has to run first. forward sends the same device rows through a profile with Little CMS,
 * so its result can be compared row by row with the relative Lab. The table functions at the end
 * work on a Little CMS pipeline alone.
 */
#include "PrinterTestData.h"

#include "TestLab.h"
#include "VirtualLab.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace printertest {

Chart cmykFixture()
{
    Chart chart;
    std::ifstream in(CORVEX_TEST_DATA "/cmyk1617.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream row(line);
        std::vector<double> v(4);
        row >> v[0] >> v[1] >> v[2] >> v[3];
        chart.device.push_back(v);
    }
    // The chart keeps its default space and channel count, CMYK and 4, which fits the four columns
    // read. A file that does not open yields no lines and shows up here as a count of 0; the
    // expectation is not fatal, so the caller still receives the chart.
    EXPECT_EQ(1617u, chart.device.size());
    return chart;
}

Chart randomChart(int space, int count, unsigned seed)
{
    Chart chart;
    chart.space = space;
    chart.channels = space == KV_CS_RGB ? 3 : 4;
    // The engine's number sequence for a seed is fixed by the C++ standard, but the way the
    // distribution maps it is not. A seed therefore repeats its chart with one standard library
    // and may give other values with another.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, space == KV_CS_RGB ? 255.0 : 100.0);
    for (int i = 0; i < count; ++i) {
        std::vector<double> v(std::size_t(chart.channels));
        for (double& x : v)
            x = uniform(random);
        chart.device.push_back(v);
    }
    return chart;
}

void measure(Chart& chart, double noise, const std::vector<std::pair<QString, QJsonValue>>& changes)
{
    lumeroc::test::TestLab testLab;
    for (const auto& change : changes)
        testLab.set(change.first, change.second);
    // A negative noise leaves the lab's own settings alone, while 0 still switches noise on with a
    // deviation of zero. These settings come after the caller's changes and before the printer is
    // loaded.
    if (noise >= 0) {
        testLab.set(QStringLiteral("noise.enabled"), true);
        testLab.set(QStringLiteral("noise.reflectance"), noise);
    }
    std::unique_ptr<virtuallab::VirtualLab> lab;
    const virtuallab::Paper* paper = nullptr;
    // A failed load returns from here before the chart is touched. Only this function returns, so
    // a caller that must stop as well has to check for the fatal failure itself.
    ASSERT_NO_FATAL_FAILURE(testLab.loadPrinter(lab, paper));
    const virtuallab::Colorimetry& cie = lab->colorimetry();
    const virtuallab::Spectrum d50 = cie.illuminant(QStringLiteral("D50"));
    const virtuallab::Xyz white = cie.reflectiveXyz(virtuallab::Spectrum(1.0), d50);
    // Clearing first lets a chart be measured again: the new readings replace the old ones and row
    // i still belongs to device row i.
    chart.spectra.clear();
    chart.xyz.clear();
    chart.lab.clear();
    for (const std::vector<double>& d : chart.device) {
        std::vector<double> coverage;
        // Coverage runs from 0 to 1. RGB is inverted because 255 means bare paper: 255 gives 0 and
        // 0 gives 1. CMYK percent is only scaled, so 40 gives 0.4.
        for (double v : d)
            coverage.push_back(chart.space == KV_CS_RGB ? 1.0 - v / 255.0 : v / 100.0);
        virtuallab::Spectrum s = lab->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M1);
        // Noise goes on the spectrum before XYZ and Lab are derived, so all three stored values
        // describe the same noisy reading.
        s = lab->noise().reflective(s);
        virtuallab::Xyz xyz = cie.reflectiveXyz(s, d50);
        virtuallab::Lab measured = virtuallab::Colorimetry::lab(xyz, white);
        chart.spectra.push_back(s.values());
        chart.xyz.push_back({{xyz.X, xyz.Y, xyz.Z}});
        chart.lab.push_back({{measured.L, measured.a, measured.b}});
    }
}

void writeTi3(const Chart& chart, const QString& path, bool lab)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&file);
    const bool rgb = chart.space == KV_CS_RGB;
    const char* const colour = lab ? "LAB" : "XYZ";
    out << "CTI3\n\nDESCRIPTOR \"printer chart\"\nORIGINATOR \"test\"\nDEVICE_CLASS \"OUTPUT\"\n";
    out << "COLOR_REP \"" << (rgb ? "RGB_" : "CMYK_") << colour << "\"\n\n";
    // The field count has to match the format line below: the sample id, three or four device
    // channels and three colour values make 7 or 8.
    out << "NUMBER_OF_FIELDS " << (rgb ? 7 : 8) << "\nBEGIN_DATA_FORMAT\n";
    out << (rgb ? "SAMPLE_ID RGB_R RGB_G RGB_B " : "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K ");
    out << (lab ? "LAB_L LAB_A LAB_B\n" : "XYZ_X XYZ_Y XYZ_Z\n");
    out << "END_DATA_FORMAT\n\nNUMBER_OF_SETS " << chart.device.size() << "\nBEGIN_DATA\n";
    out.setRealNumberPrecision(8);
    for (std::size_t i = 0; i < chart.device.size(); ++i) {
        out << (i + 1);
        // The file holds RGB on a 0 to 100 scale, so 255 is written as 100 and 127.5 as 50; CMYK
        // is in percent already.
        for (double v : chart.device[i])
            out << ' ' << (rgb ? v / 2.55 : v);
        const std::array<double, 3>& c = lab ? chart.lab[i] : chart.xyz[i];
        out << ' ' << c[0] << ' ' << c[1] << ' ' << c[2] << '\n';
    }
    out << "END_DATA\n";
}

bool haveTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Not OutsideDisplays' runTool: a program that does not start or is cut off at its time hands back
// no output.
bool run(const QString& program, const QStringList& arguments, const QString& folder, int timeoutSeconds,
         QString* output)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    // The time limit starts after the program has started, which has its own 10 seconds. Waiting
    // again after the kill lets the process end before its QProcess is destroyed.
    if (!process.waitForFinished(timeoutSeconds * 1000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    // The output is handed over before the exit code is judged, so a caller can show what a
    // failing program printed. Standard error is part of it through the merged channels.
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The array has one element per device row, and its length is not returned; the caller takes it
// from chart.device.size() when releasing.
KvColorRef* targets(const Chart& chart)
{
    KvColorRef* out = new KvColorRef[chart.device.size()];
    for (std::size_t i = 0; i < chart.device.size(); ++i) {
        int status = -1;
        out[i] = KvColorCreate(chart.device[i].data(), chart.channels, chart.space, nullptr, &status);
        EXPECT_EQ(CX_SUCCESS, status);
    }
    return out;
}

KvColorRef* measurements(const Chart& chart, bool spectral)
{
    KvColorRef* out = new KvColorRef[chart.device.size()];
    for (std::size_t i = 0; i < chart.device.size(); ++i) {
        int status = -1;
        if (spectral) {
            // From 380 to 730 in steps of 10 there are 350 / 10 + 1 = 36 bands, the size of each
            // stored spectrum and the count passed below.
            KvSpectralRange range{380, 730, 10};
            out[i] = KvColorCreate(chart.spectra[i].data(), 36, KV_CS_SPECTRAL, &range, &status);
        } else {
            out[i] = KvColorCreate(chart.lab[i].data(), 3, KV_CS_LAB, nullptr, &status);
        }
        EXPECT_EQ(CX_SUCCESS, status);
    }
    return out;
}

std::vector<std::array<double, 3>> relativeLab(const Chart& chart, const std::array<double, 3>& paper)
{
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    std::vector<std::array<double, 3>> out;
    for (const auto& x : chart.xyz) {
        // The division cancels the scale, so patch and paper only need to share one. The paper
        // itself becomes D50 and so Lab 100, 0, 0; a neutral patch with half the paper's XYZ comes
        // out at L of about 76.
        cmsCIEXYZ rel{x[0] / paper[0] * d50->X, x[1] / paper[1] * d50->Y, x[2] / paper[2] * d50->Z};
        cmsCIELab lab;
        cmsXYZ2Lab(d50, &lab, &rel);
        out.push_back({{lab.L, lab.a, lab.b}});
    }
    return out;
}

std::vector<std::array<double, 3>> forward(const std::string& profile, int intent, const Chart& chart)
{
    std::vector<std::array<double, 3>> out;
    cmsHPROFILE device = cmsOpenProfileFromFile(profile.c_str(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    EXPECT_TRUE(device && lab);
    if (!device || !lab)
        return out;
    const bool rgb = chart.space == KV_CS_RGB;
    cmsHTRANSFORM t = cmsCreateTransform(device, rgb ? TYPE_RGB_DBL : TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
                                         cmsUInt32Number(intent), cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    EXPECT_TRUE(t);
    if (t) {
        for (const auto& d : chart.device) {
            double in[4];
            // Little CMS takes floating-point RGB from 0 to 1 but ink values in percent, hence
            // only RGB is divided.
            for (int c = 0; c < chart.channels; ++c)
                in[c] = rgb ? d[std::size_t(c)] / 255.0 : d[std::size_t(c)];
            cmsCIELab v;
            cmsDoTransform(t, in, &v, 1);
            out.push_back({{v.L, v.a, v.b}});
        }
        cmsDeleteTransform(t);
    }
    cmsCloseProfile(device);
    cmsCloseProfile(lab);
    return out;
}

Stats deltaE2000(const std::vector<std::array<double, 3>>& a, const std::vector<std::array<double, 3>>& b)
{
    Stats s;
    std::vector<double> d;
    // Rows are compared by index up to the shorter list; surplus rows are ignored. With no pairs
    // the statistics stay at 0.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        cmsCIELab x{a[i][0], a[i][1], a[i][2]}, y{b[i][0], b[i][1], b[i][2]};
        d.push_back(cmsCIE2000DeltaE(&x, &y, 1, 1, 1));
    }
    if (d.empty())
        return s;
    for (double v : d)
        s.mean += v;
    s.mean /= double(d.size());
    std::sort(d.begin(), d.end());
    // The 95th percentile is the value at the nearest rank, not an interpolation. For 1617 patches
    // ceil(1536.15) is 1537, so index 1536 is taken; a single value gives index 0. This needs the
    // sorted order from the line above.
    s.p95 = d[std::min(d.size() - 1, std::size_t(std::ceil(0.95 * double(d.size()))) - 1)];
    s.max = d.back();
    return s;
}

std::array<double, 3> decodeLab(const float* u, int version)
{
    // Version 4 maps 0..1 to L 0..100 and a, b -128..127. The older 16-bit encoding puts L 100 at
    // 65280 (65280 / 652.80) and neutral a, b at 32768 (32768 / 256 - 128 = 0), so its full scale
    // reaches slightly above 100.
    if (version >= 4)
        return {{u[0] * 100.0, u[1] * 255.0 - 128.0, u[2] * 255.0 - 128.0}};
    return {{u[0] * 65535.0 / 652.80, u[1] * 65535.0 / 256.0 - 128.0, u[2] * 65535.0 / 256.0 - 128.0}};
}

// The darkest lightness a CMYK A2B table gives over its 17-point grid under 300 % ink.
double darkestUnderLimit(const cmsPipeline* table, int version)
{
    double darkest = 100;
    for (int i = 0; i < 17 * 17 * 17 * 17; ++i) {
        // The index is read as four base-17 digits, with 4913 = 17³ and 289 = 17². Index 5491
        // gives the digits 1, 2, 0, 0 and so the inks 1/16, 2/16, 0, 0.
        float in[4] = {float(i / 4913) / 16, float(i / 289 % 17) / 16, float(i / 17 % 17) / 16, float(i % 17) / 16};
        // The small tolerance keeps nodes at exactly 300 %, such as 1, 1, 1, 0. The next possible
        // total is 3.0625, well outside it.
        if (in[0] + in[1] + in[2] + in[3] > 3.0f + 1e-6f)
            continue;
        float out[3];
        cmsPipelineEvalFloat(in, out, const_cast<cmsPipeline*>(table));
        darkest = std::min(darkest, decodeLab(out, version)[0]);
    }
    return darkest;
}

double largestEntryInk(const cmsPipeline* table)
{
    const _cmsStageCLutData* clut = nullptr;
    const _cmsStageToneCurvesData* after = nullptr; // the output curves the entries are read through
    // Curve sets met before the CLUT are input curves and are passed over, because clut is still
    // null at that point.
    for (cmsStage* stage = cmsPipelineGetPtrToFirstStage(table); stage; stage = cmsStageNext(stage))
        if (cmsStageType(stage) == cmsSigCLutElemType)
            clut = static_cast<const _cmsStageCLutData*>(cmsStageData(stage));
        else if (clut && !after && cmsStageType(stage) == cmsSigCurveSetElemType)
            after = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(stage));
    // The table is a union of 16-bit and float values, so a float CLUT must not be read through
    // Tab.T. Zero outputs would keep the loop below from advancing.
    if (!clut || clut->HasFloatValues || clut->Params->nOutputs == 0)
        return -1;
    const std::size_t outputs = clut->Params->nOutputs;
    if (after && after->nCurves != outputs)
        return -1;
    double largest = 0;
    // nEntries counts single values, not grid nodes, so each step covers one node's outputs. Three
    // channels at 65535 and one at 0 add up to 3, which is 300 %.
    for (std::size_t e = 0; e + outputs <= clut->nEntries; e += outputs) {
        double sum = 0;
        for (std::size_t c = 0; c < outputs; ++c)
            sum += after ? cmsEvalToneCurve16(after->TheCurves[c], clut->Tab.T[e + c]) : clut->Tab.T[e + c];
        largest = std::max(largest, sum / 65535.0);
    }
    return largest;
}

} // namespace printertest
