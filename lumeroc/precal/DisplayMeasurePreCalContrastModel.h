#pragma once

#include "Patch.h"

#include <QColor>
#include <QList>
#include <QObject>

class DisplayProfileOptionsInfo;
class PreCalConstrastModel;

namespace KvCT {
class MeasuredColorValue;
}

// The contrast pre-calibration step: white and light gray in turn; after each pair the contrast
// record's indicator level, once the white has stopped rising.
class DisplayMeasurePreCalContrastModel : public QObject
{
    Q_OBJECT

public:
    DisplayMeasurePreCalContrastModel(DisplayProfileOptionsInfo* options, PreCalConstrastModel* contrast);

    bool isPageNeeded() const;
    QColor currentPatchColor() const;
    int currentIndex() const { return m_currentIndex; }
    // Stores the reading; true while the page goes on measuring.
    bool processMeasurement(const KvCT::MeasuredColorValue& reading);

signals:
    void sgUpdateContrastIndicator(double level);

public slots:
    virtual void onPageShown();

private:
    DisplayProfileOptionsInfo* m_options;
    PreCalConstrastModel* m_contrast;
    int m_currentIndex = 0;
    QList<KvCT::Patch> m_patches;
};
