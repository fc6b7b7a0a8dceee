#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class PatchColumnWidget;

// Patch colours as the consumer instrument's charts lay them out: columns of a fixed number of
// patches, neighbouring columns shifted by 10 pixels, numbered under them unless bordered.
class PembrelPatchesWidget : public QWidget
{
public:
    // patchesPerColumn below 1 counts as 1.
    PembrelPatchesWidget(int patchesPerColumn, QList<QColor> colors, bool bordered, QWidget* parent = nullptr);

    void buildColumns(int patchesPerColumn, QList<QColor> colors, bool bordered);
    const QList<PatchColumnWidget*>& columns() const { return m_columns; }

    static constexpr int kPatchWidth = 54;
    static constexpr int kPatchHeight = 26;
    static constexpr int kExtraHeight = 10;
    static constexpr int kStagger = 10;
    static constexpr int kOuterMargin = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<PatchColumnWidget*> m_columns;
    bool m_bordered;
};
