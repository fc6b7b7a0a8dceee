// The simulated chart reader SDK: the TABRO_ functions of TabroSdk.h over the virtual lab. The
// reader is the lab's first "Tabro" instrument; a chart lies in its feed while its control file
// says so ({"chart": true}), and the chart it reads is the paper tray's chart (the option
// "Sim.Chart", else the one placed last), of a printed job the sheet the control file's "page"
// names (from 0; the first without it). A trigger reads the next two rows under the printer
// model's measurement conditions; the spectra and colorimetric values come from that reading.
#include "TabroSdk.h"

#include "InstrumentControl.h"
#include "SdkInstrument.h"
#include "VirtualLab.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

using virtuallab::LabInstrument;
using virtuallab::MeasurementCondition;
using virtuallab::Spectrum;

namespace {

// The chart generator prints the chart's name and then the sheet's page number ("MyChart 2");
// the reader reports the page first ("2 MyChart"), as the measurement page reads it. A text
// without a page number at its end is reported as printed.
std::string readerText(const std::string& printed)
{
    const std::size_t blank = printed.rfind(' ');
    if (blank == std::string::npos || blank == 0 || blank + 1 == printed.size())
        return printed;
    const std::string page = printed.substr(blank + 1);
    if (page.find_first_not_of("0123456789") != std::string::npos)
        return printed;
    return page + ' ' + printed.substr(0, blank);
}

// A printed chart's start bar: a dark bar across the patches (RasterPage::kMinBarMm long), at least this tall (mm).
constexpr double kStartBarMinHeightMm = 1.0;

// Options the host may set, with the values each accepts (empty, or beside the names for the chart
// type: a number such as "41" or "6.35", at most 8 characters).
const std::map<std::string, std::set<std::string>>& writableOptions()
{
    static const std::map<std::string, std::set<std::string>> options = {
        {"MeasurementFlow", {"0", "1"}},
        {"IlluminationMode", {"0", "1"}},
        {"IlluminationCondition", {"M0", "M1", "M2"}},
        {"ColorSpaceDescription.Type", {"CIELab", "CIEXYZ"}},
        {"Colorimetric.Illumination", {"D50", "D65", "A"}},
        {"Colorimetric.Observer", {"TwoDegree"}},
        {"PhysicalFilter", {"None", "UVCut"}},
        {"ChartType", {"Native", "BarcodeChartInfo", "BarcodeWorkflow"}}, {"ChartSizeX", {}}, {"NumberOfRows", {}}, {"NumberOfColumns", {}},
        {"PatchSizeX", {}}, {"PatchSizeY", {}}, {"LargeBarSizeX", {}}, {"LargeBarSizeY", {}},
        {"DistToLargeBar", {}}, {"DistToBarcode", {}}, {"MarkerDistance", {}}, {"DistToFirstField", {}},
        {"DistToFirstLineY", {}},
    };
    return options;
}

bool isNumber(const std::string& value)
{
    if (value.empty() || value.size() > 8 || value.front() == '.' || value.back() == '.')
        return false;
    int points = 0;
    for (char c : value) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1;
}

QString millimetres(double mm)
{
    return QString::number(mm, 'f', 1);
}

class Reader : public virtuallab::SdkInstrument
{
public:
    // The reader is the lab's first chart reader.
    Reader()
        : SdkInstrument(LabInstrument::Kind::ChartReader, {TABRO_OK, TABRO_ERR_LAB_UNAVAILABLE, TABRO_ERR_NOT_CONNECTED},
                        QStringLiteral("the lab has no chart reader"), QStringLiteral("the chart reader does not answer"))
    {
    }

    static Reader& instance()
    {
        static Reader reader;
        return reader;
    }

    int32_t fail(int32_t code, const QString& text) override
    {
        m_options["LastError"] = text.toStdString();
        m_options["ExtendedErrorInformation"] = text.toStdString();
        return code;
    }

