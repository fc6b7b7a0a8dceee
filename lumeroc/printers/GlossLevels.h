#pragma once

#include "SpectralColorValue.h"

#include <QMap>
#include <QObject>
#include <QString>

// The built-in reflectance spectra of four neutral grey standards (N8, N6.5, N5, N3.5), each high
// gloss and matte, 380-730 nm by 10 nm as factors under calibration standard KVGA (1). The optical
// brightener workflow takes its grey references from them. Each curve is filled the first time it is
// asked for. One object for the run (instance()), GUI thread only.
class GlossLevels : public QObject
{
public:
    explicit GlossLevels(QObject* parent = nullptr);

    static GlossLevels* instance();

    KvCT::SpectralColorValue& highGlossN8();
    KvCT::SpectralColorValue& highGlossN65();
    KvCT::SpectralColorValue& highGlossN5();
    KvCT::SpectralColorValue& highGlossN35();
    KvCT::SpectralColorValue& matteN8();
    KvCT::SpectralColorValue& matteN65();
    KvCT::SpectralColorValue& matteN5();
    KvCT::SpectralColorValue& matteN35();

    // The values of a curve as the table holds them (index 0-7 in the order of the getters above).
    static QVector<double> tableColumn(int curve);

private:
    KvCT::SpectralColorValue& filled(KvCT::SpectralColorValue& curve, int column);

    KvCT::SpectralColorValue m_highGlossN8;
    KvCT::SpectralColorValue m_highGlossN65;
    KvCT::SpectralColorValue m_highGlossN5;
    KvCT::SpectralColorValue m_highGlossN35;
    KvCT::SpectralColorValue m_matteN8;
    KvCT::SpectralColorValue m_matteN65;
    KvCT::SpectralColorValue m_matteN5;
    KvCT::SpectralColorValue m_matteN35;
};

// The gloss levels' names: -1 "Unknown", 0 "High Gloss", 1 "Matte" (translated once, at first use).
const QMap<int, QString>& glossLevelNames();
