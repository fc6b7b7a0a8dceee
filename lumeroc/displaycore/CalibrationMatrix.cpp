/*
 * Ties a calibration matrix record to a display technology through its key, and finds records by
 * key. setKey turns a generic key into an index and uses that index to fetch the technology name
 * from a fixed table. The lookup function works on any list of records and prefers an exact key
 * over a partial one.
 */
#include "CalibrationMatrix.h"

#include <QCoreApplication>
#include <QMap>

namespace {

const int registered = qRegisterMetaType<CalibrationMatrix>("CalibrationMatrix");

const QMap<int, QString>& technologyNames()
{
    // Built on the first call, so the names keep the language installed at that moment; a
    // translator added later does not change them.
    static const QMap<int, QString> names{
        {1, QCoreApplication::translate("CalibrationMatrix", "Custom")},
        {2, QCoreApplication::translate("CalibrationMatrix", "CRT")},
        {3, QCoreApplication::translate("CalibrationMatrix", "CCFL")},
        {4, QCoreApplication::translate("CalibrationMatrix", "CCFL Type2")},
        {5, QCoreApplication::translate("CalibrationMatrix", "CCFL Type3")},
        {6, QCoreApplication::translate("CalibrationMatrix", "Wide Gamut CCFL")},
        {7, QCoreApplication::translate("CalibrationMatrix", "Wide Gamut CCFL Type2")},
        {8, QCoreApplication::translate("CalibrationMatrix", "Wide Gamut CCFL Type3")},
        {9, QCoreApplication::translate("CalibrationMatrix", "White LED")},
        {10, QCoreApplication::translate("CalibrationMatrix", "White LED Type2")},
        {11, QCoreApplication::translate("CalibrationMatrix", "White LED Type3")},
        {12, QCoreApplication::translate("CalibrationMatrix", "RGB LED")},
        {13, QCoreApplication::translate("CalibrationMatrix", "RGB LED Type2")},
        {14, QCoreApplication::translate("CalibrationMatrix", "RGB LED Type3")},
        {15, QCoreApplication::translate("CalibrationMatrix", "OLED")},
        {16, QCoreApplication::translate("CalibrationMatrix", "AMOLED")},
        {17, QCoreApplication::translate("CalibrationMatrix", "Plasma")},
        {18, QCoreApplication::translate("CalibrationMatrix", "GB-LED")},
        {19, QCoreApplication::translate("CalibrationMatrix", "Projector (RGB Filter Wheel)")},
        {20, QCoreApplication::translate("CalibrationMatrix", "Projector (RGBW Filter Wheel")},
        {21, QCoreApplication::translate("CalibrationMatrix", "Projector (RGBCMY Filter Wheel)")},
        {22, QCoreApplication::translate("CalibrationMatrix", "Projector")},
        {23, QCoreApplication::translate("CalibrationMatrix", "Generic")},
        {24, QCoreApplication::translate("CalibrationMatrix", "Panasonic VVX17P051J00")},
    };
    return names;
}

} // namespace

// The order of the texts is fixed: setKey writes slot 3 for the technology name and slot 4 for the
// key. The key is stored here without being matched against the generic names.
CalibrationMatrix::CalibrationMatrix(const QString& first, const QString& second, const QString& third,
                                     const QString& technologyName, const QString& key)
    : m_texts{first, second, third, technologyName, key}
{
    Q_UNUSED(registered);
}

void CalibrationMatrix::setKey(const QString& key)
{
    m_texts[4] = key;
    m_genericIndex = 0;
    // The match is exact and case-sensitive. "Generic Type 7" gives index 7 and the name "Wide
    // Gamut CCFL Type2", while "Generic Type 07" matches nothing.
    for (int i = 1; i <= 22; ++i) {
        if (key == QStringLiteral("Generic Type %1").arg(i))
            m_genericIndex = i;
    }
    // These two are offset from the loop's numbering: "__Generic CMF__" takes 23, so "Generic Type
    // 23" takes 24.
    if (key == QStringLiteral("__Generic CMF__"))
        m_genericIndex = 23;
    else if (key == QStringLiteral("Generic Type 23"))
        m_genericIndex = 24;
    // For any other key the index is 0 and the technology name stays as it was.
    if (m_genericIndex != 0)
        m_texts[3] = genericTechnologyName(m_genericIndex);
}

QString CalibrationMatrix::genericTechnologyName(int index)
{
    // An index outside the table, such as 0 or 25, yields an empty string.
    return technologyNames().value(index);
}

int indexOfCalibrationMatrix(const QList<CalibrationMatrix>& records, const QString& key)
{
    // The whole list is searched for an exact key first. With keys "Generic Type 12" and "Generic
    // Type 1", a search for "generic type 1" returns 1; a partial search alone would stop at 0.
    for (int i = 0; i < records.size(); ++i) {
        if (records[i].key().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    for (int i = 0; i < records.size(); ++i) {
        // An empty key is contained in every text, so it finds the first record of a non-empty
        // list.
        if (records[i].key().contains(key, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
