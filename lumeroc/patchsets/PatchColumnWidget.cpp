/*
 * Stacks coloured patches into a column of fixed size with a caption under them. The constructor
 * works out the positions and the total size once, without a layout; afterwards setColor changes
 * single patches. Patches and caption are child widgets and are deleted with the column.
 */
#include "PatchColumnWidget.h"

#include "PatchWidget.h"

#include <QLabel>

#include <algorithm>

PatchColumnWidget::PatchColumnWidget(int count, int patchWidth, int patchHeight, int depth, int margin, int gap,
                                     bool gapOnTop, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_count(std::max(0, count))
    , m_patchWidth(patchWidth)
    , m_patchHeight(patchHeight)
    , m_depth(depth)
    , m_margin(margin)
    , m_gap(gap)
    , m_gapOnTop(gapOnTop)
{
    const int m = std::max(0, margin);
    // With 3 patches 20 high, depth 4, margin 2 and a gap of 10 on top, they start at 12, 32 and
    // 52. The last ends at 76, and without a caption the column is 78 high. With gapOnTop false
    // they start at 2 and the gap is left below.
    int y = m + (gapOnTop ? gap : 0);
    for (int i = 0; i < m_count; ++i) {
        auto* patch = new PatchWidget(patchWidth, patchHeight, depth, this);
        patch->setGeometry(m, y, patchWidth, patchHeight + depth);
        m_patches << patch;
        y += patchHeight;
    }
    m_caption = new QLabel(caption, this);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The height a new child has, before any layout.
    int captionHeight = m_caption->height() + 2;
    if (caption.isEmpty()) {
        m_caption->hide();
        captionHeight = 0;
    }
    const int width = patchWidth + 2 * m;
    const int height = m_count * patchHeight + depth + captionHeight + gap + 2 * m;
    setFixedSize(width, height);
    // At the bottom edge; the 2 units counted above lie between the last patch and the caption.
    m_caption->setGeometry(0, height - m_caption->height(), width, m_caption->height());
}

PatchColumnWidget::~PatchColumnWidget() = default;

void PatchColumnWidget::setColor(int index, const QColor& color)
{
    if (index < 0 || index >= m_patches.size())
        return;
    m_patches[index]->setColor(color);
    m_patches[index]->update();
}
