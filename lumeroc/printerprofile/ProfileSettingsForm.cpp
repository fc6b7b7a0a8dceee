/*
 * Builds the widgets of a printer profile settings page: a column of folding setting sections on
 * the left and a stack of pages for curves and preview on the right. The helpers in the unnamed
 * namespace create one labelled, sized and named piece each, and the setup methods place these
 * pieces into layouts and store the widgets in members. Control runs from setupUi, which builds
 * the left column, then the right one, then calls retranslateUi to write the texts and fill the
 * combo boxes. The order matters, because later steps use members and layouts made by earlier ones
 * without checking them for null. Nothing here connects a signal or reads a setting; the code only
 * sets the starting state.
 */
#include "ProfileSettingsForm.h"

#include "DravikStyleSliderWidget.h"
#include "FormWidgets.h"
#include "IlluminationConditionWidget.h"
#include "KvShrinkWidget.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using formwidgets::named;

// The help topic a widget shows in the help pane; such widgets track the mouse.
template <typename T>
T* helped(T* w, const char* key)
{
    // The What's This text holds a short lookup key such as "separations", not a sentence for the
    // user, so it is not passed through tr.
    w->setWhatsThis(QString::fromLatin1(key));
    // Without tracking, Qt sends mouse move events only while a button is held, so merely pointing
    // at the widget would go unnoticed.
    w->setMouseTracking(true);
    return w;
}

// Builds a fresh font from the application default, so family and style follow the application and
// only the size, and on request the weight, are set here.
QFont pointFont(int points, bool bold = false)
{
    QFont font;
    font.setPointSize(points);
    // 75 is the value of QFont::Bold on the weight scale that runs from 0 to 99.
    if (bold)
        font.setWeight(75);
    return font;
}

// Returns a layout with no parent. The caller must hand it to addLayout or setLayout, which takes
// ownership. Margins are left alone: a nested layout then has none, but one installed on a widget
// gets the style's margins, so callers that use setLayout set the margins themselves.
QHBoxLayout* hbox(const char* name, int spacing = 0)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    return layout;
}

// Unlike hbox, this installs the layout on the owner through the constructor, so the owner must
// not have a layout yet. The zero margins replace the style's; a caller that wants a border sets
// it afterwards, as setupViewColumn does.
QVBoxLayout* vbox(QWidget* owner, const char* name)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The width can neither grow nor shrink, while the height is a minimum that can grow. The layout
// that receives the item through addItem owns it.
QSpacerItem* fixedSpace(int w, int h = 0) { return new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Minimum); }
// The width is only a preferred size: an expanding spacer takes surplus room but can also shrink
// to nothing, so a large value such as 217 does not force a row to be that wide.
QSpacerItem* stretchSpace(int w = 40, int h = 0)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
// The mirror of stretchSpace: here the height takes the surplus or shrinks, while the width is a
// minimum.
QSpacerItem* verticalStretch(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Minimum, QSizePolicy::Expanding); }

using formwidgets::divider;

// Makes the right-aligned caption of a setting row. The width is pinned at 180 so that the
// controls of all such rows start at the same x. A null help leaves the label without a topic and
// without mouse tracking.
QLabel* rowLabel(QWidget* parent, const char* name, const char* help)
{
    auto* label = named<QLabel>(parent, name);
    label->setMinimumSize(180, 24);
    // The height may go from 24 to 48, which gives a long translation room to wrap onto a second
    // line instead of being cut off at the fixed width.
    label->setMaximumSize(180, 48);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setFont(pointFont(11));
    if (help)
        helped(label, help);
    return label;
}

// The width of 232 matches the one set in combo, so sliders and combo boxes line up on both edges
// when rows are stacked.
DravikStyleSliderWidget* slider(QWidget* parent, const char* name, const char* help)
{
    auto* s = helped(named<DravikStyleSliderWidget>(parent, name), help);
    s->setFixedWidth(232);
    // Strong focus accepts Tab and clicks but not the mouse wheel, so scrolling over the slider
    // does not move the keyboard focus to it.
    s->setFocusPolicy(Qt::StrongFocus);
    return s;
}

// Creates the box empty; its items come from retranslateUi, because they are translated text. With
// a null help, neither the topic nor mouse tracking is set, and the caller must turn tracking on
// if it wants it.
QComboBox* combo(QWidget* parent, const char* name, const char* help)
{
    auto* box = named<QComboBox>(parent, name);
    box->setFixedSize(232, 22);
    box->setFont(pointFont(11));
    if (help)
        helped(box, help);
    return box;
}

// A setting row (its label first) or a section's header row (its button first): the lead, 7 pixels,
// the control, a stretch.
QHBoxLayout* settingRow(const char* name, QWidget* lead, QWidget* control, int stretchWidth = 40)
{
    // With a lead of 180, the gap of 7 and a control of 232, a row needs 419 pixels. The left
    // column offers 450 less its margins of 10 and 5, which is 435, so the trailing stretch
    // shrinks to the remaining 16.
    QHBoxLayout* row = hbox(name);
    row->addWidget(lead);
    row->addItem(fixedSpace(7));
    row->addWidget(control);
    row->addItem(stretchSpace(stretchWidth));
    return row;
}

// Makes the header button of a folding section. Its 180 pixels equal the width of rowLabel, so the
// control beside it in settingRow lines up with the controls below.
QPushButton* sectionButton(QWidget* parent, const char* name, const char* help)
{
    auto* button = helped(named<QPushButton>(parent, name), help);
    button->setFixedSize(180, 24);
    button->setCheckable(true);
    // The section starts in the open state. The button and its body are separate widgets with no
    // connection made here, so the checked state alone does not fold anything.
    button->setChecked(true);
    button->setFlat(true);
    button->setFont(pointFont(11, true));
    // The text is a bare tag, like the tag parameter of titleButton, and not a style rule with a
    // selector and braces.
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    button->setIcon(formwidgets::foldingIcon());
    return button;
}

