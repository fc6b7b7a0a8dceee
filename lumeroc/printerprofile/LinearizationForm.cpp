/*
 * Builds the widget tree of the Linearization page in code: a column of fixed width on the left
 * for the chart title and the file name, and a frame that takes the remaining width on the right
 * for the plot, the success message and the Create button. setupUi works from the outside in,
 * creating each container before its children, and ends with retranslateUi, which fills in the
 * texts and needs the widgets to exist. The form holds no behaviour: LinearizationView inherits
 * it, calls setupUi first in its constructor and then connects the buttons, places the plot and
 * hides the message.
 */
#include "LinearizationForm.h"

#include "FormWidgets.h"
#include "KvShrinkWidget.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using formwidgets::named;

using formwidgets::divider;

// The layout is made without a parent, so the caller has to hand it to another layout with
// addLayout, which takes ownership.
QHBoxLayout* hbox(const char* name, int spacing)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

void Ui_LinearizationForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "LinearizationForm", 904, 794);
    page->setMinimumSize(0, 0);
    page->setMaximumSize(5600, 4500);
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));

    // The outermost layout, set on the page itself; the row that holds both columns is nested in
    // it.
    verticalLayout_3 = formwidgets::tightBox<QVBoxLayout>(page, "verticalLayout_3");
    QHBoxLayout* horizontalLayout = hbox("horizontalLayout", 0);
    verticalLayout_3->addLayout(horizontalLayout);
    QHBoxLayout* horizontalLayout_4 = hbox("horizontalLayout_4", 0);
    // A margin of -1 means not set. For a layout nested in another layout Qt then uses 0, while a
    // layout set directly on a widget would get the style's margin.
    horizontalLayout_4->setContentsMargins(0, 0, 0, -1);
    horizontalLayout->addLayout(horizontalLayout_4);
    QHBoxLayout* horizontalLayout_6 = hbox("horizontalLayout_6", 0);
    horizontalLayout_6->setContentsMargins(0, 0, -1, -1);
    horizontalLayout_4->addLayout(horizontalLayout_6);

    // Left column: the chart's title and the file name.
    _controlWidget = named<QWidget>(page, "_controlWidget");
    // Equal minimum and maximum widths hold this column at 450 pixels, so a wider page gives its
    // extra width to the curves.
    _controlWidget->setMinimumSize(450, 0);
    _controlWidget->setMaximumSize(450, QWIDGETSIZE_MAX);
    _controlWidget->setMouseTracking(true);
    horizontalLayout_6->addWidget(_controlWidget);
    auto* verticalLayout_4 = formwidgets::tightBox<QVBoxLayout>(_controlWidget, "verticalLayout_4");
    verticalLayout_4->setContentsMargins(10, 10, 5, 0);

    QHBoxLayout* horizontalLayout_14 = hbox("horizontalLayout_14", 6);
    horizontalLayout_14->setContentsMargins(-1, 0, -1, -1);
    label_4 = named<QLabel>(_controlWidget, "label_4");
    label_4->setMaximumSize(25, 25);
    label_4->setPixmap(QPixmap(QStringLiteral(":/Measurements-icon-16x16.png")));
    // The picture keeps its own size inside the label instead of being stretched to the label's
    // area.
    label_4->setScaledContents(false);
    horizontalLayout_14->addWidget(label_4);
    _linearizationLabel = named<QLabel>(_controlWidget, "_linearizationLabel");
    _linearizationLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _linearizationLabel->setMinimumSize(100, 26);
    _linearizationLabel->setMaximumHeight(26);
    _linearizationLabel->setStyleSheet(QStringLiteral("headline"));
    horizontalLayout_14->addWidget(_linearizationLabel);
    // Takes up the spare width, which keeps the icon and the title together at the left.
    horizontalLayout_14->addSpacerItem(new QSpacerItem(40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_4->addLayout(horizontalLayout_14);

    line_3 = divider(_controlWidget, "line_3");
    QSizePolicy linePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    linePolicy.setHorizontalStretch(40);
    line_3->setSizePolicy(linePolicy);
    verticalLayout_4->addWidget(line_3);

    QHBoxLayout* horizontalLayout_3 = hbox("horizontalLayout_3", 0);
    _linearizationNameButton = named<QPushButton>(_controlWidget, "_linearizationNameButton");
    _linearizationNameButton->setFixedHeight(24);
    QFont bold = _linearizationNameButton->font();
    bold.setBold(true);
    // 75 is QFont::Bold on the 0 to 99 weight scale of Qt 5, the same weight setBold has just set.
    bold.setWeight(75);
    _linearizationNameButton->setFont(bold);
    _linearizationNameButton->setMouseTracking(true);
    _linearizationNameButton->setWhatsThis(QStringLiteral("profilename"));
    _linearizationNameButton->setStyleSheet(QStringLiteral("expandablebutton"));
    _linearizationNameButton->setIcon(formwidgets::foldingIcon());
    // Must come before setChecked, which does nothing on a button that is not checkable.
    _linearizationNameButton->setCheckable(true);
    // Starts checked because the section starts open; it has to agree with the initial true of
    // LinearizationView::m_nameExpanded, as each click flips both.
    _linearizationNameButton->setChecked(true);
    _linearizationNameButton->setFlat(true);
    horizontalLayout_3->addWidget(_linearizationNameButton);
    horizontalLayout_3->addSpacerItem(new QSpacerItem(298, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_4->addLayout(horizontalLayout_3);

    profileNameWidget = named<KvShrinkWidget>(_controlWidget, "profileNameWidget");
    formwidgets::tightBox<QVBoxLayout>(profileNameWidget, "verticalLayout_5");
    verticalLayout_4->addWidget(profileNameWidget);

    // The part that the button above folds away. LinearizationView expands or collapses this
    // widget as a whole, so whatever should fold with it has to be its child.
    _linearizationNameWidget = named<KvShrinkWidget>(_controlWidget, "_linearizationNameWidget");
    _linearizationNameWidget->setMinimumSize(0, 0);
    _linearizationNameWidget->setMouseTracking(true);
    auto* verticalLayout_2 = formwidgets::tightBox<QVBoxLayout>(_linearizationNameWidget, "verticalLayout_2");
    QHBoxLayout* horizontalLayout_7 = hbox("horizontalLayout_7", 0);
    label_5 = named<QLabel>(_linearizationNameWidget, "label_5");
    // The fixed width leaves the line edit at most 229 pixels: 450 less the column margins of 10
    // and 5, less 180 for this label and two spacers of 13.
    label_5->setFixedSize(180, 24);
    label_5->setMouseTracking(true);
    label_5->setWhatsThis(QStringLiteral("profilename"));
    // AlignTrailing is the same flag as AlignRight, so the text moves to the left side when the
    // layout direction is right to left.
    label_5->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    horizontalLayout_7->addWidget(label_5);
    horizontalLayout_7->addSpacerItem(new QSpacerItem(13, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    _linearizationNameLineEdit = named<QLineEdit>(_linearizationNameWidget, "_linearizationNameLineEdit");
    _linearizationNameLineEdit->setFixedHeight(20);
    _linearizationNameLineEdit->setMinimumWidth(24);
    _linearizationNameLineEdit->setMouseTracking(true);
    horizontalLayout_7->addWidget(_linearizationNameLineEdit);
    horizontalLayout_7->addSpacerItem(new QSpacerItem(13, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_7);
    line_2 = divider(_linearizationNameWidget, "line_2");
    verticalLayout_2->addWidget(line_2);
    verticalLayout_4->addWidget(_linearizationNameWidget);
    // Absorbs the free height at the bottom, so the sections stay at the top when the name section
    // is folded.
    verticalLayout_4->addSpacerItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Right column: the curves, the success message and Create.
    _linearizationCurveWidget = named<QWidget>(page, "_linearizationCurveWidget");
    // Expanding sideways lets this column take the width that the fixed left column cannot use.
    _linearizationCurveWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _linearizationCurveWidget->setMinimumSize(300, 0);
    horizontalLayout_6->addWidget(_linearizationCurveWidget);
    auto* horizontalLayout_2 = formwidgets::tightBox<QHBoxLayout>(_linearizationCurveWidget, "horizontalLayout_2");
    horizontalLayout_2->setContentsMargins(30, 30, 30, 60);
    widget = named<QWidget>(_linearizationCurveWidget, "widget");
    widget->setStyleSheet(QStringLiteral("miniframe"));
    horizontalLayout_2->addWidget(widget);
    auto* verticalLayout = formwidgets::tightBox<QVBoxLayout>(widget, "verticalLayout");
    verticalLayout->setSpacing(20);
    // LinearizationView::updateReflectionWidth reads these margins back from the layout to find
    // the room for the plot. A frame 700 wide leaves 700 - 20 - 20 = 660.
    verticalLayout->setContentsMargins(20, 20, 20, 20);
    _reflectionContainerWidget = named<ReflectionContainerWidget>(widget, "_reflectionContainerWidget");
    _reflectionContainerWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // 270 is also kMinimumPlotWidth in LinearizationView.cpp. Its setFixedWidth replaces this
    // minimum width later, so the two numbers should be changed together.
    _reflectionContainerWidget->setMinimumSize(270, 50);
    // The stretch of 4 gives the plot the spare height, as the other rows have no stretch factor.
    // AlignHCenter keeps it at its own width in the middle instead of filling the row.
    verticalLayout->addWidget(_reflectionContainerWidget, 4, Qt::AlignHCenter);
    _linearizationSuccessLabel = named<QLabel>(widget, "_linearizationSuccessLabel");
    QFont successFont = _linearizationSuccessLabel->font();
    successFont.setBold(true);
    successFont.setWeight(75);
    successFont.setItalic(false);
    _linearizationSuccessLabel->setFont(successFont);
    // The font in a style sheet takes precedence over setFont, so a change of size or weight has
    // to be made here to be seen.
    _linearizationSuccessLabel->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
    // Plain text keeps Qt from reading markup characters in a translation as rich text.
    _linearizationSuccessLabel->setTextFormat(Qt::PlainText);
    _linearizationSuccessLabel->setAlignment(Qt::AlignCenter);
    _linearizationSuccessLabel->setWordWrap(true);
    verticalLayout->addWidget(_linearizationSuccessLabel);
    verticalLayout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QHBoxLayout* horizontalLayout_5 = hbox("horizontalLayout_5", 0);
    // Equal expanding spacers on both sides keep the button centred.
    horizontalLayout_5->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _btnCreate = named<QPushButton>(widget, "_btnCreate");
    _btnCreate->setMinimumWidth(80);
    _btnCreate->setMouseTracking(true);
    _btnCreate->setStyleSheet(QStringLiteral("mac_btn_single"));
    _btnCreate->setFlat(true);
    horizontalLayout_5->addWidget(_btnCreate);
    horizontalLayout_5->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_5);

    // Has to stay last, because it dereferences label and button pointers that are null until
    // created above.
    retranslateUi(page);
}

void Ui_LinearizationForm::retranslateUi(QWidget* page)
{
    // The context "LinearizationForm" is part of the key under which translations are looked up;
    // with another name the texts would stay untranslated.
    auto tr = [](const char* text) { return QCoreApplication::translate("LinearizationForm", text); };
    page->setWindowTitle(tr("Form"));
    label_4->setText(QString());
    // Only a starting text: LinearizationView::onUpdateView replaces it with the title of the
    // chart, or with nothing when there is no chart.
    _linearizationLabel->setText(tr("Linearization"));
    _linearizationNameButton->setText(tr("Linearization"));
    label_5->setText(tr("File name:"));
    // A further call of this method puts the default back in place of a name the user typed or a
    // load filled in.
    _linearizationNameLineEdit->setText(tr("Default linearization name"));
    _linearizationSuccessLabel->setText(tr("Linearization file saved successfully"));
    _btnCreate->setText(tr("Create..."));
}
