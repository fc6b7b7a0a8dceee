/*
 * Builds the widget tree of a two-column settings page in code: a fixed-width column of foldable
 * option sections on the left, and on the right a stack that shows the chart, a connection error
 * or the instrument's calibration. The small helpers at the top create a widget or layout and give
 * it its object name and look. setupUi calls them from the outside in and stores what other code
 * needs in the form's members. Texts are kept apart: setupUi ends by calling retranslateUi, which
 * writes every caption into widgets that must exist by then. No signals are connected here, so the
 * tree has no behaviour of its own.
 */
#include "DisplayMeasurementForm.h"

#include "FormWidgets.h"
#include "KvShrinkWidget.h"
#include "ReflectionContainerWidget.h"
#include "SlidingStackedWidget.h"
#include "ResourcePictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

using P = QSizePolicy;

// One widget of the tree: its object name, help key and mouse tracking.
template <typename T>
T* widgetNamed(QWidget* parent, const char* name, const char* helpKey = nullptr, bool tracking = false)
{
    // A null parent is allowed: such a widget is a page that gets its owner later, when addWidget
    // puts it into a stack.
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    // Null leaves the help text untouched, while an empty string passes this test and is written
    // as an explicit empty help text.
    if (helpKey)
        w->setWhatsThis(QLatin1String(helpKey));
    // Qt does not hand mouse tracking down to children, so it has to be asked for widget by
    // widget; without it a widget gets move events only while a button is held. False is written
    // too, so it also overrides a type that turns tracking on in its constructor.
    w->setMouseTracking(tracking);
    return w;
}

// A box layout on a widget, or free (to be nested) when owner is null; margins of -1 keep the
// style's value for that side.
template <typename L>
L* boxNamed(QWidget* owner, const char* name, int spacing = -1, int l = -1, int t = -1, int r = -1, int b = -1)
{
    // With an owner the layout becomes that widget's one top-level layout, so an owner may be
    // passed only once. Without one it belongs to nobody until addLayout nests it in another
    // layout.
    L* layout = owner ? new L(owner) : new L;
    layout->setObjectName(QLatin1String(name));
    // Zero is a real spacing and has to pass this test; only a negative value means "leave it
    // alone".
    if (spacing >= 0)
        layout->setSpacing(spacing);
    // setContentsMargins takes all four sides at once, so the sides left at -1 are read back
    // first. A free layout reads back 0 on each side: horizontalLayout, made with -1, -1, -1 and
    // 6, ends up with the margins 0, 0, 0, 6.
    if (l >= 0 || t >= 0 || r >= 0 || b >= 0) {
        const QMargins style = layout->contentsMargins();
        layout->setContentsMargins(l >= 0 ? l : style.left(), t >= 0 ? t : style.top(), r >= 0 ? r : style.right(),
                                   b >= 0 ? b : style.bottom());
    }
    return layout;
}

// Adds an empty item to a row or column; the layout takes ownership of it. The policies decide
// whether w and h are exact sizes, lower limits or mere hints.
void spacer(QBoxLayout* layout, int w, int h, P::Policy hp, P::Policy vp)
{
    layout->addItem(new QSpacerItem(w, h, hp, vp));
}

// Takes up the spare width of a row, pushing its neighbours together. The width is only a hint,
// since Expanding may both grow and shrink: 214 and 40 do the same job when one stretch ends a
// row. The height is a lower limit, so the default keeps a row at least 20 pixels high; rows that
// must be able to get lower pass 0.
void hStretch(QBoxLayout* layout, int w = 40, int h = 20)
{
    spacer(layout, w, h, P::Expanding, P::Minimum);
}

// A gap of exactly w pixels that neither grows nor shrinks. As in hStretch, h is a lower limit for
// the height of the row, so a value of 1 leaves the height to the widgets.
void hFixed(QBoxLayout* layout, int w, int h)
{
    spacer(layout, w, h, P::Fixed, P::Minimum);
}

// A right-aligned 180-pixel caption of a settings row.
QLabel* caption(QWidget* parent, const char* name, const char* helpKey, bool wrap, int minHeight)
{
    // Mouse tracking goes with the help key: a caption without a key does not track the mouse
    // either.
    auto* l = widgetNamed<QLabel>(parent, name, helpKey, helpKey != nullptr);
    // Minimum and maximum width are the same, so the captions of all rows end at the same x
    // whatever the language. With a gap of 7 the control starts at 180 + 7 = 187 pixels. A longer
    // translation cannot widen the caption; it needs wrap to stay readable.
    l->setMinimumSize(180, minHeight);
    l->setMaximumWidth(180);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setWordWrap(wrap);
    return l;
}

using formwidgets::divider;

