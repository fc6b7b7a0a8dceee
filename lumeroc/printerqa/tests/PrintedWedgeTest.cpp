// Every control wedge the Control Wedge step offers, laid out on the Wedge Layout page for an
// instrument the kind offers (the hand-held ones wherever it offers them): its pages made by the
// chart generator as the page prints them, and the files "Save as..." writes in every format the
// kind offers, rendered by the virtual printer's RIP (Ghostscript; TIFF read by libtiff); the
// sheets read back by the lab's patch finder. The measurement model of the quality
// check, as its Measurement page sets it up, must put each patch in the grid cell of the sheet the
// patch was printed in (its values found there), so that a strip read there is stored on it.
#include "ChartNames.h"
#include "ColorValue.h"
#include "CorvexChart.h"
#include "ControlWedgeTypes.h"
#include "ControlWedgeView.h"
#include "CxfWrapper.h"
#include "MeasurementModel.h"
#include "PatchWedgeView.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ScopedWorkflowType.h"
#include "StyledSnapshot.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartView.h"
#include "TestChartWrapper.h"
#include "WorkFlow.h"

#include "RasterPage.h"
#include "Rip.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using lumeroc::test::ScopedWorkflowType;
using virtuallab::RasterPage;

namespace {

// The chart generator's handle, for where its layout places each patch.
struct ChartGenerator : TestChartWrapper {
    using TestChartWrapper::generator;
};

struct Printed {
    QStringList sheets;
    QString error;
};

// The sheets of the files of one job, in page order: PDF and EPS through the RIP (Ghostscript), TIFF
// pages read as they are (libtiff).
Printed sheetsOf(const QStringList& files, int format, const QString& folder)
{
    Printed out;
    if (files.isEmpty()) {
        out.error = QStringLiteral("no file was written");
        return out;
    }
    if (format == 0) {
        out.sheets = files;
        return out;
    }
    const virtualprinter::Rip rip(virtualprinter::Rip::Settings{},
                                  {QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow"),
                                   QStringLiteral("Black")});
    for (int j = 0; j < files.size(); ++j) {
        const QString work = QDir(folder).filePath(QStringLiteral("rip%1").arg(j));
        QDir().mkpath(work);
        const virtualprinter::Rip::Result result =
            rip.render(files[j], format == 1 ? virtualprinter::JobLanguage::Pdf : virtualprinter::JobLanguage::PostScript,
                       work);
        if (!result.ok) {
            out.error = result.error;
            return out;
        }
        out.sheets << result.sheets;
    }
    return out;
}

// The pages of the chart generator's current chart as "Print..." makes them, as PDF.
Printed printPages(TestChartModel& chart, const QString& folder)
{
    const QString pdf = QDir(folder).filePath(QStringLiteral("wedge.pdf"));
    const int files = chart.saveChartImages(pdf, 1);
    if (files < 1)
        return Printed{{}, QStringLiteral("the wedge's pages were not made")};
    return sheetsOf(files == 1 ? QStringList{pdf} : TestChartView::pageFileNames(pdf, files), 1, folder);
}

// What "Save as..." on the page wrote in an empty folder, in page order.
QStringList savedFiles(const QString& folder)
{
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        files << QDir(folder).filePath(name);
    return files;
}

int byteOf(double percent)
{
    return int(std::lround(std::min(255.0, std::max(0.0, percent * 2.55))));
}

// Every patch of the chart, in the cell the measurement model reads it from, is found by the lab's
// patch finder on the sheet of its page with its own inks, its centre within 1 % of the sheet's
// size of where the generator's layout places it; and every printed cell is a patch.
void expectReadWherePrinted(const QStringList& sheets, const TestChartInfo& shared, const ChartGenerator& generator,
                            int device)
{
    const PatchList_t patches = shared.patchList();
    std::map<int, std::vector<int>> onPage;
    for (int i = 0; i < patches.size(); ++i)
        onPage[patches.at(i).location().page()].push_back(i);
    ASSERT_EQ(int(onPage.size()), sheets.size());
    ASSERT_EQ(onPage.begin()->first, 1);
    for (int page = 1; page <= sheets.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        QString error;
        const auto sheet = RasterPage::load(sheets[page - 1], &error);
        ASSERT_TRUE(sheet) << error.toStdString();
        const RasterPage::Grid grid = sheet->findPatches();
        const std::vector<int> rowStart = grid.rowStarts();
        const int cells = rowStart.back();
        if (device == 0 || device == 1) {
            EXPECT_EQ(shared.rowsOnPage(page), grid.rows) << "the strips the hand-held page asks for";
        }
        std::set<std::pair<int, int>> taken;
        int misplaced = 0, bareEnds = 0;
        for (int i : onPage[page]) {
            const KvCT::PatchLocation& where = patches.at(i).location();
            const int row = where.row(), column = where.column();
            KvCT::ColorValue* target = nullptr;
            ASSERT_TRUE(patches.at(i).targetColorValue(9, target) && target);
            const QVector<double> cmyk = target->coordinates();
            const bool bare = cmyk == QVector<double>{0, 0, 0, 0};
            const bool inRow = row >= 0 && row < grid.rows && column >= 0;
            const int length = inRow ? grid.rowLengths[std::size_t(row)] : 0;
            QPointF centre;
            bool found = false;
            if (inRow && column < length) {
                centre = grid.centres[std::size_t(rowStart[std::size_t(row)] + column)];
                found = true;
            } else if (inRow && bare && column == length && length > 0) {
                // Bare paper at the end of a row shows no edge to find: one pitch on from the row's
                // last printed cell.
                centre = grid.centres[std::size_t(rowStart[std::size_t(row)] + length - 1)] + QPointF(grid.pitchX, 0);
                ++bareEnds;
            } else {
                if (++misplaced <= 5)
                    ADD_FAILURE() << "patch " << i << " is read from row " << row << ", column " << column
                                  << ", which holds no printed patch";
                continue;
            }
            EXPECT_TRUE(taken.insert({row, column}).second) << "patch " << i << " shares a cell";
            const std::vector<std::uint8_t> ink = sheet->valuesAt(centre);
            bool same = true;
            for (int k = 0; k < 4; ++k)
                same = same && std::abs(int(ink[std::size_t(k)]) - byteOf(cmyk[k])) <= 1;
            if (!same && ++misplaced <= 5)
                ADD_FAILURE() << "patch " << i << " (" << target->toString().toStdString() << ") is read from row "
                              << row << ", column " << column << ", where inks " << int(ink[0]) << " " << int(ink[1])
                              << " " << int(ink[2]) << " " << int(ink[3]) << " were printed";
            if (!found)
                continue;
            int onSheet = 0, status = -1;
            double x = 0, y = 0, w = 0, h = 0;
            KvTestChartGeneratorGetPatchPlacement(generator.generator(), i, &onSheet, &x, &y, &w, &h, &status);
            ASSERT_EQ(status, CX_SUCCESS);
            EXPECT_EQ(onSheet, page) << "patch " << i;
            const QPointF laidOut((x + w / 2) * 10.0, (y + h / 2) * 10.0);
            if ((std::abs(centre.x() - laidOut.x()) > 0.01 * sheet->widthMm()
                 || std::abs(centre.y() - laidOut.y()) > 0.01 * sheet->heightMm())
                && ++misplaced <= 5)
                ADD_FAILURE() << "patch " << i << " is centred at " << centre.x() << ", " << centre.y()
                              << " mm, laid out at " << laidOut.x() << ", " << laidOut.y() << " mm";
        }
        EXPECT_EQ(misplaced, 0);
        EXPECT_EQ(std::size_t(cells + bareEnds), onPage[page].size()) << "every printed cell is a patch of the page";
    }
}

} // namespace

