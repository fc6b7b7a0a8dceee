/*
 * Measures a printed target through the printer model and writes the result as the text a reader
 * of that target type expects. The constructor does the measuring: it prints each patch of the
 * layout in the model, turns the reflectance into XYZ and Lab under D50 and stores an entry per
 * patch, field first and grey ramp last. text() then picks one of three dialects from the type's
 * row in a table and formats the stored entries in that order, and write() puts those bytes on
 * disk. An empty entry list is the one sign of failure that these methods share.
 */
#include "TargetReference.h"

#include "Colorimetry.h"
#include "MeasurementCondition.h"
#include "PrinterModel.h"

#include <QSaveFile>

namespace virtuallab {

namespace {

// What the reader takes the target type from, per type: the IT8 line, the DESCRIPTOR and the
// MANUFACTURER; the HCT media; the camera target's chart name.
struct Dialect {
    // First line of an IT8 file, set for types 2-12, the rows that have neither a chart nor a
    // media type.
    const char* it8Line;
    const char* descriptor;
    const char* manufacturer;
    // A non-null value selects the HCT dialect in text(), so it must stay null in the rows of the
    // IT8 types.
    const char* mediaType;
    const char* mediaSize;
    // A non-null value selects the spectral dialect and is tested first in text().
    const char* chart;
};

// Indexed directly by target type, so the order of the rows matters: 0-1 camera targets, 2-12 IT8,
// 13-15 HCT. Which pointers are null decides the branch text() takes, and that branch reads the
// other strings of the row without a null check.
const Dialect kDialects[16] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, "Tintgrid24"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, "TintgridSG"},
    {"IT8.7/2", "IT8.7/2 reflective target", "Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/1", "IT8.7/1 transparency 4x5", "Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/2", "Q60R1 reflective target", "Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/1", "Q60E1 transparency 4x5", "Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/1", "Q60E3 transparency 35mm", "Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/2", "reflective target", "Ostrem Morvay print of the Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/1", "transparency 4x5", "Ostrem Morvay print of the Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/1", "transparency 35mm", "Ostrem Morvay print of the Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/2", "reflective target", "LaserSoft print of the Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/1", "transparency 4x5", "LaserSoft print of the Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {"IT8.7/1", "transparency 35mm", "LaserSoft print of the Lumeroc virtual lab", nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, "REFLECTION", "A4", nullptr},
    {nullptr, nullptr, nullptr, "TRANSMISSION", "4x5", nullptr},
    {nullptr, nullptr, nullptr, "TRANSMISSION", "35mm", nullptr},
};

QByteArray number(double v, int decimals)
{
    return QByteArray::number(v, 'f', decimals);
}

// Row letters A, B, ... for the IT8 and HCT sample names; the grey ramp is "GS1".."GS24".
QByteArray sampleName(const TargetReference::Entry& e)
{
    // The ramp is marked by row -1 and its column counts from 0, so the first step is GS1.
    if (e.row < 0)
        return "GS" + QByteArray::number(e.column + 1);
    // Row 0, column 0 gives A1, and row 11, column 21 gives L22. A single letter is enough up to
    // 26 rows.
    return QByteArray(1, char('A' + e.row)) + QByteArray::number(e.column + 1);
}

} // namespace

TargetReference::TargetReference(const PrinterModel& printer, int targetType, const Options& options)
    : m_type(targetType), m_options(options)
{
    const TargetLayout layout = TargetLayout::forTargetType(targetType);
    const Colorimetry* colorimetry = Colorimetry::instance();
    const Paper* paper = printer.paper(QString());
    // Returning here leaves the entries empty, which makes isValid() false, text() empty and
    // write() fail with a message.
    if (layout.name.isEmpty() || !colorimetry || !paper)
        return;
    const Spectrum d50 = colorimetry->illuminant(QStringLiteral("D50"));
    // The white is a perfect reflector under the same D50, not the paper, so an unprinted patch
    // keeps the paper's own tint and lightness in its Lab values.
    const Xyz white = colorimetry->reflectiveXyz(Spectrum(1.0), d50);
    auto measure = [&](const std::array<int, 3>& rgb, int row, int column) {
        // A negative row tells coverage() that the colour is a grey of the ramp, which may also
        // take the fourth colorant. M1 is the measurement condition defined for D50, matching the
        // illuminant used for the XYZ values.
        const Spectrum r = printer.reflectance(TargetLayout::coverage(rgb, row < 0, printer.colorantCount()), *paper,
                                               MeasurementCondition::M1);
        const Xyz xyz = colorimetry->reflectiveXyz(r, d50);
        const Lab lab = Colorimetry::lab(xyz, white);
        Entry e;
        e.xyz = {xyz.X, xyz.Y, xyz.Z};
        e.row = row;
        e.column = column;
        e.lab = {lab.L, lab.a, lab.b};
        e.spectrum = r.values();
        m_entries.push_back(e);
    };
    // Types 4-6 drop these cells whatever the options say; the other 12 x 22 types do so on
    // request. Outside 2-12 the option has no effect.
    const bool vendorCells = targetType >= 2 && targetType <= 12 &&
                             (options.withoutVendorCells || (targetType >= 4 && targetType <= 6));
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c) {
            // Skips rows A-H of columns 20-22, which is 8 x 3 = 24 cells. Of 12 x 22 = 264 cells
            // 240 remain, and a ramp of 24 steps brings the file back to 264 entries.
            if (vendorCells && r < 8 && c >= 19)
                continue;
            // Patches are stored row by row: with 22 columns, row 1, column 0 is index 22.
            measure(layout.patches[std::size_t(r * layout.columns + c)], r, c);
        }
    for (std::size_t k = 0; k < layout.ramp.size(); ++k)
        measure(layout.ramp[k], -1, int(k));
}

