#pragma once

#include <QStackedWidget>

// A stack of pages as large as the page it shows. A plain QStackedWidget measures every page it
// holds, so a hidden page with more to show (an instrument's instructions, their picture and
// wrapped text) makes the page on show ask for more room than it needs and, in a short window,
// scroll. Here the size hints and the height for a width are the shown page's alone; a page
// brought up asks for its own room again.
class ShownPageStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit ShownPageStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    // What the stack's frame adds around its page.
    QSize frameExtent() const;
};