    const char* option(const std::string& name)
    {
        if (name == "LastError" || name == "ExtendedErrorInformation") {
            const auto it = m_options.find(name);
            return it == m_options.end() ? "" : it->second.c_str();
        }
        if (open() != TABRO_OK && name != "LastError")
            return nullptr;
        const auto it = m_options.find(name);
        return it == m_options.end() ? nullptr : it->second.c_str();
    }

    int32_t setOption(const std::string& name, const std::string& value)
    {
        if (name == "Sim.LabFile") {
            useLabFile(QString::fromStdString(value));
            m_chart.reset();
            return open();
        }
        return call("TABRO_SetOption", [&]() -> int32_t {
            if (name == "Reset") {
                if (value != "All")
                    return fail(TABRO_ERR_INVALID_VALUE, QStringLiteral("Reset takes \"All\""));
                resetOptions();
                return TABRO_OK;
            }
            if (name == "Sim.Chart")
                return setChartOption(m_options, value, TABRO_ERR_INVALID_VALUE);
            const auto it = writableOptions().find(name);
            if (it == writableOptions().end())
                return fail(TABRO_ERR_UNKNOWN_OPTION,
                            QStringLiteral("%1: no such option, or it cannot be set").arg(QString::fromStdString(name)));
            const bool valid = it->second.count(value) > 0 || ((it->second.empty() || name == "ChartType") && isNumber(value));
            if (!valid)
                return fail(TABRO_ERR_INVALID_VALUE, QStringLiteral("%1: the value \"%2\" is not accepted")
                                                         .arg(QString::fromStdString(name), QString::fromStdString(value)));
            if (name == "IlluminationCondition" && !offers(value))
                return fail(TABRO_ERR_INVALID_VALUE,
                            QStringLiteral("this reader does not measure %1").arg(QString::fromStdString(value)));
            m_options[name] = value;
            return TABRO_OK;
        });
    }

    int32_t isConnected()
    {
        return call("TABRO_IsConnected", [] { return int32_t(TABRO_OK); });
    }

    int32_t isChartInserted()
    {
        return call("TABRO_IsChartInserted", [this]() -> int32_t {
            return chartInFeed() ? TABRO_OK : fail(TABRO_ERR_NO_CHART, QStringLiteral("no chart in the feed"));
        });
    }

    int32_t moveHome()
    {
        return call("TABRO_MoveHome", [this] {
            endChart();
            return int32_t(TABRO_OK);
        });
    }

