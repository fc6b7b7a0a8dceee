#pragma once

// A printed CMYK chart and its reference as two CGATS (ti3) files that our reader and ArgyllCMS both
// read: the measurement drifts most where there is magenta.
#include <QFile>
#include <QString>
#include <QTextStream>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace datest {

struct Lab {
    double L, a, b;
};

inline double round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

struct Chart {
    QVector<QVector<double>> cmyk;
    QVector<Lab> a, b;
};

// A printed chart (A) and its reference (B): the measurement drifts most where there is magenta.
inline Chart makeChart()
{
    Chart chart;
    QVector<QVector<double>> targets{{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 100}};
    for (double k : {0.0, 60.0})
        for (double c : {0.0, 50.0, 100.0})
            for (double m : {0.0, 50.0, 100.0})
                for (double y : {20.0, 70.0})
                    targets << QVector<double>{c, m, y, k};
    for (int i = 0; i < targets.size(); ++i) {
        const QVector<double>& t = targets.at(i);
        const Lab ref{round4(std::max(5.0, 95 - 0.25 * t[0] - 0.35 * t[1] - 0.08 * t[2] - 0.6 * t[3])),
                      round4(-0.3 * t[0] + 0.7 * t[1] - 0.05 * t[2]), round4(-0.45 * t[0] - 0.1 * t[1] + 0.9 * t[2])};
        const Lab meas{round4(ref.L + 0.02 * t[1] * std::sin(i * 1.7)), round4(ref.a + 0.03 * t[1] + 0.5 * std::cos(i * 1.3)),
                       round4(ref.b + 0.4 * std::sin(i * 0.7))};
        chart.cmyk << t;
        chart.b << ref;
        chart.a << meas;
    }
    return chart;
}

// A CGATS (ti3) file of CMYK targets and Lab values, as ArgyllCMS reads it.
inline void writeTi3(const QString& path, const Chart& chart, const QVector<Lab>& labs, bool oneLine = false)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString text;
    QTextStream s(&text);
    s << "CTI3\n\nDESCRIPTOR \"Compare chart\"\nDEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"CMYK_LAB\"\n\n"
      << "NUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
      << "END_DATA_FORMAT\n\nNUMBER_OF_SETS " << labs.size() << "\nBEGIN_DATA\n";
    for (int i = 0; i < labs.size(); ++i) {
        const QVector<double>& t = chart.cmyk.at(i);
        s << (i + 1) << ' ' << t[0] << ' ' << t[1] << ' ' << t[2] << ' ' << t[3] << ' ' << QString::number(labs[i].L, 'f', 4)
          << ' ' << QString::number(labs[i].a, 'f', 4) << ' ' << QString::number(labs[i].b, 'f', 4) << '\n';
    }
    s << "END_DATA\n";
    s.flush();
    if (oneLine)
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    f.write(text.toUtf8());
}

} // namespace datest
