#pragma once

#include "Patch.h"
#include "PatchList.h"

#include <QList>
#include <QMap>
#include <QString>

// One screen-uniformity run: the display measured at every position of an n x n grid, each
// position at the grey levels of levels(). Shared by the uniformity pages and documents.
class DisplayUniformityInfo
{
public:
    // Grey level -> its name: 0 "White(255, 255, 255)", 1 "Gray(127, 127, 127)",
    // 2 "Dark Gray(63, 63, 63)".
    static const QMap<int, QString>& levels();

    int gridSize() const { return m_gridSize; }
    // Sets the grid and empties the measurements (one empty entry per position).
    void setGridSize(int size);
    int positionCount() const { return m_positions.size(); }

    // Per position, grey level -> the patch measured there.
    QList<QMap<int, KvCT::Patch>>& positions() { return m_positions; }
    const QList<QMap<int, KvCT::Patch>>& positions() const { return m_positions; }

    // The display measured and the folder of its grid size's uniformity files (ends with a
    // separator), which the pages take from the workspace.
    QString displayName;
    QString assetFolder;

    // The check of an imported older document: exactly 9 measurements; logs on the main log
    // "Uniformity measurement set: expected %1 measurements, got %2." otherwise.
    static bool checkImport(const PatchList_t& measurements);

private:
    int m_gridSize = 0;
    QList<QMap<int, KvCT::Patch>> m_positions;
};
