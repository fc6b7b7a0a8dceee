#pragma once

// A lab-measured CMYK chart (the virtual lab's printer on its brightened paper, read under M0, M1
// and M2) and an independent colorimetry from the CIE and ISO 5-3 tables of the data folder.
#include "Patch.h"
#include "PatchList.h"

#include <QMap>
#include <QString>
#include <QVector>

namespace pvtest {

// Paper, the four solids and a few mixes; each patch with its CMYK target and three spectra.
PatchList_t labChart(QVector<QVector<double>>* coverages = nullptr);

// One column of a CSV table of the data folder's colorimetry, keyed by wavelength.
QMap<int, double> column(const QString& file, const QString& name);

// L*, a*, b* of a 380-730 nm 10 nm reflectance, interpolated linearly to 1 nm, under the named
// illuminant ("D50", "D65" or "F1".."F12") and observer (2 or 10), from the CIE tables directly.
QVector<double> labOf(const QVector<double>& reflectance, const QString& illuminant, int observer,
                      QVector<double>* xyz = nullptr);

// -log10 of the weighted mean reflectance with ISO 5-3 weights (the table's linear columns).
double densityOf(const QVector<double>& reflectance, const QString& weightColumn);

// The spectrum of a patch under a condition.
QVector<double> spectrumOf(const KvCT::Patch& patch, int condition);

// The lab model's brightener radiance factor of the chart's paper at a band under condition 0-2.
double paperFluorescence(int band, int condition);

// Independent colour differences of two Labs.
double deltaE94(const QVector<double>& a, const QVector<double>& b);
double deltaECMC(const QVector<double>& a, const QVector<double>& b);

} // namespace pvtest
