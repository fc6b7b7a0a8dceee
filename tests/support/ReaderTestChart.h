// The chart the chart reader's tests feed it, for the simulated instrument's tests and the
// plug-in's end-to-end tests alike: five rows of three CMYK patches on brightened paper, the first
// patch of every row bare paper and the last row short, with a barcode; the lab's printer model of
// each patch; and a setting with the code it is answered with, for tables of settings. For test
// targets that link lumeroc_test_lab and virtuallab. Header only.
#pragma once

#include "TestLab.h"
#include "VirtualLab.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace lumeroc::test::readerchart {

inline constexpr int kRows = 5;
inline constexpr int kColumns = 3;
inline const char* const kFileName = "five-rows.chart.json";
inline const char* const kPaper = "Bright white";
inline const char* const kBarcode = "LMR-0042";

// Five rows of three; the first patch of every row is bare paper, the last row is short.
inline const std::vector<std::vector<double>> kPatches = {
    {0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0},
    {0, 0, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 100},
    {0, 0, 0, 0}, {50, 50, 0, 0}, {0, 50, 50, 0},
    {0, 0, 0, 0}, {20, 40, 60, 0}, {10, 10, 10, 50},
    {0, 0, 0, 0}, {5, 0, 0, 0},
};

// `patches` as `rows` rows of kColumns on the brightened paper, with the barcode, placed in the
// lab's tray as `name`.
inline void place(TestLab& lab, const QString& name, int rows = kRows,
                  const std::vector<std::vector<double>>& patches = kPatches)
{
    QJsonObject chart = QJsonDocument::fromJson(
        TestLab::chart(QStringLiteral("CMYK"), rows, kColumns, patches, QString::fromLatin1(kPaper))).object();
    chart[QStringLiteral("barcode")] = QString::fromLatin1(kBarcode);
    lab.placeChart(name, QJsonDocument(chart).toJson());
}

// The lab's printer model of patch `index` of the chart placed as kFileName, under `condition`.
inline virtuallab::Spectrum modelOf(const virtuallab::VirtualLab& model, int index,
                                    virtuallab::MeasurementCondition condition)
{
    const auto& printer = model.printer();
    const auto chart = model.paperTray().load(QString::fromLatin1(kFileName), nullptr);
    return printer.reflectance(chart->coverage(index), *printer.paper(QString::fromLatin1(kPaper)), condition);
}

// A setting (or a comma-separated list of them) with its value(s), and the code the reader answers.
struct SettingCase
{
    const char* name;
    const char* value;
    int code;
};

} // namespace lumeroc::test::readerchart
