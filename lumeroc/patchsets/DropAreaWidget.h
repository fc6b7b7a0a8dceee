#pragma once

#include "Corvex.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class QMimeData;

using KvColorVec_t = QVector<KvColorRef>;

// The drop zone of the patch-set panes. Colours come only from the program's own colour MIME data
// (ColorMimeData): colorsDropped with them, also when the data cannot be read (then empty). Files
// come only from the drop's local-file URLs: filesDropped with the first one that is a picture
// (jpg, jpeg, tif, tiff, png) or a CxF file, suffix compared without case. The drop's text is never
// taken as a path: nothing is read or removed because a text names it. The receiver of
// colorsDropped owns the colours; with no receiver they are released here.
class DropAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DropAreaWidget(QWidget* parent = nullptr);
    ~DropAreaWidget() override;

    // Appends the colours of our colour MIME data; false (list unchanged, error logged) when the
    // bytes are no colour data.
    static bool convertColorData(const QByteArray& data, KvColorVec_t& colors);
    // The suffixes of the files a drop hands on (lower case).
    static const QStringList& fileSuffixes();
    // The meaning of a drop; what dropEvent does with it.
    void handleDrop(const QMimeData* mime);

signals:
    void filesDropped(QStringList& flist);
    void colorsDropped(KvColorVec_t& clist);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
