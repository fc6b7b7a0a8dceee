/*
 * Decides whether a drag's payload may land on a widget and answers the drag events to match.
 * forwardDrops puts an event filter on the target; the filter sends enter, move and drop events
 * through take, which asks isAccepted, and runs the stored callback only for a drop that was
 * taken.
 */
#include "AssetDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {

// The drag events of the widget it watches, answered by AssetDrop::take.
class DropFilter : public QObject
{
public:
    DropFilter(QObject* parent, std::function<void(QDropEvent*)> dropped)
        : QObject(parent)
        , m_dropped(std::move(dropped))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // The enter and move event classes both derive from QDropEvent, so one cast serves
            // them. The result is not needed here: a refused drag is consumed too.
            AssetDrop::take(static_cast<QDropEvent*>(event));
            return true;
        case QEvent::Drop:
            if (AssetDrop::take(static_cast<QDropEvent*>(event)))
                m_dropped(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void(QDropEvent*)> m_dropped;
};

} // namespace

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
    // One unsuitable URL refuses the whole drag: two local files and one web link give false.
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

void forwardDrops(QWidget* target, std::function<void(QDropEvent*)> dropped)
{
    // The target is the filter's parent and deletes it, so the callback is kept as long as the
    // target lives.
    target->installEventFilter(new DropFilter(target, std::move(dropped)));
}

} // namespace AssetDrop
