#pragma once

#include "CaptureDevice.h"
#include "TargetLayout.h"

#include <QPointF>
#include <QString>

#include <array>
#include <vector>

namespace virtuallab {

class PrinterModel;

// What one capture produced, beside the image file: the truth the finder and the extraction are
// judged against. Image coordinates have pixel centres at whole numbers.
struct CaptureTruth
{
    int width = 0, height = 0;
    double ppi = 0;                              // 0 for camera shots
    std::array<QPointF, 4> crop;                 // top-left, top-right, bottom-left, bottom-right
    std::vector<std::array<double, 3>> patches;  // encoded RGB 0..1 without noise, row by row
    std::vector<std::array<double, 3>> ramp;     // the grey ramp, white to black
};

// Prints one of the project's target layouts on the lab's printer (its first paper, RGB through the
// first three colorants, marks and the dark ground in all process colorants) and captures it with
// a scanner or a camera of the lab: writes the TIFF, the truth file (JSON) and the corner templates.
class TargetGenerator
{
public:
    struct Options {
        double ppi = 200;              // scanner
        double rotation = 0;           // degrees clockwise (scanner; the camera's in-plane turn)
        int canvasWidth = 0;           // scanner: at least this large, the lid around the sheet
        int canvasHeight = 0;
        // Patches covered by a strip of white card (indices row by row): the capture shows the card
        // there, and so does the truth.
        std::vector<int> covered;
    };

    TargetGenerator(const PrinterModel& printer, const CaptureDevice& device);

    bool capture(const TargetLayout& layout, const Options& options, const QString& tiffPath, CaptureTruth& truth,
                 QString* error) const;
    // Cells of a layout named as its reference file names them, comma-separated: "A1", or a block
    // "A1:B10" (rows A to B, columns 1 to 10); the indices row by row. False with the reason for a
    // cell outside the layout.
    static bool parseCells(const TargetLayout& layout, const QString& text, std::vector<int>& cells, QString* error);
    static bool writeTruth(const CaptureTruth& truth, const TargetLayout& layout, const QString& path, QString* error);
    // The four corner pictures (PNG, grey) of a layout found by corner templates, rendered at the ppi
    // without noise or blur: files prefix + "top-left.png" ... in the folder.
    bool writeCornerTemplates(const TargetLayout& layout, double ppi, const QString& folder, const QString& prefix,
                              QString* error) const;

    static constexpr int kTemplateSide = 96;           // pixels at 200 ppi
    static constexpr double kTemplateInset = 5.2;      // the crop corner lies this far outside the inner corner

    struct Palette;     // the linear colours of a layout's parts

private:
    Palette palette(const TargetLayout& layout) const;

    const PrinterModel& m_printer;
    const CaptureDevice& m_device;
};

} // namespace virtuallab
