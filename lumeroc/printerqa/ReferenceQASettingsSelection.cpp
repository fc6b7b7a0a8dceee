// Choosing a control-wedge kind (its patches, layout and instrument on the wedge chart and the
// shared chart) and recognising a wedge from its patches.
#include "ReferenceQASettingsModel.h"

#include "CmykColorValue.h"
#include "PrinterQAInfo.h"
#include "TestChartWrapper.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <cmath>

using KvCT::ColorValue;
using KvCT::Patch;
namespace T = ControlWedgeTables;

// Replaces whatever the list held with one patch per table row, in table order. The patches carry
// a target only; index and location are filled in later by the layout methods, so a patch's place
// on the chart follows from its row in the table.
void ReferenceQASettingsModel::patchesFromCmykTable(const QVector<T::Cmyk>& values, PatchList_t& list)
{
    list.clear();
    for (const T::Cmyk& v : values) {
        Patch patch;
        patch.addTargetColor(new KvCT::CmykColorValue(v.data(), 4));
        list << patch;
    }
}

// Alternates the first half with the second: patches 0 1 2 3 4 5 come out as 0 3 1 4 2 5. An odd
// count has no two equal halves and gives an empty list, so callers must pass an even number of
// patches.
PatchList_t ReferenceQASettingsModel::interleaveHalves(const PatchList_t& list)
{
    const int n = list.size();
    if (n % 2 != 0)
        return {};
    PatchList_t out;
    for (int i = 0; i < n / 2; ++i)
        out << list.at(i) << list.at(n / 2 + i);
    return out;
}

// Compares target by target at the same position with no tolerance, which is what tells apart
// wedges that hold the same values in another order. Two empty lists do not count as equal, and a
// missing target or one without four coordinates makes the answer false.
bool ReferenceQASettingsModel::sameCmykSequence(const PatchList_t& a, const PatchList_t& b)
{
    if (a.size() != b.size() || a.isEmpty())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        ColorValue* va = nullptr;
        ColorValue* vb = nullptr;
        if (!a.at(i).targetColorValue(9, va) || !b.at(i).targetColorValue(9, vb) || !va || !vb)
            return false;
        if (va->coordinates().size() != 4 || va->coordinates() != vb->coordinates())
            return false;
    }
    return true;
}

// Works on the patches and the patch row count already stored in the chart, so both must be set
// before the call. Patch g lands in column g / rows; with 2 rows, patch 5 goes to column 2, row 1.
void ReferenceQASettingsModel::placePatches(TestChartInfo& chart, int mode, int rows, int columns)
{
    Q_UNUSED(mode)
    Q_UNUSED(columns)
    if (rows < 1)
        return;
    PatchList_t list = chart.patchList();
    // Column by column; a grid taller than a page continues on the next page.
    const int perPage = chart.numberPatchRows() > 0 ? chart.numberPatchRows() : rows;
    // With 70 rows in all and 35 patch rows to a page, patch 36 has row 36, which becomes page 2,
    // row 1. The column does not restart on the second page.
    for (int g = 0; g < list.size(); ++g) {
        const int row = g % rows;
        Patch& p = list[g];
        p.location().setPage(row / perPage + 1);
        p.location().setRow(row % perPage);
        p.location().setColumn(g / rows);
        p.setIndex(g);
    }
    chart.setCorePatches(list);
}

// Gives both charts the same instrument, or leaves both untouched when the caller wants to keep
// the current one.
void ReferenceQASettingsModel::setWedgeMeasurementDevice(int device, bool keep)
{
    if (keep)
        return;
    for (TestChartInfo* chart : {&m_wedgeChart, m_sharedChart}) {
        if (!chart)
            continue;
        chart->setMeasurementDevice(device);
        // Only devices 0 and 1 switch the legacy chart off; for the others the flag stays as it
        // was.
        if (device == 0 || device == 1)
            chart->setUseLegacyTestChart(false);
    }
}

// Numbers the patches column by column. The row count goes in before placePatches(), which takes
// it as the page height: a stale smaller count would spread the wedge over several pages.
void ReferenceQASettingsModel::gridStep(PatchList_t& list, int rows, int columns)
{
    m_wedgeChart.setNumberPatchRows(rows);
    m_wedgeChart.setNumberPatchColumns(columns);
    m_wedgeChart.setCorePatches(list);
    placePatches(m_wedgeChart, 1, rows, columns);
    if (m_sharedChart) {
        // Taken from the wedge chart and not from the list, because only the chart's copy has been
        // given locations and indexes.
        m_sharedChart->setCorePatches(m_wedgeChart.patchList());
        m_sharedChart->setNumberPatchRows(rows);
        m_sharedChart->setNumberPatchColumns(columns);
    }
}

