#pragma once

#include "PatchList.h"

#include <QColor>
#include <QObject>

class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
}

// The contrast clip test: white (255) and light grey (242) three times each, measured in turn; the
// last pair decides whether the grey is still distinct from the white (grey Y / white Y below
// 0.95). The decision goes to the options (clipTestPassed), where the maximum contrast page and the
// pre-calibration contrast page read it.
class DisplayContrastClipTestModel : public QObject
{
    Q_OBJECT

public:
    static constexpr double kClipRatio = 0.95;

    DisplayContrastClipTestModel(DisplayProfileOptionsInfo* options);

    // Pre-calibration (or a DDC calibration) asked for and the contrast can be set by hand.
    bool isPageNeeded() const;
    int displayIndex() const;
    // The current patch's RGB target; black when it has none.
    QColor currentPatchColor() const;
    int currentIndex() const { return m_currentIndex; }
    const PatchList_t& patches() const { return m_patches; }
    bool passed() const { return m_passed; }
    // Grey Y / white Y of the deciding pair; -1 before a decision or when a value was missing.
    double lastRatio() const { return m_ratio; }

    // Stores the reading in the current patch; true while another patch must be measured. False
    // without a decision for a reading with neither XYZ nor Lab (the page waits), false with the
    // decision (sgClipTestComplete) after the sixth.
    bool processMeasurement(const KvCT::MeasuredColorValue& reading);

    // The decision from the fifth (white) and sixth (grey) patches' emissive luminances; false
    // (clipping assumed, logged) when either is missing or the white is not positive.
    static bool clipTest(const PatchList_t& patches, double* ratio = nullptr);

public slots:
    virtual void onPageShown();

signals:
    void sgClipTestComplete();

private:
    DisplayProfileOptionsInfo* m_options;
    int m_currentIndex = 0;
    PatchList_t m_patches;
    bool m_passed = false;
    double m_ratio = -1.0;
};