// The bold, checkable heading button of a section. It keeps its state between clicks and starts
// checked; its text comes from retranslateUi.
QPushButton* sectionButton(QWidget* parent, const char* name, bool explicitEmptyHelp)
{
    auto* b = widgetNamed<QPushButton>(parent, name);
    if (explicitEmptyHelp)
        b->setWhatsThis(QString());
    // font() gives a copy, so the changes count only once setFont hands the copy back. The weight
    // 75 is the value of QFont::Bold on the scale where 50 is normal, in line with setBold.
    QFont font = b->font();
    font.setBold(true);
    font.setWeight(75);
    b->setFont(font);
    b->setStyleSheet(QStringLiteral("expandablebutton"));
    b->setIcon(formwidgets::foldingIcon());
    b->setCheckable(true);
    b->setChecked(true);
    return b;
}

// A flat push button. The width is a minimum, so a longer translated text can still widen the
// button unless the caller also sets a maximum.
QPushButton* macButton(QWidget* parent, const char* name, int minWidth)
{
    auto* b = widgetNamed<QPushButton>(parent, name);
    b->setMinimumWidth(minWidth);
    b->setStyleSheet(QStringLiteral("mac_btn_single"));
    b->setFlat(true);
    return b;
}

// A label that shows the warning picture. w and h are minimum sizes and the alignment is left to
// the caller, because the icons sit differently in their rows. The resource path, with its space,
// must match the resource file exactly: a path that is not found gives a null pixmap and an empty
// label, without an error.
QLabel* warningIcon(QWidget* parent, const char* name, int w, int h)
{
    auto* l = widgetNamed<QLabel>(parent, name);
    l->setMinimumSize(w, h);
    l->setSizePolicy(P::Preferred, P::Minimum);
    l->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/LandingPage/Update-27x27 Kopie.png")));
    return l;
}

} // namespace

