// The readings of a published characterisation data file (the CGATS text of the package
// icc-profiles-free, /usr/share/color/icc/*.ti3), read here on their own so that a test judges the
// program's tables and reports against the published data rather than against the program's reader:
// each data set's CMYK values in percent and its D50 L*a*b*, in the file's order. Header only.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace lumeroc::test {

struct PublishedReading {
    std::array<double, 4> cmyk;
    std::array<double, 3> lab;
};

// Empty when the file cannot be opened (the package is not installed: the callers fail then).
inline QVector<PublishedReading> readPublishedTi3(const QString& path)
{
    QVector<PublishedReading> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QStringList fields;
    bool inData = false;
    while (!file.atEnd()) {
        const QStringList words =
            QString::fromLatin1(file.readLine()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words.first() == QLatin1String("SAMPLE_ID")) {
            fields = words;
        } else if (words.first() == QLatin1String("BEGIN_DATA")) {
            inData = true;
        } else if (words.first() == QLatin1String("END_DATA")) {
            inData = false;
        } else if (inData) {
            auto at = [&](const char* name) { return words.value(fields.indexOf(QLatin1String(name))).toDouble(); };
            rows.append(PublishedReading{{at("CMYK_C"), at("CMYK_M"), at("CMYK_Y"), at("CMYK_K")},
                                         {at("LAB_L"), at("LAB_A"), at("LAB_B")}});
        }
    }
    return rows;
}

} // namespace lumeroc::test
