/*
 * Builds the widget tree of the measurement page in code: a left column of fixed width with the
 * settings sections, and a right column whose stack switches between the chart, a connection
 * notice, calibration and instructions. Small helpers create widgets with an object name, a style
 * and a size, and setupUi() puts them into nested layouts and keeps those needed later in members.
 * Texts are set apart from the structure, in retranslateUi(), which setupUi() calls last because
 * it needs the finished widgets. No signals are connected here, so folding, page changes and
 * button actions have to be wired by the user of the form.
 */
#include "MeasurementForm.h"

#include "ColorChartView.h"
#include "DravikStyleSliderWidget.h"
#include "FormWidgets.h"
#include "IlluminationConditionWidget.h"
#include "KvShrinkWidget.h"
#include "MeasurementConditionWidget.h"
#include "ResourcePictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Looks texts up under the context "MeasurementForm"; a text without a translation there comes
// back unchanged, so a different context name would silently leave the page in its source
// language.
QString tr(const char* text)
{
    return QCoreApplication::translate("MeasurementForm", text);
}

// Returns the widget with its concrete type, so creation, naming and assignment to a typed member
// fit in one expression. The style word is handed to setStyleSheet() exactly as given; without one
// the widget gets no sheet of its own.
template <typename T> T* named(T* w, const char* name, const char* style = nullptr)
{
    w->setObjectName(QString::fromLatin1(name));
    if (style)
        w->setStyleSheet(QString::fromLatin1(style));
    return w;
}

// A widget can carry only one layout, so this is called once for each widget and further rows are
// nested in the layout it returns.
QVBoxLayout* vbox(QWidget* on, const char* name)
{
    return formwidgets::tightBox<QVBoxLayout>(on, name);
}

QHBoxLayout* hbox(QWidget* on, const char* name)
{
    return formwidgets::tightBox<QHBoxLayout>(on, name);
}

// Gives a row that belongs to no widget yet. The caller has to pass it to addLayout(), which takes
// ownership; the widgets put into the row already have their parent from their constructor.
QHBoxLayout* hbox(const char* name)
{
    return formwidgets::tightBox<QHBoxLayout>(nullptr, name);
}

QFrame* line(QWidget* parent, const char* name)
{
    QFrame* f = formwidgets::divider(parent, name);
    f->setMaximumHeight(10);
    return f;
}

// The button starts checked, which stands for an unfolded section. Nothing is connected to it yet,
// so setChecked() triggers no folding here and the section's content has to start out visible to
// match.
QPushButton* sectionButton(QWidget* parent, const char* name)
{
    auto* b = named(new QPushButton(parent), name, "expandablebutton");
    b->setFixedHeight(24);
    QFont font = b->font();
    font.setPointSize(11);
    font.setBold(true);
    b->setFont(font);
    b->setIcon(formwidgets::foldingIcon());
    b->setCheckable(true);
    b->setChecked(true);
    b->setFlat(true);
    return b;
}

// A folding section's header: its button alone on a row added to `column`.
QPushButton* sectionHeader(QVBoxLayout* column, QWidget* parent, const char* rowName, const char* buttonName)
{
    // The header row and the section's content are separate entries of the column, so the button
    // stays in place when the content is hidden.
    auto* row = hbox(rowName);
    QPushButton* button = sectionButton(parent, buttonName);
    row->addWidget(button);
    row->addStretch(1);
    column->addLayout(row);
    return button;
}

// The fixed width of 180 lines up the controls of rows that lie in different layouts: with the gap
// of 7 that follows in most rows, they begin 187 pixels from the row's left edge. A label that
// needs another width would break that line.
QLabel* rightLabel(QWidget* parent, const char* name, const char* help)
{
    auto* l = named(new QLabel(parent), name);
    l->setFixedSize(180, 24);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setWordWrap(true);
    l->setWhatsThis(QString::fromLatin1(help));
    return l;
}

QPushButton* plusMinus(QWidget* parent, const char* name, const char* style, const char* help)
{
    auto* b = named(new QPushButton(parent), name, style);
    b->setFixedSize(22, 22);
    b->setFlat(true);
    b->setWhatsThis(QString::fromLatin1(help));
    return b;
}

