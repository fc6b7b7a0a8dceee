#include "PrintedChart.h"

#include "BoundedRead.h"
#include "FileStamp.h"
#include "LabJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

namespace virtuallab {

namespace {

// A chart file is small; a larger file is no chart.
constexpr qint64 kMaxChartFileBytes = 16 * 1024 * 1024;
// A sheet changed within the last seconds is kept with its file's contents up to this size (a
// sheet of the printer's is a few hundred KB); a larger one is read again each time.
constexpr qint64 kMaxKeptSheetBytes = 64 * 1024 * 1024;

// A sheet's raster lies beside the chart file under a plain name.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.startsWith(QLatin1Char('.'));
}

// A young sheet's bytes, when it is no larger than a sheet is kept with (one byte more tells a
// file that grew past that since it was looked at).
bool readSheetFile(const QString& path, QByteArray* contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *contents = os::readAtMost(file, kMaxKeptSheetBytes + 1);
    return file.error() == QFileDevice::NoError && contents->size() <= kMaxKeptSheetBytes;
}

// Instruments look at the chart under their head for every reading, and a hand-held run reads a
// sheet patch by patch: the sheets read last (the raster and the patches found on it) are kept and
// served again while the chart file says the same and the sheet's file is unchanged (FileStamp). A
// sheet whose file changed within the last seconds is kept with the file's contents it was read
// from and served again only while the file holds the same bytes, until a look finds it unchanged
// for longer (then its stamp alone tells).
class SheetCache
{
public:
    static SheetCache& instance()
    {
        static SheetCache cache;
        return cache;
    }

    struct Found
    {
        std::shared_ptr<const PrintedChart> chart;
        QByteArray contents;   // of a young sheet: the file's bytes it was read from
        bool byContents = false;
    };

    Found find(const QString& sheet, const QByteArray& json, int page, bool turned, const FileStamp& state)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const Entry& e : m_entries)
            if (e.page == page && e.turned == turned && e.sheet == sheet && e.state == state && e.json == json)
                return {e.chart, e.contents, e.byContents};
        return {};
    }

    void keep(const QString& sheet, const QByteArray& json, int page, bool turned, const FileStamp& state,
              std::shared_ptr<const PrintedChart> chart, const QByteArray& contents, bool byContents)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_front({sheet, json, page, turned, state, std::move(chart), contents, byContents});
        if (m_entries.size() > kKept)
            m_entries.pop_back();
    }

    // The sheet is found unchanged since before the last seconds: its state alone tells from now on.
    void settle(const QString& sheet, const QByteArray& json, int page, bool turned, const FileStamp& state)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (Entry& e : m_entries)
            if (e.page == page && e.turned == turned && e.sheet == sheet && e.state == state && e.json == json) {
                e.byContents = false;
                e.contents = QByteArray();
            }
    }

private:
    static constexpr std::size_t kKept = 4;   // a few sheets of a few charts (each a raster of some MB)
    struct Entry
    {
        QString sheet;
        QByteArray json;
        int page;
        bool turned;
        FileStamp state;
        std::shared_ptr<const PrintedChart> chart;
        QByteArray contents;
        bool byContents;
    };
    std::mutex m_lock;
    std::deque<Entry> m_entries;
};

} // namespace

