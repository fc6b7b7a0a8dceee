#pragma once

#include "Corvex.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

using KvColorVec_t = QVector<KvColorRef>;

// The drop zone of the patch-set panes. A drop whose text ends in jpg, jpeg, tif, tiff, png or cxf
// (case-sensitive) is a file drop: filesDropped with the first dragged local file. Any other drop
// names a colour hand-over file (a CxF3 document of another application; removed once read when it lies in the temporary
// folder):
// colorsDropped with its colours, also when there are none. The receiver of colorsDropped owns the
// colours; with no receiver they are released here.
class DropAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DropAreaWidget(QWidget* parent = nullptr);
    ~DropAreaWidget() override;

    // Appends the colours of the hand-over file at path and removes the file; a file that cannot be
    // read leaves the list and the file as they were.
    static void convertColorDataFromFile(const QString& path, KvColorVec_t& colors);
    // The drop's meaning; what dropEvent does with it (for the panes' tests).
    void handleDrop(const class QMimeData* mime);

signals:
    void filesDropped(QStringList& flist);
    void colorsDropped(KvColorVec_t& clist);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
