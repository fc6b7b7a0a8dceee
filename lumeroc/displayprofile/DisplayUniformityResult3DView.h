#pragma once

#include "DisplayUniformityResultsModel.h"
#include "GamutWindow.h"

#include <QColor>
#include <QPointer>
#include <QVector>

// The result of a uniformity measurement as a coloured 3-D surface over the display's grid: for
// one grey level and one quantity (0 luminance, 1 colour temperature, otherwise u'v' distance),
// each cell is a node whose height is its deviation from the centre cell, scaled so that the
// largest deviation reaches half the height axis; the nodes are joined by a bicubic surface
// coloured through the quantity's palette, in which every deviation within the tolerance shows
// the palette's middle colour. A colour bar with value ticks and tolerance marks is drawn over it.
// Turning, panning and zooming are the gamut window's.
class DisplayUniformityResult3DView : public GamutWindow
{
    Q_OBJECT

public:
    explicit DisplayUniformityResult3DView(QWidget* parent = nullptr);

    void setResultsModel(DisplayUniformityResultsModel* model) { m_resultsModel = model; }
    void setGridSize(int n);
    void setQuantity(int quantity) { m_quantity = quantity; }
    void setGreyLevel(int greyLevel) { m_greyLevel = greyLevel; }
    // Recomputes values, heights and surfaces of the three quantities for the grey level.
    void rebuild();

    // The results page's tolerances (luminance in percent, white point in K and in u'v').
    const double* luminanceTolerance = nullptr;
    const double* temperatureTolerance = nullptr;
    const double* uvTolerance = nullptr;

    struct Quantity
    {
        QVector<QVector<double>> values;
        QVector<QVector<double>> heights;
        QVector<QVector<double>> surface;
        double reference = 0.0;
        double spread = -2147483648.0;
        bool built = false;
        QVector<QColor> palette;
    };
    const Quantity& quantity(int code) const { return m_sets[setIndex(code)]; }
    int interpolationFactor() const { return m_interpolationFactor; }
    // The palette colour of a height of the current quantity.
    QColor heightColor(double height) const;

protected:
    void paintGL() override;

private:
    static int setIndex(int code) { return code == 0 ? 0 : code == 1 ? 1 : 2; }
    bool fillValues(int code);
    void buildSurface(Quantity& set) const;
    double toleranceHeight() const;
    void drawLegend();

    int m_interpolationFactor = 40;
    QPointer<DisplayUniformityResultsModel> m_resultsModel;   // cleared when the model goes away first
    int m_rows = 3;
    int m_columns = 3;
    int m_centreRow = 1;
    int m_centreColumn = 1;
    Quantity m_sets[3];
    int m_quantity = 0;
    int m_greyLevel = 0;
};
