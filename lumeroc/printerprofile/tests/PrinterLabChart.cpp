/*
 * Makes CMYK or six-ink device values, simulates their Lab readings and passes both on as a chart
 * record or as a text file for external tools. Devices and readings are two lists matched by
 * index, so they have to stay in the same order from measure to fillChart and writeTi3. Failures
 * in making the data are reported as non-fatal gtest failures and the functions still return, with
 * an empty or short list, so a caller that needs the data checks its size. The file from writeTi3
 * is what profcheckAverage hands to profcheck through run.
 */
#include "PrinterLabChart.h"

#include "CmykColorValue.h"
#include "LabColorValue.h"
#include "Patch.h"
#include "SixColorValue.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

namespace printerlab {

QList<Device> cmyk1617()
{
    QList<Device> devices;
    std::ifstream in(PRINTERPROFILE_CHART_DATA "/cmyk1617.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first four numbers of a row are read; further columns are ignored.
        std::istringstream row(line);
        Device v(4);
        row >> v[0] >> v[1] >> v[2] >> v[3];
        devices << v;
    }
    // A file that cannot be opened yields no lines, so it shows up here as a size of 0.
    EXPECT_EQ(1617, devices.size());
    return devices;
}

QList<Device> randomCmyk(int count, unsigned seed)
{
    // The generator is local, so the same seed and count give the same list on each call, whatever
    // ran before.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 100.0);
    QList<Device> devices;
    for (int i = 0; i < count; ++i) {
        Device v(4);
        for (double& x : v)
            x = uniform(random);
        // Keep to what a press prints: at most 300 % in all.
        double total = v[0] + v[1] + v[2] + v[3];
        // Scaling all four inks by one factor keeps their proportions: four inks at 90 make 360,
        // the factor is 300/360, and each ends at 75. The total is taken before the loop, so the
        // factor does not drift as the values change.
        if (total > 300.0)
            for (double& x : v)
                x *= 300.0 / total;
        devices << v;
    }
    return devices;
}

std::vector<Lab> measure(const QList<Device>& devices, const Changes& changes)
{
    std::vector<Lab> labs;
    lumeroc::test::TestLab testLab;
    // The changes have to be in place before load, which makes the lab that is measured.
    for (const auto& change : changes)
        testLab.set(change.first, change.second);
    QString error;
    std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    EXPECT_TRUE(lab) << error.toStdString();
    if (!lab)
        return labs;
    const virtuallab::Paper* paper = lab->printer().paper(QString());
    EXPECT_TRUE(paper);
    if (!paper)
        return labs;
    const virtuallab::Colorimetry& cie = lab->colorimetry();
    const virtuallab::Spectrum d50 = cie.illuminant(QStringLiteral("D50"));
    // The white is a perfect reflector (1.0 at each wavelength) under D50, not the paper, so bare
    // paper keeps its own colour in the readings.
    const virtuallab::Xyz white = cie.reflectiveXyz(virtuallab::Spectrum(1.0), d50);
    for (const Device& d : devices) {
        // The printer takes coverage as a fraction: 40 percent goes in as 0.4.
        std::vector<double> coverage;
        for (double v : d)
            coverage.push_back(v / 100.0);
        const virtuallab::Spectrum s =
            lab->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2);
        const virtuallab::Lab measured = virtuallab::Colorimetry::lab(cie.reflectiveXyz(s, d50), white);
        labs.push_back({{measured.L, measured.a, measured.b}});
    }
    return labs;
}

void fillChart(TestChartInfo& chart, const QList<Device>& devices, const std::vector<Lab>& labs, int colorSpace)
{
    QList<KvCT::Patch> patches;
    for (int i = 0; i < devices.size(); ++i) {
        KvCT::Patch patch;
        // Six values make a six-colour target; any other length is taken as CMYK.
        if (devices[i].size() == 6)
            patch.addTargetColor(new KvCT::SixColorValue(devices[i]));
        else
            patch.addTargetColor(new KvCT::CmykColorValue(devices[i]));
        // Devices beyond the end of labs become patches with a target but no reading. The 2 is the
        // condition selected at the end, and the two have to agree for the readings to be the ones
        // in use.
        if (size_t(i) < labs.size())
            patch.addMeasuredColor(2, new KvCT::LabColorValue(labs[size_t(i)][0], labs[size_t(i)][1], labs[size_t(i)][2]));
        patches << patch;
    }
    // The colour space is the caller's word and is not derived from the number of inks, so six-ink
    // devices need a matching argument.
    chart.setColorSpace(TestChartColorSpace(colorSpace));
    chart.setPatches(patches, QStringLiteral("Core"));
    chart.setSelectedMeasurementCondition(2);
}

// Takes four-ink devices and at least as many readings as devices: the header promises eight
// fields, the sample number, four inks and three Lab values.
bool writeTi3(const QList<Device>& devices, const std::vector<Lab>& labs, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "CTI3\n\nDESCRIPTOR \"printer chart\"\nORIGINATOR \"test\"\nDEVICE_CLASS \"OUTPUT\"\n"
        << "COLOR_REP \"CMYK_LAB\"\n\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
        << "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n\n"
        << "NUMBER_OF_SETS " << devices.size() << "\nBEGIN_DATA\n";
    for (int i = 0; i < devices.size(); ++i) {
        out << (i + 1);
        for (double v : devices[i])
            out << ' ' << QString::number(v, 'f', 4);
        for (double v : labs[size_t(i)])
            out << ' ' << QString::number(v, 'f', 4);
        out << '\n';
    }
    out << "END_DATA\n";
    return out.status() == QTextStream::Ok;
}

bool run(const QString& program, const QStringList& arguments, int timeoutSeconds, QString* output)
{
    QProcess process;
    // Error output is merged in, so a failing tool's message reaches the caller's output too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    const bool finished = process.waitForFinished(timeoutSeconds * 1000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // Past the limit the program is killed and waited for, so it is gone before the QProcess is
    // destroyed; output already holds what it had printed.
    if (!finished) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// profcheck's "average" error of a profile against the readings.
double profcheckAverage(const QString& ti3, const QString& profile)
{
    QString output;
    EXPECT_TRUE(printerlab::run(QStringLiteral("profcheck"), {QStringLiteral("-k"), ti3, profile}, 300, &output))
        << output.toStdString();
    const QRegularExpression average(QStringLiteral("avg\\.? = ([0-9.]+)"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = average.match(output);
    EXPECT_TRUE(m.hasMatch()) << output.toStdString();
    // Callers check the average against an upper limit, so without a figure the result has to be
    // huge; a 0 would pass as a perfect fit.
    return m.hasMatch() ? m.captured(1).toDouble() : 1e9;
}

double deltaE2000(const Lab& a, const Lab& b)
{
    const cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

} // namespace printerlab
