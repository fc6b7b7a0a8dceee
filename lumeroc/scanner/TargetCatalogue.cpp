/*
 * Maps the type ids 0-15 to target image objects and supplies what differs between them: texts,
 * measures, patch grids and crop checks. TargetImage::create picks the class, whose constructor
 * takes its texts from a table indexed by the type id. For Tintgrid and Ferrow HCT targets,
 * checkPlainGrid obtains the grid, samples the colours, draws the cells and hands the colours to
 * the workflow. Grid and sampling must use the same corners and cell counts, or the drawn cells
 * would not show where the colours come from.
 */
#include "TargetCatalogue.h"

#include "ImagePatchesColorExtractor.h"
#include "ImageProcessor.h"
#include "OverrideCursor.h"
#include "ScannerLog.h"

#include <QPixmap>

#include <new>

namespace {

// One row for each type; the row's position is the type id, so rows cannot be reordered or
// inserted in between. A null tail means that the description ends after the kind suffix.
struct TypeRow {
    const char* name;
    const char* prefix;
    bool transmissive;
    const char* tail;
    int ppi;
    int margin, height, tolerance;
};

// By type id: display name, description prefix, kind, tail, recommended ppi, grey-ramp margin and
// height (pixels), white tolerance.
const TypeRow kTypes[16] = {
    {QT_TRANSLATE_NOOP("TargetImage", "Torvane Tintgrid 24"), "Tintgrid 24 ", false, nullptr, 300, 45, 120, 50},
    {QT_TRANSLATE_NOOP("TargetImage", "Torvane Tintgrid SG"), "Tintgrid SG ", false, nullptr, 300, 45, 120, 50},
    {QT_TRANSLATE_NOOP("TargetImage", "Torvane Reflective"), "IT8.7/2", false, nullptr, 200, 45, 120, 50},
    {QT_TRANSLATE_NOOP("TargetImage", "Torvane Transparency 4x5"), "IT8.7/1", true, nullptr, 300, 50, 120, 75},
    {QT_TRANSLATE_NOOP("TargetImage", "Kodak Reflective"), "IT8.7/2", false, "Q60", 200, 50, 120, 80},
    {QT_TRANSLATE_NOOP("TargetImage", "Kodak Transparency 4x5"), "IT8.7/1", true, "Q60", 300, 50, 120, 80},
    {QT_TRANSLATE_NOOP("TargetImage", "Kodak Transparency 35mm"), "IT8.7/1", true, "Q60E3", 800, 40, 85, 80},
    {QT_TRANSLATE_NOOP("TargetImage", "Ostrem Morvay Reflective"), "IT8.7/2", false, nullptr, 200, 45, 120, 50},
    {QT_TRANSLATE_NOOP("TargetImage", "Ostrem Morvay Transparency 4x5"), "IT8.7/1", true, nullptr, 300, 50, 120, 75},
    {QT_TRANSLATE_NOOP("TargetImage", "Ostrem Morvay Transparency 35mm"), "IT8.7/1", true, nullptr, 800, 50, 120, 75},
    {QT_TRANSLATE_NOOP("TargetImage", "LaserSoft Reflective"), "IT8.7/2", false, nullptr, 200, 45, 120, 50},
    {QT_TRANSLATE_NOOP("TargetImage", "LaserSoft Transparency 4x5"), "IT8.7/1", true, nullptr, 300, 50, 120, 75},
    {QT_TRANSLATE_NOOP("TargetImage", "LaserSoft Transparency 35mm"), "IT8.7/1", true, nullptr, 800, 50, 120, 75},
    {QT_TRANSLATE_NOOP("TargetImage", "Ferrow HCT Reflective"), "HCT ", false, nullptr, 200, 45, 120, 50},
    {QT_TRANSLATE_NOOP("TargetImage", "Ferrow HCT 4x5 Transmissive"), "HCT 4x5", true, nullptr, 300, 45, 120, 50},
    {QT_TRANSLATE_NOOP("TargetImage", "Ferrow HCT 35mm Transmissive"), "HCT 35mm", true, nullptr, 800, 45, 120, 50},
};

} // namespace