// Creates the container that holds a section's rows and hands back two things: the body as the
// return value and its layout through the reference parameter. Callers pass a null pointer in and
// may add rows only after this call has filled it.
KvShrinkWidget* sectionBody(QWidget* parent, const char* name, const char* layoutName, QVBoxLayout*& layout)
{
    auto* body = named<KvShrinkWidget>(parent, name);
    body->setMinimumSize(0, 0);
    body->setMouseTracking(true);
    layout = vbox(body, layoutName);
    return body;
}

// A section's end: its body into the column, then the line under it.
QFrame* closeSection(QVBoxLayout* column, QWidget* body, QWidget* parent, const char* lineName)
{
    // The body goes in directly after the header row that the caller has already added, and the
    // line after the body. Calling this before the header row is added would put the header under
    // its own section.
    column->addWidget(body);
    QFrame* line = divider(parent, lineName);
    column->addWidget(line);
    // The line is returned so that the caller can keep it in a member; its owner is the parent
    // widget.
    return line;
}

// Makes the check box that sits in a section's header row. The height of 24 equals that of
// sectionButton, which keeps the header row at one height. The text is set later in retranslateUi.
QCheckBox* defaultBox(QWidget* parent, const char* name, const char* help)
{
    auto* box = helped(named<QCheckBox>(parent, name), help);
    box->setFixedHeight(24);
    box->setFont(pointFont(11));
    return box;
}

// Makes one half of the Curve and Image button pair used in the title bars of both the curve page
// and the preview page. The icon size is passed separately because the button itself is only a few
// pixels larger than the picture.
QPushButton* titleButton(QWidget* parent, const char* name, int width, const char* tag, const char* icon,
                         int iconWidth, int iconHeight, const char* help)
{
    auto* button = named<QPushButton>(parent, name);
    button->setFixedSize(width, 22);
    button->setStyleSheet(QString::fromLatin1(tag));
    button->setCheckable(true);
    // Without auto-exclusion, checking one button of a pair does not uncheck its neighbour. Code
    // that switches pages has to set the state of both.
    button->setAutoExclusive(false);
    button->setFlat(true);
    QIcon picture;
    addPicture(picture, QString::fromLatin1(icon));
    button->setIcon(picture);
    button->setIconSize(QSize(iconWidth, iconHeight));
    if (help)
        helped(button, help);
    return button;
}

// The pictures of the title bars' Curve and Image buttons.
const char* const curveIcon = ":/oxelg2style/minibuttons/Curve-icon-24x16.png";
const char* const imageIcon = ":/oxelg2style/minibuttons/Image-icon-24x16.png";

// Looks texts up under the fixed context "ProfileSettingsForm". The context is part of the lookup
// key, so changing it would lose existing translations; when no translation is found, Qt returns
// the source text.
QString tr(const char* text) { return QCoreApplication::translate("ProfileSettingsForm", text); }

} // namespace

// Builds the whole form on the given page, which must not have a layout yet: Qt refuses a second
// setLayout, and the new widgets would then not be arranged on the page. The four section calls
// share one layout, so their order is the order from top to bottom on screen.
void Ui_ProfileSettingsForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "ProfileSettingsForm", 954, 1003);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    page->setMinimumSize(850, 0);
    page->setMaximumSize(4400, 2200);
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));

    QHBoxLayout* horizontalLayout_55 = hbox("horizontalLayout_55");
    page->setLayout(horizontalLayout_55);
    horizontalLayout_55->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* horizontalLayout_41 = hbox("horizontalLayout_41");
    horizontalLayout_55->addLayout(horizontalLayout_41);

    // This comes first because it creates _controlWidget, the parent of the section buttons and
    // bodies, and the layout that the next four calls fill.
    QVBoxLayout* verticalLayout_10 = setupControlColumn(page);
    setupSeparations(verticalLayout_10);
    setupPerceptual(verticalLayout_10);
    setupTables(verticalLayout_10);
    setupAdvanced(verticalLayout_10);
    // The stretch takes the spare height below the last section, which keeps the sections packed
    // at the top when the page is taller than they are or when some are folded.
    verticalLayout_10->addItem(verticalStretch(20, 1));
    horizontalLayout_41->addWidget(_controlWidget);

    // Creates _stackedWidget, so it must run before the three page methods. These add their pages
    // in call order, which gives curve index 0, preview 1, no entry 2 and empty 3.
    QVBoxLayout* verticalLayout_17 = setupViewColumn(page);
    setupCurvePage();
    setupPreviewPage();
    setupSparePages();
    verticalLayout_17->addWidget(_stackedWidget);
    verticalLayout_17->addItem(verticalStretch(20, 40));
    horizontalLayout_41->addWidget(widget_3);

    // Runs after all widgets exist, since it writes to them without null checks, and before the
    // indexes below are set, since it clears and refills the combo boxes.
    retranslateUi(page);
    // Index 1 is "Medium" in both table size lists. The other boxes are left on their first item,
    // which Qt selects when an empty box receives items.
    _aToBTableSizeComboBox->setCurrentIndex(1);
    _bToATableSizeComboBox->setCurrentIndex(1);
    // Index 1 is the preview page, which agrees with the Image buttons being checked at the start.
    // Adding a page before it in setupUi would shift this number.
    _stackedWidget->setCurrentIndex(1);
}

