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

// CIEDE2000 written out from Sharma, Wu and Dalal's formulas.
inline double de2000(const Lab& x, const Lab& y)
{
    const double pi = std::acos(-1.0);
    auto rad = [pi](double d) { return d * pi / 180.0; };
    auto deg = [pi](double r) { return r * 180.0 / pi; };
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b), cm = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double C1 = std::hypot(a1, x.b), C2 = std::hypot(a2, y.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
    const double dL = y.L - x.L, dC = C2 - C1;
    double dh = 0;
    if (C1 * C2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(C1 * C2) * std::sin(rad(dh / 2));
    const double Lm = (x.L + y.L) / 2, Cm = (C1 + C2) / 2;
    double hm = h1 + h2;
    if (C1 * C2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hm = (h1 + h2) / 2;
        else
            hm = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double T = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6))
                     - 0.20 * std::cos(rad(4 * hm - 63));
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double Rc = 2 * std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7)));
    const double Sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
    const double Sc = 1 + 0.045 * Cm, Sh = 1 + 0.015 * Cm * T;
    const double Rt = -std::sin(rad(2 * dTheta)) * Rc;
    return std::sqrt(std::pow(dL / Sl, 2) + std::pow(dC / Sc, 2) + std::pow(dH / Sh, 2) + Rt * (dC / Sc) * (dH / Sh));
}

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