TEST(PrintedWedge, EveryOfferedKindIsReadFromTheCellsItWasPrintedIn)
{
    ScopedWorkflowType type(WorkflowPrinterQA, ChartColorSpaceCMYK);
    WorkFlow::setCurrentWorkflow(WorkflowPrinterQA);
    const QList<int> kinds = controlWedgeNames().keys();
    ASSERT_EQ(kinds.size(), 13);
    for (int kind : kinds) {
        // The hand-held instruments where the kind offers them, else the first instrument it offers.
        QList<int> devices;
        for (int device : ControlWedgeView::deviceChoices(kind))
            if (device == 0 || device == 1)
                devices << device;
        if (devices.isEmpty())
            devices << ControlWedgeView::deviceChoices(kind).first();
        for (int device : devices) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", instrument " + std::to_string(device));
            TestChartInfo shared;
            PrinterQAInfo info;
            ChartGenerator generator;
            TestChartModel chartModel(&generator, CxfWrapper::instance(), &shared);
            ReferenceQASettingsModel qa(&generator, &shared, &info);
            // Control Wedge: the kind chosen from the list.
            PatchWedgeView wedgePage(&qa);
            wedgePage.populateWedgeChooser();
            QComboBox* chooser = wedgePage.wedgeChooser();
            const int index = chooser->findData(kind);
            ASSERT_GE(index, 0);
            chooser->setCurrentIndex(index);
            emit chooser->activated(index);
            ASSERT_EQ(qa.controlWedgeType(), kind);
            // Wedge Layout: the page shown, the instrument picked from its list.
            ControlWedgeView layoutPage(&chartModel, &qa);
            layoutPage.resize(1200, 800);
            layoutPage.show();
            QComboBox* instruments = layoutPage.form().deviceTypeComboBox;
            const QString name = measurementDeviceNames().value(device);
            const int at = instruments->findText(name);
            ASSERT_GE(at, 0) << name.toStdString();
            instruments->setCurrentIndex(at);
            QMetaObject::invokeMethod(instruments, "activated", Q_ARG(QString, name));
            ASSERT_EQ(shared.measurementDevice(), device);
            ASSERT_TRUE(chartModel.hasPatches());
            lumeroc::test::styledSnapshot(layoutPage, QStringLiteral("wedge-layout-kind%1-instrument%2.png").arg(kind).arg(device),
                                          QStringLiteral(LUMEROC_STYLESHEET));
            QTemporaryDir folder;
            std::vector<std::pair<std::string, Printed>> jobs;
            jobs.emplace_back("printed", printPages(chartModel, folder.path()));
            // Save as...: every format the kind offers, each in a folder of its own.
            for (int format : ControlWedgeView::saveFormats(kind)) {
                static const char* const suffixes[] = {"tif", "pdf", "eps"};
                const QString saved = QDir(folder.path()).filePath(QStringLiteral("saved-%1").arg(suffixes[format]));
                QDir().mkpath(saved);
                const QString file = QDir(saved).filePath(QStringLiteral("wedge.") + suffixes[format]);
                ASSERT_TRUE(layoutPage.saveTestChartImage(file, format)) << suffixes[format];
                jobs.emplace_back(std::string("saved as ") + suffixes[format],
                                  sheetsOf(savedFiles(saved), format, QDir(folder.path()).filePath(suffixes[format])));
            }

            // Measurement: the model as the page sets it up when it shows.
            MeasurementModel measurement(&generator, &shared);
            measurement.rebuildTestChartGenerator();
            ASSERT_EQ(shared.patchList().size(), qa.wedgeChartInfo()->patchCount());
            for (const auto& job : jobs) {
                SCOPED_TRACE(job.first);
                ASSERT_TRUE(job.second.error.isEmpty()) << job.second.error.toStdString();
                expectReadWherePrinted(job.second.sheets, shared, generator, device);
            }
        }
    }
}
