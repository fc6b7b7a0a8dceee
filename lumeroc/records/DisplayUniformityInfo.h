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
    // A new run is reset(): three by three, nine cells of three grey levels.
    DisplayUniformityInfo() { reset(); }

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

    // The uniformity pages' view of the run. The grid choice (0 none, 1 three by three, 2 five by
    // five) is kept apart from the dimension (3 or 5); setGridSize above takes the dimension and
    // empties the positions, as the documents use it.
    void reset();
    // Rebuilds every cell of the current dimension: mode 0 white only, 1 white, gray and dark gray
    // (keys 0, 1, 2, target RGB 255, 127, 63), each patch at page 1, row i / n, column i % n; any
    // other mode logs "This should never happen." and leaves no cells. The measurement display
    // name becomes the display name.
    bool buildCells(int greyLevelMode);
    // 2 chooses five by five, anything else three by three; the cells stay until rebuilt.
    void setGridChoice(int choice);
    int gridChoice() const { return m_gridChoice; }
    int gridDimension() const { return m_gridSize > 0 ? m_gridSize : 3; }
    QList<QMap<int, KvCT::Patch>>& cells() { return m_positions; }
    const QList<QMap<int, KvCT::Patch>>& cells() const { return m_positions; }
    // Every patch of every cell holds an emissive reading with an XYZ value.
    bool isMeasurementComplete() const;
    int displayId = 0;
    QString displayProfilePath;
    QString measurementDisplayNameValue;
    bool uniformityCorrectionEnabled = false;
    QString measurementDisplayName() const
    {
        return measurementDisplayNameValue.isEmpty() ? displayName : measurementDisplayNameValue;
    }
    static QMap<int, QString> greyLevelNames();
    // Result kinds: 0 "Luminance", 1 "White Point (K)", 4 "White Point (u'v')".
    static QMap<int, QString> resultTypeNames();

private:
    int m_gridChoice = 0;
    int m_gridSize = 0;
    QList<QMap<int, KvCT::Patch>> m_positions;
};