// The type indexes the table unchecked here and in the getters, so it must be 0-15. Type 6, for
// example, gets "IT8.7/1", the transmissive suffix and then ", Q60E3"; type 0 gets "Tintgrid 24 "
// and the reflective suffix only.
CatalogueTargetImage::CatalogueTargetImage(const QString& path, int type) : TargetImage(path), m_type(type)
{
    const TypeRow& row = kTypes[type];
    // This class has no Q_OBJECT of its own, so tr looks in the context of TargetImage, the one
    // the table's names are marked with.
    m_name = tr(row.name);
    m_description = QString::fromLatin1(row.prefix) + (row.transmissive ? transmissiveSuffix() : reflectiveSuffix());
    if (row.tail)
        m_description += QStringLiteral(", ") + QString::fromLatin1(row.tail);
}

int CatalogueTargetImage::recommendedResolution() const
{
    return kTypes[m_type].ppi;
}

// Types 0 and 1 are their own code, 4-6 give 7 and 13-15 give 11. For the rest (2, 3 and 7-12) the
// patch count decides: 264, the full 12 x 22 field, gives 7 and any other count gives 10.
int CatalogueTargetImage::engineTargetCode(int patchCount) const
{
    if (m_type == 0 || m_type == 1)
        return m_type;
    if (m_type >= 4 && m_type <= 6)
        return 7;
    if (m_type >= 13)
        return 11;
    return patchCount == 264 ? 7 : 10;
}

int CatalogueTargetImage::grayRampMargin() const
{
    return kTypes[m_type].margin;
}

int CatalogueTargetImage::grayRampHeight() const
{
    return kTypes[m_type].height;
}

int CatalogueTargetImage::whiteTolerance() const
{
    return kTypes[m_type].tolerance;
}

bool CatalogueTargetImage::checkPlainGrid(QGraphicsScene* scene, int expected, void (*trimGrid)(QList<QPoint>&))
{
    if (!pixmap())
        return false;
    OverrideCursor cursor(Qt::WaitCursor);
    QList<QPoint> grid;
    if (!cropGridOrReject(scene, grid))
        return false;
    // Colours are taken from the whole grid and counted before anything is trimmed or drawn, so a
    // wrong count is rejected without a grid being drawn.
    const QList<QColor> colours = extractFromCropPoints();
    if (colours.size() != expected)
        return rejectCrop(scene, invalidCropWarning());
    // Only the grid to be drawn is trimmed. The colours still include the cells taken out, so
    // their positions keep matching row and column.
    if (trimGrid)
        trimGrid(grid);
    drawGrid(scene, grid, false);
    return handPatchesToWorkflow(scene, colours);
}

// --- Tintgrid -------------------------------------------------------------------------------------

TintgridTargetImage::TintgridTargetImage(const QString& path, int type, int rows, int columns)
    : CatalogueTargetImage(path, type), m_rows(rows), m_columns(columns)
{
    // patchGridPoints passes the same choice as a literal true; the two have to be changed
    // together.
    mutableProcessor()->setGridFillsCropArea(true);
}

bool TintgridTargetImage::autoCrop()
{
    if (!pixmap())
        return false;
    // Old points are dropped first, so a failed recognition leaves the image without crop points
    // instead of with outdated ones.
    clearCropPoints();
    int error = 0;
    const QList<QPoint> points = autoCropByRecognition(imagePath(), pixmap()->width(), pixmap()->height(), &error);
    if (error == 0)
        setCropPoints(points);
    else
        SCANNER_LOG_ERROR(QStringLiteral("Autocrop failed on image. Target=%1, File=%2.").arg(targetName(), loadedPath()));
    // Sent after success and failure alike; only the early return for a missing pixmap skips it.
    emit sgAutoCropComplete();
    return error == 0;
}

