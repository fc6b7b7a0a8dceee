#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class PatchWidget;
class QLabel;

// One column of a chart strip on screen: count patches (PatchWidget) stacked top to bottom, each
// overlapping the one above by depth, with an optional caption below. Its size is fixed at
// construction: patchWidth + 2 margin wide, count x patchHeight + depth + caption + gap + 2 margin
// high (the caption counts its height + 2, nothing when it is empty; a margin below 1 counts 0).
class PatchColumnWidget : public QWidget
{
public:
    PatchColumnWidget(int count, int patchWidth, int patchHeight, int depth, int margin, int gap, bool gapOnTop,
                      const QString& caption, QWidget* parent = nullptr);
    ~PatchColumnWidget() override;

    // Colours patch index (0 the top one); other indexes do nothing.
    void setColor(int index, const QColor& color);
    int count() const { return m_count; }
    const QList<PatchWidget*>& patches() const { return m_patches; }
    QLabel* caption() const { return m_caption; }

private:
    int m_count;
    int m_patchWidth;
    int m_patchHeight;
    int m_depth;
    int m_margin;
    int m_gap;
    bool m_gapOnTop;
    QList<PatchWidget*> m_patches;
    QLabel* m_caption;
};
