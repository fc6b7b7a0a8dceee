/*
 * Lays out the patches of one screen-uniformity run and tells when all of them have been measured.
 * Choosing a grid only records its size; buildCells then makes one cell per position, mapping each
 * grey level to a patch with its target colour and location. setGridSize and buildCells both
 * replace the same m_positions list, so readings held in it are lost with either call.
 * isMeasurementComplete looks for the readings in that list.
 */
#include "DisplayUniformityInfo.h"

#include "Logger.h"

#include "ColorValue.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"

#include <QCoreApplication>


const QMap<int, QString>& DisplayUniformityInfo::levels()
{
    static const QMap<int, QString> table{{0, QStringLiteral("White(255, 255, 255)")},
                                          {1, QStringLiteral("Gray(127, 127, 127)")},
                                          {2, QStringLiteral("Dark Gray(63, 63, 63)")}};
    return table;
}

// Takes the dimension, not the choice: 5 gives 5 * 5 = 25 empty maps. No patch is created here,
// and m_gridChoice stays as it was.
void DisplayUniformityInfo::setGridSize(int size)
{
    m_gridSize = size;
    m_positions.clear();
    for (int i = 0; i < size * size; ++i)
        m_positions.append(QMap<int, KvCT::Patch>());
}

bool DisplayUniformityInfo::checkImport(const PatchList_t& measurements)
{
    constexpr int kExpected = 9;
    if (measurements.size() == kExpected)
        return true;
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
        ->error(LOG_HERE, QStringLiteral("Uniformity measurement set: expected %1 measurements, got %2.")
                       .arg(kExpected)
                       .arg(measurements.size()));
    return false;
}

void DisplayUniformityInfo::reset()
{
    m_gridChoice = 0;
    m_gridSize = 3;
    displayId = 0;
    displayProfilePath.clear();
    measurementDisplayNameValue.clear();
    displayName.clear();
    uniformityCorrectionEnabled = false;
    // Must come last: it reads m_gridSize and copies displayName, both set above.
    buildCells(1);
}

// Until buildCells runs, the dimension and the cells can disagree: after choice 2 on a new run,
// gridDimension() is 5 while nine cells remain.
void DisplayUniformityInfo::setGridChoice(int choice)
{
    m_gridChoice = choice == 2 ? 2 : 1;
    m_gridSize = choice == 2 ? 5 : 3;
}

bool DisplayUniformityInfo::buildCells(int greyLevelMode)
{
    // The name is copied and the cells are dropped before the mode is checked, so a rejected mode
    // has these effects too.
    measurementDisplayNameValue = displayName;
    m_positions.clear();
    if (greyLevelMode != 0 && greyLevelMode != 1) {
        Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
            ->error(LOG_HERE, QStringLiteral("This should never happen."));
        return false;
    }
    const int n = gridDimension();
    m_gridSize = n;
    const int levelsUsed = greyLevelMode == 0 ? 1 : 3;
    const double values[3] = {255.0, 127.0, 63.0};
    for (int i = 0; i < n * n; ++i) {
        QMap<int, KvCT::Patch> cell;
        // The map sorts by key, so a reader still meets level 0 first although the darkest level
        // is inserted first.
        for (int level = levelsUsed - 1; level >= 0; --level) {
            KvCT::Patch patch;
            KvCT::PatchLocation location;
            location.setPage(1);
            // Positions run row by row from zero: with n = 3, i = 5 lands in row 1, column 2.
            location.setRow(i / n);
            location.setColumn(i % n);
            patch.setLocation(location);
            patch.addTargetColor(new KvCT::RgbColorValue(values[level], values[level], values[level]));
            cell.insert(level, patch);
        }
        m_positions.append(cell);
    }
    return true;
}

bool DisplayUniformityInfo::isMeasurementComplete() const
{
    // Without this test the loops would find nothing missing and call a run without cells
    // complete.
    if (m_positions.isEmpty())
        return false;
    for (const QMap<int, KvCT::Patch>& cell : m_positions) {
        for (const KvCT::Patch& patch : cell) {
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::ColorValue* xyz = nullptr;
            if (!patch.measuredColor(5, measured) || !measured || !measured->colorValue(KV_CS_XYZ, xyz) || !xyz)
                return false;
        }
    }
    return true;
}

QMap<int, QString> DisplayUniformityInfo::greyLevelNames()
{
    static const QMap<int, QString> table{
        {0, QCoreApplication::translate("QObject", "White(255, 255, 255)")},
        {1, QCoreApplication::translate("QObject", "Gray(127, 127, 127)")},
        {2, QCoreApplication::translate("QObject", "Dark Gray(63, 63, 63)")}};
    return table;
}

QMap<int, QString> DisplayUniformityInfo::resultTypeNames()
{
    // The keys are codes, not list positions: 4 follows 1 directly.
    static const QMap<int, QString> table{{0, QCoreApplication::translate("QObject", "Luminance")},
                                          {1, QCoreApplication::translate("QObject", "White Point (K)")},
                                          {4, QCoreApplication::translate("QObject", "White Point (u'v')")}};
    return table;
}
