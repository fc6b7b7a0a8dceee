#pragma once

#include "BaseDeviceView.h"

#include <QPointer>

class DisplayMaxContrastPageModel;
class DisplayPageIndicator;

// The full-screen maximum contrast page: asks the user to set the display's contrast to its
// maximum with the display's own controls, on a black screen, and waits for Previous or Next. It
// never measures; skipped (the action it was entered with) when the model does not need it.
class DisplayMaxContrastPageView : public BaseDeviceView
{
    Q_OBJECT

public:
    DisplayMaxContrastPageView(DisplayMaxContrastPageModel* model, ScreenPatchesPainter* painter,
                               QWidget* parent = nullptr);

    virtual void initializePage(int pageAction);
    void hidePage() override;
    DisplayPageIndicator* indicator() const { return m_indicator; }

public slots:
    void onPreviousPageClicked() override;
    void onNextPageClicked() override;

private:
    QPointer<DisplayMaxContrastPageModel> m_model;   // cleared when the model goes away first
    DisplayPageIndicator* m_indicator;
    int m_displayIndex = 0;
};
