/*
 * Builds the widget tree of a test chart settings page: a control column of fixed width on the
 * left and a preview column that takes the remaining width on the right. setupUi creates the
 * widgets, stores them in the form's members and stacks the sections in one vertical layout; the
 * file-local helpers give rows, sliders, labels and buttons their shared presets. The visible
 * texts and most list entries come from retranslateUi, which setupUi calls once the tree is
 * complete and before it picks the default list entries. This code connects no signals and hides
 * nothing, so folding, warnings, units and paging are left to whoever uses the members.
 */
#include "TestChartForm.h"

#include "DravikStyleSliderWidget.h"
#include "FormSections.h"
#include "FormWidgets.h"
#include "KvShrinkWidget.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Qt's own default for a widget's maximum width or height, (1 << 24) - 1, so passing it as a
// maximum means that no limit is set on that side.
constexpr int kUnbounded = 16777215;
const char* const kWarningSign = ":/oxelg2style/LandingPage/Update-27x27 Kopie.png";

// Looks texts up in the translation context "TestChartForm", so catalogue entries have to be filed
// under exactly that name. A text without a translation comes back as it was passed in.
QString tr(const char* text)
{
    return QCoreApplication::translate("TestChartForm", text);
}

using formwidgets::named;

// The new layout has no parent. It gets an owner when the caller hands it to setLayout or
// addLayout, so each result has to reach one of the two or it leaks. A negative spacing leaves
// Qt's default in place, as for verticalLayout_11, while 0 removes the space between items and
// leaves it to explicit spacers.
template <typename L>
L* layout(const char* name, int spacing = -1)
{
    auto* l = new L;
    l->setObjectName(QString::fromLatin1(name));
    if (spacing >= 0)
        l->setSpacing(spacing);
    return l;
}

// Stores a help key, not a sentence, in the widget's What's This text. Mouse tracking makes Qt
// deliver move events with no button pressed, so the pointer can be followed while it merely
// hovers. Passing false leaves the tracking state as it is; it doesn't switch it off. An empty key
// is used for containers that have tracking but no help topic of their own.
void help(QWidget* w, const char* key, bool tracking = true)
{
    w->setWhatsThis(QString::fromLatin1(key));
    if (tracking)
        w->setMouseTracking(true);
}