// The width is a minimum only, while the height is fixed at 22. StrongFocus accepts focus from a
// click or the Tab key but not from the mouse wheel, so scrolling over the list does not move the
// focus to it.
QComboBox* combo(QWidget* parent, const char* name, int minWidth, const char* help)
{
    auto* c = named(new QComboBox(parent), name);
    c->setMinimumSize(minWidth, 22);
    c->setFixedHeight(22);
    c->setFocusPolicy(Qt::StrongFocus);
    c->setWhatsThis(QString::fromLatin1(help));
    return c;
}

} // namespace

// Expects a page that has no layout yet and is called once for each form, as a second call would
// overwrite the members. The page ends up owning the whole tree, so the member pointers are valid
// only as long as it lives.
void MeasurementForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "MeasurementForm", 897, 609);
    page->setMaximumSize(5600, 4500);
    page->setStyleSheet(QStringLiteral("setuppage"));
    page->setMouseTracking(true);
    auto* columns = hbox(page, "horizontalLayout_4");

    // ---- left column
    _controlWidget = named(new QWidget(page), "_controlWidget");
    _controlWidget->setMinimumSize(450, 0);
    // Equal minimum and maximum widths pin the column at 450 pixels, while 16777215 is Qt's value
    // for an unlimited height. The margins of 10 and 5 leave 435 pixels for the rows, which the
    // fixed widths further down have to fit into.
    _controlWidget->setMaximumSize(450, 16777215);
    auto* left = vbox(_controlWidget, "verticalLayout_22");
    left->setContentsMargins(10, 10, 5, 0);

    auto* title = hbox("horizontalLayout_14");
    title->setSpacing(6);
    label_4 = named(new QLabel(_controlWidget), "label_4");
    label_4->setPixmap(QPixmap(QStringLiteral(":/Measurements-icon-16x16.png")));
    label_4->setMaximumSize(25, 25);
    _measurementTitleLabel = named(new QLabel(_controlWidget), "_measurementTitleLabel", "headline");
    _measurementTitleLabel->setFixedHeight(26);
    title->addWidget(label_4);
    title->addWidget(_measurementTitleLabel);
    title->addStretch(1);
    left->addLayout(title);
    left->addWidget(line(_controlWidget, "line_3"));

    instrumentButton = sectionHeader(left, _controlWidget, "horizontalLayout_10", "instrumentButton");
    measurementInstrumentWidget = named(new KvShrinkWidget(_controlWidget), "measurementInstrumentWidget");
    auto* instrument = vbox(measurementInstrumentWidget, "verticalLayout_2");
    auto* statusRow = hbox("horizontalLayout_15");
    // A margin of -1 falls back to the default, which is zero for a layout nested in another one,
    // so only the 6 pixels at the bottom take effect.
    statusRow->setContentsMargins(-1, -1, -1, 6);
    measurmentStatusWidget = named(new QWidget(measurementInstrumentWidget), "measurmentStatusWidget");
    measurmentStatusWidget->setFixedSize(340, 92);
    // The layout is installed empty, so that a status panel added to it later fills the fixed area
    // of 340 x 92.
    vbox(measurmentStatusWidget, "verticalLayout_8");
    statusRow->addStretch(1);
    statusRow->addWidget(measurmentStatusWidget);
    statusRow->addStretch(1);
    instrument->addLayout(statusRow);
    deviceInfoWidget = named(new QWidget(measurementInstrumentWidget), "deviceInfoWidget");
    auto* info = vbox(deviceInfoWidget, "verticalLayout_37");
    MModeWidget = named(new QWidget(deviceInfoWidget), "MModeWidget");
    MModeWidget->setWhatsThis(QStringLiteral("measurementmode"));
    auto* modeRow = hbox(MModeWidget, "horizontalLayout_5");
    modeRow->setContentsMargins(0, 0, 0, 5);
    lblMeasurementMode = rightLabel(MModeWidget, "lblMeasurementMode", "measurementmode");
    // The four modes take at least 4 x 24 = 96 pixels in height. Top alignment here, with the
    // margin of 3 above and the stretch below in the label's own column, keeps the caption beside
    // the first mode instead of halfway down.
    lblMeasurementMode->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* modeLabelColumn = new QVBoxLayout;
    modeLabelColumn->setContentsMargins(0, 3, 0, 0);
    modeLabelColumn->addWidget(lblMeasurementMode);
    modeLabelColumn->addStretch(1);
    modeRow->addLayout(modeLabelColumn);
    modeRow->addSpacing(7);
    auto* modes = new QVBoxLayout;
    modes->setObjectName(QStringLiteral("verticalLayout_23"));
    // Each call appends to the modes layout, so the order of the calls is the order on screen. All
    // buttons share MModeWidget as parent, which is what makes them exclude one another; one with
    // a different parent could be checked alongside the rest. None is checked here, so the
    // starting mode has to be chosen afterwards.
    auto radio = [&](const char* name) {
        auto* r = named(new QRadioButton(MModeWidget), name, "setuppage");
        r->setMinimumHeight(24);
        r->setMaximumHeight(32);
        r->setWhatsThis(QStringLiteral("measurementmode"));
        modes->addWidget(r);
        return r;
    };
    spotMode = radio("spotMode");
    singleScan = radio("singleScan");
    dualSpotMode = radio("dualSpotMode");
    dualScan = radio("dualScan");
    modeRow->addLayout(modes);
    modeRow->addStretch(1);
    info->addWidget(MModeWidget);
    WidgetChkBox = named(new QWidget(deviceInfoWidget), "WidgetChkBox");
    auto* checks = hbox(WidgetChkBox, "horizontalLayout_35");
    // Captions and check boxes stand in two separate columns and are paired only by their order.
    // Hiding a caption without its box, or adding to one column alone, shifts the rows against
    // each other.
    auto* checkLabels = new QVBoxLayout;
    lblLowResolutionTestChart = rightLabel(WidgetChkBox, "lblLowResolutionTestChart", "lowresolutiontestchart");
    lblBarcode = rightLabel(WidgetChkBox, "lblBarcode", "measurementbarcode");
    checkLabels->addWidget(lblLowResolutionTestChart);
    checkLabels->addWidget(lblBarcode);
    auto* checkBoxes = new QVBoxLayout;
    lowResolutionTestChartCheckBox = named(new QCheckBox(WidgetChkBox), "lowResolutionTestChartCheckBox");
    lowResolutionTestChartCheckBox->setMaximumHeight(24);
    lowResolutionTestChartCheckBox->setWhatsThis(QStringLiteral("lowresolutiontestchart"));
    barcodeCheckBox = named(new QCheckBox(WidgetChkBox), "barcodeCheckBox");
    barcodeCheckBox->setMaximumHeight(24);
    barcodeCheckBox->setWhatsThis(QStringLiteral("measurementbarcode"));
    checkBoxes->addWidget(lowResolutionTestChartCheckBox);
    checkBoxes->addWidget(barcodeCheckBox);
    checks->addLayout(checkLabels);
    checks->addSpacing(9);
    checks->addLayout(checkBoxes);
    checks->addStretch(1);
    info->addWidget(WidgetChkBox);
    instrument->addWidget(deviceInfoWidget);
    left->addWidget(measurementInstrumentWidget);
    left->addWidget(line(_controlWidget, "line"));

    btnMeasurementConditions = sectionHeader(left, _controlWidget, "horizontalLayout_21", "btnMeasurementConditions");
    measurementCondWidget = named(new QWidget(_controlWidget), "measurementCondWidget");
    auto* parameters = vbox(measurementCondWidget, "verticalLayout_5");
    // Its constructor leaves the standard at "?" and the mismatch area hidden, so it can be shown
    // before any measurement data is known.
    measurementConditionWidget = new MeasurementConditionWidget(measurementCondWidget);
    measurementConditionWidget->setObjectName(QStringLiteral("measurementConditionWidget"));
    measurementConditionWidget->setWhatsThis(QStringLiteral("KVGA"));
    parameters->addWidget(measurementConditionWidget);
    auto* geometry = hbox("horizontalLayout_31");
    lblMeasurementBacking_2 = rightLabel(measurementCondWidget, "lblMeasurementBacking_2", "measurementbacking");
    lblMeasGeo = named(new QLabel(measurementCondWidget), "lblMeasGeo", "datalabel");
    lblMeasGeo->setFixedHeight(24);
    QFont bold = lblMeasGeo->font();
    bold.setBold(true);
    lblMeasGeo->setFont(bold);
    lblMeasGeo->setWhatsThis(QStringLiteral("measurementbacking"));
    geometry->addWidget(lblMeasurementBacking_2);
    geometry->addSpacing(7);
    geometry->addWidget(lblMeasGeo);
    geometry->addStretch(1);
    parameters->addLayout(geometry);
    illuminationWidget = new IlluminationConditionWidget(measurementCondWidget);
    illuminationWidget->setObjectName(QStringLiteral("illuminationWidget"));
    illuminationWidget->setWhatsThis(QStringLiteral("measurementcondition"));
    parameters->addWidget(illuminationWidget);
    left->addWidget(measurementCondWidget);
    // Kept in a member so that it can be hidden together with the averaging section; the other
    // dividers of this column can be reached only by their object names.
    _averageMeasurementLineFrame = line(_controlWidget, "_averageMeasurementLineFrame");
    left->addWidget(_averageMeasurementLineFrame);

    // The header gets a widget of its own instead of a bare row, since a widget can be hidden as a
    // whole and a layout cannot. The complete section is this widget together with
    // averagingButtonWidget.
    AveraginBtnWidget = named(new QWidget(_controlWidget), "AveraginBtnWidget");
    auto* averagingRow = hbox(AveraginBtnWidget, "horizontalLayout_33");
    averagingButton = sectionButton(AveraginBtnWidget, "averagingButton");
    averagingRow->addWidget(averagingButton);
    averagingRow->addStretch(1);
    left->addWidget(AveraginBtnWidget);
    averagingButtonWidget = named(new KvShrinkWidget(_controlWidget), "averagingButtonWidget");
    auto* averaging = vbox(averagingButtonWidget, "verticalLayout_3");
    auto* mpp = hbox("horizontalLayout_7");
    lblMpp = rightLabel(averagingButtonWidget, "lblMpp", "measurementsperpatch");
    numberOfMeasurementPerPatch = named(new DravikStyleSliderWidget(averagingButtonWidget), "numberOfMeasurementPerPatch");
    numberOfMeasurementPerPatch->setMinimumSize(232, 24);
    // Together with the minimum this fixes the slider at 232 pixels, the minimum width of the type
    // lists below, so the row needs 180 + 7 + 232 = 419 of the 435 available.
    numberOfMeasurementPerPatch->setMaximumWidth(232);
    mpp->addWidget(lblMpp);
    mpp->addSpacing(7);
    mpp->addWidget(numberOfMeasurementPerPatch);
    mpp->addStretch(1);
    averaging->addLayout(mpp);
    left->addWidget(averagingButtonWidget);
    left->addWidget(line(_controlWidget, "averageLineFrame"));

    _paperPrinterWidget = named(new QWidget(_controlWidget), "_paperPrinterWidget");
    auto* paperPrinter = vbox(_paperPrinterWidget, "verticalLayout_26");
    // The pointer parameters are references to members, which receive the widgets created here.
    // Plus, minus and header button have the same type, so the compiler does not notice members
    // passed in the wrong order; each has to stand before its own object name.
    auto headerRow = [&](const char* layoutName, QPushButton*& button, const char* buttonName, QComboBox*& list,
                         const char* listName, QPushButton*& plus, const char* plusName, QPushButton*& minus,
                         const char* minusName, const char* help) {
        auto* row = hbox(layoutName);
        button = sectionButton(_paperPrinterWidget, buttonName);
        // Replaces the height-only limit from sectionButton() with the width of rightLabel(), so
        // the list starts at 187 like those in the type rows. The row then needs 180 + 7 + 180 + 7
        // + 22 + 22 = 418 pixels.
        button->setFixedSize(180, 24);
        button->setWhatsThis(QString::fromLatin1(help));
        list = combo(_paperPrinterWidget, listName, 180, help);
        plus = plusMinus(_paperPrinterWidget, plusName, "btn_plus", help);
        minus = plusMinus(_paperPrinterWidget, minusName, "btn_minus", help);
        row->addWidget(button);
        row->addSpacing(7);
        row->addWidget(list);
        row->addSpacing(7);
        row->addWidget(plus);
        row->addWidget(minus);
        row->addStretch(1);
        paperPrinter->addLayout(row);
    };
    // Unlike the header row, the type row lives in a container widget, so that it can be folded
    // away under its header by hiding that one widget. Label and list are children of the
    // container and disappear with it.
    auto typeRow = [&](QWidget*& container, const char* containerName, QLabel*& label, const char* labelName,
                       QComboBox*& list, const char* listName, const char* help) {
        container = named(new QWidget(_paperPrinterWidget), containerName);
        auto* row = hbox(container, "horizontalLayout_13");
        row->setContentsMargins(0, 0, 0, 3);
        label = rightLabel(container, labelName, help);
        list = combo(container, listName, 232, help);
        row->addWidget(label);
        row->addSpacing(7);
        row->addWidget(list);
        row->addStretch(1);
        paperPrinter->addWidget(container);
    };
    // Both lambdas append to paperPrinter, so each type row has to follow its header row directly
    // to appear beneath it.
    headerRow("horizontalLayout_2", printerButton, "printerButton", cbPrinter, "cbPrinter", btnPrinterPlus,
              "btnPrinterPlus", btnPrinterMinus, "btnPrinterMinus", "printer");
    typeRow(printerWidget, "printerWidget", lblPrinterType, "lblPrinterType", cbPrinterType, "cbPrinterType",
            "printertype");
    paperPrinter->addWidget(line(_paperPrinterWidget, "linePrinter"));
    headerRow("horizontalLayout_8", paperButton, "paperButton", cbPaper, "cbPaper", btnPaperPlus, "btnPaperPlus",
              btnPaperMinus, "btnPaperMinus", "paper");
    typeRow(paperWidget, "paperWidget", lblPaperType, "lblPaperType", cbPaperType, "cbPaperType", "papertype");
    paperPrinter->addWidget(line(_paperPrinterWidget, "linePaper"));
    left->addWidget(_paperPrinterWidget);
    // Takes up the spare height below the last section, so the sections stay at the top and close
    // up when one is folded.
    left->addStretch(1);
    columns->addWidget(_controlWidget);

    // ---- right column
    _colorChartWidget = named(new QWidget(page), "_colorChartWidget");
    _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _colorChartWidget->setMinimumWidth(300);
    auto* right = vbox(_colorChartWidget, "verticalLayout_4");
    auto* frame = named(new QWidget(_colorChartWidget), "widget");
    frame->setWhatsThis(QStringLiteral("patchviewer"));
    auto* frameLayout = vbox(frame, "verticalLayout_6");
    frameLayout->setContentsMargins(30, 30, 30, 60);
    // The order of the addWidget() calls below sets the page indexes: 0 measurement, 1 connection,
    // 2 calibration, 3 instructions. A page inserted in between would shift those after it, which
    // matters to code that selects by number rather than by page pointer.
    stackedWidget = named(new QStackedWidget(frame), "stackedWidget", "inkbutton");

    // Created without a parent, like the other pages of the stack; addWidget() makes the stack its
    // owner, so a page that is never added would stay unowned.
    measurementPage = named(new QWidget, "measurementPage");
    auto* measurement = vbox(measurementPage, "verticalLayout_10");
    auto* titleBar = named(new QWidget(measurementPage), "widget_2", "minititlebar");
    titleBar->setFixedHeight(28);
    auto* bar = hbox(titleBar, "horizontalLayout_9");
    _pageLabel = named(new QLabel(titleBar), "_pageLabel");
    _pageBackButton = named(new QPushButton(titleBar), "_pageBackButton", "minibutton_left");
    _pageForwardButton = named(new QPushButton(titleBar), "_pageForwardButton", "minibutton_right");
    // Each icon holds a normal and a disabled picture and the button picks one by its state, so
    // enabling or disabling the button is enough to change the arrow.
    QIcon back, forward;
    addPicture(back, QStringLiteral(":/oxelg2style/minibuttons/Left-arrow-14x14.png"));
    addPicture(back, QStringLiteral(":/oxelg2style/minibuttons/Left-arrow-disabled-14x14.png"), QIcon::Disabled);
    addPicture(forward, QStringLiteral(":/oxelg2style/minibuttons/Right-arrow-14x14.png"));
    addPicture(forward, QStringLiteral(":/oxelg2style/minibuttons/Right-arrow-disabled-14x14.png"), QIcon::Disabled);
    _pageBackButton->setIcon(back);
    _pageForwardButton->setIcon(forward);
    // The two stretches centre the page label in the space left of the arrow buttons, not across
    // the full width of the bar.
    bar->addStretch(1);
    bar->addWidget(_pageLabel);
    bar->addStretch(1);
    bar->addWidget(_pageBackButton);
    bar->addWidget(_pageForwardButton);
    bar->addSpacing(10);
    measurement->addWidget(titleBar);
    auto* chartFrame = named(new QWidget(measurementPage), "widget_3", "miniframe");
    auto* chart = vbox(chartFrame, "verticalLayout_9");
    // Shares the frame with the chart view, which takes the spare height through its stretch of 1.
    // No text is set here or in retranslateUi(), so the label is empty until a message is written
    // to it.
    _messageLabel = named(new QLabel(chartFrame), "_messageLabel", "big_text");
    _messageLabel->setWordWrap(true);
    _colorChartView = named(new ColorChartView(chartFrame), "_colorChartView");
    _colorChartView->setMinimumSize(250, 250);
    chart->addWidget(_messageLabel);
    chart->addWidget(_colorChartView, 1);
    measurement->addWidget(chartFrame, 1);
    auto* actions = named(new QWidget(measurementPage), "widget_4");
    auto* actionRow = hbox(actions, "horizontalLayout_12");
    // This button and measureButton belong to the chart page; calibrateBtn and measureBtn on later
    // pages are separate widgets with the same captions. Connecting or disabling one of a pair
    // does nothing to the other.
    calibrateButton = named(new QPushButton(actions), "calibrateButton", "mac_btn_single");
    measureButton = named(new QPushButton(actions), "measureButton", "mac_btn_single");
    cancelButton = named(new QPushButton(actions), "cancelButton", "mac_btn_single");
    actionRow->addStretch(1);
    actionRow->addWidget(calibrateButton);
    actionRow->addWidget(measureButton);
    actionRow->addWidget(cancelButton);
    actionRow->addStretch(1);
    measurement->addWidget(actions);
    stackedWidget->addWidget(measurementPage);

    connectionPage = named(new QWidget, "connectionPage");
    auto* connection = new QVBoxLayout(connectionPage);
    connection->setObjectName(QStringLiteral("verticalLayout_12"));
    label_3 = named(new QLabel(connectionPage), "label_3", "big_text");
    label_3->setAlignment(Qt::AlignCenter);
    label_3->setWordWrap(true);
    connection->addStretch(1);
    connection->addWidget(label_3);
    connection->addStretch(1);
    stackedWidget->addWidget(connectionPage);

    // The instrument's calibration picture and its instructions on the light picture ground the
    // instrument panels are drawn for (their dark text would not read on the page's own).
    calibrationPage = named(new QWidget, "calibrationPage", "miniframe");
    auto* calibration = new QVBoxLayout(calibrationPage);
    calibration->setObjectName(QStringLiteral("verticalLayout_14"));
    calibrationContent = named(new QWidget(calibrationPage), "calibrationContent");
    // An empty layout waiting for the instrument's panel. The content area has the stretch of 1,
    // so the panel gets the height that the button row leaves over.
    vbox(calibrationContent, "verticalLayout_18");
    calibrateBtn = named(new QPushButton(calibrationPage), "calibrateBtn", "mac_btn_single");
    calibration->addWidget(calibrationContent, 1);
    auto* calibrateRow = new QHBoxLayout;
    calibrateRow->addStretch(1);
    calibrateRow->addWidget(calibrateBtn);
    calibrateRow->addStretch(1);
    calibration->addLayout(calibrateRow);
    stackedWidget->addWidget(calibrationPage);

    instructionsPage = named(new QWidget, "instructionsPage");
    auto* instructions = vbox(instructionsPage, "verticalLayout_16");
    instructionsContent = named(new QWidget(instructionsPage), "instructionsContent");
    // Works like calibrationContent: the instructions are added to this layout later, above the
    // measure button.
    vbox(instructionsContent, "verticalLayout_19");
    measureBtn = named(new QPushButton(instructionsPage), "measureBtn", "mac_btn_single");
    instructions->addWidget(instructionsContent, 1);
    auto* measureRow = hbox("horizontalLayout_20");
    measureRow->addStretch(1);
    measureRow->addWidget(measureBtn);
    measureRow->addStretch(1);
    instructions->addLayout(measureRow);
    stackedWidget->addWidget(instructionsPage);
    stackedWidget->setCurrentIndex(0);

    frameLayout->addWidget(stackedWidget);
    right->addWidget(frame);
    // Only this column has a stretch, so all width beyond the 450 pixels on the left goes to the
    // chart side.
    columns->addWidget(_colorChartWidget, 1);
    // Has to come last: retranslateUi() dereferences members from both columns, which are not set
    // before this point.
    retranslateUi(page);
}

