#pragma once

#include <QObject>

class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
}

// The ambient light page's model: puts the illuminance of one ambient reading into the shared
// display profile options (their ambient value stays -1 while none has been measured).
class DisplayAmbientPageModel : public QObject
{
public:
    explicit DisplayAmbientPageModel(DisplayProfileOptionsInfo* options);

    // True when the reading held a lux value (0 included) and it was stored; false (logged, the
    // options unchanged) when it held none.
    bool storeMeasuredAmbient(const KvCT::MeasuredColorValue* reading);
    DisplayProfileOptionsInfo* options() const { return m_options; }

private:
    DisplayProfileOptionsInfo* m_options;
};
