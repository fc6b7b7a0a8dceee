#pragma once

#include <functional>

class QDropEvent;
class QMimeData;
class QWidget;

// What the workflow area's drop targets take: local files (file URLs only) and drags of assets from
// the asset browser, which carry the asset MIME type. Text, remote URLs and anything else are
// refused before they reach the owner.
namespace AssetDrop {

// The MIME type of a drag that starts in the asset browser.
extern const char* const kMimeType; // "application/x-lumeroc-asset"

bool isAccepted(const QMimeData* data);

// Accepts the proposed action of a drag (entering, moving or dropping) that carries an accepted
// payload and ignores any other; true when accepted.
bool take(QDropEvent* event);

// Makes `target` such a drop target: drags entering and moving over it are taken or refused by
// take(), and a drop it takes is handed to `dropped`. The target's own drag handlers no longer run.
void forwardDrops(QWidget* target, std::function<void(QDropEvent*)> dropped);

} // namespace AssetDrop
