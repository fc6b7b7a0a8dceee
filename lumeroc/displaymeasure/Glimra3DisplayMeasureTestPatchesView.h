#pragma once

#include "DisplayMeasureTestPatchesView.h"

// The colorimeter's test-patch page: a failed run also sets the instrument's LED to its error flash.
class Glimra3DisplayMeasureTestPatchesView : public DisplayMeasureTestPatchesView
{
    Q_OBJECT

public:
    using DisplayMeasureTestPatchesView::DisplayMeasureTestPatchesView;
    ~Glimra3DisplayMeasureTestPatchesView() override;

    void onMeasurementsFinished(bool ok, const QString& message) override;
};
