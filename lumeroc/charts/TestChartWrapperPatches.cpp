// TestChartWrapper: the target patches of a chart type, variable charts with the printer's
// linearisation result (the last ones kept), and the linearisation wedges.
#include "TestChartWrapper.h"
#include "TestChartWrapperShared.h"

#include "BuiltCharts.h"

#include "ChartColorSpaces.h"
#include "ColorTypeList.h"
#include "Cxf3MeasurementFile.h"
#include "Exception.h"
#include "PatchVec.h"
#include "TestChartInfo.h"
#include "WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QVector>

#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

using testchartwrapper::kSpectral;
using testchartwrapper::OwnedArray;

namespace {

// Engine chart type of a chart type of the record's table: 0-3 RGB 50, 343, 729, 1728 give 1-4; 4 CMYK 50
// gives 0; 5-12 stay; 13 RGB Variable 18; 14 CMYK Variable 17; 15-18 CMYK + 1 to + 4 give 13-16; other
// types 19.
int engineChartType(int chartType)
{
    if (chartType >= 0 && chartType <= 3)
        return chartType + 1;
    if (chartType == 4)
        return 0;
    if (chartType >= 5 && chartType <= 12)
        return chartType;
    if (chartType == 13)
        return 18;
    if (chartType == 14)
        return 17;
    if (chartType >= 15 && chartType <= 18)
        return chartType - 2;
    return 19;
}

// The extra inks of an engine chart type and the linearisation patches it needs at least (more than
// seven a colorant); -1 for a type the advanced creation does not make.
int extraInksOf(int engineType)
{
    if (engineType == 18 || engineType == 17)
        return 0;
    if (engineType >= 13 && engineType <= 16)
        return engineType - 12;
    return -1;
}

int linearizationMinimum(int engineType)
{
    return engineType == 18 ? 21 : 7 * (4 + extraInksOf(engineType));
}

// A linearisation result is named by the record's "linearMeasurements", which documents from outside
// set: only a plain file name inside the results folder is taken.
bool plainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// The variable charts generated last, by everything their generation depends on: the Patch Set
// page generates again on every setting the user touches (scrambling only reorders what it gets),
// every printer workflow starts on its default chart, and a spread of a few thousand patches takes
// seconds. The key holds the chart type, colour space, ink limit, dark-light ratio, patch count,
// the extra inks' Lab and the linearisation result's file contents.
class GeneratedCharts
{
public:
    static GeneratedCharts& instance()
    {
        static GeneratedCharts charts;
        return charts;
    }

    bool find(const QByteArray& key, PatchList_t* patches)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const auto& [k, kept] : m_entries) {
            if (k == key) {
                *patches = kept;
                return true;
            }
        }
        return false;
    }

    void keep(const QByteArray& key, const PatchList_t& patches)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.emplace_front(key, patches);
        if (m_entries.size() > kKept)
            m_entries.pop_back();
    }

private:
    static constexpr std::size_t kKept = 6;
    std::mutex m_lock;
    std::deque<std::pair<QByteArray, PatchList_t>> m_entries;
};

// What a variable chart's generation depends on, as the kept and the built charts are found by: the
// chart type, colour space, ink limit, dark-light ratio, patch count, the linearisation result's file
// contents and the extra inks' Lab.
QByteArray chartKey(int engineType, int engineSpace, const TestChartInfo& chart, int darkLightRatio, int patchCount,
                    bool linearised, const QByteArray& linearFile)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << engineType << engineSpace << chart.inkLimit() << darkLightRatio << patchCount << linearised << linearFile;
    for (int i = 1; i <= extraInksOf(engineType); ++i) {
        const PlusNColor ink = chart.plusNColor(i);
        out << ink.L << ink.a << ink.b;
    }
    return key;
}

