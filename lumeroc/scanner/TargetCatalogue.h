#pragma once

#include "TargetImage.h"

// The sixteen target types. The IT8.7 types (2-12) use TargetImage's 12 x 22 field with its grey
// ramp; the two Tintgrid camera targets are recognised whole and fill their crop; the Ferrow HCT
// types sample a 22 x 29 grid with holes.
class CatalogueTargetImage : public TargetImage
{
public:
    int targetType() const override { return m_type; }
    const QString& targetName() const override { return m_name; }
    const QString& targetDescription() const override { return m_description; }
    int recommendedResolution() const override;
    int engineTargetCode(int patchCount) const override;
    int grayRampMargin() const override;
    int grayRampHeight() const override;
    int whiteTolerance() const override;

protected:
    CatalogueTargetImage(const QString& path, int type);
    // The crop check of a target without grey ramp: a rectangular crop whose grid gives `expected`
    // colours; the grid, less what trimGrid takes out where one is given, is drawn and the colours
    // handed to the workflow.
    bool checkPlainGrid(QGraphicsScene* scene, int expected, void (*trimGrid)(QList<QPoint>&) = nullptr);
    void setTexts(const QString& name, const QString& description)
    {
        m_name = name;
        m_description = description;
    }
    void setType(int type) { m_type = type; }

private:
    int m_type;
    QString m_name;
    QString m_description;
};

#define LUMEROC_IT8_TARGET(Name, Type)                                                                                 \
    class Name : public CatalogueTargetImage                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Name(const QString& path) : CatalogueTargetImage(path, Type) {}                                       \
    };

LUMEROC_IT8_TARGET(TorvaneReflectiveImage, 2)
LUMEROC_IT8_TARGET(TorvaneTransmissiveImage, 3)
LUMEROC_IT8_TARGET(KodakReflectiveImage, 4)
LUMEROC_IT8_TARGET(KodakTransmissiveImage, 5)
LUMEROC_IT8_TARGET(Kodak35mmTransmissiveImage, 6)
LUMEROC_IT8_TARGET(OstremMorvayReflectiveImage, 7)
LUMEROC_IT8_TARGET(OstremMorvay4x5TransmissiveImage, 8)
LUMEROC_IT8_TARGET(OstremMorvay35mmTransmissiveImage, 9)
LUMEROC_IT8_TARGET(LaserSoftReflectiveImage, 10)
LUMEROC_IT8_TARGET(LaserSoft4x5TransmissiveImage, 11)
LUMEROC_IT8_TARGET(LaserSoft35mmTransmissiveImage, 12)
#undef LUMEROC_IT8_TARGET

// The Tintgrid camera targets: found by whole-target recognition, the patch field fills the crop,
// no grey ramp (their orientation is checked against the reference when it is paired).
class TintgridTargetImage : public CatalogueTargetImage
{
public:
    int patchRows() const override { return m_rows; }
    int patchColumns() const override { return m_columns; }
    bool autoCrop() override;
    bool checkCropPoints(QGraphicsScene* scene) override;
    bool patchGridPoints(QList<QPoint>& out) override;
    QList<QColor> extractColors(QList<QPoint>& corners, int columns, int rows) override;

protected:
    TintgridTargetImage(const QString& path, int type, int rows, int columns);

private:
    int m_rows, m_columns;
};

class TorvaneTintgrid24Image : public TintgridTargetImage
{
public:
    explicit TorvaneTintgrid24Image(const QString& path) : TintgridTargetImage(path, 0, 4, 6) {}
};

class TorvaneTintgridSGImage : public TintgridTargetImage
{
public:
    explicit TorvaneTintgridSGImage(const QString& path) : TintgridTargetImage(path, 1, 10, 14) {}
};

// The Ferrow HCT chart: 22 x 29 cells, 98 of them holes; all 638 are sampled, the 540 patches are
// drawn. Drawn and sampled by one rule: the crop points moved 13 pixels outwards, the cells keeping
// half a pitch inside them.
class FerrowHCTReflectiveImage : public CatalogueTargetImage
{
public:
    explicit FerrowHCTReflectiveImage(const QString& path);
    int patchRows() const override { return 22; }
    int patchColumns() const override { return 29; }
    bool checkCropPoints(QGraphicsScene* scene) override;
    bool patchGridPoints(QList<QPoint>& out) override;
    QList<QColor> extractColors(QList<QPoint>& corners, int columns, int rows) override;

    static bool isHoleCell(int row, int column);
    static void removeHoleCells(QList<QPoint>& grid);

protected:
    FerrowHCTReflectiveImage(const QString& path, int type);

private:
    static void removeCells(QList<QPoint>& grid, int firstRow, int firstColumn, int lastRow, int lastColumn);
    static QList<QPoint> movedOutwards(const QList<QPoint>& corners);
};

class FerrowHCTTransmissiveImage : public FerrowHCTReflectiveImage
{
public:
    explicit FerrowHCTTransmissiveImage(const QString& path);
};

class FerrowHCT35mmTransmissiveImage : public FerrowHCTReflectiveImage
{
public:
    explicit FerrowHCT35mmTransmissiveImage(const QString& path);
};