    int32_t prescan()
    {
        return call("TABRO_TriggerPreScan", [this]() -> int32_t {
            endChart();
            if (!chartInFeed())
                return fail(TABRO_ERR_NO_CHART, QStringLiteral("no chart in the feed"));
            QString error;
            // The sheet in the feed: the control file's "page" of the chart (from 0), else its first;
            // fed sideways when the control file says "turned" (a landscape chart printed across an
            // upright sheet, turned a quarter clockwise so that it runs through the feed upright).
            const virtuallab::InstrumentControl feed = virtuallab::InstrumentControl::read(m_device->controlFile);
            const int sheetIndex = std::max(0, feed.page.value_or(0));
            auto chart = m_lab->paperTray().load(feed.sheet.value_or(QString::fromStdString(m_options["Sim.Chart"])),
                                                 &error, sheetIndex, feed.turned);
            if (!chart)
                return fail(TABRO_ERR_CHART_UNREADABLE, QStringLiteral("the prescan finds no chart: %1").arg(error));
            if (chart->patchCount() == 0)
                return fail(TABRO_ERR_CHART_UNREADABLE, QStringLiteral("the prescan finds no patches"));
            std::string barcode = chart->barcode().toStdString();
            if (const virtuallab::RasterPage* sheet = chart->raster()) {
                // A printed sheet: the reader finds it by its start bar, the widest dark bar above
                // the first row of patches, and reads the barcode above that bar.
                const double firstRowTop = chart->patchCentre(0).y() - chart->pitchY() / 2.0;
                std::optional<QRectF> bar;
                for (const QRectF& candidate : sheet->darkBars(virtuallab::RasterPage::kMinBarMm, kStartBarMinHeightMm))
                    if (candidate.bottom() <= firstRowTop + 0.5 && (!bar || candidate.width() > bar->width()))
                        bar = candidate;
                if (!bar)
                    return fail(TABRO_ERR_CHART_UNREADABLE, QStringLiteral("the prescan finds no start bar above the patches"));
                barcode = sheet->readBarcode(0.0, bar->top()).toStdString();
            }
            if (m_options["ChartType"] == "Native") {
                // The host gave the layout: the reader reads that grid, and a sheet whose patches
                // do not lie on it is refused (a grid of another size or pitch would read other
                // patches than the host places there). A last sheet may fill only part of it.
                const int rows = std::atoi(m_options["NumberOfRows"].c_str());
                const int columns = std::atoi(m_options["NumberOfColumns"].c_str());
                const double pitchX = std::atof(m_options["PatchSizeX"].c_str());
                const double pitchY = std::atof(m_options["PatchSizeY"].c_str());
                if (rows <= 0 || columns <= 0 || chart->rows() > rows || chart->columns() > columns
                    || std::abs(pitchX - chart->pitchX()) > 0.5 || std::abs(pitchY - chart->pitchY()) > 0.5)
                    return fail(TABRO_ERR_CHART_MISMATCH,
                                QStringLiteral("the sheet (%1 x %2 patches of %3 x %4 mm) does not fit the chart layout "
                                               "given (%5 x %6 patches of %7 x %8 mm)")
                                    .arg(chart->rows())
                                    .arg(chart->columns())
                                    .arg(millimetres(chart->pitchX()), millimetres(chart->pitchY()))
                                    .arg(rows)
                                    .arg(columns)
                                    .arg(millimetres(pitchX), millimetres(pitchY)));
                m_rows = rows;
                m_columns = columns;
            } else {
                // A barcode chart: the reader takes the layout from the sheet and reports it.
                m_rows = chart->rows();
                m_columns = chart->columns();
                m_options["NumberOfRows"] = std::to_string(chart->rows());
                m_options["NumberOfColumns"] = std::to_string(chart->columns());
                m_options["PatchSizeX"] = millimetres(chart->pitchX()).toStdString();
                m_options["PatchSizeY"] = millimetres(chart->pitchY()).toStdString();
                const QPointF first = chart->patchCentre(0);
                m_options["DistToFirstField"] = millimetres(first.x() - chart->pitchX() / 2).toStdString();
                m_options["DistToFirstLineY"] = millimetres(first.y() - chart->pitchY() / 2).toStdString();
                m_options["ChartSizeX"] = millimetres(2 * first.x() + chart->pitchX() * (chart->columns() - 1)).toStdString();
            }
            m_barcode = readerText(barcode);
            m_chart = std::move(chart);
            return TABRO_OK;
        });
    }

    int32_t trigger()
    {
        return call("TABRO_TriggerMeasurement", [this]() -> int32_t {
            if (!m_chart)
                return fail(TABRO_ERR_NO_CHART, QStringLiteral("no chart prescanned"));
            if (m_nextRow >= m_rows)
                return fail(TABRO_ERR_END_OF_CHART, QStringLiteral("every row of the chart is measured"));
            m_firstRow = m_nextRow;
            m_rowCount = std::min(2, m_rows - m_nextRow);
            m_nextRow += m_rowCount;
            // The dual flow passes once with and once without the ultraviolet; the single flow
            // only with the light "IlluminationMode" chooses.
            const bool dual = m_options["MeasurementFlow"] == "1";
            const bool withUv = m_options["IlluminationMode"] == "1";
            m_readings.clear();
            for (int row = m_firstRow; row < m_firstRow + m_rowCount; ++row) {
                for (int column = 0; column < m_columns; ++column) {
                    const int index = m_chart->patchIndex(row, column);
                    auto read = [&](MeasurementCondition c) {
                        return index < 0 ? m_lab->readPaper(*m_chart, c) : m_lab->readPatch(*m_chart, index, c);
                    };
                    Readings& r = m_readings[{row, column}];
                    if (dual || !withUv)
                        r[MeasurementCondition::M2] = read(MeasurementCondition::M2);
                    if (dual || withUv) {
                        r[MeasurementCondition::M0] = read(MeasurementCondition::M0);
                        if (offers("M1"))
                            r[MeasurementCondition::M1] = read(MeasurementCondition::M1);
                    }
                }
            }
            return TABRO_OK;
        });
    }

