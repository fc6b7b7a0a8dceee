// Every control wedge the Control Wedge step offers, laid out on the Wedge Layout page for an
// instrument the kind offers (the hand-held ones wherever it offers them), its pages made by the
// chart generator as the page prints them and rendered by the virtual printer's RIP (Ghostscript);
// the printed sheets read back by the lab's patch finder. The measurement model of the quality
// check, as its Measurement page sets it up, must put each patch in the grid cell of the sheet the
// patch was printed in (its values found there), so that a strip read there is stored on it.
#include "ChartNames.h"
#include "ColorValue.h"
#include "ControlWedgeTypes.h"
#include "ControlWedgeView.h"
#include "CxfWrapper.h"
#include "MeasurementModel.h"
#include "PatchWedgeView.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ScopedWorkflowType.h"
#include "TestChartForm.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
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

struct Printed {
    QStringList sheets;
    QString error;
};

// The pages of the chart generator's current chart, as PDF through the RIP.
Printed printPages(TestChartModel& chart, const QString& folder)
{
    Printed out;
    const QString pdf = QDir(folder).filePath(QStringLiteral("wedge.pdf"));
    const int files = chart.saveChartImages(pdf, 1);
    if (files < 1) {
        out.error = QStringLiteral("the wedge's pages were not made");
        return out;
    }
    QStringList jobs;
    if (files == 1)
        jobs << pdf;
    else
        for (int p = 1; p <= files; ++p)
            jobs << QDir(folder).filePath(QStringLiteral("wedge_%1_%2.pdf").arg(p).arg(files));
    const virtualprinter::Rip rip(virtualprinter::Rip::Settings{},
                                  {QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow"),
                                   QStringLiteral("Black")});
    for (int j = 0; j < jobs.size(); ++j) {
        const QString work = QDir(folder).filePath(QStringLiteral("rip%1").arg(j));
        QDir().mkpath(work);
        const virtualprinter::Rip::Result result = rip.render(jobs[j], virtualprinter::JobLanguage::Pdf, work);
        if (!result.ok) {
            out.error = result.error;
            return out;
        }
        out.sheets << result.sheets;
    }
    return out;
}

int byteOf(double percent)
{
    return int(std::lround(std::min(255.0, std::max(0.0, percent * 2.55))));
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
            TestChartWrapper generator;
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
            QTemporaryDir folder;
            const Printed printed = printPages(chartModel, folder.path());
            ASSERT_TRUE(printed.error.isEmpty()) << printed.error.toStdString();

            // Measurement: the model as the page sets it up when it shows.
            MeasurementModel measurement(&generator, &shared);
            measurement.rebuildTestChartGenerator();
            const PatchList_t patches = shared.patchList();
            ASSERT_EQ(patches.size(), qa.wedgeChartInfo()->patchCount());
            std::map<int, std::vector<int>> onPage;
            for (int i = 0; i < patches.size(); ++i)
                onPage[patches.at(i).location().page()].push_back(i);
            ASSERT_EQ(int(onPage.size()), printed.sheets.size());
            ASSERT_EQ(onPage.begin()->first, 1);
            for (int page = 1; page <= printed.sheets.size(); ++page) {
                SCOPED_TRACE("page " + std::to_string(page));
                QString error;
                const auto sheet = RasterPage::load(printed.sheets[page - 1], &error);
                ASSERT_TRUE(sheet) << error.toStdString();
                const RasterPage::Grid grid = sheet->findPatches();
                std::vector<int> rowStart;
                int cells = 0;
                for (int length : grid.rowLengths) {
                    rowStart.push_back(cells);
                    cells += length;
                }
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
                    if (inRow && column < length) {
                        centre = grid.centres[std::size_t(rowStart[std::size_t(row)] + column)];
                    } else if (inRow && bare && column == length && length > 0) {
                        // Bare paper at the end of a row shows no edge to find: one pitch on from
                        // the row's last printed cell.
                        centre = grid.centres[std::size_t(rowStart[std::size_t(row)] + length - 1)]
                               + QPointF(grid.pitchX, 0);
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
                        ADD_FAILURE() << "patch " << i << " (" << target->toString().toStdString()
                                      << ") is read from row " << row << ", column " << column
                                      << ", where inks " << int(ink[0]) << " " << int(ink[1]) << " " << int(ink[2])
                                      << " " << int(ink[3]) << " were printed";
                }
                EXPECT_EQ(misplaced, 0);
                EXPECT_EQ(std::size_t(cells + bareEnds), onPage[page].size()) << "every printed cell is a patch of the page";
            }
        }
    }
}