// Numbers along the rows, unlike gridStep(): with 28 columns, patch 30 goes to row 1, column 2.
// The caller's list itself is changed, and everything stays on page 1.
void ReferenceQASettingsModel::layoutRowByRow(PatchList_t& list, int rows, int columns, bool interleaveShared)
{
    m_wedgeChart.setNumberPatchRows(rows);
    m_wedgeChart.setNumberPatchColumns(columns);
    for (int j = 0; j < list.size(); ++j) {
        list[j].location().setPage(1);
        list[j].location().setRow(j / columns);
        list[j].location().setColumn(j % columns);
        list[j].setIndex(j);
    }
    m_wedgeChart.setCorePatches(list);
    if (m_sharedChart) {
        // Interleaving comes after the numbering, so the patches go in carrying the index and
        // location of the plain order. For 46 patches the shared sequence is 0, 23, 1, 24 and so
        // on, which walks two rows of 23 column by column.
        m_sharedChart->setCorePatches(interleaveShared ? interleaveHalves(list) : list);
        m_sharedChart->setNumberPatchRows(rows);
        m_sharedChart->setNumberPatchColumns(columns);
    }
}

// Kinds 13 and 14 share these steps and differ only in the numbers chosen by k13. The wedge chart
// is completed first, since the shared chart then takes over its placed patches.
void ReferenceQASettingsModel::setUpProofChart(PatchList_t& list, int type)
{
    const bool k13 = type == 13;
    auto paper = [&](TestChartInfo& c, bool wedge) {
        c.setPaperFormat(0);
        c.setUseStandardPaperFormat(false);
        // Kind 13 leaves the orientation alone, so the shared chart keeps the 1 set by
        // setControlWedgeType().
        if (!k13)
            c.setPaperOrientation(0);
        // For kind 13 the mode is set on the wedge chart only; kind 14 sets it on both.
        if (wedge || !k13)
            c.setMeasurementMode(k13 ? 1 : 2);
        c.setPageWidth(k13 ? 290 : 188);
        c.setPageHeight(k13 ? 215 : 326);
        c.setNumberPatchRows(k13 ? 27 : 35);
        c.setNumberPatchColumns(k13 ? 31 : 24);
        c.setPrintMarginLeft(5);
        c.setPrintMarginRight(5);
        c.setPrintMarginTop(k13 ? 5 : 4.9);
        c.setPrintMarginBottom(5);
    };
    auto sizes = [&](TestChartInfo& c) {
        c.setPatchSizeWidthValue(k13 ? 7.8 : 6);
        c.setPatchSizeWidthPercent(k13 ? 12.875 : 0);
        c.setPatchSizeHeightValue(k13 ? 7.0 : 6);
        c.setPatchSizeHeightPercent(k13 ? 0.2 : 0);
        c.setUsePatchSettingDefaults(false);
    };
    paper(m_wedgeChart, true);
    sizes(m_wedgeChart);
    m_wedgeChart.setCorePatches(list);
    if (m_wrapper)
        m_wrapper->createTestChartGenerator(&m_wedgeChart);
    const int columns = k13 ? 31 : 24;
    // The division rounds up so that a partly filled last row still counts: 1680 patches in 24
    // columns make 70 rows, 1675 in 31 columns make 55. placePatches() then splits them by the 35
    // or 27 patch rows set above.
    placePatches(m_wedgeChart, 2, (list.size() + columns - 1) / columns, columns);
    if (m_sharedChart) {
        sizes(*m_sharedChart);
        paper(*m_sharedChart, false);
        m_sharedChart->setCorePatches(m_wedgeChart.patchList());
        if (m_wrapper)
            m_wrapper->createTestChartGenerator(m_sharedChart);
    }
}

