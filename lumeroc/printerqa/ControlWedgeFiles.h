#pragma once

#include "PatchList.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <array>

// The print files and preview pictures of a control wedge, drawn from the wedge's own device
// values and layout (no wedge files of other makers are shipped): a grid of square patches of
// `kPatchMm` millimetres with a margin of `kMarginMm`, at the patches' row and column on one page.
// TIFF is CMYK, 8 bits a channel, uncompressed, at `kDpi`; PDF and EPS paint the patches with the
// device's CMYK operators. Every file is written through QSaveFile.
class ControlWedgeFiles
{
public:
    static constexpr double kPatchMm = 6.0;
    static constexpr double kMarginMm = 5.0;
    static constexpr int kDpi = 150;

    struct Cell {
        int row = 0;
        int column = 0;
        std::array<double, 4> cmyk{{0, 0, 0, 0}};
    };
    struct Page {
        int rows = 0;
        int columns = 0;
        QVector<Cell> cells;
    };

    // The cells of one page (pages count from 1) of a wedge's patches.
    static Page pageOf(const PatchList_t& patches, int page);
    static int pageCount(const PatchList_t& patches);
    // The page size in PostScript points and the centre of a cell, from the page's top-left corner.
    static double pageWidthPt(const Page& page);
    static double pageHeightPt(const Page& page);

    static bool writeTiff(const QString& path, const Page& page, QString* error = nullptr);
    static bool writePdf(const QString& path, const Page& page, QString* error = nullptr);
    static bool writeEps(const QString& path, const Page& page, QString* error = nullptr);
    // An RGB picture of the page for the screen (a simple CMYK to RGB estimate), fitted to a size.
    static QImage preview(const Page& page, const QSize& size);
};