QString TargetReference::shippedFileName(int targetType)
{
    // Types 0-6 have names of their own; the later ones are numbered.
    static const char* const kNamed[] = {"Tintgrid24.txt",         "TintgridSG.txt",       "Lumeroc_VRLR_type2.txt",
                                         "Lumeroc_VRLT_type3.txt", "Lumeroc_R1_type4.Q60", "Lumeroc_E1_type5.Q60",
                                         "Lumeroc_E3_type6.Q60"};
    // Counted from the table, so the numbered names begin right after its last row, now at type 7.
    constexpr int named = int(sizeof kNamed / sizeof kNamed[0]);
    if (targetType >= 0 && targetType < named)
        return QLatin1String(kNamed[targetType]);
    // Type 7 gives the number 7 in the name; a type below 0 or above 15 gives a null string.
    return targetType >= named && targetType < TargetLayout::kTargetTypes
               ? QStringLiteral("Lumeroc_type%1.txt").arg(targetType)
               : QString();
}

QByteArray TargetReference::text() const
{
    // Also guards the table lookup below: a type outside 0-15 has no layout, so it has no entries
    // and does not get as far as the index.
    if (m_entries.empty())
        return {};
    const Dialect& d = kDialects[m_type];
    const QByteArray count = QByteArray::number(qulonglong(m_entries.size()));
    QByteArray out;
    if (d.chart) {
        // Moldrin5 spectral: sample number and the 36 bands 380-730 nm as fractions.
        const TargetLayout layout = TargetLayout::forTargetType(m_type);
        out += "CGATS.17\nTVOROWLENGTH\t" + QByteArray::number(layout.columns) + "\n";
        out += QByteArray("ORIGINATOR\t\"") + kOriginator + ", " + d.chart + "\"\n";
        // One field for the sample number and 36 for the bands; 380 to 730 nm in steps of 10 is
        // (730 - 380) / 10 + 1 = 36, the length of an entry's spectrum.
        out += "CREATED\t\"2026-12-19\"\nNUMBER_OF_FIELDS\t" + QByteArray::number(1 + 36) + "\nBEGIN_DATA_FORMAT\nSampleID";
        for (int nm = 380; nm <= 730; nm += 10)
            out += "\tnm" + QByteArray::number(nm);
        out += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + count + "\nBEGIN_DATA\n";
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            out += QByteArray::number(qulonglong(i + 1));
            for (double v : m_entries[i].spectrum)
                out += "\t" + number(v, 5);
            out += "\n";
        }
        out += "END_DATA\n";
    } else if (d.mediaType) {
        out += "HCT\nORIGINATOR\t\"" + QByteArray(kOriginator) + "\"\nROWS_ALPHA\t22\nPATCHES_ACTIVE\t" + count +
               "\nDAY\t19\nMONTH\t12\nYEAR\t2026\nMEDIA_TYPE\t" + d.mediaType + "\nMEDIA_SIZE\t" + d.mediaSize +
               "\nNUMBER_OF_FIELDS\t8\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
               "NUMBER_OF_SETS\t" + count + "\nBEGIN_DATA\n";
        for (const Entry& e : m_entries)
            out += sampleName(e) + "\t" + sampleName(e) + "\t" + number(e.xyz[0], 3) + "\t" + number(e.xyz[1], 3) + "\t" +
                   number(e.xyz[2], 3) + "\t" + number(e.lab[0], 3) + "\t" + number(e.lab[1], 3) + "\t" +
                   number(e.lab[2], 3) + "\n";
        out += "END_DATA\n";
    } else {
        // IT8: the descriptor's target names decide the maker's own and the Q60 types, whose data
        // follow a "#ID" line (a comment line of the data block to other CGATS readers).
        const QByteArray descriptor(d.descriptor);
        // True for types 2-6 and false for 7-12, whose descriptors name only the kind of target.
        // Rewording a descriptor in the table can therefore change the layout of the data block.
        const bool idBlock = descriptor.contains("IT8.7") || descriptor.contains("Q60");
        out += QByteArray(d.it8Line) + "\nORIGINATOR\t\"" + kOriginator + "\"\nDESCRIPTOR\t\"" + descriptor +
               "\"\nMANUFACTURER\t\"" + d.manufacturer + "\"\nPROD_DATE\t\"2026:12\"\nNUMBER_OF_FIELDS\t4\n"
               "BEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + count + "\n";
        out += idBlock ? "BEGIN_DATA\n#ID\tL*\ta*\tb*\n" : "BEGIN_DATA\n";
        for (const Entry& e : m_entries)
            out += sampleName(e) + "\t" + number(e.lab[0], 2) + "\t" + number(e.lab[1], 2) + "\t" + number(e.lab[2], 2) +
                   "\n";
        out += "END_DATA\n";
    }
    // Done last, on the finished text, so that it covers the three dialects alike.
    if (m_options.carriageReturns)
        out.replace('\n', '\r');
    return out;
}

bool TargetReference::write(const QString& path, QString* error) const
{
    const QByteArray bytes = text();
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("no reference for target type %1").arg(m_type);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    // The order matters: commit() is reached only after the full byte count was accepted. The file
    // is opened without text mode, so the line ends chosen in text() reach the disk unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace virtuallab
