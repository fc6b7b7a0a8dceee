#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;

// The pictures and the task banner of the full-screen display pages' indicator, and the placing
// of that indicator at the top-left corner of the screen that shows the main window. No state.
class DisplayMeasurePatchesUtility
{
public:
    static DisplayMeasurePatchesUtility* instance();
    virtual ~DisplayMeasurePatchesUtility() = default;

    // Moves the indicator (a window, or a child of a full-screen page) so that its top-left corner
    // is the top-left corner of the main window's screen; nothing without an indicator or with
    // `place` false. The display index is not used.
    void placeIndicatorWindow(QWidget* indicator, int displayIndex, bool place) const;
    // 282 x 34 grey banner with the text in white, 11 points, from y 8; a long text is cut.
    QPixmap taskBanner(const QString& text) const;

    // The geometry of the main window's screen; without a main window (a page on its own) the
    // primary screen's.
    static QRect mainScreenGeometry();

    QPixmap monitorUniformityImage() const;
    QPixmap monitorImage() const;
    QPixmap projectorImage() const;

private:
    DisplayMeasurePatchesUtility() = default;
};
