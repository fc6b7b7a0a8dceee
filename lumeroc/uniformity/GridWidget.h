#pragma once

#include "Patch.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QWidget>

class QGridLayout;

// The kinds of value a uniformity grid cell shows.
enum GridValueType : int {
    Luminance = 0,
    ColorTemperature = 1,
    LuminanceDelta = 2,
    ColorTemperatureDelta = 3,
    UVPrime = 4,
    UVPrimeDelta = 5
};

// The texts and the style of one grid cell while the grid is built.
class GridWidgetItem : public QObject
{
public:
    explicit GridWidgetItem(const QMap<int, KvCT::Patch>* cell);

    void setColorTemperatureTolerance(int kelvin) { m_temperatureTolerance = kelvin; }
    void setLuminanceTolerance(int percent) { m_luminanceTolerance = percent; }
    void setUVTolerance(double distance) { m_uvTolerance = distance; }
    void setCenter(bool centre) { m_centre = centre; }
    void setReferenceLuminance(int luminance) { m_referenceLuminance = luminance; }
    void setReferenceColorTemperature(double kelvin) { m_referenceTemperature = kelvin; }
    void setReferenceUVPrime(double u, double v) { m_referenceU = u; m_referenceV = v; }
    QString cellStyle() const { return m_cellStyle; }
    void setCellStyle(const QString& style) { m_cellStyle = style; }

    bool luminance(int greyLevel, int& out) const;
    bool colorTemperature(int greyLevel, double& out) const;
    bool uvPrime(int greyLevel, double& u, double& v) const;
    bool luminanceDeltaPercent(int greyLevel, double& out) const;
    bool colorTemperatureDelta(int greyLevel, double& out) const;
    bool uvPrimeDelta(int greyLevel, double& out) const;

    void fillValues(const QList<int>& types, int greyLevel, QMap<QString, QString>& rows);
    void addValue(int type, int greyLevel, QMap<QString, QString>& rows);

    static const QString kDefaultStyle;
    static const QString kPassStyle;
    static const QString kFailStyle;
    static const QString kTransparentStyle;

private:
    QString m_cellStyle = kDefaultStyle;
    const QMap<int, KvCT::Patch>* m_cell;
    int m_temperatureTolerance = -1;
    int m_luminanceTolerance = -1;
    double m_uvTolerance = -1.0;
    bool m_centre = false;
    int m_referenceLuminance = -1;
    double m_referenceU = 0.0;
    double m_referenceV = 0.0;
    double m_referenceTemperature = -1.0;
};

// A uniformity result as a grid of framed cells placed like the measured positions on the
// screen; each cell lists its values and, for the difference kinds, is tinted green within the
// tolerance and red outside it. Built once from the caller's cell list (not owned, not copied).
class GridWidget : public QWidget
{
public:
    GridWidget(QWidget* parent, const QList<QMap<int, KvCT::Patch>>* cells);
    ~GridWidget() override;

    void setValueTypes(const QList<int>& types) { m_valueTypes = types; }
    void setGreyLevel(int greyLevel) { m_greyLevel = greyLevel; }
    void setLuminanceTolerance(int percent) { m_luminanceTolerance = percent; }
    void setColorTemperatureTolerance(int kelvin) { m_temperatureTolerance = kelvin; }
    void setUVTolerance(double distance) { m_uvTolerance = distance; }
    void buildGrid();
    QGridLayout* gridLayout() const { return m_layout; }

private:
    void addCell(GridWidgetItem& item, int row, int column);
    bool computeReference(const QMap<int, KvCT::Patch>& centre);

    QGridLayout* m_layout;
    QList<int> m_valueTypes{Luminance, ColorTemperature};
    const QList<QMap<int, KvCT::Patch>>* m_cells;
    int m_greyLevel = 0;
    int m_temperatureTolerance = -1;
    double m_uvTolerance = -1.0;
    int m_luminanceTolerance = -1;
    int m_referenceLuminance = -1;
    double m_referenceU = 0.0;
    double m_referenceV = 0.0;
    double m_referenceTemperature = -1.0;
};