bool TintgridTargetImage::patchGridPoints(QList<QPoint>& out)
{
    if (!pixmap() || !hasCropPoints())
        return false;
    try {
        const QList<QPoint>& c = cropPoints();
        // The four indexes rely on hasCropPoints having vouched for the corners. If memory runs
        // out, the caller gets false and no new grid.
        out = ImagePatchesColorExtractor::instance()->patchSampleQuads(m_rows, m_columns, c[0], c[1], c[2], c[3], true);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The caller's counts are ignored in favour of the target's own. The base method takes columns
// before rows, the reverse of patchSampleQuads: 6, 4 here for type 0, but 4, 6 there.
QList<QColor> TintgridTargetImage::extractColors(QList<QPoint>& corners, int, int)
{
    return TargetImage::extractColors(corners, m_columns, m_rows);
}

bool TintgridTargetImage::checkCropPoints(QGraphicsScene* scene)
{
    // Expects 24 colours for type 0 (4 x 6) and 140 for type 1 (10 x 14).
    return checkPlainGrid(scene, m_rows * m_columns);
}

// --- Ferrow HCT -------------------------------------------------------------------------------------

FerrowHCTReflectiveImage::FerrowHCTReflectiveImage(const QString& path) : FerrowHCTReflectiveImage(path, 13) {}

FerrowHCTReflectiveImage::FerrowHCTReflectiveImage(const QString& path, int type) : CatalogueTargetImage(path, type) {}

FerrowHCTTransmissiveImage::FerrowHCTTransmissiveImage(const QString& path) : FerrowHCTReflectiveImage(path, 14) {}

FerrowHCT35mmTransmissiveImage::FerrowHCT35mmTransmissiveImage(const QString& path) : FerrowHCTReflectiveImage(path, 15)
{
}

// Rows and columns count from 0. The holes are 23 in row 0, 13 in row 19, 12 in row 20, 20 in row
// 21 and two in each of 15 middle rows, 98 in all. removeHoleCells lists the same cells again, so
// a change here is needed there too.
bool FerrowHCTReflectiveImage::isHoleCell(int r, int c)
{
    switch (r) {
    case 0: return (c >= 2 && c <= 13) || (c >= 16 && c <= 26);
    case 19: return c <= 12;
    case 20: return c >= 1 && c <= 12;
    case 21: return (c >= 2 && c <= 13) || (c >= 16 && c <= 23);
    default: return ((r >= 2 && r <= 9) || (r >= 12 && r <= 18)) && (c == 0 || c == 28);
    }
}

QList<QPoint> FerrowHCTReflectiveImage::movedOutwards(const QList<QPoint>& c)
{
    if (c.size() != 4)
        return c;
    // The corners are in the order top left, top right, bottom left, bottom right, with y growing
    // downwards. A top left of (100, 100) becomes (87, 87), and a top right of (500, 100) becomes
    // (513, 87).
    return {c[0] + QPoint(-13, -13), c[1] + QPoint(13, -13), c[2] + QPoint(-13, 13), c[3] + QPoint(13, 13)};
}

bool FerrowHCTReflectiveImage::patchGridPoints(QList<QPoint>& out)
{
    if (!pixmap() || !hasCropPoints())
        return false;
    try {
        const QList<QPoint> c = movedOutwards(cropPoints());
        out = ImagePatchesColorExtractor::instance()->patchSampleQuads(22, 29, c[0], c[1], c[2], c[3],
                                                                       processor()->gridFillsCropArea());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

QList<QColor> FerrowHCTReflectiveImage::extractColors(QList<QPoint>& corners, int, int)
{
    // The shift is made on a copy, so the caller's corners stay as they were. They must come in
    // unshifted, or the 13 pixels would be applied twice.
    QList<QPoint> moved = movedOutwards(corners);
    return TargetImage::extractColors(moved, 29, 22);
}

// Takes a block of cells, four points each, out of a row-by-row grid 29 cells wide. The count of
// removed points starts at 0 in each call, so everything before the block must still be complete.
void FerrowHCTReflectiveImage::removeCells(QList<QPoint>& grid, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    int removed = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c) {
            // Points already removed in this call have moved the later ones forward. For row 21,
            // columns 16 and 17, this gives 4 * 625 = 2500 and then 4 * 626 - 4 = 2500 again.
            const int at = 4 * (29 * r + c) - removed;
            if (at < 0 || at + 4 > grid.size())
                continue;
            // The index stays the same because the next point moves into the gap after each
            // removal.
            for (int k = 0; k < 4; ++k)
                grid.removeAt(at);
            removed += 4;
        }
}

// Works from the last cells to the first, so each call finds the cells before it at their original
// index. Taking row 0 out first would remove 92 points and put all later indexes off by that much.
void FerrowHCTReflectiveImage::removeHoleCells(QList<QPoint>& grid)
{
    removeCells(grid, 21, 16, 21, 23);
    removeCells(grid, 21, 2, 21, 13);
    removeCells(grid, 20, 1, 20, 12);
    removeCells(grid, 19, 0, 19, 12);
    for (int r = 18; r >= 2; --r) {
        // Rows 10 and 11 have patches in both edge columns, so they are left whole.
        if (r == 11 || r == 10)
            continue;
        removeCells(grid, r, 28, r, 28);
        removeCells(grid, r, 0, r, 0);
    }
    removeCells(grid, 0, 16, 0, 26);
    removeCells(grid, 0, 2, 0, 13);
}

// The expected 638 is 22 x 29 and includes the holes, since colours are counted before the trim.
// The drawn grid then shrinks to 540 cells, or 2160 points.
bool FerrowHCTReflectiveImage::checkCropPoints(QGraphicsScene* scene)
{
    // The orientation is judged when the reference is paired (its lightness order against the scan's).
    return checkPlainGrid(scene, 638, &FerrowHCTReflectiveImage::removeHoleCells);
}

// --- The catalogue ----------------------------------------------------------------------------------

TargetImage* TargetImage::create(const QString& path, int type)
{
    TargetImage* image = nullptr;
    switch (type) {
    case 0: image = new TorvaneTintgrid24Image(path); break;
    case 1: image = new TorvaneTintgridSGImage(path); break;
    case 2: image = new TorvaneReflectiveImage(path); break;
    case 3: image = new TorvaneTransmissiveImage(path); break;
    case 4: image = new KodakReflectiveImage(path); break;
    case 5: image = new KodakTransmissiveImage(path); break;
    case 6: image = new Kodak35mmTransmissiveImage(path); break;
    case 7: image = new OstremMorvayReflectiveImage(path); break;
    case 8: image = new OstremMorvay4x5TransmissiveImage(path); break;
    case 9: image = new OstremMorvay35mmTransmissiveImage(path); break;
    case 10: image = new LaserSoftReflectiveImage(path); break;
    case 11: image = new LaserSoft4x5TransmissiveImage(path); break;
    case 12: image = new LaserSoft35mmTransmissiveImage(path); break;
    case 13: image = new FerrowHCTReflectiveImage(path); break;
    case 14: image = new FerrowHCTTransmissiveImage(path); break;
    case 15: image = new FerrowHCT35mmTransmissiveImage(path); break;
    default:
        SCANNER_LOG_ERROR(QStringLiteral("Unsupported target type: %1.").arg(type));
        return nullptr;
    }
    // An empty path is allowed to have no image: targetList makes such objects just for their
    // texts and measures.
    if (!path.isEmpty() && !image->hasImage()) {
        SCANNER_LOG_ERROR(QStringLiteral("Could not read the target image: %1").arg(path));
        delete image;
        return nullptr;
    }
    return image;
}

// The objects are made on the first call and kept until the process ends, so their names stay in
// the language in force at that moment. The order is not that of the ids: type 13 stands at index
// 7, for example.
const QList<TargetImage*>& TargetImage::targetList()
{
    static const QList<TargetImage*> list = [] {
        QList<TargetImage*> l;
        for (int type : {0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 7, 9, 8, 10, 12, 11})
            l.append(create(QString(), type));
        return l;
    }();
    return list;
}

// Compares ids instead of indexing, because list position and type id differ. An unknown type
// gives an empty string.
QString TargetImage::targetNameForType(int type)
{
    for (const TargetImage* t : targetList())
        if (t->targetType() == type)
            return t->targetName();
    return {};
}

QString TargetImage::targetDescriptionForType(int type)
{
    for (const TargetImage* t : targetList())
        if (t->targetType() == type)
            return t->targetDescription();
    return {};
}