    int32_t spectrum(int32_t row, int32_t column, Spectrum& out)
    {
        return call("TABRO_GetSpectrum", [&] { return reading(row, column, out); });
    }

    int32_t triStimulus(int32_t row, int32_t column, float* values)
    {
        return call("TABRO_GetTriStimulus", [&]() -> int32_t {
            Spectrum s;
            const int32_t code = reading(row, column, s);
            if (code != TABRO_OK)
                return code;
            const virtuallab::Colorimetry& cie = m_lab->colorimetry();
            const Spectrum light = cie.illuminant(QString::fromStdString(m_options["Colorimetric.Illumination"]));
            const virtuallab::Xyz xyz = cie.reflectiveXyz(s, light);
            const virtuallab::Lab lab = virtuallab::Colorimetry::lab(xyz, cie.reflectiveXyz(Spectrum(1.0), light));
            virtuallab::handOutTriStimulus(xyz, lab, m_options["ColorSpaceDescription.Type"] == "CIEXYZ", values);
            return TABRO_OK;
        });
    }

    const char* barcode()
    {
        if (open() != TABRO_OK || !m_chart || m_barcode.empty())
            return nullptr;
        return m_barcode.c_str();
    }

private:
    using Readings = std::map<MeasurementCondition, Spectrum>;

    bool chartInFeed() const { return virtuallab::InstrumentControl::read(m_device->controlFile).chart; }

    bool offers(const std::string& condition)
    {
        const QStringList offered = QString::fromStdString(m_options["IlluminationModesKey"]).split(QLatin1Char(';'));
        return offered.contains(QString::fromStdString(condition));
    }

    void endChart()
    {
        m_chart.reset();
        m_barcode.clear();
        m_readings.clear();
        m_nextRow = m_firstRow = m_rowCount = m_rows = m_columns = 0;
    }

    int32_t reading(int32_t row, int32_t column, Spectrum& out)
    {
        const auto condition = virtuallab::conditionFromName(QString::fromStdString(m_options["IlluminationCondition"]));
        const bool withUv = m_options["IlluminationMode"] == "1";
        if (!condition || (*condition == MeasurementCondition::M2) == withUv)
            return fail(TABRO_ERR_INVALID_VALUE,
                        QStringLiteral("the condition %1 is not read under IlluminationMode %2")
                            .arg(QString::fromStdString(m_options["IlluminationCondition"]),
                                 QString::fromStdString(m_options["IlluminationMode"])));
        const auto patch = m_readings.find({row, column});
        if (patch == m_readings.end())
            return fail(TABRO_ERR_OUT_OF_RANGE,
                        QStringLiteral("row %1, column %2 is not among the rows just measured").arg(row).arg(column));
        const auto it = patch->second.find(*condition);
        if (it == patch->second.end())
            return fail(TABRO_ERR_INVALID_VALUE, QStringLiteral("the last trigger did not read %1")
                                                     .arg(virtuallab::conditionName(*condition)));
        out = it->second;
        return TABRO_OK;
    }

