/*
 * Turns drops into two signals, one with colours and one with a file path. dropEvent discards
 * drags that began inside the pane and passes the rest to handleDrop, which prefers colour data to
 * files and stops at the first kind it can use.
 */
#include "DropAreaWidget.h"

#include "ColorMimeData.h"
#include "Customization.h"
#include "Logger.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMimeData>
#include <QUrl>

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

} // namespace

DropAreaWidget::DropAreaWidget(QWidget* parent) : QWidget(parent)
{
    setAcceptDrops(true);
}

DropAreaWidget::~DropAreaWidget() = default;

const QStringList& DropAreaWidget::fileSuffixes()
{
    static const QStringList suffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                      QStringLiteral("tiff"), QStringLiteral("png"), QStringLiteral("cxf")};
    return suffixes;
}

// Accepts whatever enters; the content is examined when it is dropped, and unsuitable data is
// logged there.
void DropAreaWidget::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void DropAreaWidget::dropEvent(QDropEvent* event)
{
    // A colour dragged out of this pane's own chart and let go over it again adds nothing.
    auto* source = qobject_cast<QWidget*>(event->source());
    // The source is null for a drag from another application, so such drops go on to handleDrop.
    if (source && (source == this || isAncestorOf(source)))
        return;
    handleDrop(event->mimeData());
}

void DropAreaWidget::handleDrop(const QMimeData* mime)
{
    if (!mime) {
        logError(LOG_HERE, QStringLiteral("Dropped object has no MIME data; object ignored."));
        return;
    }
    if (mime->hasFormat(ColorMimeData::mimeType())) {
        KvColorVec_t colors;
        convertColorData(mime->data(ColorMimeData::mimeType()), colors);
        // Asked before emitting, because it decides who releases the colours: a connected receiver
        // takes them over, otherwise the loop below does.
        const bool received = isSignalConnected(QMetaMethod::fromSignal(&DropAreaWidget::colorsDropped));
        emit colorsDropped(colors);
        if (!received) {
            for (KvColorRef color : colors)
                KvColorRelease(color);
        }
        return;
    }
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // The suffix is what follows the last dot, in lower case: "Chart.v2.TIF" gives "tif" and
        // is accepted.
        if (fileSuffixes().contains(QFileInfo(path).suffix().toLower())) {
            // The signal takes a non-const reference, so the list has to be a named variable.
            QStringList files{path};
            emit filesDropped(files);
            return;
        }
    }
    // Text alone (a path, a name) is no drop of ours: it is not taken as a file to read.
    logError(LOG_HERE, QStringLiteral("Dropped object holds neither colors nor a picture or CxF file; object ignored."));
}

bool DropAreaWidget::convertColorData(const QByteArray& data, KvColorVec_t& colors)
{
    const int status = ColorMimeData::toColors(data, colors);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("%1: Error converting dropped color; status=%2.")
                               .arg(QStringLiteral("convertColorData"))
                               .arg(status));
        return false;
    }
    return true;
}