// Fills the page, which must not be null and must not have a layout yet. Call it once per page: a
// second call would build a second tree and point the members at it. To change the texts later,
// call retranslateUi alone.
void DisplayMeasurementForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "DisplayMeasurementForm", 1006, 800);
    page->setMinimumSize(0, 0);
    page->setMaximumSize(5600, 4500);
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));

    // One row with two cells and no gaps: the settings column goes into column 0 and the chart
    // side into column 1.
    gridLayout_3 = boxNamed<QGridLayout>(page, "gridLayout_3", 0, 0, 0, 0, 0);

    // Left: the settings column.
    controlStackedWidget = widgetNamed<SlidingStackedWidget>(page, "controlStackedWidget", nullptr, true);
    // Minimum and maximum width are both 450, so this column never changes its width, and extra
    // page width goes to the right side, which only has a minimum.
    controlStackedWidget->setMinimumWidth(450);
    controlStackedWidget->setMaximumSize(450, 4500);
    // Built without a parent and added to controlStackedWidget once its contents are complete. It
    // is the first page added, so it has index 0, the one selected at the end of setupUi.
    measurementPage = widgetNamed<QWidget>(nullptr, "measurementPage", nullptr, true);
    // The numbers are spacing, left, top, right and bottom. Of the column's 450 pixels, 450 - 10 -
    // 5 = 435 remain for the rows, which is enough for the divider's minimum of 400 and the status
    // box's 350.
    auto* verticalLayout_4 = boxNamed<QVBoxLayout>(measurementPage, "verticalLayout_4", 10, 10, 10, 5, 0);

    auto* horizontalLayout_15 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_15", 6);
    lblDisplayMeasurementIcon = widgetNamed<QLabel>(measurementPage, "lblDisplayMeasurementIcon");
    lblDisplayMeasurementIcon->setMaximumSize(25, 25);
    lblDisplayMeasurementIcon->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/workflowbuttons/Display-Measurement-75x75.png")));
    // The picture is made at 75 x 75 and the label is at most 25 x 25, so it has to be scaled
    // down; otherwise only a part of it would be seen.
    lblDisplayMeasurementIcon->setScaledContents(true);
    lblDisplayMeasurementIcon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayout_15->addWidget(lblDisplayMeasurementIcon);
    displayMeasurementTitleLabel = widgetNamed<QLabel>(measurementPage, "displayMeasurementTitleLabel");
    displayMeasurementTitleLabel->setMinimumHeight(26);
    QSizePolicy titlePolicy(P::Preferred, P::Preferred);
    titlePolicy.setVerticalStretch(26);
    displayMeasurementTitleLabel->setSizePolicy(titlePolicy);
    QFont titleFont = displayMeasurementTitleLabel->font();
    titleFont.setPointSize(8);
    titleFont.setWeight(50);
    displayMeasurementTitleLabel->setFont(titleFont);
    displayMeasurementTitleLabel->setStyleSheet(QStringLiteral("headline"));
    horizontalLayout_15->addWidget(displayMeasurementTitleLabel);
    hStretch(horizontalLayout_15);
    verticalLayout_4->addLayout(horizontalLayout_15);

    line_4 = divider(measurementPage, "line_4");
    line_4->setMinimumSize(400, 10);
    QSizePolicy linePolicy(P::Expanding, P::Fixed);
    linePolicy.setHorizontalStretch(40);
    line_4->setSizePolicy(linePolicy);
    verticalLayout_4->addWidget(line_4);

    // Measurement Instrument.
    auto* horizontalLayout_10 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_10", 0);
    instrumentButton = sectionButton(measurementPage, "instrumentButton", true);
    instrumentButton->setMinimumHeight(24);
    instrumentButton->setMaximumHeight(24);
    horizontalLayout_10->addWidget(instrumentButton);
    hStretch(horizontalLayout_10, 40, 0);
    verticalLayout_4->addLayout(horizontalLayout_10);

    // The body of the section is a widget of its own beside the heading row, so it can shrink or
    // be hidden while the button stays in place.
    measurementInstrumentWidget = widgetNamed<KvShrinkWidget>(measurementPage, "measurementInstrumentWidget", nullptr, true);
    auto* verticalLayout_2 = boxNamed<QVBoxLayout>(measurementInstrumentWidget, "verticalLayout_2", 0, 0, 0, 0, 0);
    auto* horizontalLayout_16 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_16", 0);
    auto* verticalLayout_11 = boxNamed<QVBoxLayout>(nullptr, "verticalLayout_11", 0, -1, -1, -1, 0);
    auto* horizontalLayout = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout", -1, -1, -1, -1, 6);
    // This stretch and its twin behind the status box share what the 350-pixel box leaves of the
    // row, which keeps the box in the middle.
    hStretch(horizontalLayout);
    horizontalLayout->addLayout(boxNamed<QVBoxLayout>(nullptr, "verticalLayout_7", 0));
    measurementStatusWidget = widgetNamed<QWidget>(measurementInstrumentWidget, "measurementStatusWidget", nullptr, true);
    measurementStatusWidget->setMinimumSize(350, 90);
    measurementStatusWidget->setMaximumSize(350, 120);
    // The layout is left empty and its pointer is dropped; the widget owns it. Code that fills the
    // box has to go through measurementStatusWidget->layout(), because a widget that already has a
    // layout does not accept a second one.
    boxNamed<QVBoxLayout>(measurementStatusWidget, "verticalLayout_8", 0, 0, 0, 0, 0);
    horizontalLayout->addWidget(measurementStatusWidget);
    hStretch(horizontalLayout);
    verticalLayout_11->addLayout(horizontalLayout);

    // The option rows of this form (here, the uniformity and the error-check rows below) look alike
    // but are each their own: other widgets, gaps, help keys and stretch, as the page's layout has them.
    selectCalibrationMatrixWidget = widgetNamed<QWidget>(measurementInstrumentWidget, "selectCalibrationMatrixWidget");
    auto* horizontalLayout_8 = boxNamed<QHBoxLayout>(selectCalibrationMatrixWidget, "horizontalLayout_8", 0, 0, 0, 0, 0);
    labelCalMatrix = caption(selectCalibrationMatrixWidget, "labelCalMatrix", nullptr, true, 22);
    horizontalLayout_8->addWidget(labelCalMatrix);
    hFixed(horizontalLayout_8, 7, 1);
    selectedCalibrationMatrix = widgetNamed<QLabel>(selectCalibrationMatrixWidget, "selectedCalibrationMatrix");
    QFont bold = selectedCalibrationMatrix->font();
    bold.setBold(true);
    bold.setWeight(75);
    selectedCalibrationMatrix->setFont(bold);
    horizontalLayout_8->addWidget(selectedCalibrationMatrix);
    hStretch(horizontalLayout_8);
    verticalLayout_11->addWidget(selectCalibrationMatrixWidget);

    acceleratedModeWidget = widgetNamed<QWidget>(measurementInstrumentWidget, "acceleratedModeWidget",
                                                 "acceleratedmeasurementmode", true);
    acceleratedModeWidget->setMaximumHeight(50);
    auto* horizontalLayout_6 = boxNamed<QHBoxLayout>(acceleratedModeWidget, "horizontalLayout_6", 0, 0, 0, 0, 0);
    lblAcceleratedMode = caption(acceleratedModeWidget, "lblAcceleratedMode", "acceleratedmeasurementmode", true, 22);
    horizontalLayout_6->addWidget(lblAcceleratedMode);
    hFixed(horizontalLayout_6, 7, 18);
    chbAcceleratedMode = widgetNamed<QCheckBox>(acceleratedModeWidget, "chbAcceleratedMode", "acceleratedmeasurementmode");
    horizontalLayout_6->addWidget(chbAcceleratedMode);
    hStretch(horizontalLayout_6, 214);
    verticalLayout_11->addWidget(acceleratedModeWidget);
    horizontalLayout_16->addLayout(verticalLayout_11);
    verticalLayout_2->addLayout(horizontalLayout_16);
    verticalLayout_4->addWidget(measurementInstrumentWidget);

    spacer(verticalLayout_4, 20, 5, P::Minimum, P::Fixed);
    line = divider(measurementPage, "line");
    verticalLayout_4->addWidget(line);

    // Display Hardware Setup.
    measurementOptionsButtonWidget = widgetNamed<QWidget>(measurementPage, "measurementOptionsButtonWidget", nullptr, true);
    // Here the heading row is wrapped in a widget, unlike the instrument heading above, so the
    // button and its stretch can be shown or hidden together.
    auto* horizontalLayout_4 = boxNamed<QHBoxLayout>(measurementOptionsButtonWidget, "horizontalLayout_4", 0, 0, 0, 0, 0);
    measurementOptionsButton = sectionButton(measurementOptionsButtonWidget, "measurementOptionsButton", true);
    measurementOptionsButton->setMinimumHeight(24);
    measurementOptionsButton->setMaximumHeight(24);
    QSizePolicy optionsPolicy(P::Minimum, P::Fixed);
    optionsPolicy.setVerticalStretch(24);
    measurementOptionsButton->setSizePolicy(optionsPolicy);
    horizontalLayout_4->addWidget(measurementOptionsButton);
    hStretch(horizontalLayout_4, 40, 0);
    verticalLayout_4->addWidget(measurementOptionsButtonWidget);

    measurementOptionsWidget = widgetNamed<KvShrinkWidget>(measurementPage, "measurementOptionsWidget", nullptr, true);
    auto* verticalLayout = boxNamed<QVBoxLayout>(measurementOptionsWidget, "verticalLayout", 3, 0, 0, 0, 0);
    ddcWidget = widgetNamed<QWidget>(measurementOptionsWidget, "ddcWidget", nullptr, true);
    auto* horizontalLayout_2 = boxNamed<QHBoxLayout>(ddcWidget, "horizontalLayout_2", 0, 0, 0, 0, 0);
    labelADC = caption(ddcWidget, "labelADC", "automaticdisplaycontrol", true, 22);
    horizontalLayout_2->addWidget(labelADC);
    hFixed(horizontalLayout_2, 7, 1);
    enableDDCCheckBox = widgetNamed<QCheckBox>(ddcWidget, "enableDDCCheckBox", "automaticdisplaycontrol", true);
    horizontalLayout_2->addWidget(enableDDCCheckBox);
    hStretch(horizontalLayout_2, 40, 0);
    verticalLayout->addWidget(ddcWidget);

    // A notice row next to the ADC row. Both are built and neither is hidden here, so the code
    // that uses the form has to decide which of them is seen.
    blockADCWidget = widgetNamed<QWidget>(measurementOptionsWidget, "blockADCWidget");
    auto* verticalLayout_16 = boxNamed<QVBoxLayout>(blockADCWidget, "verticalLayout_16", -1, 0, 0, 0, 0);
    auto* horizontalLayout_19 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_19", 2, -1, -1, -1, 0);
    // Indents the notice by the width of a caption. The value repeats the 180 in caption() and has
    // to change along with it.
    hFixed(horizontalLayout_19, 180, 20);
    label_10 = warningIcon(blockADCWidget, "label_10", 26, 17);
    label_10->setMaximumWidth(26);
    label_10->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayout_19->addWidget(label_10);
    label_3 = widgetNamed<QLabel>(blockADCWidget, "label_3", "precal", true);
    label_3->setMinimumSize(180, 22);
    label_3->setSizePolicy(P::Expanding, P::Preferred);
    label_3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_3->setWordWrap(true);
    horizontalLayout_19->addWidget(label_3);
    verticalLayout_16->addLayout(horizontalLayout_19);
    verticalLayout->addWidget(blockADCWidget);

    // This row is a bare layout, not a widget like its neighbours. It cannot be hidden as a whole:
    // label_2 and preCalCheckBox have to be hidden one by one.
    auto* horizontalLayout_3 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_3", 0);
    label_2 = caption(measurementOptionsWidget, "label_2", "precal", true, 22);
    horizontalLayout_3->addWidget(label_2);
    hFixed(horizontalLayout_3, 7, 1);
    preCalCheckBox = widgetNamed<QCheckBox>(measurementOptionsWidget, "preCalCheckBox", "precal", true);
    horizontalLayout_3->addWidget(preCalCheckBox);
    hStretch(horizontalLayout_3, 40, 0);
    verticalLayout->addLayout(horizontalLayout_3);
    spacer(verticalLayout, 0, 3, P::Minimum, P::Fixed);
    // This divider is a child of the section body and disappears with it, whereas the divider
    // above the heading belongs to the page and stays.
    line_2 = divider(measurementOptionsWidget, "line_2");
    verticalLayout->addWidget(line_2);
    verticalLayout_4->addWidget(measurementOptionsWidget);

    // Calibration Setup.
    calibrationOptionsButtonWidget = widgetNamed<QWidget>(measurementPage, "calibrationOptionsButtonWidget");
    calibrationOptionsButtonWidget->setMinimumHeight(20);
    auto* horizontalLayout_14 = boxNamed<QHBoxLayout>(calibrationOptionsButtonWidget, "horizontalLayout_14", 0, 0, 0, 0, 0);
    calibrationOptionsButton = sectionButton(calibrationOptionsButtonWidget, "calibrationOptionsButton", false);
    horizontalLayout_14->addWidget(calibrationOptionsButton);
    hStretch(horizontalLayout_14);
    verticalLayout_4->addWidget(calibrationOptionsButtonWidget);

    // The body of this section is a plain QWidget, not a KvShrinkWidget like the two before it, so
    // code that treats the three bodies alike can rely only on what QWidget offers.
    calibrationOptionsWidget = widgetNamed<QWidget>(measurementPage, "calibrationOptionsWidget", "displayhardwaresetup", true);
    calibrationOptionsWidget->setMinimumHeight(30);
    auto* verticalLayout_18 = boxNamed<QVBoxLayout>(calibrationOptionsWidget, "verticalLayout_18", 3, 0, 0, 0, 0);
    calibrationPresetWidget = widgetNamed<QWidget>(calibrationOptionsWidget, "calibrationPresetWidget",
                                                   "displayhardwaresetup", true);
    calibrationPresetWidget->setMinimumHeight(40);
    auto* verticalLayout_12 = boxNamed<QVBoxLayout>(calibrationPresetWidget, "verticalLayout_12", 0, 0, 0, 0, 0);
    auto* horizontalLayout_9 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_9", 0);
    lblCalibrationPreset = caption(calibrationPresetWidget, "lblCalibrationPreset", "displayhardwaresetup", false, 0);
    horizontalLayout_9->addWidget(lblCalibrationPreset);
    hFixed(horizontalLayout_9, 7, 10);
    cbxCalibrationPreset = widgetNamed<QComboBox>(calibrationPresetWidget, "cbxCalibrationPreset", "displayhardwaresetup", true);
    cbxCalibrationPreset->setMinimumWidth(120);
    cbxCalibrationPreset->setSizePolicy(P::Minimum, P::Fixed);
    horizontalLayout_9->addWidget(cbxCalibrationPreset);
    hStretch(horizontalLayout_9);
    verticalLayout_12->addLayout(horizontalLayout_9);
    // The date line lives in the same widget as the preset row, so hiding calibrationPresetWidget
    // hides both.
    auto* calDateLayout = boxNamed<QHBoxLayout>(nullptr, "calDateLayout");
    label_4 = widgetNamed<QLabel>(calibrationPresetWidget, "label_4");
    label_4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    calDateLayout->addWidget(label_4);
    hFixed(calDateLayout, 7, 10);
    calDateLabel = widgetNamed<QLabel>(calibrationPresetWidget, "calDateLabel");
    calDateLabel->setMinimumSize(180, 22);
    calDateLayout->addWidget(calDateLabel);
    hFixed(calDateLayout, 18, 20);
    verticalLayout_12->addLayout(calDateLayout);
    verticalLayout_18->addWidget(calibrationPresetWidget);

    uniformityWidget = widgetNamed<QWidget>(calibrationOptionsWidget, "uniformityWidget", "displayhardwaresetup", true);
    auto* horizontalLayout_12 = boxNamed<QHBoxLayout>(uniformityWidget, "horizontalLayout_12", 0, 0, 0, 0, 0);
    lblCalibrationPreset_2 = caption(uniformityWidget, "lblCalibrationPreset_2", "uniformity", false, 0);
    horizontalLayout_12->addWidget(lblCalibrationPreset_2);
    hFixed(horizontalLayout_12, 7, 10);
    uniformityCheckBox = widgetNamed<QCheckBox>(uniformityWidget, "uniformityCheckBox", "uniformity");
    horizontalLayout_12->addWidget(uniformityCheckBox);
    hStretch(horizontalLayout_12);
    verticalLayout_18->addWidget(uniformityWidget);

    // Built like the rows above, not with them: its own gap (4) and a fixed stretch after the box.
    errorCheckWidget = widgetNamed<QWidget>(calibrationOptionsWidget, "errorCheckWidget");
    auto* horizontalLayout_11 = boxNamed<QHBoxLayout>(errorCheckWidget, "horizontalLayout_11", 0, 0, 0, 0, 0);
    lblUseGammaErrorCheck = caption(errorCheckWidget, "lblUseGammaErrorCheck", nullptr, false, 0);
    horizontalLayout_11->addWidget(lblUseGammaErrorCheck);
    // With a gap of 4 this box starts at 180 + 4 = 184 pixels, three to the left of the boxes in
    // the rows that use 7.
    hFixed(horizontalLayout_11, 4, 10);
    chkUseGammaErrorCheck = widgetNamed<QCheckBox>(errorCheckWidget, "chkUseGammaErrorCheck");
    horizontalLayout_11->addWidget(chkUseGammaErrorCheck);
    // The 217 is a size hint only; like the other stretches, this spacer takes whatever width is
    // left.
    hStretch(horizontalLayout_11, 217);
    verticalLayout_18->addWidget(errorCheckWidget);

    // The empty help key is not null, so widgetNamed stores an explicit empty help text on the
    // row; the combo box inside has its own key.
    uniformityCorrectionWidget = widgetNamed<QWidget>(calibrationOptionsWidget, "uniformityCorrectionWidget", "", true);
    uniformityCorrectionWidget->setMinimumHeight(20);
    auto* horizontalLayout_13 = boxNamed<QHBoxLayout>(uniformityCorrectionWidget, "horizontalLayout_13", 0, 0, 0, 0, 0);
    label = caption(uniformityCorrectionWidget, "label", nullptr, false, 0);
    horizontalLayout_13->addWidget(label);
    hFixed(horizontalLayout_13, 7, 10);
    cbxUniformityCorrectionGrid = widgetNamed<QComboBox>(uniformityCorrectionWidget, "cbxUniformityCorrectionGrid",
                                                         "uniformityCorrection", true);
    cbxUniformityCorrectionGrid->setMinimumWidth(120);
    horizontalLayout_13->addWidget(cbxUniformityCorrectionGrid);
    hStretch(horizontalLayout_13);
    verticalLayout_18->addWidget(uniformityCorrectionWidget);
    line_3 = divider(calibrationOptionsWidget, "line_3");
    verticalLayout_18->addWidget(line_3);
    verticalLayout_4->addWidget(calibrationOptionsWidget);
    // Takes all spare height below the last section. Without it the height would be spread among
    // the sections, and they would drift apart when one of them shrinks.
    spacer(verticalLayout_4, 20, 1, P::Minimum, P::Expanding);
    controlStackedWidget->addWidget(measurementPage);

    // The second page, index 1: opaque black, with no layout and no children.
    devicePage = widgetNamed<QWidget>(nullptr, "devicePage");
    devicePage->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 255);"));
    controlStackedWidget->addWidget(devicePage);
    gridLayout_3->addWidget(controlStackedWidget, 0, 0);

    // Right: chart, connection error or instrument calibration.
    _colorChartWidget = widgetNamed<QWidget>(page, "_colorChartWidget", nullptr, true);
    _colorChartWidget->setMinimumWidth(400);
    // Margins are 30 at the left, top and right and 60 at the bottom. At the minimum width of 400
    // this leaves 400 - 60 = 340 pixels for the stack, and the chart page's own margins of 20
    // leave 300, still more than the chart's minimum of 200.
    auto* verticalLayout_6 = boxNamed<QVBoxLayout>(_colorChartWidget, "verticalLayout_6", 0, 30, 30, 30, 60);
    // A stacked widget asks for the largest minimum size among its pages, so enlarging one page
    // can force this column wider or higher even while another page is showing.
    colorGridStackWidget = widgetNamed<QStackedWidget>(_colorChartWidget, "colorGridStackWidget");
    colorGridStackWidget->setStyleSheet(QStringLiteral("miniframe"));

    ColorGridPage = widgetNamed<QWidget>(nullptr, "ColorGridPage");
    ColorGridPage->setStyleSheet(QString());
    auto* verticalLayout_10 = boxNamed<QVBoxLayout>(ColorGridPage, "verticalLayout_10", 0, 20, 20, 20, 20);
    widget = widgetNamed<QWidget>(ColorGridPage, "widget");
    widget->setMinimumSize(200, 200);
    // The chart area expands both ways, so it gets the spare height and the instructions and
    // buttons below it stay as low as they need.
    widget->setSizePolicy(P::Expanding, P::Expanding);
    auto* verticalLayout_5 = boxNamed<QVBoxLayout>(widget, "verticalLayout_5", 0, 0, 0, 0, 0);
    _colorChartView = widgetNamed<QGraphicsView>(widget, "_colorChartView");
    _colorChartView->setSizePolicy(P::Preferred, P::Preferred);
    _colorChartView->setFocusPolicy(Qt::NoFocus);
    _colorChartView->setAutoFillBackground(false);
    // A property without a selector also applies to the children, so the view's viewport becomes
    // transparent too and the page shows through behind the chart.
    _colorChartView->setStyleSheet(QStringLiteral("background-color: transparent;"));
    _colorChartView->setFrameShape(QFrame::NoFrame);
    _colorChartView->setFrameShadow(QFrame::Raised);
    _colorChartView->setLineWidth(0);
    _colorChartView->setMidLineWidth(0);
    // With both scroll bars off, whatever part of the scene lies outside the view is simply cut
    // off, so the scene has to be fitted to the view by the code that sets it.
    _colorChartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _colorChartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalLayout_5->addWidget(_colorChartView);
    verticalLayout_10->addWidget(widget);
    auto* verticalLayout_9 = boxNamed<QVBoxLayout>(nullptr, "verticalLayout_9", -1, -1, -1, -1, 0);
    lblInstructions = widgetNamed<QLabel>(ColorGridPage, "lblInstructions");
    lblInstructions->setStyleSheet(QStringLiteral("gray_text"));
    lblInstructions->setAlignment(Qt::AlignCenter);
    // A failed calibration's reason is several sentences.
    lblInstructions->setWordWrap(true);
    verticalLayout_9->addWidget(lblInstructions);
    spacer(verticalLayout_9, 20, 20, P::Minimum, P::Fixed);
    auto* horizontalLayout_5 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_5");
    // Equal stretches at both ends keep the two buttons centred, with a fixed gap of 20 between
    // them.
    hStretch(horizontalLayout_5);
    btnCalibrate = macButton(ColorGridPage, "btnCalibrate", 80);
    horizontalLayout_5->addWidget(btnCalibrate);
    hFixed(horizontalLayout_5, 20, 20);
    btnStartMeasurement = macButton(ColorGridPage, "btnStartMeasurement", 125);
    horizontalLayout_5->addWidget(btnStartMeasurement);
    hStretch(horizontalLayout_5);
    verticalLayout_9->addLayout(horizontalLayout_5);
    // Icon and text share one widget, so the whole warning can be switched with one call. setupUi
    // leaves it visible.
    ambientWarningWidget = widgetNamed<QWidget>(ColorGridPage, "ambientWarningWidget");
    auto* verticalLayout_15 = boxNamed<QVBoxLayout>(ambientWarningWidget, "verticalLayout_15", -1, 0, 0, 0, 0);
    auto* horizontalLayout_18 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_18");
    hStretch(horizontalLayout_18);
    label_9 = warningIcon(ambientWarningWidget, "label_9", 24, 17);
    label_9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalLayout_18->addWidget(label_9);
    lblAmbientWarning = widgetNamed<QLabel>(ambientWarningWidget, "lblAmbientWarning");
    lblAmbientWarning->setStyleSheet(QStringLiteral("black_text"));
    lblAmbientWarning->setTextFormat(Qt::AutoText);
    lblAmbientWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAmbientWarning->setWordWrap(true);
    horizontalLayout_18->addWidget(lblAmbientWarning);
    hStretch(horizontalLayout_18);
    verticalLayout_15->addLayout(horizontalLayout_18);
    verticalLayout_9->addWidget(ambientWarningWidget);
    verticalLayout_10->addLayout(verticalLayout_9);
    colorGridStackWidget->addWidget(ColorGridPage);

    usbConnectionPage = widgetNamed<QWidget>(nullptr, "usbConnectionPage");
    auto* verticalLayout_14 = boxNamed<QVBoxLayout>(usbConnectionPage, "verticalLayout_14");
    auto* verticalLayout_13 = boxNamed<QVBoxLayout>(nullptr, "verticalLayout_13", 0, -1, 0, -1, 0);
    widget_2 = widgetNamed<QWidget>(usbConnectionPage, "widget_2");
    // The picture area takes the height that is left: the error box below it is fixed at 220
    // pixels and the button strip at 48, together 268.
    widget_2->setSizePolicy(P::Preferred, P::Expanding);
    auto* verticalLayout_17 = boxNamed<QVBoxLayout>(widget_2, "verticalLayout_17");
    usbPixmapWidget = widgetNamed<ReflectionContainerWidget>(widget_2, "usbPixmapWidget");
    usbPixmapWidget->setSizePolicy(P::Preferred, P::Preferred);
    verticalLayout_17->addWidget(usbPixmapWidget);
    verticalLayout_13->addWidget(widget_2);
    connectErrorWidget = widgetNamed<QWidget>(usbConnectionPage, "connectErrorWidget");
    connectErrorWidget->setMinimumHeight(220);
    connectErrorWidget->setMaximumHeight(220);
    auto* verticalLayout_20 = boxNamed<QVBoxLayout>(connectErrorWidget, "verticalLayout_20", 0, 0, 0, 0, 0);
    auto* horizontalLayout_21 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_21");
    lblConnectUsb = widgetNamed<QLabel>(connectErrorWidget, "lblConnectUsb");
    lblConnectUsb->setMinimumSize(40, 40);
    horizontalLayout_21->addWidget(lblConnectUsb);
    verticalLayout_20->addLayout(horizontalLayout_21);
    auto* horizontalLayout_22 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_22");
    hStretch(horizontalLayout_22, 166);
    lblConnectErrorIcon = warningIcon(connectErrorWidget, "lblConnectErrorIcon", 24, 17);
    lblConnectErrorIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalLayout_22->addWidget(lblConnectErrorIcon);
    lblConnectError = widgetNamed<QLabel>(connectErrorWidget, "lblConnectError");
    lblConnectError->setStyleSheet(QStringLiteral("black_text"));
    horizontalLayout_22->addWidget(lblConnectError);
    hStretch(horizontalLayout_22);
    verticalLayout_20->addLayout(horizontalLayout_22);
    // A read-only text box instead of a label, because the height is capped at 60: longer help
    // scrolls vertically, and lines wrap at the width of the box, so no horizontal bar is needed.
    txtErrorHelp = widgetNamed<QTextEdit>(connectErrorWidget, "txtErrorHelp");
    txtErrorHelp->setMaximumHeight(60);
    txtErrorHelp->setStyleSheet(QStringLiteral("black_text"));
    txtErrorHelp->setFrameShape(QFrame::NoFrame);
    txtErrorHelp->setFrameShadow(QFrame::Plain);
    txtErrorHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtErrorHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtErrorHelp->setReadOnly(true);
    verticalLayout_20->addWidget(txtErrorHelp);
    verticalLayout_13->addWidget(connectErrorWidget);
    widget_3 = widgetNamed<QWidget>(usbConnectionPage, "widget_3");
    widget_3->setMinimumHeight(48);
    widget_3->setMaximumHeight(48);
    auto* verticalLayout_3 = boxNamed<QVBoxLayout>(widget_3, "verticalLayout_3");
    auto* horizontalLayout_7 = boxNamed<QHBoxLayout>(nullptr, "horizontalLayout_7");
    hStretch(horizontalLayout_7);
    btnRetryUsbConnection = macButton(widget_3, "btnRetryUsbConnection", 100);
    // Together with the minimum of 100 this fixes the width, so unlike the other two buttons this
    // one does not grow with a longer translation.
    btnRetryUsbConnection->setMaximumSize(100, 24);
    btnRetryUsbConnection->setSizePolicy(P::Fixed, P::Fixed);
    horizontalLayout_7->addWidget(btnRetryUsbConnection);
    hStretch(horizontalLayout_7);
    verticalLayout_3->addLayout(horizontalLayout_7);
    verticalLayout_13->addWidget(widget_3);
    verticalLayout_14->addLayout(verticalLayout_13);
    colorGridStackWidget->addWidget(usbConnectionPage);

    deviceCalibrationPage = widgetNamed<QWidget>(nullptr, "deviceCalibrationPage");
    auto* gridLayout_2 = boxNamed<QGridLayout>(deviceCalibrationPage, "gridLayout_2", 0, 20, 20, 20, 20);
    // Nested while still empty and kept as a member, so that widgets can be put into the
    // calibration page later; those become children of deviceCalibrationPage.
    gridLayout = boxNamed<QGridLayout>(nullptr, "gridLayout");
    gridLayout_2->addLayout(gridLayout, 0, 0);
    colorGridStackWidget->addWidget(deviceCalibrationPage);
    verticalLayout_6->addWidget(colorGridStackWidget);
    gridLayout_3->addWidget(_colorChartWidget, 0, 1);

    // Has to come after the last widget is created, since it writes through the member pointers
    // without checking them.
    retranslateUi(page);
    controlStackedWidget->setCurrentIndex(0);
    // Selects by position, so the order of the addWidget calls matters: the chart page is 0, the
    // connection page 1 and the calibration page 2. The form therefore opens on the connection
    // page, and a page inserted before it would shift this choice.
    colorGridStackWidget->setCurrentIndex(1);
}

