#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace virtuallab {

// A rectangle of a target, in millimetres from the crop quad's top-left corner (x right, y down).
struct TargetRect
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// One of the project's own colour targets as printed: the patch field (rows x columns cells
// filling the crop quad less a margin), the grey ramp below it, the corner code marks, the ground
// between the patches and the sheet. The crop quad is what the program's crop points frame: for the
// scanner targets the field lies half a pitch inside it (the patch centres one pitch in from its
// sides); for the camera targets and the hole chart the cells fill it.
struct TargetLayout
{
    QString name;                        // "12x22", "4x6", "10x14", "22x29"
    int rows = 0;
    int columns = 0;
    double cropWidth = 0, cropHeight = 0;
    TargetRect sheet;                    // the printed sheet
    TargetRect border;                   // the ground around the field (the camera targets' black frame)
    std::array<int, 3> ground{{255, 255, 255}};
    double patchInset = 0;               // gap on each side of a patch inside its cell, mm
    bool cellsFillCrop = false;
    std::vector<std::array<int, 3>> patches;       // device RGB 0..255, row by row
    std::vector<bool> holes;                       // cells without a patch (ground), row by row
    std::vector<TargetRect> rampRects;             // the grey ramp, white to black
    std::vector<std::array<int, 3>> ramp;
    std::vector<TargetRect> marks;                 // black code cells of the four corners
    double nominalPpi = 200;                       // the resolution the corner templates are made for
    bool cornerTemplates = false;                  // found by corner templates (else whole-target recognition)

    // The colorant coverages (0..1, process order) that print a device RGB: through the first three
    // colorants; a grey of the ramp also takes the fourth (black) for its darker half, so that its
    // last cell is as dark as a scanner's grey ramp expects.
    static std::vector<double> coverage(const std::array<int, 3>& rgb, bool rampGrey, int colorantCount);

    static const QStringList& names();
    // Empty name for an unknown layout.
    static TargetLayout named(const QString& name);

    // The project's own print of one of the scanner workflow's sixteen target types (0-15; empty name
    // for another): "type-N". The two camera targets (0: 4 x 6, 1: 10 x 14); the 12 x 22 target with
    // its grey ramp where the program looks for it at that type's resolution (2-12); the 22 x 29 hole
    // chart (13-15). Every type has patches of its own; types 2 and 13 print as "12x22" and "22x29".
    // The sizes are such that a scan at the type's resolution has the pixels of a 200 ppi scan of
    // "12x22" or "22x29": the 4x5 transparencies are two thirds, the 35 mm ones a quarter as large.
    static TargetLayout forTargetType(int type);
    static constexpr int kTargetTypes = 16;
    // The resolution the workflow recommends for the type (200, 300 or 800 ppi), 0 for another.
    static int recommendedPpi(int type);

    // The cell rectangle of a patch (row, column) and its printed part.
    TargetRect cell(int row, int column) const;
    TargetRect patchRect(int row, int column) const { return inset(cell(row, column)); }
    TargetRect inset(const TargetRect& r) const
    {
        return {r.left + patchInset, r.top + patchInset, r.right - patchInset, r.bottom - patchInset};
    }
};

} // namespace virtuallab