// The engine's colours of a built chart (BuiltCharts) into made; false when the file holds none for
// key or its colours do not read back as a chart of patchCount patches (logged).
bool takeBuiltChart(const QByteArray& key, int patchCount, OwnedArray& made)
{
    const QByteArray data = BuiltCharts::find(key);
    if (data.isEmpty())
        return false;
    int status = -1;
    made.colors = KvColorArrayCreateWithData(data.constData(), data.size(), &made.count, &status);
    if (status != CX_SUCCESS || !made.colors || made.count != patchCount) {
        LOG_ERROR(QStringLiteral("A built chart does not read back: %1, %2 colours").arg(status).arg(made.count));
        KvColorArrayRelease(made.colors, made.count);
        made.colors = nullptr;
        made.count = 0;
        return false;
    }
    return true;
}

// The engine's colours as the chart's core patches; false, with the reason logged (`addError` when
// the colours give no patch list), when they do not convert.
bool takeTargets(TestChartInfo* chart, const OwnedArray& made, const QString& addError)
{
    PatchList_t list;
    if (!KvCT::PatchVec(&list).kvAddTargets(made.colors, made.count)) {
        LOG_ERROR(addError);
        return false;
    }
    chart->setCorePatches(list);
    if (chart->numberCorePatches() == 0) {
        LOG_ERROR(QStringLiteral("Failed to convert KvColorRefs generated to PatchInfo"));
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- target patches

int TestChartWrapper::generatePatchSet(int chartType, int darkLightRatio, int patchCount, TestChartInfo* chart)
{
    m_generationError.clear();
    if (!chart)
        return 0;
    const int engineSpace = colorSpaceToEngineCode(chart->colorSpace());
    if (chart->testChartType() >= 19 && chart->testChartType() <= 24)
        return getLinearizationPatchSet(chart->numLinearSteps(), chart);
    const int engineType = engineChartType(chartType);

    int status = -1;
    std::unique_ptr<KvInkLimit, void (*)(KvInkLimitRef)> inkLimit(KvInkLimitCreate(engineSpace, chart->inkLimit(), &status),
                                                                   KvInkLimitRelease);
    if (status != CX_SUCCESS || !inkLimit) {
        LOG_ERROR(QStringLiteral("Error creating ink limit while generating target patches: %1").arg(status));
        return 0;
    }

    // The printer's linearisation result, when the chart names one: every colour space uses it, and it
    // shapes only the variable charts (a predefined chart is the same for every printer).
    const QString linearName = chart->linearMeasurements();
    const bool variable = extraInksOf(engineType) >= 0;
    const bool linearised = variable && !linearName.isEmpty() &&
                            linearName != QCoreApplication::translate("TestChartWrapper", "None");
    if (linearised && !plainName(linearName)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generatePatchSet(): the linearization result is not a plain "
                                 "file name: %1")
                      .arg(linearName));
        return 0;
    }
    const QString linearPath = linearised
        ? QDir(WorkspaceUtilities::linearizationResultsFolder(chart->colorSpace())).filePath(linearName + ".rxf")
        : QString();
    QByteArray key;
    bool cacheable = false;
    if (variable) {
        QByteArray linearFile;
        if (linearised && QFileInfo(linearPath).isFile()) {
            QFile file(linearPath);
            if (file.open(QIODevice::ReadOnly))
                linearFile = file.readAll();
        }
        key = chartKey(engineType, engineSpace, *chart, darkLightRatio, patchCount, linearised, linearFile);
        cacheable = !linearised || !linearFile.isEmpty();
        PatchList_t kept;
        if (cacheable && GeneratedCharts::instance().find(key, &kept)) {
            chart->setCorePatches(kept);
            chart->setColorSpace(engineCodeToColorSpace(engineSpace));
            return chart->numberCorePatches();
        }
    }
    OwnedArray made;
    if (!linearised) {
        if (variable && takeBuiltChart(key, patchCount, made)) {
            status = CX_SUCCESS;
        } else if (variable) {
            made.colors = createChartWithLinearization(engineType, inkLimit.get(), darkLightRatio, patchCount,
                                                       made.count, nullptr, nullptr, 0, chart);
            status = made.colors ? CX_SUCCESS : CX_FAILURE;
        } else {
            made.colors = KvChartCreate(engineType, inkLimit.get(), &made.count, &status);
            // Only a reason of its own is for the user (a standard chart's missing or damaged data);
            // a bare status name says nothing they could act on.
            if (status != CX_SUCCESS && std::strcmp(KvLastErrorReason(), KvStatusName(status)) != 0)
                m_generationError = QString::fromUtf8(KvLastErrorReason());
        }
    } else {
        const QString& path = linearPath;
        TestChartInfo linearization;
        bool loaded = false;
        // A file the reader cannot read leaves its message (the file, why) as the generation's error,
        // for the page that asked for the chart; nothing is shown here.
        if (QFileInfo(path).isFile()) {
            try {
                int version = 0;
                std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, version, m_generationError));
                loaded = file && file->load(linearization, int(WorkflowPrinterProfileLinearization));
            } catch (const Exception&) {
                loaded = false;
            }
        }
        if (!loaded) {
            LOG_ERROR(QStringLiteral("TestChartWrapper::generatePatchSet(): CxF load() failed."));
            return 0;
        }
        if (linearization.numLinearSteps() <= 0 || linearization.patchCount() == 0)
            return 0;
        QVector<KvColorRef> targets, spectra;
        KvCT::PatchVec patches(&linearization.patches());
        if (!patches.kvTargets(engineSpace, targets) ||
            !patches.kvMeasuredValuesAt(0, KvCT::ColorTypeList(QVector<int>{kSpectral}), spectra))
            return 0;
        made.colors = createChartWithLinearization(engineType, inkLimit.get(), darkLightRatio, patchCount, made.count,
                                                   targets.constData(), spectra.constData(), targets.size(), chart);
        status = made.colors ? CX_SUCCESS : CX_FAILURE;
    }
    if (status != CX_SUCCESS || !made.colors) {
        LOG_ERROR(QStringLiteral("Error generating target patches: %1").arg(status));
        if (!m_generationError.isEmpty())
            LOG_ERROR(m_generationError);
        return 0;
    }

    if (!takeTargets(chart, made, QStringLiteral("Error setting target patches.")))
        return 0;
    chart->setColorSpace(engineCodeToColorSpace(engineSpace));
    if (cacheable && made.count == chart->numberCorePatches())
        GeneratedCharts::instance().keep(key, chart->corePatches());
    return made.count;
}

