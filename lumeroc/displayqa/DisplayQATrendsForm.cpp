#include "DisplayQATrendsForm.h"

#include "FormBuilding.h"
#include "FormWidgets.h"
#include "ReflectionContainerWidget.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

using formbuild::box;
using formbuild::named;

void DisplayQATrendsForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "DisplayQATrendsForm", 872, 634);
    page->setMinimumSize(850, 0);
    page->setMaximumSize(4400, 2200);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));

    auto* horizontalLayout_55 = box<QHBoxLayout>("horizontalLayout_55", page);
    auto* horizontalLayout_41 = box<QHBoxLayout>("horizontalLayout_41");
    horizontalLayout_55->addLayout(horizontalLayout_41);
    QWidget* widget_3 = named<QWidget>("widget_3", page);
    widget_3->setMinimumWidth(460);
    horizontalLayout_41->addWidget(widget_3);
    auto* verticalLayout = box<QVBoxLayout>("verticalLayout", widget_3);

    auto* horizontalLayout = box<QHBoxLayout>("horizontalLayout");
    lblTrendingIcon = named<QLabel>("lblTrendingIcon", widget_3);
    lblTrendingIcon->setMaximumSize(25, 25);
    lblTrendingIcon->setScaledContents(true);
    _titleLabel = named<QLabel>("_titleLabel", widget_3);
    _titleLabel->setFixedHeight(26);
    _titleLabel->setMouseTracking(true);
    _titleLabel->setStyleSheet(QStringLiteral("headline"));
    horizontalLayout->addWidget(lblTrendingIcon);
    horizontalLayout->addWidget(_titleLabel);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    _stackedWidget = named<QStackedWidget>("_stackedWidget", widget_3);
    _stackedWidget->setMinimumSize(400, 300);
    verticalLayout->addWidget(_stackedWidget);

    _trendViewPage = named<QWidget>("_trendViewPage", _stackedWidget);
    auto* verticalLayout_8 = box<QVBoxLayout>("verticalLayout_8", _trendViewPage);
    _curveWidget = named<QWidget>("_curveWidget", _trendViewPage);
    _curveWidget->setMinimumWidth(200);
    verticalLayout_8->addWidget(_curveWidget);
    auto* verticalLayout_6 = box<QVBoxLayout>("verticalLayout_6", _curveWidget);

    QWidget* widget_5 = named<QWidget>("widget_5", _curveWidget, "minititlebar");
    widget_5->setFixedHeight(28);
    auto* horizontalLayout_4 = box<QHBoxLayout>("horizontalLayout_4", widget_5);
    auto* horizontalLayout_7 = box<QHBoxLayout>("horizontalLayout_7");
    horizontalLayout_4->addLayout(horizontalLayout_7);
    horizontalLayout_7->addItem(new QSpacerItem(18, 38, QSizePolicy::Fixed, QSizePolicy::Minimum));
    _displayNamesComboBox = named<QComboBox>("_displayNamesComboBox", widget_5);
    _displayNamesComboBox->setMinimumWidth(200);
    horizontalLayout_7->addWidget(_displayNamesComboBox);
    horizontalLayout_7->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    _resetTrendDataButton = named<QPushButton>("_resetTrendDataButton", widget_5);
    _resetTrendDataButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    _resetTrendDataButton->setMinimumSize(28, 22);
    _resetTrendDataButton->setStyleSheet(QStringLiteral("minibutton"));
    _resetTrendDataButton->setAutoDefault(true);
    horizontalLayout_7->addWidget(_resetTrendDataButton);
    horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_6->addWidget(widget_5);

    QWidget* frame = named<QWidget>("widget", _curveWidget, "miniframe");
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* verticalLayout_7 = box<QVBoxLayout>("verticalLayout_7", frame);
    verticalLayout_7->setContentsMargins(30, 0, 40, 0);
    QWidget* widget_6 = named<QWidget>("widget_6", frame);
    widget_6->setMinimumHeight(20);
    verticalLayout_7->addWidget(widget_6);
    auto* verticalLayout_9 = box<QVBoxLayout>("verticalLayout_9", widget_6, 20);
    auto* verticalLayout_15 = box<QVBoxLayout>("verticalLayout_15");
    verticalLayout_9->addLayout(verticalLayout_15);
    auto* horizontalLayout_12 = box<QHBoxLayout>("horizontalLayout_12");
    verticalLayout_15->addLayout(horizontalLayout_12);
    _reflectionContainerWidgetCurve = named<ReflectionContainerWidget>("_reflectionContainerWidgetCurve", widget_6);
    _reflectionContainerWidgetCurve->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _reflectionContainerWidgetCurve->setMinimumSize(220, 220);
    _reflectionContainerWidgetCurve->setStyleSheet(QStringLiteral("diagram"));
    horizontalLayout_12->addWidget(_reflectionContainerWidgetCurve);
    verticalLayout_6->addWidget(frame);
    _stackedWidget->addWidget(_trendViewPage);

    _noEntryPage = named<QWidget>("_noEntryPage", _stackedWidget, "miniframe");
    auto* horizontalLayout_5 = box<QHBoxLayout>("horizontalLayout_5", _noEntryPage);
    auto* label_4 = named<QLabel>("label_4", _noEntryPage);
    label_4->setAlignment(Qt::AlignCenter);
    label_4->setPixmap(QPixmap(QStringLiteral(":/Preview-Not-available-70x70.png")));
    horizontalLayout_5->addWidget(label_4);
    _stackedWidget->addWidget(_noEntryPage);

    _emptyWidgetPage = named<QWidget>("_emptyWidgetPage", _stackedWidget);
    auto* verticalLayout_12 = box<QVBoxLayout>("verticalLayout_12", _emptyWidgetPage);
    QWidget* emptyWidget = named<QWidget>("_emptyWidget", _emptyWidgetPage);
    auto* verticalLayout_13 = box<QVBoxLayout>("verticalLayout_13", emptyWidget);
    verticalLayout_13->addLayout(box<QHBoxLayout>("horizontalLayout_17"));
    verticalLayout_12->addWidget(emptyWidget);
    _stackedWidget->addWidget(_emptyWidgetPage);

    retranslateUi(page);
    _stackedWidget->setCurrentIndex(0);
}

void DisplayQATrendsForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("DisplayQATrendsForm", "Form"));
    _titleLabel->setText(QCoreApplication::translate("DisplayQATrendsForm", "Trending"));
    _resetTrendDataButton->setText(QCoreApplication::translate("DisplayQATrendsForm", "  Reset  "));
    _resetTrendDataButton->setToolTip(QCoreApplication::translate("DisplayQATrendsForm", "Reset all trend data"));
}