// Creates the left column with its headline and first divider, and returns the vertical layout to
// which the sections are then appended. The widget itself is put into the page by setupUi.
QVBoxLayout* Ui_ProfileSettingsForm::setupControlColumn(QWidget* page)
{
    _controlWidget = named<QWidget>(page, "_controlWidget");
    _controlWidget->setMinimumSize(450, 0);
    // Together with the minimum above, this fixes the width at 450, so extra window width goes to
    // the view column.
    _controlWidget->setMaximumWidth(450);
    _controlWidget->setMouseTracking(true);
    QHBoxLayout* horizontalLayout_42 = hbox("horizontalLayout_42");
    _controlWidget->setLayout(horizontalLayout_42);
    horizontalLayout_42->setContentsMargins(10, 10, 5, 0);
    auto* verticalLayout_10 = new QVBoxLayout;
    verticalLayout_10->setObjectName(QStringLiteral("verticalLayout_10"));
    verticalLayout_10->setSpacing(0);
    verticalLayout_10->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // A value of -1 leaves that margin to the default, which is 0 for a layout nested in another.
    verticalLayout_10->setContentsMargins(0, 0, 0, -1);
    horizontalLayout_42->addLayout(verticalLayout_10);

    QHBoxLayout* horizontalLayout_43 = hbox("horizontalLayout_43", 6);
    label_7 = named<QLabel>(_controlWidget, "label_7");
    label_7->setMaximumSize(25, 25);
    label_7->setPixmap(QPixmap(QStringLiteral(":/Profile-settings-icon-16x16.png")));
    // The picture keeps its own size; the label's limit of 25 by 25 only bounds the space around
    // it.
    label_7->setScaledContents(false);
    _printerProfileSettingsLabel = named<QLabel>(_controlWidget, "_printerProfileSettingsLabel");
    _printerProfileSettingsLabel->setFixedHeight(26);
    _printerProfileSettingsLabel->setStyleSheet(QStringLiteral("headline"));
    _printerProfileSettingsLabel->setMouseTracking(true);
    horizontalLayout_43->addWidget(label_7);
    horizontalLayout_43->addWidget(_printerProfileSettingsLabel);
    horizontalLayout_43->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_10->addLayout(horizontalLayout_43);
    line_15 = divider(_controlWidget, "line_15");
    verticalLayout_10->addWidget(line_15);
    return verticalLayout_10;
}

