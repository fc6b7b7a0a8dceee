#pragma once

#include <QObject>

class DisplayProfileOptionsInfo;

// The maximum contrast step of pre-calibration: needed when the clip test found clipping, the
// contrast can be set by hand, and pre-calibration (or a failed DDC calibration) brought the
// sequence here.
class DisplayMaxContrastPageModel : public QObject
{
    Q_OBJECT

public:
    explicit DisplayMaxContrastPageModel(DisplayProfileOptionsInfo* options);

    bool isPageNeeded() const;
    int displayIndex() const;

private:
    DisplayProfileOptionsInfo* m_options;
};
