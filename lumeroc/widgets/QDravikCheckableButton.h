#pragma once

#include <QPushButton>

// A small two-position slide switch: a checkable push button painted as a 35 x 16 well with a
// 14 x 14 knob, on the left when unchecked and on the right when checked. Text and icon are not drawn.
class QDravikCheckableButton : public QPushButton
{
public:
    explicit QDravikCheckableButton(QWidget* parent = nullptr);
    ~QDravikCheckableButton() override;

    // Chooses the padlock well (true, the default) or the plain switch well.
    void setLockWell(bool lockWell);
    bool lockWell() const { return m_lockWell; }

    // Left edge of the knob for a checked state.
    static int knobX(bool checked) { return checked ? 19 : 3; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lockWell = true;
};