// Can be called again after a language change, but it also puts back the starting texts of the
// title, the geometry value and the page label. Whoever calls it has to write the current values
// again afterwards.
void MeasurementForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(tr("Form"));
    _measurementTitleLabel->setText(tr("Default measurement"));
    instrumentButton->setText(tr("Measurement Instrument"));
    lblMeasurementMode->setText(tr("Measurement Mode:"));
    spotMode->setText(tr("Spot (M0)"));
    singleScan->setText(tr("Single scan (M0)"));
    dualSpotMode->setText(tr("Dual spot (M0,M1,M2 and OBC)"));
    dualScan->setText(tr("Dual scan (M0,M1,M2 and OBC)"));
    lblLowResolutionTestChart->setText(tr("Low resolution test chart:"));
    lblBarcode->setText(tr("Use barcode to identify test chart:"));
    btnMeasurementConditions->setText(tr("Measurement Data Parameters"));
    lblMeasurementBacking_2->setText(tr("Measurement geometry:"));
    // A placeholder that is not translated; it stands until the real geometry is known and returns
    // with every call.
    lblMeasGeo->setText(QStringLiteral("<html><head/><body><p>?</p></body></html>"));
    averagingButton->setText(tr("Averaging"));
    lblMpp->setText(tr("Measurements per patch:"));
    printerButton->setText(tr("Printer Information"));
    lblPrinterType->setText(tr("Type:"));
    paperButton->setText(tr("Paper Information"));
    lblPaperType->setText(tr("Type:"));
    // The markers stay in the label until numbers are filled in, for page 2 of 5 as "Page 2 of 5".
    // Filling them in uses them up, so each page change has to start from the template and not
    // from the label's current text.
    _pageLabel->setText(tr("Page %1 of %2"));
    _colorChartView->setToolTip(tr("Double Click to view Patch Data"));
    _colorChartView->setStatusTip(tr("Double Click to view Patch Data"));
    calibrateButton->setText(tr("Calibrate"));
    measureButton->setText(tr("Measure"));
    cancelButton->setText(tr("Cancel"));
    label_3->setText(tr("Please connect a measurement device to your computer."));
    calibrateBtn->setText(tr("Calibrate"));
    measureBtn->setText(tr("Measure"));
}