std::unique_ptr<PrintedChart> PrintedChart::load(const QString& path, QString* error, int page, bool turned)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxChartFileBytes) {
        *error = QStringLiteral("cannot open the chart %1").arg(path);
        return nullptr;
    }
    QString problem;
    const QByteArray json = file.readAll();
    auto chart = parse(json, &problem);
    if (chart && chart->m_version == 2) {
        const QString folder = QFileInfo(path).absolutePath();
        QString sheet;
        FileStamp state;
        const bool known = page >= 0 && page < int(chart->m_pages.size())
            && FileStamp::of(QDir(folder).filePath(chart->m_pages[std::size_t(page)].file), &state);
        if (known)
            sheet = QDir(folder).filePath(chart->m_pages[std::size_t(page)].file);
        // Looked at before the sheet is read: a file changed after this look has a later time.
        const bool settled = known && state.settled();
        QByteArray contents;
        bool haveContents = false;
        if (known) {
            const SheetCache::Found kept = SheetCache::instance().find(sheet, json, page, turned, state);
            if (kept.chart && !kept.byContents)
                return std::make_unique<PrintedChart>(*kept.chart);
            haveContents = kept.chart && readSheetFile(sheet, &contents);
            if (haveContents && contents == kept.contents) {
                if (settled)
                    SheetCache::instance().settle(sheet, json, page, turned, state);
                return std::make_unique<PrintedChart>(*kept.chart);
            }
        }
        // A young sheet is read once and decoded from the bytes read, which are kept with it.
        const bool inMemory = known && !settled && state.size <= kMaxKeptSheetBytes
            && (haveContents || readSheetFile(sheet, &contents));
        if (!chart->readPage(folder, page, turned, &problem, inMemory ? &contents : nullptr)) {
            chart.reset();
        } else if (known) {
            FileStamp after;
            // Kept only when the file read is the one looked at before; one that changed within
            // the last seconds only with the bytes it was read from.
            if (FileStamp::of(sheet, &after) && after == state && (settled || inMemory))
                SheetCache::instance().keep(sheet, json, page, turned, state, std::make_shared<const PrintedChart>(*chart),
                                            inMemory ? contents : QByteArray(), !settled);
        }
    }
    if (!chart)
        *error = path + QStringLiteral(": ") + problem;
    return chart;
}

bool PrintedChart::readPage(const QString& folder, int page, bool turned, QString* error, const QByteArray* contents)
{
    if (page < 0 || page >= int(m_pages.size())) {
        *error = QStringLiteral("the chart has no sheet %1 (it has %2)").arg(page + 1).arg(m_pages.size());
        return false;
    }
    const QString file = QDir(folder).filePath(m_pages[std::size_t(page)].file);
    auto raster = contents ? RasterPage::load(file, *contents, error) : RasterPage::load(file, error);
    if (!raster)
        return false;
    if (raster->channels() != m_channels) {
        *error = QStringLiteral("sheet %1 has %2 colorants, the chart %3").arg(page + 1).arg(raster->channels()).arg(m_channels);
        return false;
    }
    if (turned)
        raster = std::make_unique<RasterPage>(raster->turnedClockwise());
    const RasterPage::Grid grid = raster->findPatches();
    m_rows = grid.rows;
    m_columns = grid.columns;
    m_centres = grid.centres;
    m_rowStarts = grid.rowStarts();
    m_pitchX = grid.pitchX > 0.0 ? grid.pitchX : m_pitchX;
    m_pitchY = grid.pitchY > 0.0 ? grid.pitchY : m_pitchY;
    m_patches.clear();
    for (const QPointF& centre : m_centres) {
        std::vector<double> values;
        for (std::uint8_t v : raster->valuesAt(centre))
            values.push_back(v * 100.0 / 255.0);
        m_patches.push_back(values);
    }
    m_raster = std::move(raster);
    return true;
}

QByteArray PrintedChart::rasterChart(const QString& colorSpace, const QString& paper, const QString& title,
                                     const std::vector<Page>& pages)
{
    QJsonArray list;
    for (const Page& page : pages)
        list.append(QJsonObject{{QStringLiteral("file"), page.file},
                                {QStringLiteral("width"), page.width},
                                {QStringLiteral("height"), page.height},
                                {QStringLiteral("dpi"), page.dpi}});
    QJsonObject chart{{QStringLiteral("format"), QStringLiteral("lumeroc-virtuallab-chart")},
                      {QStringLiteral("version"), 2},
                      {QStringLiteral("colorSpace"), colorSpace},
                      {QStringLiteral("title"), title},
                      {QStringLiteral("pages"), list}};
    if (!paper.isEmpty())
        chart[QStringLiteral("paper")] = paper;
    return QJsonDocument(chart).toJson();
}

