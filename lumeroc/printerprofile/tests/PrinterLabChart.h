#pragma once

// Printer charts printed and measured on the virtual lab's printer directly (no pages, no daemon): the
// device values, their Lab D50 readings (M2) as chart patches, and a CGATS .ti3 of the same readings for
// the peer profiler.
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVector>

#include <array>
#include <utility>
#include <vector>

class TestChartInfo;

namespace printerlab {

using Device = QVector<double>;   // CMYK (+N) in percent
using Lab = std::array<double, 3>;
using Changes = std::vector<std::pair<QString, QJsonValue>>;

// The checked-in 1617-patch CMYK chart.
QList<Device> cmyk1617();
// count seeded random CMYK values.
QList<Device> randomCmyk(int count, unsigned seed);
// Lab D50 of each device value printed on the default printer and paper, the lab changed by changes.
std::vector<Lab> measure(const QList<Device>& devices, const Changes& changes = {});
// The chart record: colour space, "Core" patches with CMYK targets and M2 Lab readings.
void fillChart(TestChartInfo& chart, const QList<Device>& devices, const std::vector<Lab>& labs, int colorSpace = 1);
// The readings as a .ti3 (CMYK and Lab) for the peer tools.
bool writeTi3(const QList<Device>& devices, const std::vector<Lab>& labs, const QString& path);
// Runs a program, at most timeout seconds; true when it exits with 0.
bool run(const QString& program, const QStringList& arguments, int timeoutSeconds, QString* output = nullptr);
// profcheck's "average" error of a profile against the readings of a .ti3; 1e9 when it gives none.
double profcheckAverage(const QString& ti3, const QString& profile);

double deltaE2000(const Lab& a, const Lab& b);

} // namespace printerlab
