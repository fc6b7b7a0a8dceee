#include "AssetDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace AssetDrop {

const char* const kMimeType = "application/x-lumeroc-asset";

bool isAccepted(const QMimeData* data)
{
    if (!data)
        return false;
    if (data->hasFormat(QLatin1String(kMimeType)))
        return true;
    if (!data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return false;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty())
            return false;
    }
    return true;
}

bool take(QDropEvent* event)
{
    if (isAccepted(event->mimeData())) {
        event->acceptProposedAction();
        return true;
    }
    event->ignore();
    return false;
}

} // namespace AssetDrop
