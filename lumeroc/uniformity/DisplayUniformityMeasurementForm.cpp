/*
 * Builds the page's widget tree in code and leaves the pointers its user works with in the
 * struct's members. setupUi goes from the outside in: the page layout, the 450 pixel left column,
 * then the right area with its two stacked pages, so a parent exists before its children. It ends
 * in retranslateUi, which writes the visible texts through the same members, so that method needs
 * a finished setupUi. Neither method connects a signal itself; the view that holds the form does
 * that.
 */
#include "DisplayUniformityMeasurementForm.h"

#include "FormBuilding.h"
#include "FormWidgets.h"

#include "KvShrinkWidget.h"
#include "SlidingStackedWidget.h"
#include "ResourcePictures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

using formbuild::box;
using formbuild::hSpace;
using formbuild::line;
using formbuild::named;
using formbuild::vSpace;

// Meant to run once per page. A second run would overwrite the member pointers while the first set
// of widgets lived on as children of the page, and Qt refuses a second layout on a widget that
// already has one. The widgets belong to their Qt parents, so the struct deletes nothing.
void DisplayUniformityMeasurementForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "DisplayUniformityMeasurementForm", 1749, 1065);
    page->setMaximumSize(5600, 4500);
    // Qt does not pass mouse tracking on to child widgets, so the left column and the instrument
    // button switch it on for themselves further down.
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));

    auto* horizontalLayout = box<QHBoxLayout>("horizontalLayout", page);

    // Left column.
    controlStackedWidget = named<SlidingStackedWidget>("controlStackedWidget", page);
    // Equal minimum and maximum widths pin the column at 450 pixels, while its height may run from
    // 0 to 4500. Extra window width therefore goes to the right area.
    controlStackedWidget->setMinimumSize(450, 0);
    controlStackedWidget->setMaximumSize(450, 4500);
    controlStackedWidget->setMouseTracking(true);
    horizontalLayout->addWidget(controlStackedWidget);
    measurementPage = named<QWidget>("measurementPage", controlStackedWidget);
    controlStackedWidget->addWidget(measurementPage);
    auto* verticalLayout_4 = box<QVBoxLayout>("verticalLayout_4", measurementPage);
    verticalLayout_4->setContentsMargins(10, 10, 5, 0);

    auto* horizontalLayout_15 = box<QHBoxLayout>("horizontalLayout_15", nullptr, 0, 6);
    lblUniformityMeasurementIcon = named<QLabel>("lblUniformityMeasurementIcon", measurementPage);
    lblUniformityMeasurementIcon->setMaximumSize(25, 25);
    // A picture larger than the 25 by 25 limit is drawn shrunk to the label instead of being cut
    // off. The view sets the picture later.
    lblUniformityMeasurementIcon->setScaledContents(true);
    displayMeasurementTitleLabel = named<QLabel>("displayMeasurementTitleLabel", measurementPage, "headline");
    displayMeasurementTitleLabel->setMinimumHeight(26);
    // font() gives read-only access, so the change is made on a copy that is then set back. The
    // bold font of the instrument button is handled the same way.
    QFont titleFont = displayMeasurementTitleLabel->font();
    titleFont.setPointSize(8);
    titleFont.setBold(false);
    displayMeasurementTitleLabel->setFont(titleFont);
    horizontalLayout_15->addWidget(lblUniformityMeasurementIcon);
    horizontalLayout_15->addWidget(displayMeasurementTitleLabel);
    horizontalLayout_15->addItem(hSpace());
    verticalLayout_4->addLayout(horizontalLayout_15);
    QFrame* line_4 = line("line_4", measurementPage);
    line_4->setMinimumSize(400, 10);
    verticalLayout_4->addWidget(line_4);

    auto* horizontalLayout_10 = box<QHBoxLayout>("horizontalLayout_10");
    instrumentButton = named<QPushButton>("instrumentButton", measurementPage, "expandablebutton");
    instrumentButton->setFixedHeight(24);
    QFont bold = instrumentButton->font();
    bold.setBold(true);
    instrumentButton->setFont(bold);
    instrumentButton->setMouseTracking(true);
    instrumentButton->setCheckable(true);
    // Checked from the start to match the section below, which starts unfolded. The view shows or
    // hides that section from the checked state alone, so a button that started unchecked would
    // need a first click that changes nothing.
    instrumentButton->setChecked(true);
    instrumentButton->setFlat(false);
    // Holds only until setupUi returns: the view's constructor then sets its own folding icon on
    // the button.
    instrumentButton->setIcon(formwidgets::foldingIcon());
    horizontalLayout_10->addWidget(instrumentButton);
    horizontalLayout_10->addItem(hSpace());
    verticalLayout_4->addLayout(horizontalLayout_10);

    // What the instrument button folds away is a child of this widget. The button itself is a
    // child of the page, so it stays reachable while the section is hidden.
    measurementInstrumentWidget = named<KvShrinkWidget>("measurementInstrumentWidget", measurementPage);
    auto* verticalLayout_2 = box<QVBoxLayout>("verticalLayout_2", measurementInstrumentWidget);
    auto* horizontalLayout_16 = box<QHBoxLayout>("horizontalLayout_16");
    horizontalLayout_16->setContentsMargins(0, 0, 0, 6);
    measurementStatusWidget = named<QWidget>("measurementStatusWidget", measurementInstrumentWidget);
    // The width is fixed at 330 and the height may vary from 90 to 120. The view hands this widget
    // to its base class as a container, so it gets just an empty layout here.
    measurementStatusWidget->setMinimumSize(330, 90);
    measurementStatusWidget->setMaximumSize(330, 120);
    auto* verticalLayout_8 = box<QVBoxLayout>("verticalLayout_8", measurementStatusWidget);
    verticalLayout_8->addLayout(box<QVBoxLayout>("verticalLayout_7"));
    horizontalLayout_16->addItem(hSpace());
    horizontalLayout_16->addWidget(measurementStatusWidget);
    horizontalLayout_16->addItem(hSpace());
    verticalLayout_2->addLayout(horizontalLayout_16);

    auto* verticalLayout_5 = box<QVBoxLayout>("verticalLayout_5");
    auto* horizontalLayout_6 = box<QHBoxLayout>("horizontalLayout_6");
    lblMeasurementBacking = named<QLabel>("lblMeasurementBacking", measurementInstrumentWidget);
    // The matrix row and the accelerated-mode row use the same 180 pixels for their captions.
    // Change the three together to keep the rows aligned.
    lblMeasurementBacking->setFixedWidth(180);
    lblMeasurementBacking->setMinimumHeight(22);
    lblBackingStatus = named<QLabel>("lblBackingStatus", measurementInstrumentWidget, "datalabel");
    lblBackingStatus->setMinimumHeight(24);
    horizontalLayout_6->addWidget(lblMeasurementBacking);
    horizontalLayout_6->addItem(hSpace());
    horizontalLayout_6->addWidget(lblBackingStatus);
    horizontalLayout_6->addItem(hSpace());
    verticalLayout_5->addLayout(horizontalLayout_6);
    // This row has a widget of its own, so one hide() call removes it with its labels. The row
    // above is a bare layout, which has no hide(), so the view hides its two labels one by one.
    selectCalibrationMatrixWidget = named<QWidget>("selectCalibrationMatrixWidget", measurementInstrumentWidget);
    auto* horizontalLayout_8 = box<QHBoxLayout>("horizontalLayout_8", selectCalibrationMatrixWidget);
    labelCalMatrix = named<QLabel>("labelCalMatrix", selectCalibrationMatrixWidget);
    labelCalMatrix->setMinimumSize(180, 22);
    labelCalMatrix->setWordWrap(true);
    selectedCalibrationMatrix = named<QLabel>("selectedCalibrationMatrix", selectCalibrationMatrixWidget);
    horizontalLayout_8->addWidget(labelCalMatrix);
    horizontalLayout_8->addItem(hSpace());
    horizontalLayout_8->addWidget(selectedCalibrationMatrix);
    horizontalLayout_8->addItem(hSpace());
    verticalLayout_5->addWidget(selectCalibrationMatrixWidget);
    auto* horizontalLayout_7 = box<QHBoxLayout>("horizontalLayout_7");
    horizontalLayout_7->addLayout(verticalLayout_5);
    verticalLayout_2->addLayout(horizontalLayout_7);

    // Wrapped in a widget so that the view can show or hide the whole row to suit the default
    // display device.
    acceleratedModeWidget = named<QWidget>("acceleratedModeWidget", measurementInstrumentWidget);
    acceleratedModeWidget->setMaximumHeight(50);
    acceleratedModeWidget->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
    auto* horizontalLayout_9 = box<QHBoxLayout>("horizontalLayout_9", acceleratedModeWidget);
    lblAcceleratedMode = named<QLabel>("lblAcceleratedMode", acceleratedModeWidget);
    lblAcceleratedMode->setFixedWidth(180);
    lblAcceleratedMode->setWordWrap(true);
    lblAcceleratedMode->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
    chbAcceleratedMode = named<QCheckBox>("chbAcceleratedMode", acceleratedModeWidget);
    chbAcceleratedMode->setWhatsThis(QStringLiteral("acceleratedmeasurementmode"));
    horizontalLayout_9->addWidget(lblAcceleratedMode);
    horizontalLayout_9->addItem(hSpace());
    horizontalLayout_9->addWidget(chbAcceleratedMode);
    horizontalLayout_9->addItem(hSpace());
    verticalLayout_2->addWidget(acceleratedModeWidget);
    verticalLayout_4->addWidget(measurementInstrumentWidget);

    measurementOptionsButtonWidget = named<QWidget>("measurementOptionsButtonWidget", measurementPage);
    // The layout needs no variable, since the widget owns it once it is installed.
    box<QHBoxLayout>("horizontalLayout_4", measurementOptionsButtonWidget)->addItem(hSpace());
    verticalLayout_4->addWidget(measurementOptionsButtonWidget);
    verticalLayout_4->addLayout(box<QHBoxLayout>("horizontalLayout_2"));
    // Gets a layout but no content here, so it takes up little room until something is added to
    // verticalLayout_3.
    measurementOptionsWidget = named<KvShrinkWidget>("measurementOptionsWidget", measurementPage);
    box<QVBoxLayout>("verticalLayout_3", measurementOptionsWidget);
    verticalLayout_4->addWidget(measurementOptionsWidget);
    verticalLayout_4->addItem(vSpace());
    verticalLayout_4->addWidget(line("line_2", measurementPage));
    verticalLayout_4->addItem(vSpace());
    calibrationWidget = named<QWidget>("calibrationWidget", measurementPage);
    verticalLayout_4->addWidget(calibrationWidget);

    // Right area.
    _colorChartWidget = named<QWidget>("_colorChartWidget", page);
    // An explicit minimum outranks the one the content asks for in Qt's layouts. The title bar and
    // the margins would ask for at least 400 + 2*20 + 2*30 = 500 pixels, yet the area may shrink
    // to 300.
    _colorChartWidget->setMinimumWidth(300);
    horizontalLayout->addWidget(_colorChartWidget);
    auto* verticalLayout = box<QVBoxLayout>("verticalLayout", _colorChartWidget);
    verticalLayout->setContentsMargins(30, 30, 30, 60);
    // QStackedWidget makes the first page added the current one, so the grid page is in front
    // after setupUi. The view switches by page pointer and not by index, so the order of the pages
    // matters just for this first state.
    colorGridStackWidget = named<QStackedWidget>("colorGridStackWidget", _colorChartWidget, "miniframe");
    verticalLayout->addWidget(colorGridStackWidget);

    ColorGridPage = named<QWidget>("ColorGridPage", colorGridStackWidget, "");
    colorGridStackWidget->addWidget(ColorGridPage);
    auto* verticalLayout_10 = box<QVBoxLayout>("verticalLayout_10", ColorGridPage);
    verticalLayout_10->setContentsMargins(20, 20, 20, 20);
    auto* verticalLayout_9 = box<QVBoxLayout>("verticalLayout_9");
    verticalLayout_10->addLayout(verticalLayout_9);
    QWidget* widget_8 = named<QWidget>("widget_8", ColorGridPage, "minititlebar");
    widget_8->setFixedHeight(28);
    widget_8->setMinimumWidth(400);
    auto* horizontalLayout_25 = box<QHBoxLayout>("horizontalLayout_25", widget_8);
    // Left empty here. The view fills it with the level names and stores each level's key as item
    // data.
    cbGreyLevels = named<QComboBox>("cbGreyLevels", widget_8);
    cbGreyLevels->setMinimumSize(200, 22);
    horizontalLayout_25->addItem(hSpace());
    horizontalLayout_25->addItem(hSpace());
    horizontalLayout_25->addWidget(cbGreyLevels);
    horizontalLayout_25->addItem(hSpace());
    horizontalLayout_25->addItem(hSpace());
    verticalLayout_9->addWidget(widget_8);
    verticalLayout_9->addItem(vSpace());
    measurementGridWidget = named<QWidget>("measurementGridWidget", ColorGridPage, "background-color: transparent");
    measurementGridWidget->setMinimumSize(100, 300);
    // The view's onUpdateView calls layout()->addWidget() on this widget without testing for null,
    // so the layout has to exist before the first grid is shown.
    box<QVBoxLayout>("verticalLayout_11", measurementGridWidget);
    verticalLayout_9->addWidget(measurementGridWidget);
    verticalLayout_9->addItem(vSpace());
    auto* horizontalLayout_5 = box<QHBoxLayout>("horizontalLayout_5");
    btnRecalibrate = named<QPushButton>("btnRecalibrate", ColorGridPage, "mac_btn_single");
    btnStartMeasurement = named<QPushButton>("btnStartMeasurement", ColorGridPage, "mac_btn_single");
    horizontalLayout_5->addItem(hSpace());
    horizontalLayout_5->addWidget(btnRecalibrate);
    horizontalLayout_5->addItem(hSpace());
    horizontalLayout_5->addWidget(btnStartMeasurement);
    horizontalLayout_5->addItem(hSpace());
    verticalLayout_9->addLayout(horizontalLayout_5);
    verticalLayout_9->addItem(vSpace());

    deviceCalibrationPage = named<QWidget>("deviceCalibrationPage", colorGridStackWidget);
    colorGridStackWidget->addWidget(deviceCalibrationPage);
    // Built with the page as parent, this layout is installed on it at once. The inner gridLayout
    // has no parent until addLayout adopts it.
    auto* gridLayout_2 = new QGridLayout(deviceCalibrationPage);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(20, 20, 20, 20);
    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout_2->addLayout(gridLayout, 0, 0);

    // Has to come last, because it writes through label and button pointers that are null until
    // the code above has run.
    retranslateUi(page);
}

// Replaces texts and leaves the tree alone, so it can run again after a language change. The page
// argument is not used.
void DisplayUniformityMeasurementForm::retranslateUi(QWidget*)
{
    // Translations are looked up by this context together with the source text. If it no longer
    // matches the translation files, the lookup misses and the English text appears.
    const char* context = "DisplayUniformityMeasurementForm";
    // The struct is no QObject and so has no tr() of its own. translate() returns the source text
    // when it finds no translation.
    auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    displayMeasurementTitleLabel->setText(tr("Default Measurement"));
    instrumentButton->setText(tr("Measurement Instrument"));
    lblMeasurementBacking->setText(tr("Measurement Condition:"));
    // onDeviceModeChanged in the view writes the device's mode to this label, so a later
    // retranslation puts this text back until the next mode change.
    lblBackingStatus->setText(tr("emissive"));
    labelCalMatrix->setText(tr("Selected calibration matrix:"));
    lblAcceleratedMode->setText(tr("Accelerated measurement mode:"));
    btnRecalibrate->setText(tr("Re-calibrate"));
    btnStartMeasurement->setText(tr("Start Measurement..."));
}
