#pragma once

#include "Corvex.h"
#include "PatchList.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class QMimeData;

// Colours dragged between the patch-set panes travel as the colour engine's colour bytes under the
// program's own MIME type.
namespace ColorMimeData {

QString mimeType();   // "application/x-lumeroc-colors"

// Larger data is refused unread (far beyond any colour book).
constexpr int kMaxBytes = 16 * 1024 * 1024;

// The colour each patch was delivered in: its spectral target, else its Lab target; patches with
// neither are left out. Null when no patch has one.
QMimeData* fromPatches(const PatchList_t& patches);

// The colours of our MIME data, appended to colors (new handles for the caller); the engine's status
// (0 on success; CX_BAD_PARAMETER for data above kMaxBytes). Nothing is appended on failure.
int toColors(const QByteArray& data, QVector<KvColorRef>& colors);

} // namespace ColorMimeData
