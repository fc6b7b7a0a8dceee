#pragma once

#include "SpectralColorValue.h"

#include <QMap>
#include <QObject>
#include <QString>

// The built-in reflectance spectra of four neutral grey standards (N8, N6.5, N5, N3.5), each high
// gloss and matte, 380-730 nm by 10 nm as factors under calibration standard KVGA (1), measured
// without ultraviolet (M2). The OBC record takes its grey standards from them (OBCInfo). Each curve is
// filled the first time it is asked for; the run's object (instance()) has all of them filled once by
// the OBC record's first use and is only read after that.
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

// The gloss levels' names: -1 "Unknown", 0 "High Gloss", 1 "Matte". OBC documents and profiles store
// the level by this name, so it is the same text in every language of the user interface.
const QMap<int, QString>& glossLevelNames();