// The Fixed policy is horizontal, so this is meant for rows: the width neither grows nor shrinks,
// and the height is just a lower bound. The layout takes ownership of the spacer.
void gap(QBoxLayout* l, int w, int h = 0)
{
    l->addItem(new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

// Here the width is a wish, not a minimum: an Expanding spacer takes up spare room and also gives
// way down to nothing when the row is tight.
void stretch(QBoxLayout* l, int w, int h = 0)
{
    l->addItem(new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QFrame* divider(QWidget* parent, const char* name)
{
    // The namespace has to be spelled out. An unqualified call would find this function itself and
    // recurse without end.
    QFrame* line = formwidgets::divider(parent, name);
    line->setMaximumHeight(10);
    return line;
}

QPushButton* sectionButton(QWidget* parent, const char* name, const char* key)
{
    auto* b = formwidgets::foldingSectionButton(parent, name, key);
    // A fixed size sets minimum and maximum together, so a caller that wants a button able to grow
    // has to set both again, as is done for patchLayoutButton. The 180 pixels match the labels of
    // rowLabel, which lines headers and rows up.
    b->setFixedSize(180, 24);
    return b;
}

// Makes the palette's Light role fully transparent (white with alpha 0). The colour is set in the
// active, inactive and disabled groups because a widget switches group with its state, and a group
// left out would bring the opaque colour back. palette() gives a copy to work on, so nothing
// changes until setPalette.
void clearLight(QWidget* w)
{
    QPalette palette = w->palette();
    const QBrush clear(QColor(255, 255, 255, 0), Qt::SolidPattern);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(g, QPalette::Light, clear);
    w->setPalette(palette);
}

// The caption at the left of a setting. With the default maxWidth, minimum and maximum are both
// 180, so the controls to its right start at the same x in each row; kUnbounded lets a caption
// grow instead. The height may go from 24 to 48 so that a long translation can wrap. Callers that
// need other limits override them afterwards, so the order of those calls matters.
QLabel* rowLabel(QWidget* parent, const char* name, const char* key, int maxWidth = 180)
{
    auto* l = named<QLabel>(parent, name);
    l->setMinimumSize(180, 24);
    l->setMaximumSize(maxWidth, 48);
    help(l, key);
    l->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    l->setWordWrap(true);
    return l;
}

// The number of decimals goes in by property name. setProperty doesn't fail to compile on a
// misspelt name: Qt would just store a dynamic property that nothing reads. No range, step or
// value is set here, so a slider from this helper still needs them before use.
DravikStyleSliderWidget* valueSlider(QWidget* parent, const char* name, const char* key)
{
    auto* s = named<DravikStyleSliderWidget>(parent, name);
    help(s, key);
    s->setProperty("numDecimal", 1);
    return s;
}

// Minimum and maximum width are both 20, enough for a short unit, so switching between "mm" and
// "in" doesn't move the slider beside it. If the font family isn't installed, Qt substitutes
// another one and the point size still applies.
QLabel* unitLabel(QWidget* parent, const char* name)
{
    auto* l = named<QLabel>(parent, name);
    l->setMinimumSize(20, 24);
    l->setMaximumSize(20, kUnbounded);
    QFont font(QStringLiteral("Calibri"));
    font.setPointSize(12);
    l->setFont(font);
    l->setWhatsThis(QString());
    return l;
}

// The sign is created visible and stays so until someone hides it.
QLabel* warningSign(QWidget* parent, const char* name)
{
    auto* l = named<QLabel>(parent, name);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    l->setMinimumSize(24, 17);
    l->setMaximumSize(kUnbounded, kUnbounded);
    l->setPixmap(QPixmap(QString::fromLatin1(kWarningSign)));
    l->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The size is fixed at 225 by 22 for every list made here. Size policies that callers set later
// can't stretch a list beyond that, because the maximum wins over the policy.
QComboBox* combo(QWidget* parent, const char* name, const char* key)
{
    auto* c = named<QComboBox>(parent, name);
    c->setFixedSize(225, 22);
    help(c, key);
    return c;
}

// Builds a flat picture button for the preview's title bar. The icon carries one picture for the
// normal and one for the disabled state, so disabling the button swaps the arrow without further
// code. The marker is a bare word kept in the style sheet property, not a style rule, so treat it
// as an identifier and keep its spelling.
QPushButton* miniButton(QWidget* parent, const char* name, const char* marker, int width, const char* icon,
                        const char* disabledIcon, QSizePolicy::Policy vertical)
{
    auto* b = named<QPushButton>(parent, name);
    b->setSizePolicy(QSizePolicy::Minimum, vertical);
    b->setFixedSize(width, 22);
    b->setStyleSheet(QString::fromLatin1(marker));
    QIcon i;
    addPicture(i, QString::fromLatin1(icon), QIcon::Normal, QIcon::Off);
    addPicture(i, QString::fromLatin1(disabledIcon), QIcon::Disabled, QIcon::Off);
    b->setIcon(i);
    b->setIconSize(QSize(14, 14));
    b->setFlat(true);
    return b;
}

// Just the width has a minimum. A longer translated caption can therefore widen the button, while
// a short one still gives 100 pixels.
QPushButton* outputButton(QWidget* parent, const char* name)
{
    auto* b = named<QPushButton>(parent, name);
    b->setMinimumSize(100, 0);
    help(b, "");
    b->setStyleSheet(QStringLiteral("mac_btn_single"));
    b->setFlat(true);
    return b;
}

// The button isn't checkable, so it keeps no state: the chosen orientation can't be read back from
// it and has to be stored elsewhere when a click arrives. Both orientation buttons share one help
// key.
QPushButton* orientationButton(QWidget* parent, const char* name, const char* icon, QSize iconSize)
{
    auto* b = named<QPushButton>(parent, name);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setFixedSize(40, 40);
    help(b, "pageorientation");
    b->setStyleSheet(QStringLiteral("btn_workflow"));
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    b->setIconSize(iconSize);
    b->setFlat(true);
    b->setCheckable(false);
    return b;
}

// Qt makes radio buttons exclusive among those with the same parent widget. The four modes work as
// one choice because they're all created with MModeWidget as parent; giving one of them another
// parent would let two be selected at once.
QRadioButton* modeButton(QWidget* parent, const char* name)
{
    auto* r = named<QRadioButton>(parent, name);
    r->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    r->setMinimumSize(0, 24);
    r->setMaximumSize(kUnbounded, 32);
    help(r, "measurementmode", false);
    r->setStyleSheet(QStringLiteral("setuppage"));
    return r;
}

// A slider row of the patch layout: label, gap 7, slider, gap 3, unit.
QHBoxLayout* patchRow(const char* name, QLabel* label, DravikStyleSliderWidget* slider, QLabel* unit)
{
    // The three widgets already have their parent when they arrive here; the row just arranges
    // them. It's returned without an owner, so the caller has to add it to a layout.
    auto* row = layout<QHBoxLayout>(name, 0);
    clearLight(label);
    row->addWidget(label);
    gap(row, 7);
    slider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The small minimum width lets the slider absorb whatever the fixed parts of the row leave
    // over, unlike the paper size sliders, which are fixed at 226.
    slider->setMinimumSize(24, 24);
    row->addWidget(slider);
    gap(row, 3);
    // Lowers the 24 pixel minimum height that unitLabel has set, so the slider determines the
    // height of the row.
    unit->setMinimumSize(20, 0);
    row->addWidget(unit);
    return row;
}

} // namespace

// Call this once, on a page that has no layout yet, since Qt refuses a second layout on a widget.
// Until it has run, the members used by retranslateUi don't point to the form's widgets. The
// numbers in the comments below are the positions of the sections in verticalLayout_8, and the
// stretch set near the end relies on them.
void TestChartForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "TestChartForm", 975, 1003);
    page->setMinimumSize(0, 0);
    page->setMaximumSize(4400, 2200);
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));

    horizontalLayout = layout<QHBoxLayout>("horizontalLayout", 0);
    horizontalLayout->setContentsMargins(10, 10, 5, 0);
    // Installing the layout before it's filled means that layouts and widgets added below belong
    // to the page's tree at once and are destroyed with it.
    page->setLayout(horizontalLayout);

    // ---- the control column
    _controlWidget = named<QWidget>(page, "_controlWidget");
    // Equal minimum and maximum width pin the column at 450 pixels, so resizing the page changes
    // the preview's width and not this one.
    _controlWidget->setMinimumSize(450, 0);
    _controlWidget->setMaximumSize(450, kUnbounded);
    help(_controlWidget, "");
    _controlWidget->setStyleSheet(QStringLiteral("imageline"));
    verticalLayout_8 = layout<QVBoxLayout>("verticalLayout_8", 9);
    verticalLayout_8->setContentsMargins(0, 0, 0, 0);
    _controlWidget->setLayout(verticalLayout_8);
    QWidget* c = _controlWidget;

    // 0 title row
    auto* titleRow = layout<QHBoxLayout>("horizontalLayout_14", 6);
    // A margin of -1 leaves that side at Qt's default. For a layout nested in another, as here,
    // the default is 0; for one installed on a widget it's the style's own margin.
    titleRow->setContentsMargins(-1, 0, -1, -1);
    label_4 = named<QLabel>(c, "label_4");
    label_4->setMaximumSize(25, 25);
    label_4->setWhatsThis(QString());
    label_4->setPixmap(QPixmap(QStringLiteral(":/Testchart-icon-16x16.png")));
    label_4->setScaledContents(false);
    titleRow->addWidget(label_4);
    _testChartLabel = named<QLabel>(c, "_testChartLabel");
    _testChartLabel->setMinimumSize(0, 26);
    _testChartLabel->setMaximumSize(kUnbounded, 26);
    _testChartLabel->setWhatsThis(QString());
    _testChartLabel->setStyleSheet(QStringLiteral("headline"));
    titleRow->addWidget(_testChartLabel);
    fileLoadedLabel = named<QLabel>(c, "fileLoadedLabel");
    fileLoadedLabel->setWhatsThis(QString());
    fileLoadedLabel->setStyleSheet(QString());
    fileLoadedLabel->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    titleRow->addWidget(fileLoadedLabel);
    stretch(titleRow, 0);
    verticalLayout_8->addLayout(titleRow);
    // 1
    _ultraVioletLineFrame = divider(c, "_ultraVioletLineFrame");
    verticalLayout_8->addWidget(_ultraVioletLineFrame);

    // 2 device section header
    auto* deviceHeader = layout<QHBoxLayout>("horizontalLayout_7", 0);
    // The header with its button is an item of the column in its own right, separate from the body
    // below. That way the body can be collapsed while the button that controls it stays on screen.
    // The page and patch sections are built the same way.
    deviceSetupButton = sectionButton(c, "deviceSetupButton", "devicesetup");
    deviceHeader->addWidget(deviceSetupButton);
    gap(deviceHeader, 7);
    deviceTypeComboBox = combo(c, "deviceTypeComboBox", "devicesetup");
    deviceTypeComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starts from the list's current font so that just the point size changes and the family stays
    // as it was.
    QFont comboFont = deviceTypeComboBox->font();
    comboFont.setPointSize(11);
    deviceTypeComboBox->setFont(comboFont);
    deviceTypeComboBox->setFocusPolicy(Qt::StrongFocus);
    deviceTypeComboBox->setFrame(true);
    deviceHeader->addWidget(deviceTypeComboBox);
    _deviceLabel = named<QLabel>(c, "_deviceLabel");
    _deviceLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    _deviceLabel->setMinimumSize(232, 24);
    _deviceLabel->setMaximumSize(200, 24);
    _deviceLabel->setWhatsThis(QString());
    deviceHeader->addWidget(_deviceLabel);
    stretch(deviceHeader, 47);
    verticalLayout_8->addLayout(deviceHeader);

    // 3 device section body
    deviceSetupWidget = named<KvShrinkWidget>(c, "deviceSetupWidget");
    help(deviceSetupWidget, "");
    auto* deviceBody = layout<QVBoxLayout>("verticalLayout_4", 0);
    deviceBody->setContentsMargins(0, 0, 0, 0);
    deviceSetupWidget->setLayout(deviceBody);
    {
        // Each option of the device body sits in a container widget of its own. A bare layout
        // can't be hidden, whereas hiding the container removes caption, control and spacers
        // together.
        legacyChartWidget = named<QWidget>(deviceSetupWidget, "legacyChartWidget");
        legacyChartWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        help(legacyChartWidget, "legacycharts");
        auto* row = layout<QHBoxLayout>("horizontalLayout_28", 0);
        row->setContentsMargins(0, 0, 0, 0);
        legacyChartWidget->setLayout(row);
        lblLegacyCharts = rowLabel(legacyChartWidget, "lblLegacyCharts", "legacycharts", kUnbounded);
        row->addWidget(lblLegacyCharts);
        gap(row, 7, 21);
        chbLegacyCharts = named<QCheckBox>(legacyChartWidget, "chbLegacyCharts");
        chbLegacyCharts->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        help(chbLegacyCharts, "legacycharts", false);
        row->addWidget(chbLegacyCharts);
        stretch(row, 233, 21);
        deviceBody->addWidget(legacyChartWidget);
    }
    {
        enableBarcodeWidget = named<QWidget>(deviceSetupWidget, "enableBarcodeWidget");
        auto* row = layout<QHBoxLayout>("horizontalLayout_5", 0);
        row->setContentsMargins(0, 0, 0, 0);
        enableBarcodeWidget->setLayout(row);
        labelBarCodeEnable = rowLabel(enableBarcodeWidget, "labelBarCodeEnable", "enablebarcode", kUnbounded);
        labelBarCodeEnable->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Undoes the minimum height of 24 from rowLabel but keeps the 180 width that the other
        // rows align to.
        labelBarCodeEnable->setMinimumSize(180, 0);
        row->addWidget(labelBarCodeEnable);
        gap(row, 7);
        dscaBarCodeEnabledCheckBox = named<QCheckBox>(enableBarcodeWidget, "dscaBarCodeEnabledCheckBox");
        dscaBarCodeEnabledCheckBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        clearLight(dscaBarCodeEnabledCheckBox);
        help(dscaBarCodeEnabledCheckBox, "enablebarcode");
        row->addWidget(dscaBarCodeEnabledCheckBox);
        gap(row, 7);
        // The picture is wrapped in a widget with a minimum width of 30. The wrapper and
        // lblSaveSettings are separate items of the row, so removing the whole notice means hiding
        // both.
        barcodeWarningIcon = named<QWidget>(enableBarcodeWidget, "barcodeWarningIcon");
        barcodeWarningIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        barcodeWarningIcon->setMinimumSize(30, 0);
        auto* signLayout = layout<QVBoxLayout>("verticalLayout_2", 0);
        signLayout->setContentsMargins(0, 0, 0, 0);
        barcodeWarningIcon->setLayout(signLayout);
        label_3 = named<QLabel>(barcodeWarningIcon, "label_3");
        label_3->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        label_3->setMaximumSize(kUnbounded, kUnbounded);
        label_3->setPixmap(QPixmap(QString::fromLatin1(kWarningSign)));
        signLayout->addWidget(label_3);
        row->addWidget(barcodeWarningIcon);
        lblSaveSettings = named<QLabel>(enableBarcodeWidget, "lblSaveSettings");
        lblSaveSettings->setMinimumSize(186, 0);
        lblSaveSettings->setWordWrap(true);
        row->addWidget(lblSaveSettings);
        stretch(row, 40);
        deviceBody->addWidget(enableBarcodeWidget);
    }
    {
        enableTightMarginsWidget = named<QWidget>(deviceSetupWidget, "enableTightMarginsWidget");
        enableTightMarginsWidget->setMouseTracking(true);
        auto* row = layout<QHBoxLayout>("horizontalLayout_17", 0);
        row->setContentsMargins(0, 0, 0, 0);
        enableTightMarginsWidget->setLayout(row);
        labelTightMarginsEnable =
            rowLabel(enableTightMarginsWidget, "labelTightMarginsEnable", "enabletightmargins", kUnbounded);
        row->addWidget(labelTightMarginsEnable);
        gap(row, 7);
        dscaTightMarginsEnabledCheckBox = named<QCheckBox>(enableTightMarginsWidget, "dscaTightMarginsEnabledCheckBox");
        dscaTightMarginsEnabledCheckBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        help(dscaTightMarginsEnabledCheckBox, "enabletightmargins", false);
        row->addWidget(dscaTightMarginsEnabledCheckBox);
        stretch(row, 40);
        deviceBody->addWidget(enableTightMarginsWidget);
    }
    verticalLayout_8->addWidget(deviceSetupWidget);

    // 4 measurement modes
    MModeWidget = named<QWidget>(c, "MModeWidget");
    MModeWidget->setMouseTracking(true);
    {
        auto* row = layout<QHBoxLayout>("horizontalLayout_30", 0);
        row->setContentsMargins(0, 0, 0, 5);
        MModeWidget->setLayout(row);
        auto* labelColumn = layout<QVBoxLayout>("verticalLayout_21", 0);
        // Lets the caption's column follow the row instead of imposing a size of its own.
        labelColumn->setSizeConstraint(QLayout::SetNoConstraint);
        labelColumn->setContentsMargins(-1, 3, 0, 0);
        lblMeasurementMode = named<QLabel>(MModeWidget, "lblMeasurementMode");
        lblMeasurementMode->setFixedSize(180, 24);
        help(lblMeasurementMode, "measurementmode");
        lblMeasurementMode->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignTop);
        lblMeasurementMode->setWordWrap(true);
        labelColumn->addWidget(lblMeasurementMode);
        // Takes the height left beside the four stacked buttons, which holds the caption level
        // with the first of them instead of centring it.
        labelColumn->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        row->addLayout(labelColumn);
        gap(row, 7, 20);
        auto* buttons = layout<QVBoxLayout>("verticalLayout_23", 0);
        // No mode is checked here, so the group starts without a selection until one is set from
        // outside.
        spotMode = modeButton(MModeWidget, "spotMode");
        singleScan = modeButton(MModeWidget, "singleScan");
        dualSpotMode = modeButton(MModeWidget, "dualSpotMode");
        dualScan = modeButton(MModeWidget, "dualScan");
        for (QRadioButton* r : {spotMode, singleScan, dualSpotMode, dualScan})
            buttons->addWidget(r);
        row->addLayout(buttons);
        row->addItem(new QSpacerItem(0, 18, QSizePolicy::Minimum, QSizePolicy::Minimum));
    }
    verticalLayout_8->addWidget(MModeWidget);
    // 5
    deviceSetupLine = divider(c, "deviceSetupLine");
    verticalLayout_8->addWidget(deviceSetupLine);

    // 6 easy-mode printer group
    _easyModePrinterSelectWidget = named<QWidget>(c, "_easyModePrinterSelectWidget");
    _easyModePrinterSelectWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    help(_easyModePrinterSelectWidget, "");
    {
        auto* column = layout<QVBoxLayout>("verticalLayout_10", 0);
        column->setContentsMargins(0, 0, 0, 0);
        _easyModePrinterSelectWidget->setLayout(column);
        QWidget* e = _easyModePrinterSelectWidget;
        // Runs rowLabel first and then replaces its size policy and font size. It captures local
        // variables by reference, which is fine because it's called within this block and isn't
        // kept.
        auto smallLabel = [&](const char* name, const char* key) {
            QLabel* l = rowLabel(e, name, key);
            l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            QFont f = l->font();
            f.setPointSize(8);
            l->setFont(f);
            return l;
        };
        // A choice's row: its small caption, 7 pixels, the list, then the stretch.
        auto choiceRow = [&](const char* rowName, QLabel*& caption, const char* captionName, const char* captionKey,
                             QComboBox*& box, const char* boxName, const char* boxKey) {
            // The caption and list are passed as references to pointers, so the call fills the
            // form's members directly. Rows appear in the order of the calls, since each one
            // appends itself to the column as its last step.
            auto* row = layout<QHBoxLayout>(rowName, 0);
            caption = smallLabel(captionName, captionKey);
            row->addWidget(caption);
            gap(row, 7);
            box = combo(e, boxName, boxKey);
            row->addWidget(box);
            // In the 450 pixel column the fixed parts use 180 + 7 + 225 = 412, so this spacer ends
            // up at 38 rather than the 40 it asks for. A wider caption or list would eat into it
            // first.
            stretch(row, 40);
            column->addLayout(row);
        };
        choiceRow("horizontalLayout_13", this->label, "label", "selectprinter", _printerComboBox, "_printerComboBox",
                  "selectPrinter");
        _printerComboBox->setIconSize(QSize(16, 16));
        // This entry has to exist before retranslateUi runs, because that method sets the text of
        // item 0 and setItemText does nothing for an index that isn't there. Here it just gets its
        // icon.
        _printerComboBox->addItem(QIcon(QStringLiteral(":/No_Device.png")), QString());
        auto* r2 = layout<QHBoxLayout>("horizontalLayout_11", 0);
        label_8 = named<QLabel>(e, "label_8");
        label_8->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        label_8->setFixedSize(180, 24);
        r2->addWidget(label_8);
        gap(r2, 7);
        _colorSpaceLabel = named<QLabel>(e, "_colorSpaceLabel");
        _colorSpaceLabel->setMinimumSize(90, 24);
        _colorSpaceLabel->setMaximumSize(kUnbounded, kUnbounded);
        _colorSpaceLabel->setWhatsThis(QString());
        _colorSpaceLabel->setScaledContents(false);
        _colorSpaceLabel->setAlignment(Qt::AlignCenter);
        r2->addWidget(_colorSpaceLabel);
        stretch(r2, 40);
        column->addLayout(r2);
        choiceRow("horizontalLayout_21", label_5, "label_5", "selectpapersize", _paperComboBox, "_paperComboBox",
                  "selectpapersize");
        choiceRow("horizontalLayout_27", label_7, "label_7", "selecttestchartsize", _testChartSizeComboBox,
                  "_testChartSizeComboBox", "selecttestchartsize");
        // The divider is a child of the group and not of the column, so it disappears along with
        // the group when that is hidden.
        deviceSetupLine_2 = divider(e, "deviceSetupLine_2");
        column->addWidget(deviceSetupLine_2);
    }
    verticalLayout_8->addWidget(_easyModePrinterSelectWidget);

    // 7 page set-up header
    auto* paperHeader = layout<QHBoxLayout>("horizontalLayout_15", 0);
    paperSetupButton = sectionButton(c, "paperSetupButton", "printsetup");
    paperHeader->addWidget(paperSetupButton);
    gap(paperHeader, 7);
    paperFormatComboBox = combo(c, "paperFormatComboBox", "papersize");
    paperFormatComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    clearLight(paperFormatComboBox);
    paperFormatComboBox->setFocusPolicy(Qt::StrongFocus);
    paperHeader->addWidget(paperFormatComboBox);
    paperHeader->addItem(new QSpacerItem(7, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_8->addLayout(paperHeader);

    // 8 page set-up body
    paperSetupWidget = named<KvShrinkWidget>(c, "paperSetupWidget");
    paperSetupWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    help(paperSetupWidget, "");
    {
        auto* body = layout<QVBoxLayout>("verticalLayout_5", 0);
        body->setContentsMargins(0, 0, 0, 0);
        paperSetupWidget->setLayout(body);
        QWidget* p = paperSetupWidget;
        paperSizeWidget = named<QWidget>(p, "paperSizeWidget");
        help(paperSizeWidget, "");
        auto* sizes = layout<QVBoxLayout>("verticalLayout_3", 0);
        sizes->setContentsMargins(0, 0, 0, 0);
        paperSizeWidget->setLayout(sizes);
        // Creates one paper dimension and stores its three widgets in the members passed by
        // reference. The widths are fixed so that both rows line up: 180 + 7 + 226 + 3 + 20 = 436,
        // which fits the 450 pixel column with 14 to spare. Label and slider get the same help
        // key.
        auto paperRow = [&](const char* rowName, QLabel*& rowText, const char* labelName, const char* key,
                            DravikStyleSliderWidget*& slider, const char* sliderName, QLabel*& unit,
                            const char* unitName) {
            auto* row = layout<QHBoxLayout>(rowName, 0);
            rowText = rowLabel(paperSizeWidget, labelName, key);
            clearLight(rowText);
            row->addWidget(rowText);
            gap(row, 7);
            slider = valueSlider(paperSizeWidget, sliderName, key);
            slider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            slider->setMinimumSize(226, 24);
            slider->setMaximumSize(226, kUnbounded);
            row->addWidget(slider);
            gap(row, 3);
            unit = unitLabel(paperSizeWidget, unitName);
            unit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            row->addWidget(unit);
            sizes->addLayout(row);
        };
        paperRow("horizontalLayout_19", _paperWidthLabel, "_paperWidthLabel", "paperwidth", _paperWidthSlider,
                 "_paperWidthSlider", _unitLabelWidth, "_unitLabelWidth");
        paperRow("horizontalLayout_20", _paperHeightLabel, "_paperHeightLabel", "paperheight", _paperHeightSlider,
                 "_paperHeightSlider", _unitLabelHeight, "_unitLabelHeight");
        _paperHeightLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        body->addWidget(paperSizeWidget);

        pageOrientationWidget = named<QWidget>(p, "pageOrientationWidget");
        pageOrientationWidget->setMouseTracking(true);
        auto* orientation = layout<QHBoxLayout>("horizontalLayout_23", 0);
        // This layout is installed on a widget, so the -1 at top and bottom gives the style's
        // margins, while left and right are 0 to stay in line with the rows above.
        orientation->setContentsMargins(0, -1, 0, -1);
        pageOrientationWidget->setLayout(orientation);
        lblPaperOrientation = rowLabel(pageOrientationWidget, "lblPaperOrientation", "pageorientation");
        lblPaperOrientation->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Replaces the height limits of 24 to 48 from rowLabel, since the caption stands beside
        // buttons that are 40 high.
        lblPaperOrientation->setMinimumSize(180, 40);
        lblPaperOrientation->setMaximumSize(180, 42);
        clearLight(lblPaperOrientation);
        orientation->addWidget(lblPaperOrientation);
        gap(orientation, 7);
        _portraitButton = orientationButton(pageOrientationWidget, "_portraitButton", ":/IconTestChartPortrait.png",
                                            QSize(25, 30));
        orientation->addWidget(_portraitButton);
        gap(orientation, 7);
        _landscapeButton = orientationButton(pageOrientationWidget, "_landscapeButton",
                                             ":/IconTestChartLandscape.png", QSize(30, 40));
        orientation->addWidget(_landscapeButton);
        stretch(orientation, 146);
        body->addWidget(pageOrientationWidget);

        auto* marginsTitle = layout<QHBoxLayout>("horizontalLayout_24", 0);
        label_10 = rowLabel(p, "label_10", "testchartmargins");
        label_10->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        clearLight(label_10);
        // Aligned to the bottom so that the title sits close to the sliders it introduces in the
        // next row. This has to follow rowLabel, which centres the text vertically.
        label_10->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignBottom);
        marginsTitle->addWidget(label_10);
        gap(marginsTitle, 251);
        body->addLayout(marginsTitle);

        auto* margins = layout<QHBoxLayout>("horizontalLayout_8", 0);
        label_2 = named<QLabel>(p, "label_2");
        label_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The picture's height matches the rows next to it: four sliders of 24 pixels without
        // spacing make 96. Changing the slider height or adding a row means adjusting this value
        // too, or picture and sliders drift apart.
        label_2->setFixedSize(180, 96);
        help(label_2, "testchartmargins", false);
        label_2->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/Margin_Setup.png")));
        label_2->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        margins->addWidget(label_2);
        gap(margins, 7);
        marginsWidget = named<QWidget>(p, "marginsWidget");
        marginsWidget->setMouseTracking(true);
        auto* marginRows = layout<QVBoxLayout>("verticalLayout", 0);
        marginRows->setContentsMargins(0, 0, 0, 0);
        marginsWidget->setLayout(marginRows);
        // Adds one margin slider and its unit to the stack beside the picture. These rows have no
        // caption of their own, so their order (top, left, right, bottom) and the picture are what
        // tells them apart.
        auto marginRow = [&](const char* rowName, DravikStyleSliderWidget*& slider, const char* sliderName,
                             QLabel*& unit, const char* unitName, bool extraSpacer) {
            auto* row = layout<QHBoxLayout>(rowName, 0);
            slider = valueSlider(marginsWidget, sliderName, "testchartmargins");
            slider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            slider->setMinimumSize(24, 24);
            slider->setMaximumSize(kUnbounded, 24);
            row->addWidget(slider);
            gap(row, 3);
            unit = unitLabel(marginsWidget, unitName);
            row->addWidget(unit);
            // A spacer of width 0 takes no room, but it's an item all the same: the top margin's
            // row holds four items and the other three rows hold three, which matters to code that
            // addresses them by index.
            if (extraSpacer)
                gap(row, 0);
            marginRows->addLayout(row);
        };
        marginRow("horizontalLayout_6", _topMarginSlider, "_topMarginSlider", _unitLabelTop, "_unitLabelTop", true);
        marginRow("horizontalLayout_12", _leftMarginSlider, "_leftMarginSlider", _unitLabelLeft, "_unitLabelLeft", false);
        marginRow("horizontalLayout_25", _rightMarginSlider, "_rightMarginSlider", _unitLabelRight, "_unitLabelRight",
                  false);
        marginRow("horizontalLayout_26", _bottomMarginSlider, "_bottomMarginSlider", _unitLabelBottom,
                  "_unitLabelBottom", false);
        margins->addWidget(marginsWidget);
        body->addLayout(margins);
    }
    verticalLayout_8->addWidget(paperSetupWidget);
    // 9
    paperSetupLine = divider(c, "paperSetupLine");
    verticalLayout_8->addWidget(paperSetupLine);

    // 10 patch layout header
    auto* patchHeader = layout<QHBoxLayout>("horizontalLayout_31", 0);
    patchLayoutButton = sectionButton(c, "patchLayoutButton", "patchlayout");
    // Replaces the fixed width from sectionButton: the caption may now widen the button up to 240
    // pixels, while the height stays at 24.
    patchLayoutButton->setMinimumSize(180, 24);
    patchLayoutButton->setMaximumSize(240, 24);
    patchHeader->addWidget(patchLayoutButton);
    gap(patchHeader, 7);
    patchLayoutDefaultCheckBox = named<QCheckBox>(c, "patchLayoutDefaultCheckBox");
    patchLayoutDefaultCheckBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    patchLayoutDefaultCheckBox->setMinimumSize(24, 24);
    patchLayoutDefaultCheckBox->setMaximumSize(kUnbounded, 24);
    clearLight(patchLayoutDefaultCheckBox);
    help(patchLayoutDefaultCheckBox, "patchlayout");
    patchHeader->addWidget(patchLayoutDefaultCheckBox);
    verticalLayout_8->addLayout(patchHeader);

    // 11 patch layout body
    patchLayoutWidget = named<KvShrinkWidget>(c, "patchLayoutWidget");
    patchLayoutWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    help(patchLayoutWidget, "");
    {
        auto* body = layout<QVBoxLayout>("verticalLayout_7", 0);
        body->setContentsMargins(0, 0, 0, 0);
        patchLayoutWidget->setLayout(body);
        QWidget* p = patchLayoutWidget;
        label_15 = rowLabel(p, "label_15", "patchwidth");
        _patchWidthSlider = valueSlider(p, "_patchWidthSlider", "patchwidth");
        // Go by the row and not by the name: _unitLabePatchHeight stands behind the patch width
        // slider, and _unitLabePatchWidth behind the patch height slider. Both receive the same
        // text in retranslateUi.
        _unitLabePatchHeight = unitLabel(p, "_unitLabePatchHeight");
        _unitLabePatchHeight->setWhatsThis(QStringLiteral("patchheight"));
        body->addLayout(patchRow("horizontalLayout_2", label_15, _patchWidthSlider, _unitLabePatchHeight));
        label_16 = rowLabel(p, "label_16", "patchheight");
        _patchHeightSlider = valueSlider(p, "_patchHeightSlider", "patchheight");
        _unitLabePatchWidth = unitLabel(p, "_unitLabePatchWidth");
        body->addLayout(patchRow("horizontalLayout_3", label_16, _patchHeightSlider, _unitLabePatchWidth));
        lblHeaderLength = rowLabel(p, "lblHeaderLength", "headerlength");
        headerLengthTss = valueSlider(p, "headerLengthTss", "headerlength");
        _unitLabelHeaderLength = unitLabel(p, "_unitLabelHeaderLength");
        body->addLayout(patchRow("horizontalLayout_10", lblHeaderLength, headerLengthTss, _unitLabelHeaderLength));
    }
    verticalLayout_8->addWidget(patchLayoutWidget);

    // 12, 13 the warnings
    auto warningRow = [&](const char* rowName, int right, QLabel*& icon, const char* iconName, QLabel*& text,
                          const char* textName) {
        // Builds a warning as a plain layout holding an icon and a text, which are children of the
        // control column. There's no container to hide, so turning a warning off means hiding its
        // icon and its text. Each call also appends the row to the column, so the order of the two
        // calls decides positions 12 and 13.
        auto* row = layout<QHBoxLayout>(rowName, 6);
        // The right margin is -1 in one row and 0 in the other. Both come out as 0, because the
        // layout is nested.
        row->setContentsMargins(-1, 5, right, 5);
        stretch(row, 40);
        icon = warningSign(c, iconName);
        row->addWidget(icon);
        text = named<QLabel>(c, textName);
        text->setMinimumSize(300, 0);
        text->setWordWrap(true);
        row->addWidget(text);
        verticalLayout_8->addLayout(row);
    };
    warningRow("horizontalLayout_22", -1, _patchWidthWarningIcon, "_patchWidthWarningIcon", _patchWidthWarningLabel,
               "_patchWidthWarningLabel");
    warningRow("horizontalLayout_29", 0, _patchHeightWarningIcon, "_patchHeightWarningIcon", _patchHeightWarningLabel,
               "_patchHeightWarningLabel");
    // 14
    paperSetupLine_2 = divider(c, "paperSetupLine_2");
    verticalLayout_8->addWidget(paperSetupLine_2);

    // 15 the unit
    widget = named<QWidget>(c, "widget");
    help(widget, "");
    {
        auto* column = layout<QVBoxLayout>("verticalLayout_6", 0);
        column->setContentsMargins(0, 0, 0, 0);
        widget->setLayout(column);
        auto* row = layout<QHBoxLayout>("horizontalLayout_16", 0);
        gap(row, 18);
        label_6 = named<QLabel>(widget, "label_6");
        label_6->setMinimumSize(162, 0);
        label_6->setMaximumSize(162, kUnbounded);
        help(label_6, "units");
        label_6->setStyleSheet(QStringLiteral("noneexpandablebutton"));
        label_6->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        label_6->setWordWrap(true);
        row->addWidget(label_6);
        gap(row, 7);
        paperDimensionUnitsComboBox = combo(widget, "paperDimensionUnitsComboBox", "units");
        paperDimensionUnitsComboBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        paperDimensionUnitsComboBox->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(paperDimensionUnitsComboBox);
        stretch(row, 13);
        column->addLayout(row);
    }
    verticalLayout_8->addWidget(widget);
    // 16, 17
    paperSetupLine_3 = divider(c, "paperSetupLine_3");
    verticalLayout_8->addWidget(paperSetupLine_3);
    // Collects the height that the sections don't need, so they stay together at the top and don't
    // spread out when the page is tall or a section is collapsed.
    auto* push = new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_8->addItem(push);
    // The index is the position of the spacer just added, counting the title row as 0. A section
    // inserted above shifts the spacer, and this number has to move with it, or the spare height
    // goes to another item.
    verticalLayout_8->setStretch(17, 1);
    horizontalLayout->addWidget(_controlWidget);
    // The two empty layouts take no width, but they occupy positions 1 and 2, which puts the
    // preview at position 3 of the row.
    horizontalLayout->addLayout(layout<QVBoxLayout>("verticalLayout_11"));
    horizontalLayout->addLayout(layout<QVBoxLayout>("verticalLayout_14"));

    // ---- the preview column
    _colorChartWidget = named<QWidget>(page, "_colorChartWidget");
    // The Expanding policy together with the fixed control column makes the preview take the extra
    // width of the page; it doesn't go below 300.
    _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _colorChartWidget->setMinimumSize(300, 0);
    _colorChartWidget->setMaximumSize(kUnbounded, kUnbounded);
    help(_colorChartWidget, "");
    auto* preview = layout<QVBoxLayout>("verticalLayout_9", 0);
    preview->setContentsMargins(30, 30, 30, 60);
    _colorChartWidget->setLayout(preview);
    widget_2 = named<QWidget>(_colorChartWidget, "widget_2");
    widget_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    widget_2->setMinimumSize(0, 28);
    widget_2->setMaximumSize(kUnbounded, 28);
    help(widget_2, "");
    widget_2->setStyleSheet(QStringLiteral("minititlebar"));
    {
        auto* bar = layout<QHBoxLayout>("horizontalLayout_9", 0);
        bar->setContentsMargins(0, 0, 0, 0);
        widget_2->setLayout(bar);
        // Equal spacers on both sides centre the page label in the space left of the two arrow
        // buttons, not in the whole bar.
        stretch(bar, 82, 20);
        _pageLabel = named<QLabel>(widget_2, "_pageLabel");
        _pageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        _pageLabel->setMaximumSize(kUnbounded, 22);
        help(_pageLabel, "");
        _pageLabel->setStyleSheet(QString());
        _pageLabel->setAlignment(Qt::AlignCenter);
        bar->addWidget(_pageLabel);
        stretch(bar, 82, 20);
        pageBackButton = miniButton(widget_2, "pageBackButton", "minibutton_left", 28,
                                    ":/oxelg2style/minibuttons/Left-arrow-14x14.png",
                                    ":/oxelg2style/minibuttons/Left-arrow-disabled-14x14.png", QSizePolicy::Fixed);
        bar->addWidget(pageBackButton);
        pageForwardButton = miniButton(widget_2, "pageForwardButton", "minibutton_right", 27,
                                       ":/oxelg2style/minibuttons/Right-arrow-14x14.png",
                                       ":/oxelg2style/minibuttons/Right-arrow-disabled-14x14.png", QSizePolicy::Minimum);
        bar->addWidget(pageForwardButton);
        gap(bar, 10);
    }
    preview->addWidget(widget_2);
    widget_3 = named<QWidget>(_colorChartWidget, "widget_3");
    widget_3->setMouseTracking(true);
    widget_3->setStyleSheet(QStringLiteral("miniframe"));
    {
        auto* frame = layout<QVBoxLayout>("verticalLayout_16", 6);
        frame->setContentsMargins(0, 9, 0, 9);
        widget_3->setLayout(frame);
        _reflectionContainerWidget = named<ReflectionContainerWidget>(widget_3, "_reflectionContainerWidget");
        // Expanding vertically, against a button strip below that is held at 24 pixels, so a
        // taller window enlarges the chart view alone.
        _reflectionContainerWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        _reflectionContainerWidget->setWhatsThis(QString());
        _reflectionContainerWidget->setStyleSheet(QString());
        frame->addWidget(_reflectionContainerWidget);
        widget_4 = named<QWidget>(widget_3, "widget_4");
        widget_4->setMinimumSize(0, 24);
        widget_4->setMaximumSize(kUnbounded, 24);
        widget_4->setMouseTracking(true);
        auto* l13 = layout<QVBoxLayout>("verticalLayout_13", 0);
        l13->setContentsMargins(0, 0, 0, 0);
        widget_4->setLayout(l13);
        widget_5 = named<QWidget>(widget_4, "widget_5");
        widget_5->setMouseTracking(true);
        auto* l12 = layout<QVBoxLayout>("verticalLayout_12", 0);
        l12->setContentsMargins(0, 0, 0, 0);
        widget_5->setLayout(l12);
        auto* buttons = layout<QHBoxLayout>("horizontalLayout_4", 0);
        // Matching stretches at both ends keep the two output buttons centred as a pair, whatever
        // width their translated captions need.
        stretch(buttons, 40, 20);
        _btnPrint = outputButton(widget_5, "_btnPrint");
        buttons->addWidget(_btnPrint);
        gap(buttons, 10, 20);
        _btnSaveAs = outputButton(widget_5, "_btnSaveAs");
        buttons->addWidget(_btnSaveAs);
        stretch(buttons, 40, 20);
        l12->addLayout(buttons);
        l13->addWidget(widget_5);
        frame->addWidget(widget_4);
    }
    preview->addWidget(widget_3);
    horizontalLayout->addWidget(_colorChartWidget);

    // Has to come after the last widget is created, since it uses nearly all of them, and before
    // the two selections below: it clears and refills the lists, which would throw a selection
    // away.
    retranslateUi(page);
    // Index 1 is "Medium" in the list just filled.
    _testChartSizeComboBox->setCurrentIndex(1);
    // Index 16 is "Paper Size Letter", counting the custom entry as 0. Adding or moving an entry
    // in retranslateUi changes which format this line selects.
    paperFormatComboBox->setCurrentIndex(16);
}