std::unique_ptr<PrintedChart> PrintedChart::parse(const QByteArray& json, QString* error)
{
    QJsonObject object;
    if (!LabJson::parseObject(json, object, error))
        return nullptr;
    QString problem;
    LabJson root(object, QString(), &problem);
    std::unique_ptr<PrintedChart> chart(new PrintedChart);
    if (root.string(QStringLiteral("format")) != QLatin1String("lumeroc-virtuallab-chart"))
        root.fail(QStringLiteral("format"), QStringLiteral("expected \"lumeroc-virtuallab-chart\""));
    chart->m_version = root.integer(QStringLiteral("version"), 1, 1, 2);
    const QString space = root.requiredString(QStringLiteral("colorSpace"));
    double maxValue = 100.0;
    if (space == QLatin1String("RGB")) {
        chart->m_colorSpace = ColorSpace::RGB;
        chart->m_channels = 3;
        maxValue = 255.0;
    } else if (space == QLatin1String("CMYK")) {
        chart->m_colorSpace = ColorSpace::CMYK;
        chart->m_channels = 4;
    } else if (space.startsWith(QLatin1String("CMYK+")) && space.size() == 6 && space[5] >= QLatin1Char('1')
               && space[5] <= QLatin1Char('4')) {
        chart->m_colorSpace = ColorSpace::CMYKN;
        chart->m_channels = 4 + (space[5].unicode() - '0');
    } else if (root.ok()) {
        root.fail(QStringLiteral("colorSpace"), QStringLiteral("expected RGB, CMYK or CMYK+1 .. CMYK+4"));
    }
    chart->m_paper = root.string(QStringLiteral("paper"));
    chart->m_barcode = root.string(QStringLiteral("barcode"));
    if (root.ok() && chart->m_barcode.size() > 64)
        root.fail(QStringLiteral("barcode"), QStringLiteral("at most 64 characters"));
    if (chart->m_version == 2) {
        // Printed sheets: colorant rasters (RGB jobs are printed in the printer's inks).
        if (root.ok() && chart->m_colorSpace == ColorSpace::RGB)
            root.fail(QStringLiteral("colorSpace"), QStringLiteral("printed sheets hold CMYK or CMYK+1 .. CMYK+4"));
        chart->m_title = root.string(QStringLiteral("title"));
        const auto pages = root.array(QStringLiteral("pages"), true);
        if (pages && root.ok() && (pages->isEmpty() || pages->size() > kMaxPages))
            root.fail(QStringLiteral("pages"), QStringLiteral("expected 1 to %1 sheets").arg(kMaxPages));
        for (int i = 0; pages && root.ok() && i < pages->size(); ++i) {
            const LabJson entry = root.element(*pages, i, QStringLiteral("pages"));
            Page page;
            page.file = entry.requiredString(QStringLiteral("file"));
            page.width = entry.requiredNumber(QStringLiteral("width"), 1.0, 10000.0);
            page.height = entry.requiredNumber(QStringLiteral("height"), 1.0, 10000.0);
            page.dpi = entry.requiredNumber(QStringLiteral("dpi"), 10.0, 4800.0);
            if (entry.ok() && !isPlainFileName(page.file))
                entry.fail(QStringLiteral("file"), QStringLiteral("a plain file name beside the chart file"));
            chart->m_pages.push_back(page);
        }
        if (!root.ok()) {
            *error = problem;
            return nullptr;
        }
        return chart;
    }
    chart->m_rows = root.integer(QStringLiteral("rows"), 0, 1, 1000);
    chart->m_columns = root.integer(QStringLiteral("columns"), 0, 1, 1000);
    if (root.ok() && (chart->m_rows == 0 || chart->m_columns == 0))
        root.fail(QStringLiteral("rows"), QStringLiteral("rows and columns are required"));
    const LabJson layout = root.object(QStringLiteral("layout"));
    chart->m_left = layout.number(QStringLiteral("left"), chart->m_left, 0.0, 2000.0);
    chart->m_top = layout.number(QStringLiteral("top"), chart->m_top, 0.0, 2000.0);
    chart->m_pitchX = layout.number(QStringLiteral("pitchX"), chart->m_pitchX, 1.0, 100.0);
    chart->m_pitchY = layout.number(QStringLiteral("pitchY"), chart->m_pitchY, 1.0, 100.0);
    const auto patches = root.array(QStringLiteral("patches"), true);
    if (patches && root.ok()) {
        const int full = chart->m_rows * chart->m_columns;
        if (patches->size() > full || patches->size() <= full - chart->m_columns)
            root.fail(QStringLiteral("patches"),
                      QStringLiteral("%1 patches do not fill %2 rows of %3").arg(patches->size()).arg(chart->m_rows).arg(chart->m_columns));
        for (int i = 0; root.ok() && i < patches->size(); ++i) {
            const QJsonArray values = patches->at(i).toArray();
            if (values.size() != chart->m_channels) {
                root.fail(QStringLiteral("patches[%1]").arg(i), QStringLiteral("expected %1 values").arg(chart->m_channels));
                break;
            }
            std::vector<double> patch;
            for (const QJsonValue& v : values) {
                if (!v.isDouble() || !(v.toDouble() >= 0.0 && v.toDouble() <= maxValue)) {
                    root.fail(QStringLiteral("patches[%1]").arg(i), QStringLiteral("values must be 0..%1").arg(maxValue));
                    break;
                }
                patch.push_back(v.toDouble());
            }
            chart->m_patches.push_back(patch);
        }
    }
    if (!root.ok()) {
        *error = problem;
        return nullptr;
    }
    return chart;
}

