#pragma once

#include "SpectralColorValue.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// The light under which colours are judged: a standard CIE illuminant, a daylight colour temperature
// or a measured or loaded spectrum.
class ViewingIlluminant
{
public:
    ViewingIlluminant();
    // A standard illuminant by the engine's code; its spectrum is computed (380-730 nm by 10 nm).
    explicit ViewingIlluminant(int standardIlluminant);
    // CIE daylight of a colour temperature in kelvin.
    explicit ViewingIlluminant(double kelvin);
    explicit ViewingIlluminant(const KvCT::SpectralColorValue& spectrum);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int kind() const { return m_kind; }
    int standardIlluminant() const { return m_kind == 0 ? m_standardIlluminant : -1; }
    double temperature() const { return m_kind == 1 ? m_temperature : -1.0; }
    const KvCT::SpectralColorValue& spectrum() const { return m_spectrum; }

    // The name of an engine illuminant code ("Unknown" for a code without one).
    static QString standardName(int code);

private:
    void computeSpectrum();

    QString m_name;
    int m_standardIlluminant = -1;
    double m_temperature = -1.0;
    KvCT::SpectralColorValue m_spectrum;
    int m_kind = -1;
};

using WhitePointChoices = QList<QPair<int, QString>>;

// White-point choices of the display profile options ("-" entries with value -1 are separators).
WhitePointChoices whitePointChoices();
WhitePointChoices whitePointChoices(bool withSaved, bool withFromMeasurement);
WhitePointChoices whitePointChoicesForList(int listKind, bool withSaved, bool withFromMeasurement);
// The standard illuminant names by list position (0 D50 .. 3 D75) and list position to engine code.
const QMap<int, QString>& standardIlluminantNamesByPosition();
const QMap<int, int>& illuminantPositionToEngineCode();
// CIE illuminant index 0-3 either way; anything else -1.
int cieIlluminantIndex(int index);
// The engine's white-point type to the display options' white-point kind.
int engineWhitePointTypeToKind(int type);