// Writes the texts in the current language and may run again after a language change, but it isn't
// neutral to a form in use. Four lists are cleared and refilled, which drops back to entry 0:
// chart size goes to "Small " and paper format to the custom entry, with change signals on the
// way. Labels showing live values, such as the file label, the units and the page count, return to
// their initial texts. Save and restore such state around a later call.
void TestChartForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(tr("Form"));
    // A QLabel shows either text or a picture. Setting an empty text on a label whose text is
    // already empty changes nothing, so the icon survives; a non-empty text here would replace it.
    // The same holds for label_2, label_3 and the two warning icons.
    label_4->setText(QString());
    _testChartLabel->setText(tr("Default test chart"));
    fileLoadedLabel->setAccessibleDescription(QString());
    fileLoadedLabel->setText(QString());
    deviceSetupButton->setText(tr("Device setup"));
    deviceTypeComboBox->clear();
    deviceTypeComboBox->insertItems(0, QStringList{tr("Tabro")});
    _deviceLabel->setText(QString());
    lblLegacyCharts->setText(tr("Use legacy charts:"));
    chbLegacyCharts->setText(QString());
    labelBarCodeEnable->setText(tr("Enable barcode:"));
    dscaBarCodeEnabledCheckBox->setText(QString());
    label_3->setText(QString());
    lblSaveSettings->setText(tr("Saving your settings is required before printing test chart"));
    labelTightMarginsEnable->setText(tr("Enable tight margins:"));
    dscaTightMarginsEnabledCheckBox->setText(QString());
    MModeWidget->setWhatsThis(tr("measurementmode"));
    lblMeasurementMode->setText(tr("Measurement Mode:"));
    spotMode->setText(tr("Spot (M0)"));
    singleScan->setText(tr("Single scan (M0)"));
    dualSpotMode->setText(tr("Dual spot (M0,M1,M2 and OBC)"));
    dualScan->setText(tr("Dual scan (M0,M1,M2 and OBC)"));
    label->setText(tr("Select printer:"));
    // Renames the first entry in place instead of rebuilding the list, so printers added after it
    // and the current selection are kept. Entry 0 therefore has to remain the placeholder, as its
    // text is overwritten whatever it holds.
    _printerComboBox->setItemText(0, tr("No Printer connected"));
    label_8->setText(QString());
    _colorSpaceLabel->setText(QString());
    label_5->setText(tr("Select paper size:"));
    label_7->setText(tr("Select test chart size:"));
    _testChartSizeComboBox->clear();
    // The space after "Small" is part of the lookup text. Removing it would break the match with
    // an existing translation.
    _testChartSizeComboBox->insertItems(0, QStringList{tr("Small "), tr("Medium"), tr("Large")});
    paperSetupButton->setText(tr("Page setup"));
    paperFormatComboBox->clear();
    // The position identifies the format, because the entries carry no data of their own. The
    // order is neither alphabetical nor by size, so sorting the list would change what a stored or
    // preset index means.
    paperFormatComboBox->insertItems(
        0, QStringList{tr("Custom Paper Size ..."), tr("Paper Size A4"), tr("Paper Size A5"), tr("Paper Size A3"),
                       tr("Paper Size A2"), tr("Paper Size 11 X 17"), tr("Paper Size 13 X 19"), tr("Paper Size B4"),
                       tr("Paper Size B5_JIS"), tr("Paper Size B5_ISO"), tr("Paper Size C5"), tr("Paper Size Com_10"),
                       tr("Paper Size DL"), tr("Paper Size Executive"), tr("Paper Size JPostD"), tr("Paper Size Legal"),
                       tr("Paper Size Letter"), tr("Paper Size Monarch")});
    _paperWidthLabel->setText(tr("Paper width:"));
    _unitLabelWidth->setText(tr("mm"));
    _paperHeightLabel->setText(tr("Paper height:"));
    _unitLabelHeight->setText(tr("mm"));
    lblPaperOrientation->setText(tr("Page orientation:"));
    _portraitButton->setText(QString());
    _landscapeButton->setText(QString());
    label_10->setText(tr("Test chart margins: "));
    label_2->setText(QString());
    // The margin units start as millimetres, like the other unit labels. Choosing another entry in
    // the units list doesn't change them here.
    for (QLabel* unit : {_unitLabelTop, _unitLabelLeft, _unitLabelRight, _unitLabelBottom})
        unit->setText(tr("mm"));
    patchLayoutButton->setText(tr("Patch layout"));
    patchLayoutDefaultCheckBox->setText(tr("Use default"));
    label_15->setText(tr("Patch width:"));
    _unitLabePatchHeight->setText(tr("mm"));
    label_16->setText(tr("Patch height:"));
    _unitLabePatchWidth->setText(tr("mm"));
    lblHeaderLength->setText(tr("Header length:"));
    _unitLabelHeaderLength->setText(tr("mm"));
    _patchWidthWarningIcon->setText(QString());
    // The 10 mm here and the 7 mm in the height warning are just words. The form compares no
    // slider value with them, so a different limit in the checking code needs these texts changed
    // as well.
    _patchWidthWarningLabel->setText(tr("The chosen value is below the recommended minimum patch width of 10 mm. The "
                                        "device will not be able to measure in scan mode.\u201d"));
    _patchHeightWarningIcon->setText(QString());
    _patchHeightWarningLabel->setText(tr("The chosen value is below the recommended minimum patch height of 7 mm. This "
                                         "setting may have a negative impact on the reliability of your measurements."));
    label_6->setText(tr("Units"));
    paperDimensionUnitsComboBox->clear();
    // Millimetres are entry 0, so a freshly filled list agrees with the "mm" written to the unit
    // labels above.
    paperDimensionUnitsComboBox->insertItems(0, QStringList{tr("mm"), tr("in")});
    // The label holds the translated pattern with its placeholders until numbers are filled in.
    // Once the filled text has been set, the placeholders are gone, so a later page change needs
    // the pattern again and can't take it from the label.
    _pageLabel->setText(tr("Page %1 of %2"));
    pageBackButton->setText(QString());
    pageForwardButton->setText(QString());
    _btnPrint->setText(tr("Print..."));
    _btnSaveAs->setText(tr("Save as..."));
}
