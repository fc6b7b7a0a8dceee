/*
 * Maps codes through fixed tables, each with its own answer for a code it lacks: an empty name, -1
 * or KV_CS_UNKNOWN.
 */
#include "EngineCodes.h"

#include "Corvex.h"

#include <QMap>

namespace KvCT {
namespace EngineCodes {

QString illuminantName(int illuminant)
{
    static const QMap<int, QString> names{{1, "D50"},  {2, "D55"},  {3, "D65"},  {4, "D75"}, {6, "Tungsten"},
                                          {7, "A"},    {9, "E"},    {10, "F1"},  {11, "F2"}, {12, "F3"},
                                          {13, "F7"},  {14, "F8"},  {15, "F9"},  {16, "F10"},
                                          {17, "F11"}, {18, "F12"}};
    return names.value(illuminant);
}

int chromaticAdaptation(int choice)
{
    // The two numberings run in different orders (choice 1 is code 5, choice 2 is code 3), so no
    // fixed offset could replace the table.
    switch (choice) {
    case 0: return KV_CAT_BRADFORD;
    case 1: return KV_CAT_CAT02;
    case 2: return KV_CAT_SHARP;
    case 3: return KV_CAT_CMCCAT2000;
    default: return -1;
    }
}

int engineCodeToColorSpace(int code)
{
    switch (code) {
    case KV_CS_RGB: return 0;
    case KV_CS_CMYK: return 1;
    case KV_CS_CMYK1: return 2;
    case KV_CS_CMYK2: return 3;
    case KV_CS_CMYK3: return 4;
    case KV_CS_CMYK4: return 5;
    default: return -1;
    }
}

int colorSpaceToEngineCode(int chartColorSpace)
{
    // The position is the chart code, so the order must mirror the switch in
    // engineCodeToColorSpace(). The -1 that function gives for a foreign code fails the range test
    // below and becomes KV_CS_UNKNOWN.
    static const int codes[] = {KV_CS_RGB, KV_CS_CMYK, KV_CS_CMYK1, KV_CS_CMYK2, KV_CS_CMYK3, KV_CS_CMYK4};
    return chartColorSpace >= 0 && chartColorSpace < 6 ? codes[chartColorSpace] : KV_CS_UNKNOWN;
}

} // namespace EngineCodes
} // namespace KvCT
