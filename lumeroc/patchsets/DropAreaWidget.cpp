#include "DropAreaWidget.h"

#include "Customization.h"
#include "CxfWrapper.h"
#include "Logger.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMimeData>
#include <QUrl>

namespace {

void logError(int line, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(QStringLiteral("DropAreaWidget.cpp:%1").arg(line), message);
}

} // namespace

DropAreaWidget::DropAreaWidget(QWidget* parent) : QWidget(parent)
{
    setAcceptDrops(true);
}

DropAreaWidget::~DropAreaWidget() = default;

void DropAreaWidget::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void DropAreaWidget::dropEvent(QDropEvent* event)
{
    handleDrop(event->mimeData());
}

void DropAreaWidget::handleDrop(const QMimeData* mime)
{
    if (!mime) {
        logError(__LINE__, QStringLiteral("Dropped object has no MIME data; object ignored."));
        return;
    }
    QString text = mime->text().trimmed();
    if (text.isEmpty() && mime->hasUrls())
        text = mime->urls().constFirst().toString();
    static const QStringList fileEndings{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                         QStringLiteral("tiff"), QStringLiteral("png"), QStringLiteral("cxf")};
    bool fileDrop = false;
    for (const QString& ending : fileEndings)
        fileDrop = fileDrop || text.endsWith(ending, Qt::CaseSensitive);
    if (fileDrop) {
        // The first dragged local file; a drop that names none emits nothing.
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile()) {
                QStringList files{url.toLocalFile()};
                emit filesDropped(files);
                return;
            }
        }
        return;
    }
    KvColorVec_t colors;
    convertColorDataFromFile(QUrl(text).isLocalFile() ? QUrl(text).toLocalFile() : text, colors);
    const bool received = isSignalConnected(QMetaMethod::fromSignal(&DropAreaWidget::colorsDropped));
    emit colorsDropped(colors);
    if (!received) {
        for (KvColorRef color : colors)
            KvColorRelease(color);
    }
}

void DropAreaWidget::convertColorDataFromFile(const QString& path, KvColorVec_t& colors)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    CxfWrapper* cxf = CxfWrapper::instance();
    KvStreamHandle stream = cxf->openCxfFileStream(path);
    if (!stream) {
        logError(__LINE__, QStringLiteral("%1: Error converting dropped color; status=%2.")
                               .arg(QStringLiteral("convertColorDataFromFile"))
                               .arg(-1));
        return;
    }
    KvColorVec_t read;
    const bool ok = cxf->readMeasurementColors(stream, read);
    cxf->closeCxfStream(stream);
    if (!ok) {
        for (KvColorRef color : read)
            KvColorRelease(color);
        logError(__LINE__, QStringLiteral("%1: Error converting dropped color; status=%2.")
                               .arg(QStringLiteral("convertColorDataFromFile"))
                               .arg(1));
        return;
    }
    colors << read;
    // Only a hand-over file in the temporary folder is disposed of: the drop's text is outside input
    // and must not delete a document of the user's.
    const QString folder = QFileInfo(path).canonicalPath();
    if (!folder.isEmpty() && folder == QFileInfo(QDir::tempPath()).canonicalFilePath())
        QFile::remove(path);
}