KvColorRef* TestChartWrapper::createChartWithLinearization(int engineChartType, KvInkLimitRef inkLimit,
                                                           int darkLightRatio, int patchCount, int& colorCount,
                                                           const KvColorRef* linearTargets,
                                                           const KvColorRef* linearSpectra, int linearCount,
                                                           TestChartInfo* chart)
{
    colorCount = 0;
    const int inks = extraInksOf(engineChartType);
    if (inks < 0 || !chart)
        return nullptr;
    std::vector<KvColorRef> extra;
    auto releaseExtra = [&extra] {
        for (KvColorRef c : extra)
            KvColorRelease(c);
    };
    for (int i = 1; i <= inks; ++i) {
        const PlusNColor ink = chart->plusNColor(i);
        const double lab[3] = {ink.L, ink.a, ink.b};
        int status = -1;
        KvColorRef color = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status);
        if (status != CX_SUCCESS || !color) {
            KvColorRelease(color);
            releaseExtra();
            return nullptr;
        }
        extra.push_back(color);
    }
    int status = -1;
    KvColorRef* colors = nullptr;
    if (linearTargets && linearSpectra && linearCount > linearizationMinimum(engineChartType))
        colors = KvChartCreateAdvWithLinearization(engineChartType, inkLimit, extra.data(), inks, darkLightRatio,
                                                   patchCount, &colorCount, linearTargets, linearSpectra, linearCount,
                                                   &status);
    else
        colors = KvChartCreateAdv(engineChartType, inkLimit, extra.data(), inks, 3, darkLightRatio, patchCount,
                                  &colorCount, &status);
    releaseExtra();
    if (status != CX_SUCCESS || !colors) {
        LOG_ERROR(QStringLiteral("Error in KvChartCreateAdv-WithLinearization-() : %1").arg(status));
        KvColorArrayRelease(colors, colorCount);
        colorCount = 0;
        return nullptr;
    }
    return colors;
}