// Sets the texts again and can be repeated after a change of language. It also resets what may
// have been filled in since: the selected matrix, the calibration date and the instructions become
// empty, and the title and the error line return to their defaults. The caller has to put the
// current values back afterwards.
void DisplayMeasurementForm::retranslateUi(QWidget* page)
{
    // The context name and the English text together are the lookup key. If no translation is
    // found, the English text itself is shown.
    const auto tr = [](const char* text) { return QCoreApplication::translate("DisplayMeasurementForm", text); };
    page->setWindowTitle(tr("Form"));
    // The label's text is already empty, and QLabel ignores a text equal to the one it has, so the
    // pixmap stays. Any other text here would replace the picture.
    lblDisplayMeasurementIcon->setText(QString());
    displayMeasurementTitleLabel->setText(tr("Default Measurement"));
    instrumentButton->setText(tr("Measurement Instrument"));
    labelCalMatrix->setText(tr("Selected calibration matrix:"));
    selectedCalibrationMatrix->setText(QString());
    lblAcceleratedMode->setText(tr("Accelerated measurement mode:"));
    // The check boxes carry no text because their captions are separate labels on the left. No
    // buddy is set, so clicking a caption does not toggle its box.
    chbAcceleratedMode->setText(QString());
    measurementOptionsButton->setText(tr("Display Hardware Setup"));
    labelADC->setText(tr("Automatic Display Control (ADC):"));
    enableDDCCheckBox->setText(QString());
    label_10->setText(QString());
    label_3->setText(tr("ADC is not supported for this display"));
    label_2->setText(tr("Adjust brightness, contrast, and RGB gains manually:"));
    preCalCheckBox->setText(QString());
    calibrationOptionsButton->setText(tr("Calibration Setup"));
    lblCalibrationPreset->setText(tr("Calibration preset:"));
    label_4->setText(tr("Last Calibrated:"));
    calDateLabel->setText(QString());
    lblCalibrationPreset_2->setText(tr("Uniformity:"));
    uniformityCheckBox->setText(QString());
    lblUseGammaErrorCheck->setText(tr("Use error checking:"));
    chkUseGammaErrorCheck->setText(QString());
    label->setText(tr("Uniformity Correction:"));
    cbxUniformityCorrectionGrid->setStatusTip(QString());
    lblInstructions->setText(QString());
    btnCalibrate->setText(tr("Calibrate"));
    btnStartMeasurement->setText(tr("Start Measurement"));
    label_9->setText(QString());
    // The two spaces after "note:" and the one at the end are part of the lookup key; tidying them
    // up would lose the existing translations of this text.
    lblAmbientWarning->setText(tr("Please note:  The device connected does not support ambient measurements. Some of "
                                  "the options will be disabled if you proceed. "));
    lblConnectUsb->setText(QString());
    lblConnectErrorIcon->setText(QString());
    lblConnectError->setText(tr("Failed to connect."));
    btnRetryUsbConnection->setText(tr("Retry"));
}