void ReferenceQASettingsModel::setControlWedgeType(int type, bool keepMeasurementDevice)
{
    if (WorkFlow* workflow = WorkFlow::current()) {
        workflow->removeMeasurementConditionEntry(1);
        workflow->removeMeasurementConditionEntry(0);
        workflow->clearConditionText();
    }
    m_referenceChart.reset();
    m_wedgeChart.reset();
    m_wedgeChart.setColorSpace(ChartColorSpaceCMYK);
    if (m_info)
        m_info->setControlWedgeType(type);
    if (m_sharedChart) {
        m_sharedChart->setColorSpace(ChartColorSpaceCMYK);
        m_sharedChart->setPaperOrientation(1);
        // Zero margins are the starting point for each kind; setUpProofChart() replaces them for
        // 13 and 14.
        m_sharedChart->setPrintMarginTop(0.0);
        m_sharedChart->setPrintMarginBottom(0.0);
        m_sharedChart->setPrintMarginLeft(0.0);
        m_sharedChart->setPrintMarginRight(0.0);
        m_sharedChart->setMeasurementCalibration(1, WorkflowModel::currentWorkflowType());
    }
    if (type < 0 || type > 14) {
        // No wedge: both charts empty, and the reference goes with the old wedge.
        if (m_sharedChart)
            m_sharedChart->clearCorePatches();
        resetReferenceChart();
        return;
    }
    struct Choice {
        T::Table table;
        int pages;
    };
    // Kinds 1 and 2, 8 and 9, and 11 and 12 share a table. The range check above relies on each
    // code from 0 to 14 having an entry here; a new kind needs an entry, a case in the switch and
    // a higher limit.
    static const QMap<int, Choice> choices{{0, {T::T0, 1}},     {1, {T::T1, 1}},     {2, {T::T1, 1}},
                                           {3, {T::TC2011, 1}}, {4, {T::IT874, 1}},  {5, {T::P2P25X, 1}},
                                           {6, {T::T6, 1}},     {7, {T::T7, 1}},     {8, {T::T8, 1}},
                                           {9, {T::T8, 1}},     {10, {T::T10, 1}},   {11, {T::T11, 1}},
                                           {12, {T::T11, 1}},   {13, {T::T13, 2}},   {14, {T::T14, 2}}};
    const Choice choice = choices.value(type);
    m_wedgeChart.setNumberPatchPages(choice.pages);
    if (m_sharedChart)
        m_sharedChart->setNumberPatchPages(choice.pages);
    PatchList_t list;
    patchesFromCmykTable(T::table(choice.table), list);
    // Rows times columns equals the patch count detectControlWedgeType() expects for the kind: 50
    // by 33 is 1650 for kind 3, 49 by 33 is 1617 for kind 4.
    switch (type) {
    case 0: setWedgeMeasurementDevice(0, keepMeasurementDevice); layoutTwoRowWedge(list); break;
    case 1: setWedgeMeasurementDevice(0, keepMeasurementDevice); layoutThreeRowWedge(list); break;
    case 2: setWedgeMeasurementDevice(5, keepMeasurementDevice); layoutThreeRowWedge(list); break;
    case 3: setWedgeMeasurementDevice(5, keepMeasurementDevice); gridStep(list, 50, 33); break;
    case 4: setWedgeMeasurementDevice(5, keepMeasurementDevice); gridStep(list, 49, 33); break;
    case 5: setWedgeMeasurementDevice(5, keepMeasurementDevice); gridStep(list, 25, 12); break;
    case 6:
        // The 46-patch wedge of the first order is laid out like the second one, two rows of 23.
        setWedgeMeasurementDevice(0, keepMeasurementDevice);
        gridStep(list, 2, 23);
        break;
    // Numbered along the rows, so patch 1 sits in row 0, column 1; for kind 6 it sits in row 1,
    // column 0.
    case 7: setWedgeMeasurementDevice(0, keepMeasurementDevice); layoutRowByRow(list, 2, 23, true); break;
    case 8:
    case 9: setWedgeMeasurementDevice(0, keepMeasurementDevice); gridStep(list, 3, 24); break;
    case 10: setWedgeMeasurementDevice(0, keepMeasurementDevice); gridStep(list, 6, 12); break;
    case 11: setWedgeMeasurementDevice(0, keepMeasurementDevice); layoutTwoRowWedge(list); break;
    case 12: setWedgeMeasurementDevice(2, keepMeasurementDevice); layoutTwoRowWedge(list); break;
    case 13: setWedgeMeasurementDevice(2, keepMeasurementDevice); setUpProofChart(list, 13); break;
    case 14: setWedgeMeasurementDevice(5, keepMeasurementDevice); setUpProofChart(list, 14); break;
    default: break;
    }
    // Every selection empties the reference, whatever the kind.
    resetReferenceChart();
}

// The patch count picks the candidate tables and the colours decide. Where kinds share a table the
// device settles it, except that the table of 8 and 9 is reported as 8. Without a match the result
// is -1.
int ReferenceQASettingsModel::detectControlWedgeType(const PatchList_t& patches, const int& device) const
{
    const int n = patches.size();
    auto listOf = [](T::Table t) {
        PatchList_t l;
        patchesFromCmykTable(T::table(t), l);
        return l;
    };
    // Matching copies measured colours into the list it is given, so it runs on a stripped copy
    // and the caller's patches stay unchanged. Positions in the mask are not compared.
    auto matches = [&](T::Table t, const QSet<int>& mask = {}) {
        PatchList_t copy = targetsOnly(patches);
        return matchWedgeToReference(copy, listOf(t), mask);
    };
    if (n == 84 && matches(T::T1)) {
        if (device >= 0 && device <= 3)
            return 1;
        if (device >= 5 && device <= 8)
            return 2;
        return -1;
    }
    if (n == 54 && matches(T::T0))
        return 0;
    if (n == 54 && matches(T::T11)) {
        // Another device falls through to the final -1, since no later test accepts 54 patches.
        if (device == 0 || device == 1)
            return 11;
        if (device == 2 || device == 3)
            return 12;
    }
    // The exact sequence is tried before the looser lookup, which accepts the patches in any
    // order.
    if (n == 72 && sameCmykSequence(patches, listOf(T::T10)))
        return 10;
    if (n == 72 && matches(T::T8))
        return 8;
    // The two 46-patch wedges hold the same values: the second is told by its exact order.
    if (n == 46 && sameCmykSequence(patches, listOf(T::T7)))
        return 7;
    if (n == 46 && matches(T::T6))
        return 6;
    if (n == 300 && matches(T::P2P25X))
        return 5;
    if (n == 1674 && matches(T::T13, indexMaskFor(13, 0)))
        return 13;
    if (n == 1680 && matches(T::T14, indexMaskFor(14, 0)))
        return 14;
    if (n == 1617 && matches(T::IT874))
        return 4;
    if (n == 1650 && matches(T::TC2011))
        return 3;
    return -1;
}
