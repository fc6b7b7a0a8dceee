#pragma once

#include <QSet>

// The rows of the current printer-QA control wedge that the measurement-detail table leaves out
// when it fills its difference caches. Printer QA installs its own; until then NoQAIndexMask masks
// nothing.
class IQAIndexMask
{
public:
    virtual ~IQAIndexMask() = default;
    // The masked patch indexes of the current control wedge.
    virtual QSet<int> currentIndexMask() const = 0;

    // The process-wide mask (NoQAIndexMask unless one was installed); install null to go back.
    static const IQAIndexMask& current();
    static void install(const IQAIndexMask* mask);
};

class NoQAIndexMask : public IQAIndexMask
{
public:
    QSet<int> currentIndexMask() const override { return {}; }
};
