#pragma once

#include "TargetLayout.h"

#include <QString>

#include <array>
#include <vector>

namespace virtuallab {

class PrinterModel;

// The reference file of one of the project's own targets as printed by the lab's printer: each
// patch's colour measured from its printed spectrum (D50, 2 degree observer), written in the
// dialect the scanner workflow reads for the target type: IT8 CIELab for the 12 x 22 types (2-12),
// HCT CIELab for the hole chart (13-15), Moldrin5 spectral for the two camera targets (0, 1). The
// ORIGINATOR names the lab's generator.
class TargetReference
{
public:
    static constexpr const char* kOriginator = "Lumeroc reference generator";

    struct Options {
        // 12 x 22 types: leave out the cells of columns 20-22 in rows A-H (the 264-patch references
        // of some targets). The Kodak types (4-6) are always written so.
        bool withoutVendorCells = false;
        // Write the whole file on one line with carriage returns (an old editor's file).
        bool carriageReturns = false;
    };

    // One entry of the file: its cell in the layout (row, column from 0; row -1 for the grey ramp),
    // its Lab and its spectrum.
    struct Entry {
        int row = 0, column = 0;
        std::array<double, 3> xyz{{0, 0, 0}};     // white = Y 100
        std::array<double, 3> lab{{0, 0, 0}};
        std::array<double, 36> spectrum{};
    };

    TargetReference(const PrinterModel& printer, int targetType, const Options& options);
    TargetReference(const PrinterModel& printer, int targetType) : TargetReference(printer, targetType, Options()) {}

    bool isValid() const { return !m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    // The file's text, or an empty one for an unknown type.
    QByteArray text() const;
    bool write(const QString& path, QString* error) const;
    // The file name it is shipped under in its type's reference folder.
    static QString shippedFileName(int targetType);

private:
    int m_type = -1;
    Options m_options;
    std::vector<Entry> m_entries;
};

} // namespace virtuallab
