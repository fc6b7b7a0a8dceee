/*
 * Builds the common parts of the setup pages with functions that keep no state. setUpPage() gives
 * a page its root row, columnLayout() a column in it, and the other functions supply titles,
 * lines, captions and inner layouts. A layout created on a widget installs itself there, so that
 * widget must not have one yet.
 */
#include "SetupPageForm.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

namespace SetupPageForm {

QHBoxLayout* setUpPage(QWidget* page, const QString& objectName, const QSize& size)
{
    page->setObjectName(objectName);
    page->setWindowTitle(QCoreApplication::translate("SetupPageForm", "Form"));
    page->resize(size);
    page->setMaximumSize(5600, 4500);
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));
    auto* root = new QHBoxLayout(page);
    root->setObjectName(QStringLiteral("horizontalLayout"));
    root->setSpacing(0);
    root->setContentsMargins(0, 0, 0, 0);
    return root;
}

// Equal minimum and maximum fix the width at 450, while the height stays free up to the page's own
// limit of 4500.
void fixColumnWidth(QWidget* column)
{
    column->setMinimumSize(450, 0);
    column->setMaximumSize(450, 4500);
}

QVBoxLayout* columnLayout(QWidget* owner, int spacing)
{
    auto* column = new QVBoxLayout(owner);
    column->setObjectName(QStringLiteral("verticalLayout_4"));
    column->setSpacing(spacing);
    column->setContentsMargins(10, 10, 5, 0);
    return column;
}

// Appends the title row and a line below it to the column. The icon label is still empty; the
// caller sets its picture through the returned Title, and it is scaled to the label, at most 25 by
// 25.
Title addTitle(QVBoxLayout* column, const QString& iconName, const QString& labelName, const QString& text)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_15"));
    row->setSpacing(6);
    auto* icon = new QLabel;
    icon->setObjectName(iconName);
    icon->setMaximumSize(25, 25);
    icon->setScaledContents(true);
    auto* label = new QLabel(text);
    label->setObjectName(labelName);
    label->setMinimumHeight(26);
    QFont font = label->font();
    font.setPointSize(8);
    font.setBold(false);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("headline"));
    row->addWidget(icon);
    row->addWidget(label);
    row->addStretch();
    column->addLayout(row);
    QFrame* line = sunkenLine(QStringLiteral("line_4"));
    line->setMinimumSize(400, 10);
    column->addWidget(line);
    return {icon, label};
}

// The line has no parent yet: it belongs to the caller until it is added to a layout that sits on
// a widget.
QFrame* sunkenLine(const QString& objectName)
{
    auto* line = new QFrame;
    line->setObjectName(objectName);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);
    line->setStyleSheet(QStringLiteral("imageline"));
    return line;
}

// The width is fixed at 180, so a longer text wraps and the label grows in height from 22.
QLabel* caption(const QString& objectName, const QString& text, const QString& helpKey)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setMinimumSize(180, 22);
    label->setMaximumWidth(180);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setWhatsThis(helpKey);
    return label;
}

// At the minimum width of 300 the side margins leave 240 for the chart's content.
QVBoxLayout* chartLayout(QWidget* chart, const QString& layoutName)
{
    chart->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(chart);
    layout->setObjectName(layoutName);
    layout->setSpacing(0);
    layout->setContentsMargins(30, 30, 30, 60);
    return layout;
}

QVBoxLayout* framedLayout(QWidget* frame)
{
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 20, 20, 20);
    return layout;
}

} // namespace SetupPageForm
