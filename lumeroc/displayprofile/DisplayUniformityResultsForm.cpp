/*
 * Builds the widget tree of the uniformity results page: a control column of fixed width on the
 * left, and on the right a title bar above a stack of views. setupUi() creates the widgets, stores
 * those needed later in the form's fields and ends with retranslateUi(), which fills in the fixed
 * texts. No signal is connected here, so folding sections, switching pages and filling the boxes
 * are left to the user of the form. The initial button states and current pages are chosen to
 * agree with each other.
 */
#include "DisplayUniformityResultsForm.h"

#include "FormBuilding.h"
#include "FormWidgets.h"

#include "DisplayUniformityResult3DView.h"
#include "DravikStyleSliderWidget.h"
#include "KvShrinkWidget.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

namespace {

using formbuild::box;
using formbuild::hSpace;
using formbuild::named;

// Makes the header button of a foldable section. It starts checked, the state that stands for an
// open section, but it does not know its section: whoever handles the toggle has to fold the
// widget below it.
QPushButton* expandable(const char* name, QWidget* parent)
{
    auto* b = named<QPushButton>(name, parent, "expandablebutton");
    b->setFlat(true);
    b->setCheckable(true);
    b->setChecked(true);
    // The reverse of the other forms' folding picture (formwidgets::foldingIcon): these buttons
    // show the closing picture while they are checked, their section open.
    QIcon icon;
    addPicture(icon, QStringLiteral(":/Expert close.png"), QIcon::Normal, QIcon::On);
    addPicture(icon, QStringLiteral(":/Expert open.png"), QIcon::Normal, QIcon::Off);
    b->setIcon(icon);
    return b;
}

// Makes a small checkable button for a title bar. The icon is optional; without one the button
// shows neither picture nor text, as its callers set only a tool tip later.
QPushButton* mini(const char* name, QWidget* parent, const char* style, const char* icon = nullptr)
{
    auto* b = named<QPushButton>(name, parent, style);
    b->setFlat(true);
    b->setCheckable(true);
    b->setFixedSize(30, 20);
    if (icon)
        b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

} // namespace

// Must run once per form object before any field is used. The parents given to the widgets own
// them, so the form's pointers are valid only as long as the page lives.
void DisplayUniformityResultsForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "DisplayUniformityResultsForm", 1200, 800);
    page->setStyleSheet(QStringLiteral("setuppage"));
    auto* horizontalLayout = box<QHBoxLayout>("horizontalLayout", page);

    _controlWidget = named<QWidget>("_controlWidget", page);
    _controlWidget->setFixedWidth(450);
    horizontalLayout->addWidget(_controlWidget);
    auto* column = box<QVBoxLayout>("verticalLayout", _controlWidget, 10, 4);
    // Created without a parent, the row gets its owner when addLayout() puts it into the column
    // below.
    auto* title = box<QHBoxLayout>("horizontalLayout_2", nullptr, 0, 6);
    lblDataAnalysisIcon = named<QLabel>("lblDataAnalysisIcon", _controlWidget);
    lblDataAnalysisIcon->setMaximumSize(25, 25);
    lblDataAnalysisIcon->setScaledContents(true);
    lblDataAnalysisIcon->setPixmap(QPixmap(QStringLiteral(":/IconQAReport.png")));
    _displayNameLabel = named<QLabel>("_displayNameLabel", _controlWidget, "headline");
    _displayNameLabel->setMinimumHeight(26);
    title->addWidget(lblDataAnalysisIcon);
    title->addWidget(_displayNameLabel);
    title->addItem(hSpace());
    column->addLayout(title);
    _selectMeasurementLine = named<QFrame>("_selectMeasurementLine", _controlWidget, "imageline");
    _selectMeasurementLine->setFrameShape(QFrame::HLine);
    column->addWidget(_selectMeasurementLine);
    // The button, the date label and the foldable widget go into the column one after another, so
    // the date stays visible when the widget is folded.
    _selectMeasurementButton = expandable("_selectMeasurementButton", _controlWidget);
    column->addWidget(_selectMeasurementButton);
    _dateTimeLabel = named<QLabel>("_dateTimeLabel", _controlWidget);
    column->addWidget(_dateTimeLabel);
    _selectMeasurementWidget = named<KvShrinkWidget>("_selectMeasurementWidget", _controlWidget);
    auto* select = box<QHBoxLayout>("horizontalLayout_3", _selectMeasurementWidget, 0, 6);
    label_14 = named<QLabel>("label_14", _selectMeasurementWidget);
    _loadFileTss = named<DravikStyleSliderWidget>("_loadFileTss", _selectMeasurementWidget);
    select->addWidget(label_14);
    select->addWidget(_loadFileTss);
    column->addWidget(_selectMeasurementWidget);

    _advancedSettingsButton = expandable("_advancedSettingsButton", _controlWidget);
    // Works on a copy of the button's own font, so the family is kept and only weight and size
    // change.
    QFont bold = _advancedSettingsButton->font();
    bold.setBold(true);
    bold.setPointSize(11);
    _advancedSettingsButton->setFont(bold);
    column->addWidget(_advancedSettingsButton);
    _advancedSettingsWidget = named<KvShrinkWidget>("_advancedSettingsWidget", _controlWidget);
    auto* tolerances = box<QVBoxLayout>("verticalLayout_2", _advancedSettingsWidget, 0, 4);
    // Builds one tolerance row. The label and slider parameters are references to pointers,
    // because the new widgets must end up in the form's own fields; passed by value, the fields
    // would stay unset and retranslateUi() would use them all the same.
    auto addRow = [&](const char* rowName, QLabel*& rowLabel, const char* labelName, DravikStyleSliderWidget*& slider,
                      const char* sliderName) {
        auto* row = box<QHBoxLayout>(rowName, nullptr, 0, 6);
        rowLabel = named<QLabel>(labelName, _advancedSettingsWidget);
        // The same minimum width in each row lines the sliders up under one another.
        rowLabel->setMinimumWidth(180);
        slider = named<DravikStyleSliderWidget>(sliderName, _advancedSettingsWidget);
        // Strong focus lets a slider be reached by the Tab key as well as by a click.
        slider->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(rowLabel);
        row->addWidget(slider);
        tolerances->addLayout(row);
    };
    // The rows follow the order luminance, colour temperature, u'v' distance. retranslateUi() sets
    // the texts by field, so moving a row here needs no change there.
    addRow("horizontalLayout_4", label, "label", _deltaLThresholdSlider, "_deltaLThresholdSlider");
    addRow("horizontalLayout_5", label_2, "label_2", _deltaTThresholdSlider, "_deltaTThresholdSlider");
    addRow("horizontalLayout_6", label_3, "label_3", _deltaUVThresholdSlider, "_deltaUVThresholdSlider");
    column->addWidget(_advancedSettingsWidget);
    QFrame* line_18 = named<QFrame>("line_18", _controlWidget, "imageline");
    line_18->setFrameShape(QFrame::HLine);
    column->addWidget(line_18);
    // Added last, below the sections, so that they stay together above it.
    column->addItem(formbuild::vSpace());

    // The view area.
    QWidget* area = named<QWidget>("_viewAreaWidget", page);
    // The stretch of 1 gives this area the width the control column leaves: of a page 1200 wide,
    // 750 less the layout's margins and spacing.
    horizontalLayout->addWidget(area, 1);
    auto* areaLayout = box<QVBoxLayout>("verticalLayout_3", area);
    areaLayout->setContentsMargins(30, 30, 30, 60);
    widget_7 = named<QWidget>("widget_7", area, "minititlebar");
    widget_7->setFixedHeight(28);
    auto* bar = box<QHBoxLayout>("horizontalLayout_7", widget_7, 0, 4);
    // Auto-exclusive buttons with the same parent act as one group, so checking the grid button
    // unchecks the 3-D button and the reverse. Both must therefore stay children of widget_7. The
    // grid button starts checked to match the page made current at the end of setupUi().
    _dataGridButton = mini("_dataGridButton", widget_7, "minibutton_left", ":/IconGenPatches_15x11.png");
    _dataGridButton->setChecked(true);
    _dataGridButton->setAutoExclusive(true);
    _dataGrid3DButton = mini("_dataGrid3DButton", widget_7, "minibutton_right", ":/oxelg2style/minibuttons/Curve-icon-24x16.png");
    _dataGrid3DButton->setAutoExclusive(true);
    // Both boxes are left empty here; their entries depend on the measurement and on the
    // quantities offered.
    _cbGreyLevels = named<QComboBox>("_cbGreyLevels", widget_7);
    _cbGreyLevels->setMinimumWidth(200);
    _cbResultsType = named<QComboBox>("_cbResultsType", widget_7);
    _cbResultsType->setMinimumWidth(160);
    bar->addWidget(_dataGridButton);
    bar->addWidget(_dataGrid3DButton);
    bar->addItem(hSpace());
    bar->addWidget(_cbGreyLevels);
    bar->addWidget(_cbResultsType);
    bar->addItem(hSpace());
    areaLayout->addWidget(widget_7);

    // The pages get their indices in the order they are added: trend 0, grid 1, 3-D 2, no entry 3,
    // empty 4. A page inserted in between shifts the ones after it for code that works with
    // indices.
    _stackedWidget = named<QStackedWidget>("_stackedWidget", area);
    areaLayout->addWidget(_stackedWidget, 1);
    _trendViewPage = named<QWidget>("_trendViewPage", _stackedWidget);
    auto* trend = box<QVBoxLayout>("verticalLayout_4", _trendViewPage);
    QWidget* widget_5 = named<QWidget>("widget_5", _trendViewPage, "minititlebar");
    auto* trendBar = box<QHBoxLayout>("horizontalLayout_8", widget_5);
    // This second bar belongs to the trend page alone, so its buttons are separate objects from
    // those in widget_7 and their checked states do not follow each other.
    _dataGridButton2 = mini("_dataGridButton2", widget_5, "minibutton_left");
    _dataGridButton2->setChecked(true);
    _trendViewButton = mini("_trendViewButton", widget_5, "minibutton_right");
    _inkCurveLabel = named<QLabel>("_inkCurveLabel", widget_5);
    trendBar->addWidget(_dataGridButton2);
    trendBar->addWidget(_trendViewButton);
    trendBar->addWidget(_inkCurveLabel);
    trend->addWidget(widget_5);
    _reflectionContainerWidgetCurve = named<ReflectionContainerWidget>("_reflectionContainerWidgetCurve", _trendViewPage, "diagram");
    trend->addWidget(_reflectionContainerWidgetCurve);
    _stackedWidget->addWidget(_trendViewPage);

    _dataGridPage = named<QWidget>("_dataGridPage", _stackedWidget);
    auto* gridPage = box<QVBoxLayout>("verticalLayout_5", _dataGridPage);
    _dataGridWidget = named<QWidget>("_dataGridWidget", _dataGridPage, "miniframe");
    gridPage->addWidget(_dataGridWidget);
    auto* gridFrame = box<QVBoxLayout>("verticalLayout_6", _dataGridWidget, 20);
    // A stack inside the grid page: one page for a picture, one for the measurement grid.
    _imageStackedWidget = named<QStackedWidget>("_imageStackedWidget", _dataGridWidget);
    gridFrame->addWidget(_imageStackedWidget);
    _standardImagePage = named<QWidget>("_standardImagePage", _imageStackedWidget);
    _reflectionContainerWidgetImage = named<ReflectionContainerWidget>("_reflectionContainerWidgetImage", _standardImagePage,
                                                                       "background-color: transparent;");
    box<QVBoxLayout>("verticalLayout_7", _standardImagePage)->addWidget(_reflectionContainerWidgetImage);
    _imageStackedWidget->addWidget(_standardImagePage);
    _customImagePage = named<QWidget>("_customImagePage", _imageStackedWidget);
    auto* custom = box<QVBoxLayout>("verticalLayout_8", _customImagePage);
    _measurementGridWidget = named<QWidget>("_measurementGridWidget", _customImagePage);
    // The layout stays empty and its pointer is not kept; it belongs to the widget, and content
    // can be added through _measurementGridWidget->layout().
    box<QVBoxLayout>("verticalLayout_9", _measurementGridWidget);
    custom->addWidget(_measurementGridWidget);
    _imageStackedWidget->addWidget(_customImagePage);
    // A stacked widget shows the first page added, here the picture, until told otherwise.
    _imageStackedWidget->setCurrentWidget(_customImagePage);
    _stackedWidget->addWidget(_dataGridPage);

    _dataGrid3DPage = named<QWidget>("_dataGrid3DPage", _stackedWidget);
    // The view starts without a results model and with null tolerances. Until it has a model and a
    // successful rebuild(), it paints only the base square, the height axis and the labels, with
    // no surface or legend.
    _dataGrid3DView = named<DisplayUniformityResult3DView>("_dataGrid3DView", _dataGrid3DPage);
    box<QVBoxLayout>("verticalLayout_10", _dataGrid3DPage)->addWidget(_dataGrid3DView);
    _stackedWidget->addWidget(_dataGrid3DPage);

    _noEntryPage = named<QWidget>("_noEntryPage", _stackedWidget, "miniframe");
    // The label is the page's whole content: a centred picture shown in place of a result.
    label_4 = named<QLabel>("label_4", _noEntryPage);
    label_4->setPixmap(QPixmap(QStringLiteral(":/Preview-Not-available-70x70.png")));
    label_4->setAlignment(Qt::AlignCenter);
    box<QVBoxLayout>("verticalLayout_11", _noEntryPage)->addWidget(label_4);
    _stackedWidget->addWidget(_noEntryPage);
    _emptyWidgetPage = named<QWidget>("_emptyWidgetPage", _stackedWidget);
    _emptyWidget = named<QWidget>("_emptyWidget", _emptyWidgetPage);
    box<QVBoxLayout>("verticalLayout_12", _emptyWidgetPage)->addWidget(_emptyWidget);
    _stackedWidget->addWidget(_emptyWidgetPage);
    // Needed because the trend page was added first and would otherwise be the one shown.
    _stackedWidget->setCurrentWidget(_dataGridPage);

    // Comes last because it uses the widgets created above through the form's fields.
    retranslateUi(page);
}

