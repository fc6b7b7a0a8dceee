#pragma once

#include "Corvex.h"

#include <QPointF>
#include <QString>

namespace KvCT {

// Where a patch sits: page, row, column, sample id and name, and its place on the chart drawing. The
// location travels with engine colours as the user map "Location".
class PatchLocation
{
public:
    PatchLocation() = default;
    explicit PatchLocation(KvColorRef color);
    PatchLocation& operator=(KvColorRef color);

    void reset() { *this = PatchLocation(); }
    int page() const { return m_page; }
    int row() const { return m_row; }
    int column() const { return m_column; }
    int sampleId() const { return m_sampleId; }
    QString sampleName() const { return m_sampleName; }
    double x() const { return m_position.x(); }
    double y() const { return m_position.y(); }
    void setPage(int page) { m_page = page; }
    void setRow(int row) { m_row = row; }
    void setColumn(int column) { m_column = column; }
    void setSampleId(int id) { m_sampleId = id; }
    void setSampleName(const QString& name) { m_sampleName = name; }
    void setX(double x) { m_position.setX(x); }
    void setY(double y) { m_position.setY(y); }
    bool isComplete() const { return m_page != -1 && m_row != -1 && m_column != -1; }
    bool sameCell(const PatchLocation& other) const { return m_row == other.m_row && m_column == other.m_column; }

    // Reads the "Location" map of the colour; a colour without one leaves the location unchanged.
    bool read(KvColorRef color);
    // Writes the location into the colour (nothing for an incomplete location).
    bool addLocation(KvColorRef color) const;

private:
    int m_page = -1;
    int m_row = -1;
    int m_column = -1;
    int m_sampleId = -1;
    QString m_sampleName;
    QPointF m_position;
};

} // namespace KvCT
