#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

// The luminance and black-point choices of the display profile options page, which fills its combo
// boxes from here: combo items (identifier, text; a "-" text with identifier -1 is a separator)
// and the preset luminances.
class LuminanceSourceTypes : public QObject
{
public:
    using Item = QPair<int, QString>;

    // The luminance items; "Saved..." only with saved values outside the easy display workflow,
    // "From Measurement" (after a separator) only when the caller offers the measured luminance.
    // An edition that protects the screen (paints a centred patch) leaves out 160 and 250.
    QList<Item> luminanceItems(bool hasSavedValues, bool offersMeasured, bool easyDisplayWorkflow) const;
    // Preset index 0-4 -> 80, 100, 120, 160, 250 cd/m2; -1 for any other index.
    static int luminanceValue(int index);
    // The inverse: 0-4, -1 for any other luminance.
    static int luminanceIndex(int luminance);
    // Identifier -> text of the black-point items; built on the first call and kept for the run.
    QMap<int, QString> blackPointItems() const;
};
