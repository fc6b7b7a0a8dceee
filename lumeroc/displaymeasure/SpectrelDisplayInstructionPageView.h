#pragma once

#include "DisplayInstructionPageView.h"

// The spectrophotometer's instruction page: the picture of its generation and workflow kind, and
// Next only once the instrument reports the emission mode (asked for once per showing of the page).
class SpectrelDisplayInstructionPageView : public DisplayInstructionPageView
{
    Q_OBJECT

public:
    using DisplayInstructionPageView::DisplayInstructionPageView;
    ~SpectrelDisplayInstructionPageView() override;

    void showPage(ePageAction pageAction) override;
    int modeRequests() const { return m_modeRequests; }

protected:
    QPixmap instructionPixmap() override;
    void onDeviceModeChanged() override;

private:
    bool m_modeRequested = false;
    int m_modeRequests = 0;
};
