#include "PrintedChart.h"

#include "LabJson.h"

#include <QFile>

#include <cmath>

namespace virtuallab {

std::unique_ptr<PrintedChart> PrintedChart::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open the chart %1").arg(path);
        return nullptr;
    }
    QString problem;
    auto chart = parse(file.readAll(), &problem);
    if (!chart)
        *error = path + QStringLiteral(": ") + problem;
    return chart;
}

std::unique_ptr<PrintedChart> PrintedChart::parse(const QByteArray& json, QString* error)
{
    QJsonObject object;
    if (!LabJson::parseObject(json, object, error))
        return nullptr;
    QString problem;
    LabJson root(object, QString(), &problem);
    std::unique_ptr<PrintedChart> chart(new PrintedChart);
    if (root.string(QStringLiteral("format")) != QLatin1String("lumeroc-virtuallab-chart"))
        root.fail(QStringLiteral("format"), QStringLiteral("expected \"lumeroc-virtuallab-chart\""));
    root.integer(QStringLiteral("version"), 1, 1, 1);
    const QString space = root.requiredString(QStringLiteral("colorSpace"));
    double maxValue = 100.0;
    if (space == QLatin1String("RGB")) {
        chart->m_colorSpace = ColorSpace::RGB;
        chart->m_channels = 3;
        maxValue = 255.0;
    } else if (space == QLatin1String("CMYK")) {
        chart->m_colorSpace = ColorSpace::CMYK;
        chart->m_channels = 4;
    } else if (space.startsWith(QLatin1String("CMYK+")) && space.size() == 6 && space[5] >= QLatin1Char('1')
               && space[5] <= QLatin1Char('4')) {
        chart->m_colorSpace = ColorSpace::CMYKN;
        chart->m_channels = 4 + (space[5].unicode() - '0');
    } else if (root.ok()) {
        root.fail(QStringLiteral("colorSpace"), QStringLiteral("expected RGB, CMYK or CMYK+1 .. CMYK+4"));
    }
    chart->m_paper = root.string(QStringLiteral("paper"));
    chart->m_barcode = root.string(QStringLiteral("barcode"));
    if (root.ok() && chart->m_barcode.size() > 64)
        root.fail(QStringLiteral("barcode"), QStringLiteral("at most 64 characters"));
    chart->m_rows = root.integer(QStringLiteral("rows"), 0, 1, 1000);
    chart->m_columns = root.integer(QStringLiteral("columns"), 0, 1, 1000);
    if (root.ok() && (chart->m_rows == 0 || chart->m_columns == 0))
        root.fail(QStringLiteral("rows"), QStringLiteral("rows and columns are required"));
    const LabJson layout = root.object(QStringLiteral("layout"));
    chart->m_left = layout.number(QStringLiteral("left"), chart->m_left, 0.0, 2000.0);
    chart->m_top = layout.number(QStringLiteral("top"), chart->m_top, 0.0, 2000.0);
    chart->m_pitchX = layout.number(QStringLiteral("pitchX"), chart->m_pitchX, 1.0, 100.0);
    chart->m_pitchY = layout.number(QStringLiteral("pitchY"), chart->m_pitchY, 1.0, 100.0);
    const auto patches = root.array(QStringLiteral("patches"), true);
    if (patches && root.ok()) {
        const int full = chart->m_rows * chart->m_columns;
        if (patches->size() > full || patches->size() <= full - chart->m_columns)
            root.fail(QStringLiteral("patches"),
                      QStringLiteral("%1 patches do not fill %2 rows of %3").arg(patches->size()).arg(chart->m_rows).arg(chart->m_columns));
        for (int i = 0; root.ok() && i < patches->size(); ++i) {
            const QJsonArray values = patches->at(i).toArray();
            if (values.size() != chart->m_channels) {
                root.fail(QStringLiteral("patches[%1]").arg(i), QStringLiteral("expected %1 values").arg(chart->m_channels));
                break;
            }
            std::vector<double> patch;
            for (const QJsonValue& v : values) {
                if (!v.isDouble() || !(v.toDouble() >= 0.0 && v.toDouble() <= maxValue)) {
                    root.fail(QStringLiteral("patches[%1]").arg(i), QStringLiteral("values must be 0..%1").arg(maxValue));
                    break;
                }
                patch.push_back(v.toDouble());
            }
            chart->m_patches.push_back(patch);
        }
    }
    if (!root.ok()) {
        *error = problem;
        return nullptr;
    }
    return chart;
}

int PrintedChart::lastRowColumns() const
{
    return patchCount() - (m_rows - 1) * m_columns;
}

int PrintedChart::columnsInRow(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    return row == m_rows - 1 ? lastRowColumns() : m_columns;
}

int PrintedChart::patchIndex(int row, int column) const
{
    if (column < 0 || column >= columnsInRow(row))
        return -1;
    return row * m_columns + column;
}

std::vector<double> PrintedChart::coverage(int index) const
{
    const std::vector<double>& values = deviceValues(index);
    std::vector<double> result;
    for (double v : values)
        result.push_back(m_colorSpace == ColorSpace::RGB ? 1.0 - v / 255.0 : v / 100.0);
    return result;
}

QPointF PrintedChart::patchCentre(int index) const
{
    const int row = index / m_columns;
    const int column = index % m_columns;
    return {m_left + column * m_pitchX, m_top + row * m_pitchY};
}

int PrintedChart::patchAt(const QPointF& position) const
{
    const double column = std::round((position.x() - m_left) / m_pitchX);
    const double row = std::round((position.y() - m_top) / m_pitchY);
    if (std::abs(position.x() - (m_left + column * m_pitchX)) > m_pitchX * 0.5
        || std::abs(position.y() - (m_top + row * m_pitchY)) > m_pitchY * 0.5)
        return -1;
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return -1;
    return patchIndex(int(row), int(column));
}

} // namespace virtuallab
