#pragma once

#include "FormWidgets.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Pieces of the hand-built settings forms' left columns. `foldingSectionButton`: the button that
// opens and closes a section (its object name, help-topic key when given, mouse tracking, a bold
// 11-point caption, the folding picture, in the style sheet's "expandablebutton" look), checked
// (the section open) and flat; the form gives its size. `captionRow`: a caption and its value side
// by side, 7 pixels apart, the value taking the rest of the row.
namespace formwidgets {

inline QPushButton* foldingSectionButton(QWidget* parent, const char* name, const char* help)
{
    auto* button = make<QPushButton>(parent, name, help);
    QFont font = button->font();
    font.setPointSize(11);
    font.setBold(true);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    button->setIcon(foldingIcon());
    button->setCheckable(true);
    button->setChecked(true);
    button->setFlat(true);
    return button;
}

inline QHBoxLayout* captionRow(QLabel* caption, QLabel* value)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(caption);
    row->addSpacing(7);
    row->addWidget(value, 1);
    return row;
}

} // namespace formwidgets
