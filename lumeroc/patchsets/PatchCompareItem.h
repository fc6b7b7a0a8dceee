#pragma once

#include "PatchGridSources.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPolygonF>

// One cell of the data-compare grid: the patch as measured in data set A (lower-right half) and B
// (upper-left half), a frame while the mouse is over it and a coloured frame for an annotation. The
// sources are not owned.
class PatchCompareItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 102 };
    // Item data the grid's hover handling reads: the source and the row.
    enum { ModelKey = 2, RowKey = 3 };

    PatchCompareItem(int width, int height);
    ~PatchCompareItem() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setSource(MeasurementDetailSource* model, DataSetSource* dataSets, int row);
    void setAnnotationColor(const QColor& color);
    void clearAnnotation() { m_hasAnnotation = false; }
    bool hasAnnotation() const { return m_hasAnnotation; }
    QColor annotationColor() const { return m_annotationColor; }
    bool hovered() const { return m_hovered; }
    MeasurementDetailSource* model() const { return m_model; }
    int row() const { return m_row; }
    // The display colour of data set (1 A, 2 B); white when the source holds none.
    QColor dataSetColor(int dataSet) const;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    int m_row = 0;
    int m_width;
    int m_height;
    QPolygonF m_upperTriangle;
    QPolygonF m_lowerTriangle;
    bool m_hasAnnotation = false;
    bool m_hovered = false;
    QColor m_annotationColor;
    MeasurementDetailSource* m_model = nullptr;
    DataSetSource* m_dataSets = nullptr;
};

Q_DECLARE_METATYPE(MeasurementDetailSource*)
