/*
 * Builds the selection page's widgets in code and gives some labels their first texts. setupUi
 * creates a left column of fixed width and a preview that takes the remaining width, and stores
 * the pointers in the form's members. Those are null until it has run, so it must come before any
 * other use of the form. It ends with retranslateUi, which writes through the labels and therefore
 * cannot run earlier.
 */
#include "DisplayUniformitySelectForm.h"

#include "FormBuilding.h"
#include "FormWidgets.h"

#include "MultipleDisplaySelectorWidget.h"
#include "ReflectionContainerWidget.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsView>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>

namespace {

using formbuild::box;
using formbuild::line;

// A widget with its object name, style word and help key (with mouse tracking for the help pane).
template <class W>
W* named(const char* name, QWidget* parent, const char* style = nullptr, const char* help = nullptr)
{
    auto* w = formbuild::named<W>(name, parent, style);
    // Without mouse tracking Qt reports moves only while a button is held, so hover help could not
    // follow the pointer. A null help leaves both settings at their defaults.
    if (help) {
        w->setWhatsThis(QLatin1String(help));
        w->setMouseTracking(true);
    }
    return w;
}

// The layout is made without a parent, so the caller has to add it to another layout, which then
// takes it over.
QHBoxLayout* row(const char* name, QLabel* label, QWidget* value)
{
    auto* l = box<QHBoxLayout>(name, nullptr, 0, 6);
    label->setMinimumWidth(180);
    l->addWidget(label);
    l->addWidget(value);
    l->addItem(formbuild::hSpace());
    return l;
}

} // namespace

void DisplayUniformitySelectForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "DisplayUniformitySelectForm", 1200, 800);
    page->setStyleSheet(QStringLiteral("setuppage"));
    auto* horizontalLayout = box<QHBoxLayout>("horizontalLayout", page);
    horizontalLayout->setSpacing(0);

    QWidget* left = named<QWidget>("leftColumnWidget", page);
    // Only the preview has a stretch factor: on a page 1200 wide it gets at most 1200 - 450 = 750.
    left->setFixedWidth(450);
    horizontalLayout->addWidget(left);
    auto* column = box<QVBoxLayout>("verticalLayout_4", left, 10, 6);

    auto* title = box<QHBoxLayout>("horizontalLayout_15", nullptr, 0, 6);
    lblDisplaySelectIcon = named<QLabel>("lblDisplaySelectIcon", left, nullptr, "");
    lblDisplaySelectIcon->setMaximumSize(25, 25);
    // The page sets the pixmap later; scaling makes it fill the label whatever its own size,
    // within 25 x 25.
    lblDisplaySelectIcon->setScaledContents(true);
    displayNameTitleLabel = named<QLabel>("displayNameTitleLabel", left, "headline", "");
    displayNameTitleLabel->setMinimumHeight(26);
    title->addWidget(lblDisplaySelectIcon);
    title->addWidget(displayNameTitleLabel);
    title->addItem(formbuild::hSpace());
    column->addLayout(title);
    column->addWidget(line("line_4", left));

    multipleDisplayWidget = named<MultipleDisplaySelectorWidget>("multipleDisplayWidget", left, nullptr, "");
    column->addWidget(multipleDisplayWidget);

    lblMeasurementCondition_5 = named<QLabel>("lblMeasurementCondition_5", left, nullptr, "currentdisplayprofile");
    displayProfileLabel = named<QLabel>("displayProfileLabel", left, "datalabel", "currentdisplayprofile");
    column->addLayout(row("horizontalLayout_5", lblMeasurementCondition_5, displayProfileLabel));

    // This row has a widget of its own instead of using row(), so hiding or disabling that widget
    // acts on label and combo box together. The minimum of 180 repeats the one in row() to keep
    // the values of the rows aligned.
    gridSizeWidget = named<QWidget>("gridSizeWidget", left, nullptr, "displayuniformitygridsize");
    auto* gridRow = box<QHBoxLayout>("horizontalLayout_6", gridSizeWidget, 0, 6);
    lblMeasurementCondition_6 = named<QLabel>("lblMeasurementCondition_6", gridSizeWidget, nullptr, "displayuniformitygridsize");
    lblMeasurementCondition_6->setMinimumWidth(180);
    cbGridType = named<QComboBox>("cbGridType", gridSizeWidget, nullptr, "displayuniformitygridsize");
    cbGridType->setMinimumWidth(140);
    gridRow->addWidget(lblMeasurementCondition_6);
    gridRow->addWidget(cbGridType);
    gridRow->addItem(formbuild::hSpace());
    column->addWidget(gridSizeWidget);

    lblMeasurementCondition_3 = named<QLabel>("lblMeasurementCondition_3", left, nullptr, "reference");
    chartNameLabel = named<QLabel>("chartNameLabel", left, nullptr, "reference");
    column->addLayout(row("horizontalLayout_3", lblMeasurementCondition_3, chartNameLabel));
    measurementInstrumentWidget = named<QWidget>("measurementInstrumentWidget", left);
    deltaEWidget = named<QWidget>("deltaEWidget", left);
    toleranceWidget = named<QWidget>("toleranceWidget", left);
    column->addWidget(measurementInstrumentWidget);
    column->addWidget(deltaEWidget);
    column->addWidget(toleranceWidget);
    column->addWidget(line("line", left));
    column->addItem(formbuild::vSpace());

    _colorChartWidget = named<QWidget>("_colorChartWidget", page, "", "");
    horizontalLayout->addWidget(_colorChartWidget, 1);
    auto* chart = box<QVBoxLayout>("verticalLayout", _colorChartWidget);
    chart->setContentsMargins(30, 30, 30, 60);
    widget = named<QWidget>("widget", _colorChartWidget, "miniframe");
    chart->addWidget(widget);
    auto* frame = box<QVBoxLayout>("verticalLayout_2", widget, 20, 6);
    reflectionContainerWidget = named<ReflectionContainerWidget>("reflectionContainerWidget", widget, "", "");
    frame->addWidget(reflectionContainerWidget);
    // Put in no layout here: the page's constructor hands the view to reflectionContainerWidget,
    // which the frame layout holds.
    _colorChartView = named<QGraphicsView>("_colorChartView", widget, "background-color: transparent;", "");
    _colorChartView->setFrameShape(QFrame::NoFrame);
    _colorChartView->setFocusPolicy(Qt::NoFocus);
    // The page scales the scene to the viewport with fitInView; scroll bars would take space from
    // that viewport and upset the fit.
    _colorChartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _colorChartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    retranslateUi(page);
}

void DisplayUniformitySelectForm::retranslateUi(QWidget* page)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("DisplayUniformitySelectForm", text); };
    page->setWindowTitle(tr("Form"));
    // Starting texts only: the page's onUpdateView replaces this one and the profile name with the
    // model's values. Calling retranslateUi again brings both back until the next update.
    displayNameTitleLabel->setText(tr("Reference"));
    lblMeasurementCondition_5->setText(tr("Current display profile:"));
    displayProfileLabel->setText(tr("Default profile name"));
    lblMeasurementCondition_6->setText(tr("Grid size:"));
}
