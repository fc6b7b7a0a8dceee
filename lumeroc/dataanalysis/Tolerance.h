#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAbstractItemModel;
class QSortFilterProxyModel;

// One criterion of a quality standard: its name, report text, an optional limit, the last measured
// statistic and the chain of filters that picks the patches it looks at (owned).
class Tolerance : public QObject
{
public:
    explicit Tolerance(const QString& name);
    Tolerance(const QString& name, double value);
    ~Tolerance() override;

    void setDescription(const QString& description) { m_description = description; }
    QString description() const { return m_description; }
    QString name() const { return m_name; }
    double value() const { return m_value; }
    bool hasValue() const { return m_hasValue; }
    void setValue(double value) { m_value = value; }
    void setMeasured(double measured) { m_measured = measured; }
    double measured() const { return m_measured; }
    // The number of patches the last statistic looked at; -1 before any. A limit over no patch
    // judges nothing: it neither passes nor fails.
    void setPatchCount(int count) { m_patchCount = count; }
    int patchCount() const { return m_patchCount; }
    bool judges() const { return m_hasValue && m_patchCount != 0; }

    void appendFilter(QSortFilterProxyModel* filter);
    // Removes the last filter without deleting it.
    QSortFilterProxyModel* removeLastFilter();
    const QList<QSortFilterProxyModel*>& filters() const { return m_filters; }
    void setSourceModel(QAbstractItemModel* model);
    QAbstractItemModel* resultModel() const;

    // A measured value that is not a number never passes.
    virtual bool passes() const;

protected:
    QString m_name;
    QString m_description;
    double m_value = 0.0;
    bool m_hasValue = false;
    double m_measured = 0.0;
    int m_patchCount = -1;
    QList<QSortFilterProxyModel*> m_filters;
    QAbstractItemModel* m_source = nullptr;
};
