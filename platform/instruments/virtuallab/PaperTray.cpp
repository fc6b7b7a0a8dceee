/*
 * Keeps printed charts as files in one folder and hands them back parsed. Both ways of placing a
 * chart run it through PrintedChart::parse before its chart file is written, and write that file
 * through QSaveFile. The object holds nothing but the folder path, so each call looks at the disk
 * afresh. Loading settles on a file name first and leaves reading and caching to
 * PrintedChart::load. Failures are reported through `error`, which must not be null.
 */
#include "PaperTray.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>

namespace virtuallab {

// The folder need not exist yet: both placing methods create it, and a missing one lists as empty.
PaperTray::PaperTray(QString folder) : m_folder(std::move(folder)) {}

bool PaperTray::isValidName(const QString& name)
{
    // The name is joined to the folder path, so a separator or ".." could lead out of the tray.
    // The suffix alone is no name.
    return name.endsWith(QLatin1String(kSuffix)) && name.size() > int(qstrlen(kSuffix))
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String(".."))
        && !name.startsWith(QLatin1Char('.'));
}

QStringList PaperTray::charts() const
{
    return QDir(m_folder).entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files, QDir::Name);
}

bool PaperTray::place(const QString& name, const QByteArray& contents, QString* error) const
{
    if (!isValidName(name)) {
        *error = QStringLiteral("\"%1\" is not a chart file name (a plain name ending in %2)").arg(name, QLatin1String(kSuffix));
        return false;
    }
    // Only the check matters here, the parsed chart is dropped. For a version 2 chart this does
    // not look at the sheet files.
    if (!PrintedChart::parse(contents, error))
        return false;
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot create the paper tray %1").arg(m_folder);
        return false;
    }
    // An existing chart of that name is replaced at commit; if a step before it fails, the old
    // file stays as it was.
    QSaveFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

QString PaperTray::nameFromTitle(const QString& title)
{
    QString base;
    for (const QChar c : title) {
        if (base.size() >= 64)
            break;
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        // A dot directly after a dot falls through to "_", so the result never holds "..", which
        // isValidName refuses. " Chart A (v1..2)" becomes "Chart_A_v1._2": the leading space is
        // dropped, and " (" gives one "_".
        if (plain || (c == QLatin1Char('.') && !base.isEmpty() && !base.endsWith(QLatin1Char('.'))))
            base.append(c);
        else if (!base.isEmpty() && !base.endsWith(QLatin1Char('_')))
            base.append(QLatin1Char('_'));
    }
    // Trimming comes after the cut at 64 characters, so the result may be shorter; a title of only
    // "_" ends up empty and becomes "print".
    while (base.endsWith(QLatin1Char('_')) || base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base.isEmpty() ? QStringLiteral("print") : base;
}

QString PaperTray::placeSheets(const QString& title, const QStringList& sheetFiles, const QString& colorSpace,
                               const QString& paper, QString* error) const
{
    if (sheetFiles.isEmpty() || sheetFiles.size() > PrintedChart::kMaxPages) {
        *error = QStringLiteral("a print has 1 to %1 sheets, not %2").arg(PrintedChart::kMaxPages).arg(sheetFiles.size());
        return {};
    }
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot create the paper tray %1").arg(m_folder);
        return {};
    }
    const QDir tray(m_folder);
    const QString base = nameFromTitle(title);
    QString stem;
    for (int counter = 1;; ++counter) {
        stem = QStringLiteral("%1-%2").arg(base).arg(counter);
        // A first sheet without its chart file also takes the number, since the copied sheets
        // would collide with it.
        if (!QFileInfo::exists(tray.filePath(stem + QLatin1String(kSuffix)))
            && !QFileInfo::exists(tray.filePath(stem + QStringLiteral(".page1.tif"))))
            break;
    }
    std::vector<PrintedChart::Page> pages;
    QStringList written;
    // `written` names just the files this call has made, so undoing leaves other prints alone. The
    // empty string returned is the caller's failure value.
    auto undo = [&]() {
        for (const QString& file : written)
            QFile::remove(file);
        return QString();
    };
    for (int i = 0; i < sheetFiles.size(); ++i) {
        auto raster = RasterPage::load(sheetFiles[i], error);
        if (!raster)
            return undo();
        PrintedChart::Page page;
        page.file = QStringLiteral("%1.page%2.tif").arg(stem).arg(i + 1);
        page.width = raster->widthMm();
        page.height = raster->heightMm();
        page.dpi = raster->dpi();
        const QString target = tray.filePath(page.file);
        const QString part = tray.filePath(QStringLiteral(".") + page.file + QStringLiteral(".part"));
        // QFile::copy does not overwrite, so a leftover part file would make the copy fail.
        QFile::remove(part);
        // Listed before copying, so that a half-written part is removed too. The target replaces
        // it in the list only after the rename, so a target that already existed is not deleted.
        written << part;
        if (!QFile::copy(sheetFiles[i], part) || !QFile::rename(part, target)) {
            *error = QStringLiteral("cannot write %1").arg(target);
            return undo();
        }
        written.removeLast();
        written << target;
        pages.push_back(page);
    }
    const QByteArray contents = PrintedChart::rasterChart(colorSpace, paper, title, pages);
    // Catches what the copying did not check, such as the colour space "RGB", which parse refuses
    // for printed sheets; the copied sheets are then removed again.
    if (!PrintedChart::parse(contents, error))
        return undo();
    QSaveFile file(tray.filePath(stem + QLatin1String(kSuffix)));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return undo();
    }
    return stem + QLatin1String(kSuffix);
}

std::unique_ptr<PrintedChart> PaperTray::load(const QString& name, QString* error, int page, bool turned) const
{
    QString chosen = name;
    if (chosen.isEmpty()) {
        QDateTime newest;
        for (const QString& candidate : charts()) {
            const QDateTime modified = QFileInfo(QDir(m_folder).filePath(candidate)).lastModified();
            // Names arrive sorted, so ">=" lets the later name win equal times: of "job-10" and
            // "job-9", "job-9" is chosen.
            if (chosen.isEmpty() || modified >= newest) {
                chosen = candidate;
                newest = modified;
            }
        }
        if (chosen.isEmpty()) {
            *error = QStringLiteral("the paper tray %1 is empty").arg(m_folder);
            return nullptr;
        }
    } else if (!isValidName(chosen)) {
        *error = QStringLiteral("\"%1\" is not a chart file name").arg(chosen);
        return nullptr;
    }
    // `page` and `turned` take effect only for version 2 charts.
    return PrintedChart::load(QDir(m_folder).filePath(chosen), error, page, turned);
}

} // namespace virtuallab