// Builds the section for ink separation: swatches, ink buttons, then seven rows of sliders and
// check boxes. Label and control of a row carry the same help key, so pointing at either leads to
// the same topic.
void Ui_ProfileSettingsForm::setupSeparations(QVBoxLayout* verticalLayout_10)
{
    _separationSettingsButton = sectionButton(_controlWidget, "_separationSettingsButton", "separations");
    _defaultSeparationsCheckBox = defaultBox(_controlWidget, "_defaultSeparationsCheckBox", "separations");
    verticalLayout_10->addLayout(
        settingRow("horizontalLayout_13", _separationSettingsButton, _defaultSeparationsCheckBox, 135));
    QVBoxLayout* verticalLayout_5 = nullptr;
    _separationSettingsWidget =
        sectionBody(_controlWidget, "_separationSettingsWidget", "verticalLayout_5", verticalLayout_5);
    QHBoxLayout* horizontalLayout_48 = hbox("horizontalLayout_48", 5);
    // The spacer stands where other rows have their caption and gap (180 + 7), which puts the
    // swatches under the control column. Each swatch is 16 wide with 5 between, so they follow one
    // another every 21 pixels.
    horizontalLayout_48->addItem(fixedSpace(188));
    // The array holds the addresses of the members, so the loop can assign to them. It must match
    // swatchNames entry by entry, and the loop bound of 8 must match both: for i = 4, the label
    // named "_5Label" is stored in _5Label.
    QLabel** swatches[] = {&_CLabel, &_MLabel, &_YLabel, &_KLabel, &_5Label, &_6Label, &_7Label, &_8Label};
    const char* swatchNames[] = {"_CLabel", "_MLabel", "_YLabel", "_KLabel", "_5Label", "_6Label", "_7Label", "_8Label"};
    for (int i = 0; i < 8; ++i) {
        *swatches[i] = named<QLabel>(_separationSettingsWidget, swatchNames[i]);
        (*swatches[i])->setFixedSize(16, 16);
        horizontalLayout_48->addWidget(*swatches[i]);
    }
    // Only the first swatch gets a raised frame here; the other seven keep the label's default
    // look.
    _CLabel->setFrameShape(QFrame::StyledPanel);
    _CLabel->setFrameShadow(QFrame::Raised);
    horizontalLayout_48->addItem(stretchSpace());
    verticalLayout_5->addLayout(horizontalLayout_48);

    QHBoxLayout* horizontalLayout_15 = hbox("horizontalLayout_15");
    horizontalLayout_15->setContentsMargins(-1, 5, -1, 5);
    // The label takes the caption's 180 pixels and has its text cleared in retranslateUi, so that
    // the ink buttons begin at the same x as the sliders below.
    label_3 = named<QLabel>(_separationSettingsWidget, "label_3");
    label_3->setFixedWidth(180);
    horizontalLayout_15->addWidget(label_3);
    horizontalLayout_15->addItem(fixedSpace(7));
    // As with the swatches, the two arrays and the bound of 5 belong together. A button added here
    // also needs an entry in the tooltip table of retranslateUi.
    QPushButton** inks[] = {&_cmyk0Button, &_cmyk1Button, &_cmyk2Button, &_cmyk3Button, &_cmyk4Button};
    const char* inkNames[] = {"_cmyk0Button", "_cmyk1Button", "_cmyk2Button", "_cmyk3Button", "_cmyk4Button"};
    for (int i = 0; i < 5; ++i) {
        auto* b = helped(named<QPushButton>(_separationSettingsWidget, inkNames[i]), "separationinks");
        b->setFixedSize(25, 25);
        b->setCheckable(true);
        // Several ink buttons can be checked at once as far as Qt is concerned; keeping just one
        // checked is left to whoever handles the clicks.
        b->setAutoExclusive(false);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("inkbutton"));
        *inks[i] = b;
        horizontalLayout_15->addWidget(b);
    }
    // One button starts checked so that the row shows a choice from the beginning; its tooltip is
    // "Black ink curve view".
    _cmyk0Button->setChecked(true);
    horizontalLayout_15->addItem(stretchSpace());
    verticalLayout_5->addLayout(horizontalLayout_15);

    _inkCoverageLabel = rowLabel(_separationSettingsWidget, "_inkCoverageLabel", "totalinkcoverage");
    _inkLimitTss = slider(_separationSettingsWidget, "_inkLimitTss", "totalinkcoverage");
    verticalLayout_5->addLayout(settingRow("horizontalLayout_37", _inkCoverageLabel, _inkLimitTss));
    _useMaxBlackLabel = rowLabel(_separationSettingsWidget, "_useMaxBlackLabel", "usemaximumblack");
    // The check box gets no text of its own, since the label to its left is its caption. Clicking
    // that label therefore does not toggle it.
    _maxBlackCheckBox = helped(named<QCheckBox>(_separationSettingsWidget, "_maxBlackCheckBox"), "usemaximumblack");
    verticalLayout_5->addLayout(settingRow("horizontalLayout_16", _useMaxBlackLabel, _maxBlackCheckBox));
    _intelligentBlackLabel = rowLabel(_separationSettingsWidget, "_intelligentBlackLabel", "useintelligentblack");
    _intelligentBlackCheckBox =
        helped(named<QCheckBox>(_separationSettingsWidget, "_intelligentBlackCheckBox"), "useintelligentblack");
    verticalLayout_5->addLayout(settingRow("horizontalLayout_10", _intelligentBlackLabel, _intelligentBlackCheckBox));
    _blackStartHueLikenessLabel = rowLabel(_separationSettingsWidget, "_blackStartHueLikenessLabel", "klstart");
    _blackStartHueLikenessTss = slider(_separationSettingsWidget, "_blackStartHueLikenessTss", "klstart");
    verticalLayout_5->addLayout(
        settingRow("horizontalLayout_6", _blackStartHueLikenessLabel, _blackStartHueLikenessTss));
    _maxBlackNeutralAmountLabel = rowLabel(_separationSettingsWidget, "_maxBlackNeutralAmountLabel", "klmaximum");
    _maxBlackNeutralAmountTss = slider(_separationSettingsWidget, "_maxBlackNeutralAmountTss", "klmaximum");
    verticalLayout_5->addLayout(settingRow("_10", _maxBlackNeutralAmountLabel, _maxBlackNeutralAmountTss));
    _separationsLabel = rowLabel(_separationSettingsWidget, "_separationsLabel", "separationrange");
    _separationRangeTss = slider(_separationSettingsWidget, "_separationRangeTss", "separationrange");
    verticalLayout_5->addLayout(settingRow("_13", _separationsLabel, _separationRangeTss, 10));
    _blackWidthLabel = rowLabel(_separationSettingsWidget, "_blackWidthLabel", "blackwidth");
    _blackWidthTss = slider(_separationSettingsWidget, "_blackWidthTss", "blackwidth");
    verticalLayout_5->addLayout(settingRow("horizontalLayout_2", _blackWidthLabel, _blackWidthTss));
    for (QLabel* l : {_inkCoverageLabel, _useMaxBlackLabel, _intelligentBlackLabel, _blackStartHueLikenessLabel,
                      _maxBlackNeutralAmountLabel, _separationsLabel, _blackWidthLabel}) {
        // This is a copy, so the changed brushes take effect only through setPalette below. The
        // Light colour is made fully transparent (alpha 0) in all three groups, so it paints
        // nothing whether the window is active, inactive or the label disabled.
        QPalette palette = l->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::Light, QColor(255, 255, 255, 0));
        l->setPalette(palette);
        // The width is already held at 180 by the size limits, so the fixed policy agrees with
        // them; the first label keeps the default policy.
        if (l != _inkCoverageLabel)
            l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    line_19 = closeSection(verticalLayout_10, _separationSettingsWidget, _controlWidget, "line_19");
}

// Builds the section for perceptual rendering: a preset box in the header and three sliders in the
// body. The preset items are filled in by retranslateUi, with "Custom" at index 0.
void Ui_ProfileSettingsForm::setupPerceptual(QVBoxLayout* verticalLayout_10)
{
    _perceptualRenderingButton = sectionButton(_controlWidget, "_perceptualRenderingButton", "perceptual");
    _perceptualRenderingComboBox = combo(_controlWidget, "_perceptualRenderingComboBox", "perceptual");
    verticalLayout_10->addLayout(
        settingRow("horizontalLayout", _perceptualRenderingButton, _perceptualRenderingComboBox, 217));
    QVBoxLayout* verticalLayout = nullptr;
    _perceptualRenderingWidget = sectionBody(_controlWidget, "_perceptualRenderingWidget", "verticalLayout", verticalLayout);
    label_14 = rowLabel(_perceptualRenderingWidget, "label_14", "contrast");
    _contrastTss = slider(_perceptualRenderingWidget, "_contrastTss", "contrast");
    verticalLayout->addLayout(settingRow("horizontalLayout_23", label_14, _contrastTss));
    label_15 = rowLabel(_perceptualRenderingWidget, "label_15", "saturation");
    _saturationTss = slider(_perceptualRenderingWidget, "_saturationTss", "saturation");
    verticalLayout->addLayout(settingRow("horizontalLayout_24", label_15, _saturationTss));
    label = rowLabel(_perceptualRenderingWidget, "label", "naturalizegrey");
    _neutralizeGrayTss = slider(_perceptualRenderingWidget, "_neutralizeGrayTss", "naturalizegrey");
    verticalLayout->addLayout(settingRow("horizontalLayout_27", label, _neutralizeGrayTss));
    line_16 = closeSection(verticalLayout_10, _perceptualRenderingWidget, _controlWidget, "line_16");
}