int TestChartWrapper::getLinearizationPatchSet(int steps, TestChartInfo* chart)
{
    if (!chart)
        return 0;
    int status = -1;
    OwnedArray made;
    made.colors = KvLinearizationPatchesCreate(colorSpaceToEngineCode(chart->colorSpace()), steps, &made.count, &status);
    if (status != CX_SUCCESS || !made.colors || made.count <= 0) {
        LOG_ERROR(QStringLiteral("Error generating linear test chart patches: %1").arg(status));
        return made.count;
    }
    if (!takeTargets(chart, made,
                     QStringLiteral("TestChartWrapper::getLinearizationPatchSet(): kvAddTargets() failed.")))
        return 0;
    return made.count;
}

QVector<TestChartWrapper::ChartRequest> TestChartWrapper::defaultChartRequests()
{
    // PatchSetModel's defaults: record chart types 13 and 14, ink limits 300 + 100 a colour space.
    QVector<ChartRequest> requests;
    for (const int count : {2033, 400, 800, 1600}) {
        requests.append({13, ChartColorSpaceRGB, 300, 50, count});
        requests.append({14, ChartColorSpaceCMYK, 400, 50, count});
    }
    return requests;
}

QByteArray TestChartWrapper::makeBuiltCharts(const QVector<ChartRequest>& requests, QString* error)
{
    BuiltCharts::Entries entries;
    for (const ChartRequest& r : requests) {
        auto refuse = [&](const QString& why) {
            if (error)
                *error = QStringLiteral("chart type %1, %2 patches: %3").arg(r.chartType).arg(r.patchCount).arg(why);
            return QByteArray();
        };
        TestChartInfo chart;
        chart.setColorSpace(r.colorSpace);
        chart.setTestChartType(r.chartType);
        chart.setInkLimit(r.inkLimit);
        const int engineType = engineChartType(r.chartType);
        const int engineSpace = colorSpaceToEngineCode(chart.colorSpace());
        if (extraInksOf(engineType) != 0)
            return refuse(QStringLiteral("not a variable RGB or CMYK chart"));
        int status = -1;
        std::unique_ptr<KvInkLimit, void (*)(KvInkLimitRef)> inkLimit(
            KvInkLimitCreate(engineSpace, chart.inkLimit(), &status), KvInkLimitRelease);
        if (status != CX_SUCCESS || !inkLimit)
            return refuse(QStringLiteral("the ink limit is refused (%1)").arg(status));
        OwnedArray made;
        made.colors = createChartWithLinearization(engineType, inkLimit.get(), r.darkLightRatio, r.patchCount,
                                                   made.count, nullptr, nullptr, 0, &chart);
        if (!made.colors)
            return refuse(QStringLiteral("the engine made no chart"));
        int size = 0;
        unsigned char* data = KvColorArrayCopyData(made.colors, made.count, &size, &status);
        if (status != CX_SUCCESS || !data || size <= 0) {
            KvColorDataRelease(data);
            return refuse(QStringLiteral("the engine wrote no colours (%1)").arg(status));
        }
        entries.append({chartKey(engineType, engineSpace, chart, r.darkLightRatio, r.patchCount, false, QByteArray()),
                        QByteArray(reinterpret_cast<const char*>(data), size)});
        KvColorDataRelease(data);
    }
    return BuiltCharts::write(entries);
}
