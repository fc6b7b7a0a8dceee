#pragma once

#include "DisplayProjectorAngleFinderPageModel.h"
#include "DisplayProjectorAngleFinderPageView.h"

#include <QPointer>

// The colorimeter's projector angle finder: projector readings are taken with the instrument's
// projector calibration key "Generic Type 22". When the instrument holds another key, the key is
// first stored for the projector being measured (display list and device record) and sent to the
// instrument, which then measures.
class Glimra3DisplayProjectorAngleFinderPageView : public DisplayProjectorAngleFinderPageView
{
    Q_OBJECT

public:
    Glimra3DisplayProjectorAngleFinderPageView(DisplayProjectorAngleFinderPageModel* model, std::string deviceFamily,
                                               QWidget* parent = nullptr);
    ~Glimra3DisplayProjectorAngleFinderPageView() override;

    static const char* kProjectorKey;
    // False (logged) without a gen-3 controller for the page's family.
    bool takeMeasurement() override;

private:
    QPointer<DisplayProjectorAngleFinderPageModel> m_angleModel;   // cleared when the model goes away first
};