    void resetOptions() override
    {
        endChart();
        m_options = {
            {"Version", "1.0"},
            {"FirmwareVersion", m_device->firmware.toStdString()},
            {"SerialNumber", m_device->serial.toStdString()},
            {"MosselDeviceIdentifier", m_device->devicePath.toStdString()},
            {"WhiteTileID", "WT-" + m_device->serial.toStdString()},
            {"CalibrationDate", "2026-01-05"},
            {"MaxChartSizeX", "320"},
            {"IlluminationModesKey", m_device->feature(QStringLiteral("uvLed")) ? "M0;M1;M2;" : "M0;M2;"},
            {"MeasurementFlow", "0"},
            {"IlluminationMode", "1"},
            {"IlluminationCondition", "M2"},
            {"ColorSpaceDescription.Type", "CIELab"},
            {"Colorimetric.Illumination", "D50"},
            {"Colorimetric.Observer", "TwoDegree"},
            {"PhysicalFilter", "None"},
            {"ChartType", "41"},
            {"LastError", ""},
            {"ExtendedErrorInformation", ""},
            {"Sim.Chart", ""},
        };
        for (const char* key : {"ChartSizeX", "NumberOfRows", "NumberOfColumns", "PatchSizeX", "PatchSizeY",
                                "LargeBarSizeX", "LargeBarSizeY", "DistToLargeBar", "DistToBarcode", "MarkerDistance",
                                "DistToFirstField", "DistToFirstLineY"})
            m_options[key] = "0";
    }

    std::map<std::string, std::string> m_options;
    std::unique_ptr<virtuallab::PrintedChart> m_chart;
    std::string m_barcode;
    // The grid the reader reads: the host's layout, or the sheet's for a barcode chart.
    int m_rows = 0;
    int m_columns = 0;
    int m_nextRow = 0;
    int m_firstRow = 0;
    int m_rowCount = 0;
    std::map<std::pair<int, int>, Readings> m_readings;
};

constexpr virtuallab::LockedCall<Reader> locked;

} // namespace

// The entry points check their arguments and hand the call to the instrument under its lock
// (virtuallab/SdkInstrument.h). They read like those of pembrel/ because both SDKs go through
// that machinery; what each call does is the instrument's own, above.
extern "C" {

int32_t TABRO_IsConnected(void)
{
    return locked([](Reader& r) { return r.isConnected(); });
}

const char* TABRO_GetOption(const char* name)
{
    return virtuallab::getOptionCall<Reader>(name);
}

int32_t TABRO_SetOption(const char* name, const char* value)
{
    return virtuallab::setOptionCall<Reader>(name, value, TABRO_ERR_INVALID_VALUE);
}

int32_t TABRO_MoveHome(void)
{
    return locked([](Reader& r) { return r.moveHome(); });
}

int32_t TABRO_TriggerPreScan(void)
{
    return locked([](Reader& r) { return r.prescan(); });
}

int32_t TABRO_TriggerMeasurement(int32_t flags)
{
    if (flags != 0)
        return TABRO_ERR_INVALID_VALUE;
    return locked([](Reader& r) { return r.trigger(); });
}

int32_t TABRO_GetSpectrum(float* spectrum, int32_t row, int32_t column)
{
    if (!spectrum)
        return TABRO_ERR_INVALID_VALUE;
    Spectrum s;
    const int32_t code = locked([&](Reader& r) { return r.spectrum(row, column, s); });
    if (code == TABRO_OK) {
        for (std::size_t i = 0; i < Spectrum::kBands; ++i)
            spectrum[i] = float(s[i]);
    }
    return code;
}

int32_t TABRO_GetTriStimulus(float* values, int32_t row, int32_t column)
{
    if (!values)
        return TABRO_ERR_INVALID_VALUE;
    return locked([&](Reader& r) { return r.triStimulus(row, column, values); });
}

const char* TABRO_GetBarcodeText(void)
{
    thread_local std::string copy;
    return locked([&](Reader& r) { return virtuallab::handOut(copy, r.barcode()); });
}

int32_t TABRO_IsChartInserted(void)
{
    return locked([](Reader& r) { return r.isChartInserted(); });
}

} // extern "C"