// Builds the section for table sizes and bit depth. The header box offers overall presets and the
// body the separate sizes; nothing here ties the two together.
void Ui_ProfileSettingsForm::setupTables(QVBoxLayout* verticalLayout_10)
{
    _tablesButton = sectionButton(_controlWidget, "_tablesButton", "tables");
    // The fixed size set by sectionButton still bounds the button, so this policy does not let it
    // grow beyond 180 by 24.
    _tablesButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    _tableSizeComboBox = combo(_controlWidget, "_tableSizeComboBox", "tables");
    verticalLayout_10->addLayout(settingRow("horizontalLayout_45", _tablesButton, _tableSizeComboBox, 217));
    QVBoxLayout* verticalLayout_2 = nullptr;
    _tablesWidget = sectionBody(_controlWidget, "_tablesWidget", "verticalLayout_2", verticalLayout_2);
    label_22 = rowLabel(_tablesWidget, "label_22", "sizeatob");
    _aToBTableSizeComboBox = combo(_tablesWidget, "_aToBTableSizeComboBox", "sizeatob");
    verticalLayout_2->addLayout(settingRow("horizontalLayout_25", label_22, _aToBTableSizeComboBox));
    label_27 = rowLabel(_tablesWidget, "label_27", "sizebtoa");
    // Passing null gives this box no help topic, although its label has "sizebtoa". The next line
    // then turns on the mouse tracking that helped would otherwise have set.
    _bToATableSizeComboBox = combo(_tablesWidget, "_bToATableSizeComboBox", nullptr);
    _bToATableSizeComboBox->setMouseTracking(true);
    verticalLayout_2->addLayout(settingRow("horizontalLayout_9", label_27, _bToATableSizeComboBox));
    label_19 = rowLabel(_tablesWidget, "label_19", "granularity");
    _bitDepthComboBox = combo(_tablesWidget, "_bitDepthComboBox", "granularity");
    verticalLayout_2->addLayout(settingRow("horizontalLayout_26", label_19, _bitDepthComboBox));
    // Despite its name, this member is the divider that closes the tables section.
    _inkLimitingLine = closeSection(verticalLayout_10, _tablesWidget, _controlWidget, "_inkLimitingLine");
}

// Builds the last section of the column. The white point rows are added by setupWhitePoint, which
// needs both the body widget and the layout created here.
void Ui_ProfileSettingsForm::setupAdvanced(QVBoxLayout* verticalLayout_10)
{
    _advancedSettingsButton = sectionButton(_controlWidget, "_advancedSettingsButton", "advanced");
    _advancedSettingsButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    _defaultAdvancedCheckBox = defaultBox(_controlWidget, "_defaultAdvancedCheckBox", "advanced");
    verticalLayout_10->addLayout(
        settingRow("horizontalLayout_46", _advancedSettingsButton, _defaultAdvancedCheckBox, 217));
    QVBoxLayout* verticalLayout_3 = nullptr;
    _advancedSettingsWidget = sectionBody(_controlWidget, "_advancedSettingsWidget", "verticalLayout_3", verticalLayout_3);
    _smoothnessLabel = rowLabel(_advancedSettingsWidget, "_smoothnessLabel", "smoothness");
    _smoothnessTss = slider(_advancedSettingsWidget, "_smoothnessTss", "smoothness");
    verticalLayout_3->addLayout(settingRow("horizontalLayout_3", _smoothnessLabel, _smoothnessTss));
    label_2 = rowLabel(_advancedSettingsWidget, "label_2", "chromaticadaptation");
    _chromeAdaptComboBox = combo(_advancedSettingsWidget, "_chromeAdaptComboBox", "chromaticadaptation");
    _chromeAdaptComboBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout_3->addLayout(settingRow("horizontalLayout_8", label_2, _chromeAdaptComboBox));
    label_10 = rowLabel(_advancedSettingsWidget, "label_10", "iccprofileversion");
    _versionComboBox = combo(_advancedSettingsWidget, "_versionComboBox", "iccprofileversion");
    verticalLayout_3->addLayout(settingRow("horizontalLayout_21", label_10, _versionComboBox));
    // Called before the section is closed, and after the version row so that the white point comes
    // last in the body.
    setupWhitePoint(verticalLayout_3);
    line_18 = closeSection(verticalLayout_10, _advancedSettingsWidget, _controlWidget, "line_18");
}

