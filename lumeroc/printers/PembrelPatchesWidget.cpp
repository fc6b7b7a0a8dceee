/*
 * Lays patch colours out in fixed-length columns of child widgets, which do the painting; a
 * rebuild deletes the old columns and sizes the widget to the new ones.
 */
#include "PembrelPatchesWidget.h"

#include "PatchColumnWidget.h"

#include <QLayout>

PembrelPatchesWidget::PembrelPatchesWidget(int patchesPerColumn, QList<QColor> colors, bool bordered, QWidget* parent)
    : QWidget(parent), m_bordered(bordered)
{
    buildColumns(patchesPerColumn, std::move(colors), bordered);
}

void PembrelPatchesWidget::buildColumns(int patchesPerColumn, QList<QColor> colors, bool bordered)
{
    patchesPerColumn = std::max(1, patchesPerColumn);
    m_bordered = bordered;
    qDeleteAll(m_columns);
    m_columns.clear();
    const int margin = bordered ? 2 : 0;
    const int columnWidth = kPatchWidth + 2 * margin;
    QList<PatchColumnWidget*> columns;
    PatchColumnWidget* current = nullptr;
    int column = -1;
    int k = 0;
    // With no colours the loop never runs, so the widget keeps the fixed size of the previous
    // build.
    for (int j = 0; j < colors.size(); ++j) {
        if (j % patchesPerColumn == 0) {
            // column still holds the previous index here, so the first column gets -1 + 2 = 1 as
            // its number.
            const QString label = bordered ? QString() : QStringLiteral("%1").arg(column + 2);
            ++column;
            current = new PatchColumnWidget(patchesPerColumn, kPatchWidth, kPatchHeight, kExtraHeight, margin, kStagger,
                                            column % 2 == 0, label, this);
            columns << current;
            // Neighbours step by 55 pixels plain or 57 bordered (58 - 2 + 1), so five plain
            // columns give 5 * 55 + 20 = 295.
            setFixedWidth((column + 1) * (columnWidth - margin + 1) + 2 * kOuterMargin);
            current->move((columnWidth - margin + 1) * column + kOuterMargin, kOuterMargin);
            current->show();
            if (column == 0)
                setFixedHeight(current->height() + 2 * kOuterMargin);
            k = 0;
        }
        current->setColor(k, colors.at(j));
        ++k;
    }
    m_columns = columns;
    if (QWidget* parent = parentWidget())
        if (QLayout* layout = parent->layout())
            layout->invalidate();
}

void PembrelPatchesWidget::paintEvent(QPaintEvent* event)
{
    // The columns paint the patches; the widget itself paints nothing.
    Q_UNUSED(event)
}