int PrintedChart::lastRowColumns() const
{
    if (m_rows == 0)
        return 0;
    return columnsInRow(m_rows - 1);
}

int PrintedChart::columnsInRow(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    if (m_raster)
        return m_rowStarts[std::size_t(row) + 1] - m_rowStarts[std::size_t(row)];
    return row == m_rows - 1 ? patchCount() - (m_rows - 1) * m_columns : m_columns;
}

int PrintedChart::patchIndex(int row, int column) const
{
    if (column < 0 || column >= columnsInRow(row))
        return -1;
    return m_raster ? m_rowStarts[std::size_t(row)] + column : row * m_columns + column;
}

int PrintedChart::rowOf(int index) const
{
    if (index < 0 || index >= patchCount())
        return -1;
    if (!m_raster)
        return index / m_columns;
    const auto after = std::upper_bound(m_rowStarts.begin(), m_rowStarts.end(), index);
    return int(after - m_rowStarts.begin()) - 1;
}

int PrintedChart::columnOf(int index) const
{
    const int row = rowOf(index);
    if (row < 0)
        return -1;
    return m_raster ? index - m_rowStarts[std::size_t(row)] : index % m_columns;
}

std::vector<double> PrintedChart::coverage(int index) const
{
    const std::vector<double>& values = deviceValues(index);
    std::vector<double> result;
    if (m_raster) {
        for (std::uint8_t v : m_raster->valuesAt(m_centres[std::size_t(index)]))
            result.push_back(v / 255.0);
        return result;
    }
    for (double v : values)
        result.push_back(m_colorSpace == ColorSpace::RGB ? 1.0 - v / 255.0 : v / 100.0);
    return result;
}

QPointF PrintedChart::patchCentre(int index) const
{
    if (m_raster)
        return m_centres[std::size_t(index)];
    return {m_left + columnOf(index) * m_pitchX, m_top + rowOf(index) * m_pitchY};
}

int PrintedChart::patchAt(const QPointF& position) const
{
    if (m_raster) {
        for (std::size_t i = 0; i < m_centres.size(); ++i)
            if (std::abs(position.x() - m_centres[i].x()) <= m_pitchX * 0.5
                && std::abs(position.y() - m_centres[i].y()) <= m_pitchY * 0.5)
                return int(i);
        return -1;
    }
    const double column = std::round((position.x() - m_left) / m_pitchX);
    const double row = std::round((position.y() - m_top) / m_pitchY);
    if (std::abs(position.x() - (m_left + column * m_pitchX)) > m_pitchX * 0.5
        || std::abs(position.y() - (m_top + row * m_pitchY)) > m_pitchY * 0.5)
        return -1;
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return -1;
    return patchIndex(int(row), int(column));
}

} // namespace virtuallab