// Adds two parts to the advanced section: a row for choosing the white point source, with a small
// load button, and below it a container with three value sliders and the measurement condition.
void Ui_ProfileSettingsForm::setupWhitePoint(QVBoxLayout* verticalLayout_3)
{
    QHBoxLayout* horizontalLayout_47 = hbox("horizontalLayout_47");
    // Built by hand instead of with rowLabel: the height is fixed at 24, the text does not wrap,
    // and the label has no help topic.
    lblProfileWhitePoint = named<QLabel>(_advancedSettingsWidget, "lblProfileWhitePoint");
    lblProfileWhitePoint->setFixedSize(180, 24);
    lblProfileWhitePoint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblProfileWhitePoint->setFont(pointFont(11));
    _whitePointComboBox = combo(_advancedSettingsWidget, "_whitePointComboBox", "profilewhitepoint");
    // Replaces the width of 232 set by combo to make room for the load button. Of the 435 pixels
    // in the column, 180 + 7 + 215 = 402 are taken, which leaves 33 for the stretch and a button
    // of 24 to 27.
    _whitePointComboBox->setFixedSize(215, 22);
    _whitePointComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _loadWhitePointButton = named<QPushButton>(_advancedSettingsWidget, "_loadWhitePointButton");
    _loadWhitePointButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _loadWhitePointButton->setMinimumSize(24, 22);
    _loadWhitePointButton->setMaximumSize(27, 22);
    _loadWhitePointButton->setStyleSheet(QStringLiteral("minibutton_single"));
    horizontalLayout_47->addWidget(lblProfileWhitePoint);
    horizontalLayout_47->addItem(fixedSpace(7));
    horizontalLayout_47->addWidget(_whitePointComboBox);
    horizontalLayout_47->addItem(stretchSpace());
    horizontalLayout_47->addWidget(_loadWhitePointButton);
    verticalLayout_3->addLayout(horizontalLayout_47);

    // This is a second shrink widget inside the section's own body, so the white point details
    // have a container that can be handled apart from the rest of the section.
    _whitePointWidget = helped(named<KvShrinkWidget>(_advancedSettingsWidget, "_whitePointWidget"), "profilewhitepoint");
    _whitePointWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _whitePointWidget->setMinimumSize(0, 0);
    QVBoxLayout* verticalLayout_18 = vbox(_whitePointWidget, "verticalLayout_18");
    // One entry describes one slider row: the object names, then the addresses of the members to
    // fill. The field called slider is only a name string; the call in the loop below is to the
    // helper function of the same name.
    const struct {
        const char *row, *caption, *value, *slider;
        QLabel** captionLabel;
        QLabel** valueLabel;
        DravikStyleSliderWidget** control;
    } whiteRows[] = {{"horizontalLayout_28", "_label_L", "_Llabel", "_LSlider", &_label_L, &_Llabel, &_LSlider},
                     {"horizontalLayout_29", "_label_A", "_Alabel", "_ASlider", &_label_A, &_Alabel, &_ASlider},
                     {"horizontalLayout_30", "_label_B", "_Blabel", "_BSlider", &_label_B, &_Blabel, &_BSlider}};
    for (const auto& r : whiteRows) {
        QHBoxLayout* row = hbox(r.row);
        auto* caption = helped(named<QLabel>(_whitePointWidget, r.caption), "profilewhitepoint");
        caption->setFixedSize(180, 24);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setFont(pointFont(11));
        auto* value = helped(named<QLabel>(_whitePointWidget, r.value), "profilewhitepoint");
        // The value text is empty at first, so the minimum width reserves its place and the slider
        // does not move when a short text appears.
        value->setMinimumWidth(68);
        *r.captionLabel = caption;
        *r.valueLabel = value;
        *r.control = slider(_whitePointWidget, r.slider, "profilewhitepoint");
        row->addWidget(caption);
        // The gap is the usual 7 pixels wide, and its height of 20 acts as a minimum for the row.
        row->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        row->addWidget(value);
        row->addWidget(*r.control);
        row->addItem(stretchSpace(40, 20));
        verticalLayout_18->addLayout(row);
    }
    // Placed in the same container as the sliders, so it is shown and hidden together with them.
    _illuminationWidget =
        helped(named<IlluminationConditionWidget>(_whitePointWidget, "_illuminationWidget"), "measurementcondition");
    verticalLayout_18->addWidget(_illuminationWidget);
    verticalLayout_3->addWidget(_whitePointWidget);
}

// Creates the right column with the page stack, still empty, and returns the layout. setupUi adds
// the stack to that layout once the pages are in.
QVBoxLayout* Ui_ProfileSettingsForm::setupViewColumn(QWidget* page)
{
    widget_3 = named<QWidget>(page, "widget_3");
    widget_3->setMinimumSize(460, 0);
    auto* verticalLayout_17 = vbox(widget_3, "verticalLayout_17");
    // Overrides the zero margins from vbox. With 30 on each side and a stack at least 400 wide,
    // the sum is 460, the minimum width given to widget_3.
    verticalLayout_17->setContentsMargins(30, 30, 30, 60);
    _stackedWidget = named<QStackedWidget>(widget_3, "_stackedWidget");
    _stackedWidget->setMinimumSize(400, 300);
    return verticalLayout_17;
}

