#include "DisplayUniformityPageModel.h"

#include "ColorValue.h"
#include "Customization.h"
#include "DisplayMeasurementModel.h"
#include "DisplayUniformityInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"

#include <QApplication>

namespace {

constexpr int kEmissive = 5;

Logger* displayLog()
{
    return Logger::instance(Customization::instance()->displayLoggerFileName());
}

QString number(double value)
{
    return QStringLiteral("%1").arg(value, 8, 'f', 4, QLatin1Char(' '));
}

} // namespace

DisplayUniformityPageModel::DisplayUniformityPageModel(DisplayUniformityInfo* record)
    : m_record(record)
{
}

int DisplayUniformityPageModel::gridDimension() const
{
    return m_record->gridDimension();
}

QList<QMap<int, KvCT::Patch>>& DisplayUniformityPageModel::recordCells()
{
    return m_record->cells();
}

bool DisplayUniformityPageModel::loadCellPatches(const UniformityCell& cell, QMap<int, KvCT::Patch>& patches) const
{
    for (const QMap<int, KvCT::Patch>& candidate : m_record->cells()) {
        const auto white = candidate.constFind(0);
        if (white != candidate.constEnd() && white->location().row() == cell.row
            && white->location().column() == cell.column) {
            patches = candidate;
            return true;
        }
    }
    return false;
}

bool DisplayUniformityPageModel::storeCellMeasurements(QMap<int, KvCT::Patch>& patches)
{
    if (patches.isEmpty())
        return false;
    for (auto it = patches.begin(); it != patches.end(); ++it) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* spectral = nullptr;
        KvCT::ColorValue* xyz = nullptr;
        const bool found = it->measuredColor(kEmissive, measured) && measured;
        const bool hasSpectrum = found && measured->colorValue(KV_CS_SPECTRAL, spectral) && spectral;
        const bool hasXyz = found && measured->colorValue(KV_CS_XYZ, xyz) && xyz;
        if (!hasSpectrum && !hasXyz) {
            displayLog()->info(QStringLiteral("Data measurement data not contain any XYZ or spectral data"));
            return false;
        }
        double kelvin = -1.0;
        if (hasSpectrum) {
            auto* spectrum = dynamic_cast<KvCT::SpectralColorValue*>(spectral);
            if (!spectrum || !spectrum->colorTemperature(kelvin))
                return false;
        } else {
            KvCT::XYZColorValue* held = nullptr;
            if (!xyz->asXYZ(held) || !held || !held->colorTemperature(kelvin))
                return false;
        }
        measured->setColorTemperature(kelvin);
    }
    const KvCT::PatchLocation& at = patches.first().location();
    for (QMap<int, KvCT::Patch>& cell : m_record->cells()) {
        const auto white = cell.constFind(0);
        if (white == cell.constEnd() || white->location().row() != at.row() || white->location().column() != at.column())
            continue;
        cell = patches;
        logCellMeasurements(at.row(), at.column(), patches);
        return true;
    }
    return false;
}

void DisplayUniformityPageModel::logCellMeasurements(int row, int column, const QMap<int, KvCT::Patch>& patches) const
{
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* target = nullptr;
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* value = nullptr;
        KvCT::XYZColorValue* xyz = nullptr;
        if (!patch.targetColorValue(KV_CS_RGB, target) || !target || !patch.measuredColor(kEmissive, measured)
            || !measured || !measured->colorValue(KV_CS_XYZ, value) || !value || !value->asXYZ(xyz) || !xyz)
            continue;
        displayLog()->info(QStringLiteral("[%1, %2] RGB:\t %3\t %4\t %5\t XYZ:\t %6\t %7\t %8")
                               .arg(row)
                               .arg(column)
                               .arg(number(target->coordinates().value(0)), number(target->coordinates().value(1)),
                                    number(target->coordinates().value(2)), number(xyz->X()), number(xyz->Y()),
                                    number(xyz->Z())));
    }
}

bool DisplayUniformityPageModel::gridSize(int& rows, int& columns) const
{
    const int choice = m_record->gridChoice();
    if (choice == 0)
        return false;
    if (choice != 1 && choice != 2) {
        displayLog()->error(QStringLiteral("DisplayUniformityPageModel.cpp:%1").arg(__LINE__),
                            QStringLiteral("This should never happen."));
        return false;
    }
    rows = columns = m_record->gridDimension();
    return true;
}

bool DisplayUniformityPageModel::gridMeasurements(QVector<KvColorRef>& targets, QVector<KvColorRef>& measurements)
{
    auto fail = [](int line, const QString& message) {
        displayLog()->error(QStringLiteral("DisplayUniformityPageModel.cpp:%1").arg(line), message);
        return false;
    };
    int rows = 0, columns = 0;
    if (!gridSize(rows, columns))
        return fail(__LINE__, QStringLiteral("gridSize failed."));
    QList<QMap<int, KvCT::Patch>>& cells = m_record->cells();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int index = i * columns + j;
            if (index >= cells.size() || !cells[index].contains(0))
                return fail(__LINE__, QStringLiteral("Get uniformity grid target color failed."));
            KvCT::Patch& white = cells[index][0];
            KvCT::ColorValue* target = nullptr;
            if (!white.targetColorValue(KV_CS_RGB, target) || !target)
                return fail(__LINE__, QStringLiteral("Get uniformity grid target color failed."));
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::ColorValue* xyz = nullptr;
            if (!white.measuredColor(kEmissive, measured) || !measured || !measured->colorValue(KV_CS_XYZ, xyz) || !xyz)
                return fail(__LINE__, QStringLiteral("Get uniformity grid measurement color failed."));
            targets.append(target->kvUpdate());
            measurements.append(xyz->kvUpdate());
        }
    }
    return true;
}

// The monitor's calibration controller is not part of this build yet: after the profiling and
// grid measurements are gathered the correction reports that the controller took nothing.
bool DisplayUniformityPageModel::applyUniformityCorrection()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    QVector<KvColorRef> primaryTargets, primaryReadings, gridTargets, gridReadings;
    int rows = 0, columns = 0;
    if (!m_measurementModel || !m_measurementModel->uniformityPrimaryMeasurements(primaryTargets, primaryReadings))
        failure = QStringLiteral("Could not get primary measurements for uniformity correction.");
    else if (!gridMeasurements(gridTargets, gridReadings))
        failure = QStringLiteral("Could not get grid measurements for uniformity correction.");
    else if (!gridSize(rows, columns))
        failure = QStringLiteral("Uniformity gridSize failed.");
    else
        failure = QStringLiteral("setUniformityPrimaryMeasurements() failed.");
    displayLog()->error(QStringLiteral("DisplayUniformityPageModel.cpp:%1").arg(__LINE__), failure);
    emit sgUniformityComplete(false);
    QApplication::restoreOverrideCursor();
    return false;
}
