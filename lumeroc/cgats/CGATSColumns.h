#pragma once

#include "WavelengthRange.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Where each value of a data line stands: the columns of the BEGIN_DATA_FORMAT block by name, so a
// value is always read from the column its name gives, whatever order the file lists them in.
class CGATSColumns
{
public:
    // Splits a CGATS line into its tokens: runs of white space separate them, a double-quoted string is
    // one token without its quotes (white space inside kept). Empty quoted strings stay as empty tokens.
    static QStringList tokens(const QString& line);
    // The field names of the format block: every token between BEGIN_DATA_FORMAT and END_DATA_FORMAT,
    // over as many lines as the block takes. Empty when the header has no such block.
    static QStringList formatNames(const QStringList& headerLines);
    // The wavelength a spectral field name stands for ("SPECTRAL_NM380", "nm_400", "SPEC_385" ...);
    // false when the name is not a spectral band.
    static bool spectralWavelength(const QString& name, double& nm);

    // Finds every known column among the names; the header lines give the spectral keywords of files
    // whose band names round their wavelengths (SPECTRAL_BANDS, SPECTRAL_START_NM, SPECTRAL_END_NM).
    void assign(const QStringList& names, const QStringList& headerLines);

    // The number of device channels found (3 to 8), 0 for none.
    int deviceChannels() const { return device.size(); }
    bool hasSpectrum() const { return !spectral.isEmpty(); }

    QStringList names;
    int sampleId = -1;
    int sampleName = -1;
    QVector<int> device;      // device channels in channel order
    QVector<int> xyz;         // X, Y, Z (empty when absent)
    QVector<int> xyY;         // x, y, Y
    int labL = -1;
    QVector<int> lab;         // a*, b*
    QVector<int> lch;         // C*, h
    QVector<int> spectral;    // bands in wavelength order
    KvCT::WavelengthRange spectralRange;
    QString spectralProblem;  // why spectral columns were left out, empty when none were
    QVector<int> density;     // D_VIS, D_RED, D_GREEN, D_BLUE
    int densityType = -1;
    int lastUsed = -1;        // the highest column index any group reads
};
