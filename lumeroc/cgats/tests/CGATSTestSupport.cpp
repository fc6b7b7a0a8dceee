/*
 * Builds test charts with values computed from the patch index and moves them to and from disk, so
 * a test can work out what any patch should hold without stored reference data. The chart side
 * fills in targets, locations and optional measurements, and the small readers pull those values
 * back out of a patch for comparison. On the file side, text is composed in memory, written to a
 * temporary folder and read back raw or through Little CMS, which gives a second reading
 * independent of the KvCT classes.
 */
#include "CGATSTestSupport.h"

#include "CmykColorValue.h"
#include "ColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"

#include <QFile>

#include <lcms2.h>

#include <cmath>
#include <memory>

namespace cgatstest {

QVector<double> spectrumOf(int i)
{
    // The sine is first mapped to 0..1 and then scaled; patch 0 starts at 0.05 + 0.9 * 0.5 = 0.5,
    // and the patch index shifts the phase so that neighbouring patches differ.
    QVector<double> values(36);
    for (int b = 0; b < 36; ++b)
        values[b] = 0.05 + 0.9 * (0.5 + 0.5 * std::sin(0.3 * b + 0.7 * i));
    return values;
}

TestChartInfo makeChart(const ChartSpec& spec)
{
    TestChartInfo chart;
    chart.setColorSpace(spec.channels - 3);
    chart.setNumberPatchColumns(spec.columns);
    // Rounds up so a partly filled last column still fits: 12 patches in 4 columns give 3 rows, 13
    // give 4. The column count must not be zero.
    chart.setNumberPatchRows((spec.patches + spec.columns - 1) / spec.columns);
    chart.setMeasurementDevice(0);
    chart.setMeasurementDeviceSerialNumber(123456);
    chart.setCalibrationStandard(1);
    chart.setAnchorCalibration(1);
    QList<KvCT::Patch> patches;
    const int rows = chart.numberPatchRows();
    for (int i = 0; i < spec.patches; ++i) {
        KvCT::Patch patch;
        QVector<double> device(spec.channels);
        // Three channels run 0 to 255, other counts 0 to 100. For i = 1, c = 2 that is 179 with
        // three channels and 71 with four.
        for (int c = 0; c < spec.channels; ++c)
            device[c] = spec.channels == 3 ? double((i * 37 + c * 71) % 256) : double((i * 13 + c * 29) % 101);
        std::unique_ptr<KvCT::ColorValue> target(KvCT::ColorValue::colorValueFactory(spec.channels == 3 ? 5 : (spec.channels == 4 ? 9 : 8 + spec.channels)));
        target->setCoordinates(device);
        patch.setTargetColor(target.get());
        KvCT::PatchLocation location;
        location.setPage(1);
        // With 3 rows, patch 4 lands in row 1, column 1.
        location.setRow(i % rows);
        location.setColumn(i / rows);
        location.setSampleId(i + 1);
        location.setSampleName(QString("P%1").arg(i + 1));
        patch.setLocation(location);
        if (spec.spectra) {
            patch.addMeasuredColor(spec.condition, new KvCT::SpectralColorValue(spectrumOf(i), 1));
        } else if (spec.lab) {
            // The first coordinate stays within 100 only up to i = 24, where it is 98.
            patch.addMeasuredColor(spec.condition, new KvCT::LabColorValue(20 + i * 3.25, -10 + i, 5 - i * 0.5, 1, 0));
        }
        patch.setIndex(i);
        patches.append(patch);
    }
    chart.setCorePatches(patches);
    return chart;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A failed open is recorded but does not stop the test, so the path is returned either way.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool measuredSpectrum(const KvCT::Patch& patch, int condition, QVector<double>& out)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    // The short-circuit keeps the null pointer from being used when the lookup fails; out is then
    // left unchanged.
    if (!patch.measuredColor(condition, measured) || !measured->colorValue(KV_CS_SPECTRAL, value))
        return false;
    out = value->coordinates();
    return true;
}

bool measuredLab(const KvCT::Patch& patch, int condition, QVector<double>& out)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::LabColorValue lab;
    if (!patch.measuredColor(condition, measured) || !measured->labValue(lab))
        return false;
    out = lab.coordinates();
    return true;
}

QVector<double> targetValues(const KvCT::Patch& patch)
{
    KvCT::ColorValue* target = nullptr;
    return patch.targetColor(target) ? target->coordinates() : QVector<double>();
}

LcmsView lcmsRead(const QString& path)
{
    LcmsView view;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, path.toLocal8Bit().constData());
    // On failure loaded stays false and sets stays -1.
    if (!it8)
        return view;
    view.loaded = true;
    view.sets = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    char** names = nullptr;
    // The names belong to the parser handle, so they are copied into QStrings before it is freed.
    const int count = cmsIT8EnumDataFormat(it8, &names);
    for (int i = 0; i < count; ++i)
        view.fields << QString::fromLatin1(names[i]);
    for (int s = 0; s < view.sets; ++s) {
        std::vector<double> row;
        QStringList texts;
        for (int f = 0; f < count; ++f) {
            row.push_back(cmsIT8GetDataRowColDbl(it8, s, f));
            const char* text = cmsIT8GetDataRowCol(it8, s, f);
            texts << QString::fromLatin1(text ? text : "");
        }
        view.values.push_back(row);
        view.texts.push_back(texts);
    }
    cmsIT8Free(it8);
    return view;
}

QByteArray ownFile(const QString& fields, const QStringList& lines, const QString& extraHeader)
{
    // Empty pieces are skipped, so a doubled or trailing tab does not raise the declared field
    // count.
    const int count = fields.split('\t', Qt::SkipEmptyParts).size();
    // The extra header goes in verbatim and has to bring its own line ends.
    QString text = "CGATS.17\nORIGINATOR\t\"test\"\n" + extraHeader;
    text += QString("NUMBER_OF_FIELDS\t%1\nBEGIN_DATA_FORMAT\n%2\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t%3\nBEGIN_DATA\n")
                .arg(count)
                .arg(fields)
                .arg(lines.size());
    for (const QString& line : lines)
        text += line + "\n";
    text += "END_DATA\n";
    return text.toUtf8();
}

} // namespace cgatstest
