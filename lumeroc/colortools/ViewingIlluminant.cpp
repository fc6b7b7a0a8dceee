/*
 * Builds the light that colour conversions are made under and supplies the lists and code tables
 * for choosing a white point. Each constructor sets a kind (0 standard code, 1 daylight
 * temperature, 2 given spectrum), and for the first two computeSpectrum asks the engine for the
 * curve. The free functions below share no state with the class; they translate between list
 * positions, engine codes and option kinds.
 */
#include "ViewingIlluminant.h"

#include "Logger.h"

#include <QCoreApplication>
#include <QObject>

ViewingIlluminant::ViewingIlluminant() = default;

ViewingIlluminant::ViewingIlluminant(int standardIlluminant)
    : m_name(standardName(standardIlluminant))
    , m_standardIlluminant(standardIlluminant)
    , m_kind(0)
{
    computeSpectrum();
}

// Code 5 is stored along with the temperature, but standardIlluminant() still answers -1 here
// because it reports a code for kind 0 only. The name stays empty until setName is called.
ViewingIlluminant::ViewingIlluminant(double kelvin)
    : m_standardIlluminant(5)
    , m_temperature(kelvin)
    , m_kind(1)
{
    computeSpectrum();
}

ViewingIlluminant::ViewingIlluminant(const KvCT::SpectralColorValue& spectrum)
    : m_standardIlluminant(0)
    , m_spectrum(spectrum)
    , m_kind(2)
{
}

QString ViewingIlluminant::standardName(int code)
{
    static const QMap<int, QString> names{
        {1, "CIE Illuminant D50"}, {2, "CIE Illuminant D55"}, {3, "CIE Illuminant D65"},
        {4, "CIE Illuminant D75"}, {5, "Daylight Temperature"}, {7, "CIE Illuminant A"},
        {9, "CIE Illuminant E"},   {10, "CIE Illuminant F1"},   {11, "CIE Illuminant F2"},
        {12, "CIE Illuminant F3"}, {13, "CIE Illuminant F7"},   {14, "CIE Illuminant F8"},
        {15, "CIE Illuminant F9"}, {16, "CIE Illuminant F10"},  {17, "CIE Illuminant F11"},
        {18, "CIE Illuminant F12"}};
    // The map keeps the untranslated texts and tr runs on each call. Codes absent from it, such as
    // 6 and 8, come back as the translated "Unknown".
    return names.contains(code) ? QObject::tr(names.value(code).toUtf8().constData()) : QObject::tr("Unknown");
}

// Needs m_kind and the code or temperature to be set first, so the constructors call it from their
// bodies, after the member initialisers.
void ViewingIlluminant::computeSpectrum()
{
    int error = 0;
    KvIlluminantRef illuminant = nullptr;
    if (m_kind == 0) {
        illuminant = KvIlluminantCreateForStandard(m_standardIlluminant, &error);
    } else if (m_kind == 1) {
        illuminant = KvIlluminantCreateForDaylight(m_temperature, &error);
    } else if (m_kind != -1 && m_kind != 2) {
        Logger::instance(QCoreApplication::applicationName() + "Logger.txt")
            ->error(LOG_HERE, "Unexpected illuminant type");
        return;
    }
    // Kinds -1 and 2 also leave here, with a null illuminant and m_spectrum as it was.
    if (!illuminant || error) {
        KvIlluminantRelease(illuminant);
        return;
    }
    // 380 to 730 nm by 10 nm makes 36 bands, the default WavelengthRange.
    KvColorRef curve = KvComputeIlluminantCurve(illuminant, 380.0, 730.0, 10.0, &error);
    if (!error && curve)
        m_spectrum = curve;
    KvColorRelease(curve);
    KvIlluminantRelease(illuminant);
}

WhitePointChoices whitePointChoices()
{
    return {{0, QObject::tr("CIE Illuminant D50")}, {1, QObject::tr("CIE Illuminant D55")},
            {2, QObject::tr("CIE Illuminant D65")}, {3, QObject::tr("CIE Illuminant D75")},
            {-1, "-"},                              {4, QObject::tr("Native")},
            {-1, "-"},                              {5, QObject::tr("Daylight Temperature...")},
            {6, QObject::tr("xy...")},              {7, QObject::tr("u'v'...")}};
}

WhitePointChoices whitePointChoices(bool withSaved, bool withFromMeasurement)
{
    WhitePointChoices choices = whitePointChoices();
    if (withSaved)
        choices.append({8, QObject::tr("Saved...")});
    choices.append({9, QObject::tr("Measure...")});
    if (withFromMeasurement) {
        choices.append({-1, "-"});
        choices.append({10, QObject::tr("From Measurement")});
    }
    return choices;
}

WhitePointChoices whitePointChoicesForList(int listKind, bool withSaved, bool withFromMeasurement)
{
    switch (listKind) {
    case 1: return whitePointChoices(withSaved, withFromMeasurement);
    // List 3 never offers "Saved...", whatever withSaved says.
    case 3: return whitePointChoices(false, withFromMeasurement);
    case 2:
    case 4: return whitePointChoices();
    default: return {};
    }
}

const QMap<int, QString>& standardIlluminantNamesByPosition()
{
    static const QMap<int, QString> names{{0, QObject::tr("CIE Illuminant D50")},
                                          {1, QObject::tr("CIE Illuminant D55")},
                                          {2, QObject::tr("CIE Illuminant D65")},
                                          {3, QObject::tr("CIE Illuminant D75")}};
    return names;
}

const QMap<int, int>& illuminantPositionToEngineCode()
{
    // Engine codes run one above the list positions: position 2 (D65) is code 3.
    static const QMap<int, int> codes{{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    return codes;
}

int cieIlluminantIndex(int index)
{
    return index >= 0 && index <= 3 ? index : -1;
}

int engineWhitePointTypeToKind(int type)
{
    // Indexed by the engine's type: type 5 gives kind 0, while type 2 and anything outside 0 to 7
    // give -1.
    static const int kinds[] = {3, 4, -1, 1, 2, 0, 5, 6};
    return type >= 0 && type < 8 ? kinds[type] : -1;
}