// Builds the page with the ink curve: a title bar with the view buttons and the curve's name, and
// below it a frame with the diagram. It is the first page added, so it has index 0.
void Ui_ProfileSettingsForm::setupCurvePage()
{
    // The page is created without a parent and belongs to nobody until addWidget at the end of the
    // method, where the stack takes ownership.
    _curveWidgetPage = named<QWidget>(nullptr, "_curveWidgetPage");
    auto* verticalLayout_8 = vbox(_curveWidgetPage, "verticalLayout_8");
    _curveWidget = named<QWidget>(_curveWidgetPage, "_curveWidget");
    _curveWidget->setMinimumWidth(200);
    auto* verticalLayout_6 = vbox(_curveWidget, "verticalLayout_6");
    widget_5 = named<QWidget>(_curveWidget, "widget_5");
    widget_5->setFixedHeight(24);
    widget_5->setStyleSheet(QStringLiteral("minititlebar"));
    QHBoxLayout* horizontalLayout_4 = hbox("horizontalLayout_4");
    widget_5->setLayout(horizontalLayout_4);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* horizontalLayout_7 = hbox("horizontalLayout_7");
    horizontalLayout_7->setContentsMargins(-1, 0, -1, 0);
    horizontalLayout_4->addLayout(horizontalLayout_7);
    _curveButton2 = titleButton(widget_5, "_curveButton2", 28, "minibutton_left", curveIcon, 24, 16, "separationinks");
    _previewButton2 =
        titleButton(widget_5, "_previewButton2", 27, "minibutton_right", imageIcon, 24, 16, "separationinks");
    // The pair starts in the same state as the one on the preview page, Image checked and Curve
    // not. The two pairs are separate widgets, so a change in one is not carried over to the
    // other.
    _previewButton2->setChecked(true);
    _inkCurveImageLabel = named<QLabel>(widget_5, "_inkCurveImageLabel");
    _inkCurveImageLabel->setFixedSize(16, 16);
    _inkCurveLabel = named<QLabel>(widget_5, "_inkCurveLabel");
    _inkCurveLabel->setMinimumWidth(248);
    _inkCurveLabel->setMaximumHeight(24);
    horizontalLayout_7->addItem(fixedSpace(4));
    horizontalLayout_7->addWidget(_curveButton2);
    horizontalLayout_7->addWidget(_previewButton2);
    horizontalLayout_7->addItem(stretchSpace(7, 20));
    horizontalLayout_7->addWidget(_inkCurveImageLabel);
    horizontalLayout_7->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_7->addWidget(_inkCurveLabel);
    horizontalLayout_7->addItem(stretchSpace(40, 20));
    verticalLayout_6->addWidget(widget_5);
    widget = named<QWidget>(_curveWidget, "widget");
    // The frame expands vertically while the title bar above is fixed at 24, so the frame receives
    // the rest of the page's height.
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    widget->setStyleSheet(QStringLiteral("miniframe"));
    auto* verticalLayout_7 = vbox(widget, "verticalLayout_7");
    widget_6 = named<QWidget>(widget, "widget_6");
    widget_6->setMinimumHeight(20);
    auto* verticalLayout_9 = vbox(widget_6, "verticalLayout_9");
    verticalLayout_9->setContentsMargins(20, 20, 20, 20);
    // Created without an owner because widget_6 already has verticalLayout_9; vbox would try to
    // install a second layout on it.
    auto* verticalLayout_15 = new QVBoxLayout;
    verticalLayout_15->setObjectName(QStringLiteral("verticalLayout_15"));
    verticalLayout_15->setSpacing(0);
    verticalLayout_15->setContentsMargins(-1, 0, -1, 0);
    QHBoxLayout* horizontalLayout_12 = hbox("horizontalLayout_12");
    _reflectionContainerWidgetCurve = named<ReflectionContainerWidget>(widget_6, "_reflectionContainerWidgetCurve");
    _reflectionContainerWidgetCurve->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    _reflectionContainerWidgetCurve->setMinimumSize(220, 220);
    _reflectionContainerWidgetCurve->setStyleSheet(QStringLiteral("diagram"));
    // Equal stretches on both sides take the spare width and keep the diagram centred, while its
    // own policy lets it grow in height.
    horizontalLayout_12->addItem(stretchSpace(40, 20));
    horizontalLayout_12->addWidget(_reflectionContainerWidgetCurve);
    horizontalLayout_12->addItem(stretchSpace(40, 20));
    verticalLayout_15->addLayout(horizontalLayout_12);
    verticalLayout_9->addLayout(verticalLayout_15);
    verticalLayout_7->addWidget(widget_6);
    verticalLayout_6->addWidget(widget);
    verticalLayout_8->addWidget(_curveWidget);
    _stackedWidget->addWidget(_curveWidgetPage);
}

// Builds the page for the image preview, with a title bar that repeats the Curve and Image
// buttons. It is the second page added, so it has index 1, the one setupUi shows first.
void Ui_ProfileSettingsForm::setupPreviewPage()
{
    _previewWidgetPage = named<QWidget>(nullptr, "_previewWidgetPage");
    _previewWidgetPage->setMinimumWidth(400);
    auto* verticalLayout_11 = vbox(_previewWidgetPage, "verticalLayout_11");
    _previewWidget = named<QWidget>(_previewWidgetPage, "_previewWidget");
    _previewWidget->setMinimumWidth(300);
    _previewWidget->setStyleSheet(QStringLiteral("miniframe"));
    // At the end of this method the layout holds the title bar alone; whatever is added later is
    // placed under it.
    auto* verticalLayout_4 = vbox(_previewWidget, "verticalLayout_4");
    widget_2 = named<QWidget>(_previewWidget, "widget_2");
    widget_2->setMinimumSize(400, 28);
    // Only the height is really limited, to 28; the maximum width is far beyond any page, whose
    // own limit is 4400.
    widget_2->setMaximumSize(100000, 28);
    widget_2->setStyleSheet(QStringLiteral("minititlebar"));
    QHBoxLayout* horizontalLayout_19 = hbox("horizontalLayout_19");
    widget_2->setLayout(horizontalLayout_19);
    horizontalLayout_19->setContentsMargins(0, 0, 0, 0);
    _curveButton = titleButton(widget_2, "_curveButton", 28, "minibutton_left", curveIcon, 24, 16, "separationinks");
    _previewButton = titleButton(widget_2, "_previewButton", 27, "minibutton_right", imageIcon, 24, 16, "separationinks");
    _previewButton->setChecked(true);
    horizontalLayout_19->addItem(fixedSpace(4));
    horizontalLayout_19->addWidget(_curveButton);
    horizontalLayout_19->addWidget(_previewButton);
    horizontalLayout_19->addItem(stretchSpace(40, 20));
    verticalLayout_4->addWidget(widget_2);
    // The print preview itself (image choice, channels, the image, Load and Reset) is the page's
    // PrintPreviewPanel, put into _previewWidget under this title bar.

    verticalLayout_11->addWidget(_previewWidget);
    _stackedWidget->addWidget(_previewWidgetPage);
}

