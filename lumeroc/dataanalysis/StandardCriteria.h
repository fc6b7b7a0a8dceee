#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class Tolerance;

// One quality standard: a name, its tolerances by criterion code (owned) and the statistics rows of
// the compare page that show them (row 1-15 to code).
class StandardCriteria : public QObject
{
public:
    StandardCriteria() = default;
    ~StandardCriteria() override;

    void setName(const QString& name) { m_name = name; }
    QString name() const { return m_name; }
    void addTolerance(int code, Tolerance* tolerance);
    Tolerance* tolerance(int code) const { return m_tolerances.value(code, nullptr); }
    void setTolerance(int code, double value);
    const QMap<int, Tolerance*>& tolerances() const { return m_tolerances; }
    void setRow(int row, int code) { m_rows.insert(row, code); }
    int codeOfRow(int row) const { return m_rows.value(row, 0); }
    const QMap<int, int>& rows() const { return m_rows; }

private:
    QString m_name;
    QMap<int, Tolerance*> m_tolerances;
    QMap<int, int> m_rows;
};