// Sets each fixed text anew, so it can be called again after a language change. That also puts the
// placeholder back into _displayNameLabel, so the page has to set the display's name again
// afterwards. The date label and the two combo boxes are not touched.
void DisplayUniformityResultsForm::retranslateUi(QWidget* page)
{
    // The context name is part of the lookup and has to match the one in the translation files;
    // where no translation is found, the English text is returned.
    auto tr = [](const char* text) { return QCoreApplication::translate("DisplayUniformityResultsForm", text); };
    page->setWindowTitle(tr("Form"));
    _displayNameLabel->setText(tr("Display Name"));
    _selectMeasurementButton->setText(tr("Select"));
    label_14->setText(tr("Select Measurement"));
    // The trailing spaces belong to the lookup key, so trimming them here would lose the
    // translation.
    _advancedSettingsButton->setText(tr("Tolerance Level     "));
    // translate() reads its source text as UTF-8, so the delta sign must be encoded that way in
    // the narrow literal.
    label->setText(tr("Luminance % \u2206:"));
    label_2->setText(tr("White Point (Kelvin) \u2206:"));
    label_3->setText(tr("White Point (u'v') \u2206:"));
    _dataGridButton->setToolTip(tr("Numeric Results"));
    _dataGrid3DButton->setToolTip(tr("3D View"));
    _dataGridButton2->setToolTip(tr("Numeric Results"));
    _trendViewButton->setToolTip(tr("Trend View"));
    _inkCurveLabel->setText(tr("Trends"));
}
