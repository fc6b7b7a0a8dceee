#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QSize;
class QVBoxLayout;
class QWidget;

// The parts the workflow step pages built in code share (the QA reference and measurement
// pages): the page itself, its 450-pixel control column with a headline, captions and lines,
// and the chart column on the right.
namespace SetupPageForm {

// Names the page, sizes it and gives it the "setuppage" style; its root row, without spacing or
// margins.
QHBoxLayout* setUpPage(QWidget* page, const QString& objectName, const QSize& size);

// Gives the control column its fixed width of 450 pixels.
void fixColumnWidth(QWidget* column);

// The control column's layout on `owner`, with the column's margins.
QVBoxLayout* columnLayout(QWidget* owner, int spacing);

struct Title
{
    QLabel* icon;
    QLabel* label;
};

// The headline row (the step's icon and title) and the sunken line under it, added to `column`.
Title addTitle(QVBoxLayout* column, const QString& iconName, const QString& labelName, const QString& text);

// A horizontal sunken line in the "imageline" style.
QFrame* sunkenLine(const QString& objectName);

// A right-aligned caption of the control column, 180 pixels wide, with its help key.
QLabel* caption(const QString& objectName, const QString& text, const QString& helpKey = QString());

// The chart column's layout on `chart`, which it gives its minimum width.
QVBoxLayout* chartLayout(QWidget* chart, const QString& layoutName);

// The layout inside the chart column's frame, with its 20-pixel margins.
QVBoxLayout* framedLayout(QWidget* frame);

} // namespace SetupPageForm
