// Helpers of the CGATS tests: charts with known values, files written from text, reading files back.
#pragma once

#include "TestChartInfo.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace cgatstest {

struct ChartSpec
{
    int channels = 4;        // device channels of the targets (3 to 8)
    int patches = 12;
    int columns = 4;         // columns per page; patches are placed down each column
    bool spectra = true;     // measured spectra (36 bands) under `condition`
    bool lab = false;        // measured L*a*b* under `condition` (ignored when spectra are on)
    int condition = 1;
};

// A chart whose patch i has device values, a location (0-based row and column, page 1) and sample id i + 1.
TestChartInfo makeChart(const ChartSpec& spec);
// The known spectrum of patch i (36 reflectances between 0.05 and 0.95).
QVector<double> spectrumOf(int i);

// Writes bytes to a file in the folder and returns its path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
QByteArray readAll(const QString& path);

// Measured values of one patch, for comparisons.
bool measuredSpectrum(const KvCT::Patch& patch, int condition, QVector<double>& out);
bool measuredLab(const KvCT::Patch& patch, int condition, QVector<double>& out);
QVector<double> targetValues(const KvCT::Patch& patch);

// What Little CMS's IT8 parser makes of a file: the first table, every cell as text and as a number.
struct LcmsView
{
    bool loaded = false;
    int sets = -1;
    QStringList fields;
    std::vector<std::vector<double>> values;
    std::vector<QStringList> texts;
    int field(const QString& name) const { return fields.indexOf(name); }
};
LcmsView lcmsRead(const QString& path);

// A CGATS text of the own dialect with the given field line and data lines.
QByteArray ownFile(const QString& fields, const QStringList& lines, const QString& extraHeader = QString());

} // namespace cgatstest
