#include "DisplayUniformityInfo.h"

#include "Logger.h"

#include <QCoreApplication>

const QMap<int, QString>& DisplayUniformityInfo::levels()
{
    static const QMap<int, QString> table{{0, QStringLiteral("White(255, 255, 255)")},
                                          {1, QStringLiteral("Gray(127, 127, 127)")},
                                          {2, QStringLiteral("Dark Gray(63, 63, 63)")}};
    return table;
}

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
        ->error(QStringLiteral("DisplayUniformityInfo.cpp:%1").arg(__LINE__), QStringLiteral("Uniformity measurement set: expected %1 measurements, got %2.")
                       .arg(kExpected)
                       .arg(measurements.size()));
    return false;
}
