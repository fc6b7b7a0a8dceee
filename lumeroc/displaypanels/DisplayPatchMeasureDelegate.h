#pragma once

#include <QObject>
#include <QString>

namespace KvCT {
class MeasuredColorValue;
class YxyColorValue;
} // namespace KvCT

// Tells the options page's instrument panel what one single reading is for: its button and
// instruction texts, the colour of the patch window it opens, whether the reading may be saved,
// which readings it may keep, and (through sgKeepMeasurement) where a kept reading goes.
class DisplayPatchMeasureDelegate : public QObject
{
    Q_OBJECT

public:
    DisplayPatchMeasureDelegate();
    ~DisplayPatchMeasureDelegate() override;

    // True in the easy display profiling workflow (type 3).
    bool isEasyDisplayWorkflow() const;

    virtual bool measuresLuminance() = 0;
    // Where the panel's instrument status goes: the white-point container when true, else the
    // luminance container.
    virtual bool measuresWhitePoint() = 0;
    // Whether a reading (Y in cd/m2, chromaticity x, y) may be kept.
    virtual bool acceptsMeasurement(const KvCT::YxyColorValue& value) = 0;

    QString buttonText;      // empty: the panel keeps its own caption
    QString instructionText; // empty: the panel keeps its own instruction
    QString patchColor;      // style-sheet colour of the patch window; empty: white
    bool offersSave = true;

signals:
    void sgKeepMeasurement(KvCT::MeasuredColorValue& mc);
};

// The black point: readings darker than 10 cd/m2.
class BlackLuminanceMeasureDelegate : public DisplayPatchMeasureDelegate
{
    Q_OBJECT

public:
    ~BlackLuminanceMeasureDelegate() override;
    bool measuresLuminance() override { return true; }
    bool measuresWhitePoint() override { return false; }
    bool acceptsMeasurement(const KvCT::YxyColorValue& value) override;
};

// The white luminance: readings brighter than 10 cd/m2.
class WhiteLuminanceMeasureDelegate : public DisplayPatchMeasureDelegate
{
    Q_OBJECT

public:
    ~WhiteLuminanceMeasureDelegate() override;
    bool measuresLuminance() override { return true; }
    bool measuresWhitePoint() override { return false; }
    bool acceptsMeasurement(const KvCT::YxyColorValue& value) override;
};

// The white point: any reading with a positive chromaticity.
class WhitePatchMeasureDelegate : public DisplayPatchMeasureDelegate
{
    Q_OBJECT

public:
    ~WhitePatchMeasureDelegate() override;
    bool measuresLuminance() override { return false; }
    bool measuresWhitePoint() override { return true; }
    bool acceptsMeasurement(const KvCT::YxyColorValue& value) override;
};