// Adds the two pages without controls: one with a centred picture at index 2 and an empty one at
// index 3.
void Ui_ProfileSettingsForm::setupSparePages()
{
    _noEntryPage = named<QWidget>(nullptr, "_noEntryPage");
    _noEntryPage->setStyleSheet(QStringLiteral("miniframe"));
    // Constructed directly instead of through the helpers, so this layout keeps the style's
    // default margins and spacing.
    auto* horizontalLayout_5 = new QHBoxLayout(_noEntryPage);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    label_4 = named<QLabel>(_noEntryPage, "label_4");
    label_4->setPixmap(QPixmap(QStringLiteral(":/Preview-Not-available-70x70.png")));
    label_4->setAlignment(Qt::AlignCenter);
    horizontalLayout_5->addWidget(label_4);
    _stackedWidget->addWidget(_noEntryPage);
    _emptyWidgetPage = named<QWidget>(nullptr, "_emptyWidgetPage");
    auto* verticalLayout_12 = new QVBoxLayout(_emptyWidgetPage);
    verticalLayout_12->setObjectName(QStringLiteral("verticalLayout_12"));
    _emptyWidget = named<QWidget>(_emptyWidgetPage, "_emptyWidget");
    auto* verticalLayout_13 = new QVBoxLayout(_emptyWidget);
    verticalLayout_13->setObjectName(QStringLiteral("verticalLayout_13"));
    // An empty row layout is put in so that the nested structure exists; it shows nothing by
    // itself.
    verticalLayout_13->addLayout(hbox("horizontalLayout_17", 6));
    verticalLayout_12->addWidget(_emptyWidget);
    _stackedWidget->addWidget(_emptyWidgetPage);
}

// Writes the texts and tooltips and fills the combo boxes, so all setup methods must have run. It
// can be called again after a language change, but refilling puts each box back on its first item:
// the A to B size would go from "Medium" to "Small". A caller has to save and restore the
// selections.
void Ui_ProfileSettingsForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(tr("Form"));
    _printerProfileSettingsLabel->setText(tr("Default Profile Settings"));
    _separationSettingsButton->setText(tr("Separations"));
    _defaultSeparationsCheckBox->setText(tr("Use Default"));
    // The table copies the button pointers, so it is valid only because the buttons already exist
    // when this method runs.
    const struct {
        QPushButton* button;
        const char* tip;
    } inkTips[] = {{_cmyk0Button, "Black ink curve view"},
                   {_cmyk1Button, "CMYK+1 ink curve view"},
                   {_cmyk2Button, "CMYK+2 ink curve view"},
                   {_cmyk3Button, "CMYK+3 ink curve view"},
                   {_cmyk4Button, "CMYK+4 ink curve view"}};
    for (const auto& t : inkTips) {
        t.button->setToolTip(tr(t.tip));
        t.button->setText(QString());
    }
    // The swatches are blank squares, and clearing the help key as well leaves them without a
    // topic.
    for (QLabel* l : {_CLabel, _MLabel, _YLabel, _KLabel, _5Label, _6Label, _7Label, _8Label}) {
        l->setText(QString());
        l->setWhatsThis(QString());
    }
    for (QLabel* l : {label_7, label_3, _Llabel, _Alabel, _Blabel, _inkCurveImageLabel, label_4})
        l->setText(QString());
    _maxBlackCheckBox->setText(QString());
    _intelligentBlackCheckBox->setText(QString());
    _inkCoverageLabel->setText(tr("Total ink coverage:"));
    _useMaxBlackLabel->setText(tr("Full black separation:"));
    _intelligentBlackLabel->setText(tr("Use intelligent black:"));
    _blackStartHueLikenessLabel->setText(tr("Black start:"));
    _maxBlackNeutralAmountLabel->setText(tr("Maximum black:"));
    _separationsLabel->setText(tr("Black curve:"));
    _blackWidthLabel->setText(tr("Black width:"));

    // The trailing spaces are part of the text and thus of the translation key; trimming them here
    // would make the lookup miss an existing translation.
    _perceptualRenderingButton->setText(tr("Perceptual   "));
    // Replaces a box's items in list order, so the position in the list is the item's index:
    // "Optimize Size" gets 2. The shown text changes with the language, so code should tell items
    // apart by index, and reordering a list changes what an index such as the 1 in setupUi
    // selects.
    const auto fill = [](QComboBox* box, std::initializer_list<const char*> items) {
        box->clear();
        int index = 0;
        for (const char* item : items)
            box->insertItem(index++, tr(item));
    };
    fill(_perceptualRenderingComboBox, {"Custom", "Colorful", "Saturation"});
    label_14->setText(tr("Contrast:"));
    label_15->setText(tr("Saturation:"));
    label->setText(tr("Neutralize gray:"));

    _tablesButton->setText(tr("Tables          "));
    fill(_tableSizeComboBox, {"Custom", "Optimize Quality", "Optimize Size"});
    label_22->setText(tr("Size A to B:"));
    fill(_aToBTableSizeComboBox, {"Small", "Medium", "Large"});
    label_27->setText(tr("Size B to A:"));
    fill(_bToATableSizeComboBox, {"Small", "Medium", "Large"});
    label_19->setText(tr("Granularity:"));
    fill(_bitDepthComboBox, {"16 Bit", "8 Bit"});

    _advancedSettingsButton->setText(tr("Advanced     "));
    _defaultAdvancedCheckBox->setText(tr("Use Default"));
    _smoothnessLabel->setText(tr("Smoothness:"));
    label_2->setText(tr("Chromatic adaptation:"));
    fill(_chromeAdaptComboBox, {"(loaded dynamically)"});
    label_10->setText(tr("ICC profile version:"));
    fill(_versionComboBox, {"Version 2", "Version 4"});
    lblProfileWhitePoint->setText(tr("Profile White Point:"));
    fill(_whitePointComboBox, {"Default (recommended)", "Custom", "From saved ICC profile", "From saved measurement"});
    _loadWhitePointButton->setText(tr("..."));
    _label_L->setText(tr("L* :"));
    _label_A->setText(tr("a* :"));
    _label_B->setText(tr("b* :"));

    _inkCurveLabel->setText(tr("KL Curve"));
    // The buttons show only their icons, so the tooltip is what names them. Both title bars are
    // handled together to keep the wording of the two pairs the same.
    for (QPushButton* b : {_curveButton, _curveButton2}) {
        b->setToolTip(tr("Black ink curve view"));
        b->setText(QString());
    }
    for (QPushButton* b : {_previewButton, _previewButton2}) {
        b->setToolTip(tr("Image preview"));
        b->setText(QString());
    }
}
