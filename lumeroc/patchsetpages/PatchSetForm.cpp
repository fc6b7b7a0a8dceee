/*
 * Builds the widget tree of the patch set page in code: a fixed left column of setting groups and,
 * beside it, a chart pane whose stack holds a spot colour page and an image page. Small helpers
 * each make one styled piece, and setupUi creates the widgets, keeps them in members and strings
 * them into layouts. Near its end it runs retranslateUi, which writes texts through those members,
 * so a widget must exist before that call. Later calls of retranslateUi create no widgets but do
 * put counters and the linearisation list back to their starting texts.
 */
#include "PatchSetForm.h"

#include "ColorChartView.h"
#include "DravikStyleSliderWidget.h"
#include "DropAreaWidget.h"
#include "FoldingSectionIcon.h"
#include "FormWidgets.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LockLabel.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using formwidgets::named;

// Caps the shared divider at 10 px high. The call inside is qualified because a bare divider()
// would find this function again and recurse without end.
QFrame* divider(QWidget* parent, const char* name)
{
    QFrame* line = formwidgets::divider(parent, name);
    line->setMaximumHeight(10);
    return line;
}

// Ties a widget to a help topic: the What's This text holds a topic key such as "inksetup", not
// text to read. A label and its control get the same key, so both lead to one topic. Mouse
// tracking is a flag of the single widget that children do not inherit, which is why the page, the
// columns and the section bodies set it as well.
void help(QWidget* w, const char* key)
{
    w->setWhatsThis(QString::fromLatin1(key));
    w->setMouseTracking(true);
}

// Makes one "label: control" line. The layout comes back without a parent, so the caller must hand
// it to addLayout, which takes ownership. The widths add up to 180 for the label + 7 gap + 232 for
// a usual control = 419 px, which fits the 435 px the left column has inside its margins; the
// closing stretch takes the other 16.
QHBoxLayout* row(QLabel* label, QWidget* control)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(0);
    label->setFixedWidth(180);
    // A height between 24 and 48 px, with word wrap on, gives a long translation room for a
    // further line while the width of 180 stays put and keeps the controls of different rows
    // aligned.
    label->setMinimumHeight(24);
    label->setMaximumHeight(48);
    label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addSpacerItem(new QSpacerItem(7, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(control);
    layout->addStretch(1);
    return layout;
}

// Makes the clickable title of a section. It starts checked, which stands for an open section, and
// nothing here connects its toggling to the section's body: button and body are separate widgets
// in the column. Pass bold as false to keep the inherited font instead of 11 pt bold.
QPushButton* header(QWidget* parent, const char* name, const char* key, bool bold)
{
    auto* button = named<QPushButton>(parent, name);
    button->setCheckable(true);
    button->setChecked(true);
    button->setFlat(true);
    button->setFixedHeight(24);
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    button->setIcon(foldingSectionIcon());
    if (bold) {
        QFont font = button->font();
        font.setPointSize(11);
        font.setBold(true);
        button->setFont(font);
    }
    help(button, key);
    return button;
}

// Puts a section title and its patch counter on one line. The counter may be null for sections
// that count nothing, as ink limiting and linearisation do; the gap is then left out too. Like
// row(), it returns a layout without a parent that the caller has to add.
QHBoxLayout* headerRow(QPushButton* button, QLabel* count)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    if (count) {
        layout->addSpacerItem(new QSpacerItem(7, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
        layout->addWidget(count);
    }
    layout->addStretch(1);
    return layout;
}

// Makes a slider that is 232 px wide, the width of the combo boxes and of the ink name field, so
// the right edges line up. The fixed width wins over the Expanding policy set after it, so the
// slider does not grow with its row.
DravikStyleSliderWidget* slider(QWidget* parent, const char* name, const char* key)
{
    auto* s = named<DravikStyleSliderWidget>(parent, name);
    s->setFixedWidth(232);
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    help(s, key);
    return s;
}

// Styles a label made by the caller as a 45 px ink square and returns the very same pointer.
// Callers that pass a LockLabel cast the result back to LockLabel, so this must go on returning
// the object it was given. The label already has its parent from its constructor, hence the unused
// argument.
QLabel* chip(QWidget* parent, QLabel* label, const char* name)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(45, 45);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("n_color_flat"));
    Q_UNUSED(parent)
    return label;
}

// Makes one checkable button of the selector above the chart. The style name depends on its place
// in the strip: left, center or right.
QPushButton* groupButton(QWidget* parent, const char* name, const char* style, const char* normal,
                         const char* disabled, bool checked)
{
    auto* button = named<QPushButton>(parent, name);
    button->setCheckable(true);
    button->setChecked(checked);
    button->setFlat(true);
    button->setMinimumWidth(26);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    button->setStyleSheet(QString::fromLatin1(style));
    QIcon icon;
    // Both pictures are added for On and for Off, so checking the button does not change its icon;
    // only disabling it does. Without a picture of its own for the Disabled mode, Qt would derive
    // one from the normal picture.
    for (QIcon::State state : {QIcon::On, QIcon::Off}) {
        addPicture(icon, QString::fromLatin1(normal), QIcon::Normal, state);
        addPicture(icon, QString::fromLatin1(disabled), QIcon::Disabled, state);
    }
    button->setIcon(icon);
    return button;
}

// Makes the text under a drop hint picture. Plain text format keeps the line breaks written in the
// string and shows any markup in a translation literally. This style sheet is a real Qt rule,
// unlike the one-word style names used elsewhere on the page.
QLabel* hintLabel(QWidget* parent, const char* name)
{
    auto* label = named<QLabel>(parent, name);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Makes a button for below a drop area. Its width follows its text, so "Remove all spot colors"
// gets more room than "Load Image...", while its height stays at the size hint.
QPushButton* pageButton(QWidget* parent, const char* name)
{
    auto* button = named<QPushButton>(parent, name);
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("mac_btn_single"));
    return button;
}

// Makes the palette's Light colour fully transparent (alpha 0). It has to be set for each of the
// three colour groups, or an inactive or disabled widget would go back to the old colour.
// palette() returns a const reference, so a copy is changed and set again.
void transparentLight(QWidget* w)
{
    QPalette palette = w->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Light, QColor(255, 255, 255, 0));
    w->setPalette(palette);
}

} // namespace

// Creates the widgets and layouts on the given page, to be called once per page, since a second
// call would build a second set and overwrite the members. The order of the statements is the
// order on screen, and each control must be created before the row that holds it. The function has
// no connect call of its own, so the page's behaviour is wired by its user.
void PatchSetForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "patchSetForm", 1215, 847);
    page->setMaximumSize(4400, 2200);
    page->setStyleSheet(QStringLiteral("setuppage"));
    page->setMouseTracking(true);
    transparentLight(page);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setObjectName(QStringLiteral("horizontalLayout_23"));
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    // ---- left column
    _controlWidget = named<QWidget>(page, "_controlWidget");
    // The column keeps 450 px whatever the page's width, and the chart pane takes the rest, down
    // to its minimum of 300. The two together therefore need 750 px.
    _controlWidget->setFixedWidth(450);
    _controlWidget->setMouseTracking(true);
    pageLayout->addWidget(_controlWidget);
    auto* column = new QVBoxLayout(_controlWidget);
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(0);
    // Leaves 450 - 10 - 5 = 435 px for the groups. Widening a row's label or control has to stay
    // within that.
    column->setContentsMargins(10, 10, 5, 0);

    // group 1: title
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    label_7 = named<QLabel>(_controlWidget, "label_7");
    label_7->setPixmap(QPixmap(QStringLiteral(":/Patchset-icon-16x16.png")));
    label_7->setMaximumSize(25, 25);
    _patchSetLabel = named<QLabel>(_controlWidget, "_patchSetLabel");
    _patchSetLabel->setFixedHeight(26);
    _patchSetLabel->setStyleSheet(QStringLiteral("headline"));
    titleRow->addWidget(label_7);
    titleRow->addWidget(_patchSetLabel);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    // group 2: source profile
    sourceProfileWidget = named<QWidget>(_controlWidget, "sourceProfileWidget");
    sourceProfileWidget->setMinimumHeight(65);
    auto* sourceLayout = new QVBoxLayout(sourceProfileWidget);
    sourceLayout->setSpacing(0);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    // This divider is a child of the group's own container, so hiding sourceProfileWidget removes
    // the line, the title and the row together. The dividers of the later groups belong to
    // _controlWidget instead and stay when a section is folded.
    line_15 = divider(sourceProfileWidget, "line_15");
    sourceLayout->addWidget(line_15);
    label_9 = named<QLabel>(sourceProfileWidget, "label_9");
    label_9->setMaximumHeight(24);
    label_9->setStyleSheet(QStringLiteral("noneexpandablebutton"));
    help(label_9, "optimizationsourceprofile");
    auto* sourceTitle = new QHBoxLayout;
    sourceTitle->addSpacerItem(new QSpacerItem(18, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    sourceTitle->addWidget(label_9);
    sourceTitle->addStretch(1);
    sourceLayout->addLayout(sourceTitle);
    label_8 = named<QLabel>(sourceProfileWidget, "label_8");
    help(label_8, "optimizationsourceprofile");
    cbSourceProfiles = named<QComboBox>(sourceProfileWidget, "cbSourceProfiles");
    cbSourceProfiles->setFixedSize(232, 22);
    help(cbSourceProfiles, "optimizationsourceprofile");
    QHBoxLayout* sourceRow = row(label_8, cbSourceProfiles);
    // row() leaves its margins unset, so they can be given afterwards; here 6 px are added below
    // the combo box.
    sourceRow->setContentsMargins(0, 0, 0, 6);
    sourceLayout->addLayout(sourceRow);
    column->addWidget(sourceProfileWidget);

    // group 3: printer colour set-up
    _colorSpaceIndicatorWidget = named<QWidget>(_controlWidget, "_colorSpaceIndicatorWidget");
    _colorSpaceIndicatorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* inkLayout = new QVBoxLayout(_colorSpaceIndicatorWidget);
    inkLayout->setSpacing(0);
    inkLayout->setContentsMargins(0, 0, 0, 0);
    line = divider(_colorSpaceIndicatorWidget, "line");
    // Lifts the 10 px cap that divider() has just set; among the dividers of this page this one
    // alone is left without it.
    line->setMaximumHeight(QWIDGETSIZE_MAX);
    inkLayout->addWidget(line);
    _inkSetupLabel = named<QLabel>(_colorSpaceIndicatorWidget, "_inkSetupLabel");
    _inkSetupLabel->setFixedHeight(24);
    _inkSetupLabel->setStyleSheet(QStringLiteral("noneexpandablebutton"));
    help(_inkSetupLabel, "inksetup");
    auto* inkTitle = new QHBoxLayout;
    inkTitle->setObjectName(QStringLiteral("inkSetupLayout"));
    inkTitle->setContentsMargins(0, 0, 0, 6);
    inkTitle->addSpacerItem(new QSpacerItem(18, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    inkTitle->addWidget(_inkSetupLabel);
    inkTitle->addStretch(1);
    inkLayout->addLayout(inkTitle);
    _inkSetupWidget = named<KvShrinkWidget>(_colorSpaceIndicatorWidget, "_inkSetupWidget");
    // The chips are 45 px high, so the row keeps 2 px to spare.
    _inkSetupWidget->setMinimumHeight(47);
    help(_inkSetupWidget, "inksetup");
    auto* chips = new QHBoxLayout(_inkSetupWidget);
    chips->setSpacing(0);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->addSpacerItem(new QSpacerItem(30, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // Chips for both RGB and CMYK are made, and none is hidden here: which ones show is for the
    // page to decide. Were all seven visible, they would take 30 + 7 * 45 = 345 of the 435 px,
    // before any extra ink buttons.
    lblR = chip(_inkSetupWidget, new QLabel(_inkSetupWidget), "lblR");
    lblG = chip(_inkSetupWidget, new QLabel(_inkSetupWidget), "lblG");
    lblB = chip(_inkSetupWidget, new QLabel(_inkSetupWidget), "lblB");
    // The downcast holds because chip() returns the LockLabel passed in, seen as a QLabel.
    lblC = static_cast<LockLabel*>(chip(_inkSetupWidget, new LockLabel(_inkSetupWidget), "lblC"));
    lblM = static_cast<LockLabel*>(chip(_inkSetupWidget, new LockLabel(_inkSetupWidget), "lblM"));
    lblY = static_cast<LockLabel*>(chip(_inkSetupWidget, new LockLabel(_inkSetupWidget), "lblY"));
    lblK = static_cast<LockLabel*>(chip(_inkSetupWidget, new LockLabel(_inkSetupWidget), "lblK"));
    // The casts to QLabel* are needed because a braced list in a range-for must have one element
    // type; a mix of QLabel* and LockLabel* would not compile.
    for (QLabel* c : {lblR, lblG, lblB, static_cast<QLabel*>(lblC), static_cast<QLabel*>(lblM),
                      static_cast<QLabel*>(lblY), static_cast<QLabel*>(lblK)})
        chips->addWidget(c);
    // Called after the chips and before the stretch, so that what it appends to the row follows K
    // directly and stays on the left.
    addExtraInkButtons(chips);
    chips->addStretch(1);
    inkLayout->addWidget(_inkSetupWidget);

    // The editor of one extra ink: the drop zone on the left, the name and the L, a and b sliders
    // on the right, Apply and Cancel below. It sits in the same group as the chips, so hiding the
    // group hides it too.
    _plusNColorWidget = named<KvShrinkWidget>(_colorSpaceIndicatorWidget, "_plusNColorWidget");
    _plusNColorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _plusNColorWidget->setMinimumHeight(195);
    _plusNColorWidget->setMouseTracking(true);
    auto* editorOuter = new QHBoxLayout(_plusNColorWidget);
    editorOuter->setSpacing(0);
    editorOuter->setContentsMargins(0, 0, 0, 0);
    auto* editor = new QVBoxLayout;
    editor->setSpacing(2);
    editor->setContentsMargins(0, 10, 0, 12);
    editorOuter->addLayout(editor);
    auto* editorTop = new QHBoxLayout;
    editorTop->setSpacing(0);
    editorTop->setContentsMargins(20, 20, 0, 0);
    // colorLabelWidget is not created by any statement of this function, so this call has to come
    // before the widget is put into the layout on the next line.
    addDropZone();
    editorTop->addWidget(colorLabelWidget);
    auto* values = new QVBoxLayout;
    values->setSpacing(0);
    values->setContentsMargins(0, 0, 0, 10);
    // The label is taken as a reference to the pointer, so that the lambda can set the member
    // itself. The inner layout leaves its spacing unset and, once added, takes it from its parent
    // layout, which has 0; a row is therefore 68 + 7 + 232 = 307 px wide.
    auto valueRow = [&](QLabel*& rowLabel, const char* labelName, QWidget* control) {
        rowLabel = named<QLabel>(_plusNColorWidget, labelName);
        rowLabel->setFixedSize(68, 24);
        rowLabel->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        help(rowLabel, "inksetup");
        auto* r = new QHBoxLayout;
        r->addWidget(rowLabel);
        r->addSpacerItem(new QSpacerItem(7, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
        r->addWidget(control);
        r->addStretch(1);
        values->addLayout(r);
    };
    _plusNColorNameLineEdit = named<QLineEdit>(_plusNColorWidget, "_plusNColorNameLineEdit");
    _plusNColorNameLineEdit->setFixedWidth(232);
    help(_plusNColorNameLineEdit, "inksetup");
    valueRow(label_2, "label_2", _plusNColorNameLineEdit);
    _LSlider = slider(_plusNColorWidget, "_LSlider", "inksetup");
    _ASlider = slider(_plusNColorWidget, "_ASlider", "inksetup");
    _BSlider = slider(_plusNColorWidget, "_BSlider", "inksetup");
    // StrongFocus takes the focus by Tab and by click but not by the mouse wheel, so wheeling over
    // a slider does not move the focus away from the ink's name.
    for (DravikStyleSliderWidget* s : {_LSlider, _ASlider, _BSlider})
        s->setFocusPolicy(Qt::StrongFocus);
    valueRow(label_14, "label_14", _LSlider);
    valueRow(label_15, "label_15", _ASlider);
    valueRow(label_3, "label_3", _BSlider);
    editorTop->addLayout(values);
    editor->addLayout(editorTop);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 0, 0, 10);
    buttons->addStretch(1);
    _applyButton = named<QPushButton>(_plusNColorWidget, "_applyButton");
    _cancelButton = named<QPushButton>(_plusNColorWidget, "_cancelButton");
    for (QPushButton* b : {_applyButton, _cancelButton}) {
        b->setMinimumSize(75, 22);
        b->setFixedHeight(22);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("btn_workflow"));
        buttons->addWidget(b);
    }
    buttons->addSpacerItem(new QSpacerItem(18, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    editor->addLayout(buttons);
    inkLayout->addWidget(_plusNColorWidget);
    column->addWidget(_colorSpaceIndicatorWidget);

    // group 4: smart patch generator
    lineInkSetup = divider(_controlWidget, "lineInkSetup");
    column->addWidget(lineInkSetup);
    // Section title and body are siblings in the column, title first, so folding the body leaves
    // the title in place to open it again. The later sections follow the same pattern.
    _numberOfPatchesButton = header(_controlWidget, "_numberOfPatchesButton", "genericpatchgenerator", true);
    _numberOfPatchesButton->setMinimumWidth(180);
    _numberOfPatchesButton->setMaximumWidth(240);
    _lblNumberOfPatches = named<QLabel>(_controlWidget, "_lblNumberOfPatches");
    _lblNumberOfPatches->setWhatsThis(QStringLiteral("totalnumberofpatches"));
    column->addLayout(headerRow(_numberOfPatchesButton, _lblNumberOfPatches));
    _numberOfPatchesWidget = named<KvShrinkWidget>(_controlWidget, "_numberOfPatchesWidget");
    _numberOfPatchesWidget->setMouseTracking(true);
    auto* generator = new QVBoxLayout(_numberOfPatchesWidget);
    generator->setSpacing(0);
    generator->setContentsMargins(0, 0, 0, 0);
    _numberOfPatchesLabel = named<QLabel>(_numberOfPatchesWidget, "_numberOfPatchesLabel");
    QFont small = _numberOfPatchesLabel->font();
    // Smaller than the other row labels, which keep the inherited size; font() gives a const
    // reference, so a copy is changed and set.
    small.setPointSize(8);
    _numberOfPatchesLabel->setFont(small);
    help(_numberOfPatchesLabel, "totalnumberofsteps");
    transparentLight(_numberOfPatchesLabel);
    _numberPatchesTss = slider(_numberOfPatchesWidget, "_numberPatchesTss", "totalnumberofsteps");
    generator->addLayout(row(_numberOfPatchesLabel, _numberPatchesTss));
    _numberOfPatchesLabel_2 = named<QLabel>(_numberOfPatchesWidget, "_numberOfPatchesLabel_2");
    help(_numberOfPatchesLabel_2, "totalnumberofpatches");
    transparentLight(_numberOfPatchesLabel_2);
    _totalNumberOfStepsLabel = named<QLabel>(_numberOfPatchesWidget, "_totalNumberOfStepsLabel");
    _totalNumberOfStepsLabel->setWhatsThis(QStringLiteral("totalnumberofpatches"));
    generator->addLayout(row(_numberOfPatchesLabel_2, _totalNumberOfStepsLabel));
    // The stretch comes first here, so the warning is pushed to the right, unlike the rows made by
    // row(). Icon and text are two widgets in a bare layout with no container around them, so
    // showing or hiding the warning means switching both.
    auto* warning = new QHBoxLayout;
    warning->setSpacing(6);
    warning->setContentsMargins(0, 5, 0, 5);
    warning->addStretch(1);
    _patchAmountWarningIcon = named<QLabel>(_numberOfPatchesWidget, "_patchAmountWarningIcon");
    _patchAmountWarningIcon->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/LandingPage/Update-27x27 Kopie.png")));
    _patchAmountWarningIcon->setMinimumSize(24, 17);
    _patchAmountWarningIcon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    _patchAmountWarningIcon->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    _patchAmountWarningLabel = named<QLabel>(_numberOfPatchesWidget, "_patchAmountWarningLabel");
    _patchAmountWarningLabel->setMinimumWidth(300);
    _patchAmountWarningLabel->setWordWrap(true);
    warning->addWidget(_patchAmountWarningIcon);
    warning->addWidget(_patchAmountWarningLabel);
    generator->addLayout(warning);
    scramblePathchesLabel = named<QLabel>(_numberOfPatchesWidget, "scramblePathchesLabel");
    help(scramblePathchesLabel, "scramblepatch");
    transparentLight(scramblePathchesLabel);
    _scrambleCheckBox = named<QCheckBox>(_numberOfPatchesWidget, "_scrambleCheckBox");
    help(_scrambleCheckBox, "scramblepatch");
    generator->addLayout(row(scramblePathchesLabel, _scrambleCheckBox));
    _darkLightRatioLabel = named<QLabel>(_numberOfPatchesWidget, "_darkLightRatioLabel");
    help(_darkLightRatioLabel, "draklightratio");
    transparentLight(_darkLightRatioLabel);
    _darkLightRatioTss = slider(_numberOfPatchesWidget, "_darkLightRatioTss", "draklightratio");
    generator->addLayout(row(_darkLightRatioLabel, _darkLightRatioTss));
    column->addWidget(_numberOfPatchesWidget);

    // group 5: spot colours
    lineGeneric = divider(_controlWidget, "lineGeneric");
    column->addWidget(lineGeneric);
    _additionalPatchesButton = header(_controlWidget, "_additionalPatchesButton", "patchesfromspotcolors", true);
    _lblSpotColorTotal = named<QLabel>(_controlWidget, "_lblSpotColorTotal");
    column->addLayout(headerRow(_additionalPatchesButton, _lblSpotColorTotal));
    _additionalPatchesWidget = named<KvShrinkWidget>(_controlWidget, "_additionalPatchesWidget");
    _additionalPatchesWidget->setMouseTracking(true);
    auto* spot = new QVBoxLayout(_additionalPatchesWidget);
    spot->setSpacing(0);
    spot->setContentsMargins(0, 0, 0, 0);
    _spotColorLabel = named<QLabel>(_additionalPatchesWidget, "_spotColorLabel");
    help(_spotColorLabel, "granularityofpatches");
    transparentLight(_spotColorLabel);
    _spotColorSlider = slider(_additionalPatchesWidget, "_spotColorSlider", "granularityofpatches");
    // The width was already fixed at 232 by slider(), so what this adds is a least height of 24
    // px.
    _spotColorSlider->setMinimumSize(232, 24);
    spot->addLayout(row(_spotColorLabel, _spotColorSlider));
    column->addWidget(_additionalPatchesWidget);

    // group 6: image
    lineOptimization = divider(_controlWidget, "lineOptimization");
    column->addWidget(lineOptimization);
    // The one section title that is not bold: it keeps its inherited font.
    _patchesFromImageBtn = header(_controlWidget, "_patchesFromImageBtn", "patchesfromimages", false);
    _lblImageColorTotal = named<QLabel>(_controlWidget, "_lblImageColorTotal");
    column->addLayout(headerRow(_patchesFromImageBtn, _lblImageColorTotal));
    // A plain QWidget, where the bodies of the neighbouring sections are KvShrinkWidgets. Code
    // that folds sections through that class cannot treat this one alike.
    _patchesFromImageWidget = named<QWidget>(_controlWidget, "_patchesFromImageWidget");
    _patchesFromImageWidget->setMinimumHeight(40);
    _patchesFromImageWidget->setMouseTracking(true);
    auto* image = new QVBoxLayout(_patchesFromImageWidget);
    image->setContentsMargins(0, 0, 0, 0);
    _sorvantaOptimizedLabel = named<QLabel>(_patchesFromImageWidget, "_sorvantaOptimizedLabel");
    help(_sorvantaOptimizedLabel, "numberofextractedpatches");
    transparentLight(_sorvantaOptimizedLabel);
    _imagesSlider = slider(_patchesFromImageWidget, "_imagesSlider", "numberofextractedpatches");
    _imagesSlider->setMinimumSize(232, 24);
    image->addLayout(row(_sorvantaOptimizedLabel, _imagesSlider));
    column->addWidget(_patchesFromImageWidget);

    // group 7: ink limiting
    _inkLimitingButton = header(_controlWidget, "_inkLimitingButton", "patchsetinklimiting", true);
    // This section has no counter, so headerRow() gets a null label and places the title alone.
    column->addLayout(headerRow(_inkLimitingButton, nullptr));
    _inkLimitingWidget = named<KvShrinkWidget>(_controlWidget, "_inkLimitingWidget");
    _inkLimitingWidget->setMouseTracking(true);
    auto* ink = new QVBoxLayout(_inkLimitingWidget);
    ink->setSpacing(0);
    ink->setContentsMargins(0, 0, 0, 0);
    _inkLimitingLabel = named<QLabel>(_inkLimitingWidget, "_inkLimitingLabel");
    help(_inkLimitingLabel, "patchsetinklimiting");
    _inkLimitingTss = slider(_inkLimitingWidget, "_inkLimitingTss", "patchsetinklimiting");
    _inkLimitingTss->setNumDecimal(0);
    ink->addLayout(row(_inkLimitingLabel, _inkLimitingTss));
    column->addWidget(_inkLimitingWidget);
    // The spot colour and image sections open with a divider, while this one and the linearisation
    // section close with one. Moving a section therefore means checking the lines on both sides of
    // it.
    lineInkLimiting = divider(_controlWidget, "lineInkLimiting");
    column->addWidget(lineInkLimiting);

    // group 8: linearisation
    _linearizationButton = header(_controlWidget, "_linearizationButton", "linearization", true);
    column->addLayout(headerRow(_linearizationButton, nullptr));
    _linearizationWidget = named<KvShrinkWidget>(_controlWidget, "_linearizationWidget");
    _linearizationWidget->setMouseTracking(true);
    auto* linear = new QVBoxLayout(_linearizationWidget);
    linear->setSpacing(0);
    linear->setContentsMargins(0, 0, 0, 0);
    _linearizationLabel = named<QLabel>(_linearizationWidget, "_linearizationLabel");
    help(_linearizationLabel, "linearization");
    _linearizationComboBox = named<QComboBox>(_linearizationWidget, "_linearizationComboBox");
    _linearizationComboBox->setFixedSize(232, 22);
    help(_linearizationComboBox, "linearization");
    transparentLight(_linearizationComboBox);
    linear->addLayout(row(_linearizationLabel, _linearizationComboBox));
    column->addWidget(_linearizationWidget);
    lineLinearization = divider(_controlWidget, "lineLinearization");
    column->addWidget(lineLinearization);
    // Takes up the spare height, so the groups stay packed at the top and the room freed by a
    // folded section collects at the bottom instead of spreading the rest apart.
    column->addStretch(1);

    // ---- chart pane
    _colorChartWidget = named<QWidget>(page, "_colorChartWidget");
    _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _colorChartWidget->setMinimumWidth(300);
    _colorChartWidget->setStyleSheet(QStringLiteral("n_color_flat"));
    _colorChartWidget->setMouseTracking(true);
    pageLayout->addWidget(_colorChartWidget);
    auto* pane = new QVBoxLayout(_colorChartWidget);
    pane->setSpacing(0);
    pane->setContentsMargins(30, 30, 30, 60);
    _selectorWidget = named<QWidget>(_colorChartWidget, "_selectorWidget");
    _selectorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _selectorWidget->setFixedHeight(28);
    _selectorWidget->setStyleSheet(QStringLiteral("minititlebar"));
    auto* selector = new QHBoxLayout(_selectorWidget);
    selector->setSpacing(0);
    selector->setContentsMargins(0, 0, 0, 0);
    selector->addSpacerItem(new QSpacerItem(3, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    _allBtn = groupButton(_selectorWidget, "_allBtn", "minibutton_left", ":/IconAllPatches_20x11.png",
                          ":/IconAllPatchesDisabled_20x11.png", true);
    _genBtn = groupButton(_selectorWidget, "_genBtn", "minibutton_center", ":/IconGenPatches_15x11.png",
                          ":/IconGenPatchesDisabled_15x11.png", false);
    _spotBtn = groupButton(_selectorWidget, "_spotBtn", "minibutton_center", ":/IconSpotColors_9x13.png",
                           ":/IconSpotColorsDisabled_9x13.png", false);
    _imgBtn = groupButton(_selectorWidget, "_imgBtn", "minibutton_right", ":/Icon_Image.png",
                          ":/Icon_ImageDisabled_24x16.png", false);
    // A QButtonGroup is exclusive by default, so checking one button releases the others, and the
    // group starts with _allBtn checked. The page owns the group, which in turn does not own the
    // buttons. They are added without ids, so Qt numbers them -2, -3, -4 and -5 in this order;
    // compare buttons rather than expecting positions from 0.
    buttonGroup = new QButtonGroup(page);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    for (QPushButton* b : {_allBtn, _genBtn, _spotBtn, _imgBtn}) {
        selector->addWidget(b);
        buttonGroup->addButton(b);
    }
    selector->addStretch(1);
    pane->addWidget(_selectorWidget);
    _displayWidget = named<QWidget>(_colorChartWidget, "_displayWidget");
    _displayWidget->setStyleSheet(QStringLiteral("miniframe"));
    auto* display = new QVBoxLayout(_displayWidget);
    display->setSpacing(0);
    display->setContentsMargins(20, 20, 20, 20);
    _reflectionContainerWidget = named<ReflectionContainerWidget>(_displayWidget, "_reflectionContainerWidget");
    _reflectionContainerWidget->setStyleSheet(QStringLiteral("miniframe"));
    display->addWidget(_reflectionContainerWidget);
    // The stretch of 1 gives the frame the spare height; the selector above stays at 28 px.
    pane->addWidget(_displayWidget, 1);
    // A child of the container but not in any layout made here: the display layout sizes the
    // container, not this stack.
    _stackWidget = named<QStackedWidget>(_reflectionContainerWidget, "_stackWidget");

    // page 0: spot colours
    _spotPage = named<QWidget>(nullptr, "_spotPage");
    auto* spotPage = new QVBoxLayout(_spotPage);
    // The drop area encloses the inner stack, so it lies behind the hint and the patch view alike,
    // and drops can be taken with either one showing. The load and remove buttons stay outside it.
    _spotDropAreaWidget = named<DropAreaWidget>(_spotPage, "_spotDropAreaWidget");
    _spotDropAreaWidget->setMinimumHeight(40);
    auto* spotArea = new QVBoxLayout(_spotDropAreaWidget);
    spotArea->setContentsMargins(0, 0, 0, 0);
    _spotStackWidget = named<QStackedWidget>(_spotDropAreaWidget, "_spotStackWidget");
    spotArea->addWidget(_spotStackWidget);
    _spotDropHint = named<QWidget>(nullptr, "_spotDropHint");
    auto* spotHint = new QVBoxLayout(_spotDropHint);
    // Three equal stretches, above, between and below picture and text, split the spare height
    // into thirds: 90 px to spare would give 30 px in each place.
    spotHint->addStretch(1);
    label = named<QLabel>(_spotDropHint, "label");
    label->setPixmap(QPixmap(QStringLiteral(":/DropSpotHint_144x39.png")));
    label->setAlignment(Qt::AlignCenter);
    spotHint->addWidget(label);
    spotHint->addStretch(1);
    spotDropHintLbl = hintLabel(_spotDropHint, "spotDropHintLbl");
    spotHint->addWidget(spotDropHintLbl);
    spotHint->addStretch(1);
    // The hint is page 0 of the inner stack and the patch view page 1. Both were created without a
    // parent and get one here, when the stack takes them over.
    _spotStackWidget->addWidget(_spotDropHint);
    _spotDropDisplay = named<QWidget>(nullptr, "_spotDropDisplay");
    auto* spotDisplay = new QVBoxLayout(_spotDropDisplay);
    spotDisplay->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    _spotPatchView = named<ColorChartView>(_spotDropDisplay, "_spotPatchView");
    spotDisplay->addWidget(_spotPatchView);
    _spotStackWidget->addWidget(_spotDropDisplay);
    spotPage->addWidget(_spotDropAreaWidget, 1);
    auto* spotButtons = new QHBoxLayout;
    spotButtons->addStretch(1);
    _loadSpotBtn = pageButton(_spotPage, "_loadSpotBtn");
    _removeSpotBtn = pageButton(_spotPage, "_removeSpotBtn");
    spotButtons->addWidget(_loadSpotBtn);
    spotButtons->addWidget(_removeSpotBtn);
    spotButtons->addStretch(1);
    spotPage->addLayout(spotButtons);
    // Index 0 of the outer stack is the spot colour page and index 1 the image page. The indices
    // come from the order of these addWidget calls, so a page put in front of them would shift the
    // numbers used in setCurrentIndex.
    _stackWidget->addWidget(_spotPage);

    // page 1: image
    _imgPage = named<QWidget>(nullptr, "_imgPage");
    // Built like the spot colour page: a drop area around a stack of hint and display, with the
    // buttons below.
    auto* imgPage = new QVBoxLayout(_imgPage);
    _imgDropAreaWidget = named<DropAreaWidget>(_imgPage, "_imgDropAreaWidget");
    _imgDropAreaWidget->setMinimumHeight(40);
    // The margins are not set to 0 as they are for the spot colour area, so the default margins of
    // the style surround this stack.
    auto* imgArea = new QVBoxLayout(_imgDropAreaWidget);
    _imgStackWidget = named<QStackedWidget>(_imgDropAreaWidget, "_imgStackWidget");
    imgArea->addWidget(_imgStackWidget);
    _imgDropHint = named<QWidget>(nullptr, "_imgDropHint");
    auto* imgHint = new QVBoxLayout(_imgDropHint);
    imgHint->addStretch(1);
    label_5 = named<QLabel>(_imgDropHint, "label_5");
    label_5->setPixmap(QPixmap(QStringLiteral(":/DropImageHint_144x39.png")));
    label_5->setAlignment(Qt::AlignCenter);
    imgHint->addWidget(label_5);
    imgHint->addStretch(1);
    imgDropHintLbl = hintLabel(_imgDropHint, "imgDropHintLbl");
    imgHint->addWidget(imgDropHintLbl);
    imgHint->addStretch(1);
    _imgStackWidget->addWidget(_imgDropHint);
    _imgDropDisplay = named<QWidget>(nullptr, "_imgDropDisplay");
    _imgDropDisplay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* imgDisplay = new QVBoxLayout(_imgDropDisplay);
    imgDisplay->setContentsMargins(0, 0, 0, 0);
    imgDisplay->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    _imgFilenameLbl = named<QLabel>(_imgDropDisplay, "_imgFilenameLbl");
    _imgFilenameLbl->setAlignment(Qt::AlignCenter);
    imgDisplay->addWidget(_imgFilenameLbl);
    imgDisplay->addSpacerItem(new QSpacerItem(10, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
    _imgImageView = named<QGraphicsView>(_imgDropDisplay, "_imgImageView");
    // The image and the row of extracted patches below both have a stretch of 1, so they share the
    // height evenly as far as their minimum sizes allow; the fixed gaps and the file name keep
    // their own height.
    imgDisplay->addWidget(_imgImageView, 1);
    imgDisplay->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    auto* patchRow = new QHBoxLayout;
    patchRow->setSpacing(0);
    patchRow->setContentsMargins(40, 0, 40, 0);
    _imgPatchView = named<QGraphicsView>(_imgDropDisplay, "_imgPatchView");
    patchRow->addWidget(_imgPatchView);
    imgDisplay->addLayout(patchRow, 1);
    _imgStackWidget->addWidget(_imgDropDisplay);
    imgPage->addWidget(_imgDropAreaWidget, 1);
    auto* imgButtons = new QHBoxLayout;
    imgButtons->addStretch(1);
    _loadImgBtn = pageButton(_imgPage, "_loadImgBtn");
    _removeImgBtn = pageButton(_imgPage, "_removeImgBtn");
    imgButtons->addWidget(_loadImgBtn);
    imgButtons->addWidget(_removeImgBtn);
    imgButtons->addStretch(1);
    imgPage->addLayout(imgButtons);
    _stackWidget->addWidget(_imgPage);

    // Must come after the last widget is created, because it follows the member pointers without
    // testing them for null.
    retranslateUi(page);
    // Starts on the image page. The inner image stack needs no such call: a QStackedWidget shows
    // the first page added to it, which is the hint there.
    _stackWidget->setCurrentIndex(1);
    _spotStackWidget->setCurrentIndex(0);
}

// Writes the texts of the page and can be called again after a change of language. It also sets
// back what the program may have changed in the meantime, namely the counters, the file name and
// the linearisation list, so the caller has to fill these in again afterwards.
void PatchSetForm::retranslateUi(QWidget* page)
{
    // The context "patchSetForm" and the English text together are the key of a translation.
    // Changing either one loses the translation, and translate() then returns the English text.
    auto tr = [](const char* text) { return QCoreApplication::translate("patchSetForm", text); };
    page->setWindowTitle(tr("Form"));
    label_7->setText(QString());
    _patchSetLabel->setText(QString());
    label_9->setText(tr("Source profile"));
    label_8->setText(tr("Choose profile to optimize:"));
    // The texts of the ink group, such as its title, the labels of the value rows and the Apply
    // and Cancel buttons, are not set in this method but left to this call.
    retranslateInkSetup();
    _numberOfPatchesButton->setText(tr("Smart patch generator"));
    // Puts the counter back to "0", as happens below for the generated, spot colour and image
    // totals. After a later call they show 0 until the counts are written again.
    _lblNumberOfPatches->setText(tr("0"));
    _numberOfPatchesLabel->setText(tr("Number of steps per channel:"));
    _numberOfPatchesLabel_2->setText(tr("Number of generated patches:"));
    _totalNumberOfStepsLabel->setText(tr("0"));
    _patchAmountWarningIcon->setText(QString());
    // The compiler joins the two literals into one string, and that whole string is the
    // translation key; splitting it at another place changes nothing, but changing a space at the
    // seam does.
    _patchAmountWarningLabel->setText(
        tr("Note that the use of very large patch sets may significantly increase profile creation and measurement "
           "time. This impact on performance will vary depending on your workstation specifications."));
    scramblePathchesLabel->setText(tr("Scramble patches:"));
    _scrambleCheckBox->setText(QString());
    _darkLightRatioLabel->setText(tr("Patch weighting (dark/light):"));
    _additionalPatchesButton->setText(tr("Patches from spot colors"));
    _lblSpotColorTotal->setText(tr("0"));
    _spotColorLabel->setText(tr("Number of surrounding colors:"));
    _patchesFromImageBtn->setText(tr("Patches from image"));
    _lblImageColorTotal->setText(tr("0"));
    _sorvantaOptimizedLabel->setText(tr("Number of patches to extract:"));
    _inkLimitingButton->setText(tr("Patchset ink limiting"));
    // The help keys of this section's body and of the linearisation body are set here, while those
    // of the other widgets are set in setupUi. A new key therefore has to be changed in both
    // places.
    _inkLimitingWidget->setWhatsThis(tr("patchsetinklimiting"));
    _inkLimitingLabel->setText(tr("Total ink coverage:"));
    _linearizationButton->setText(tr("Linearization"));
    _linearizationButton->setToolTip(QString());
    _linearizationWidget->setWhatsThis(tr("linearization"));
    _linearizationLabel->setText(tr("Linearization file:"));
    _linearizationLabel->setToolTip(QString());
    // Clearing first keeps repeated calls from piling up "None" entries. It also drops any files
    // added since and the user's choice: the first item put into an empty combo box becomes the
    // current one, so "None" is selected afterwards.
    _linearizationComboBox->clear();
    _linearizationComboBox->addItem(tr("None"));
    _linearizationComboBox->setToolTip(QString());
    _allBtn->setToolTip(tr("All patches."));
    _genBtn->setToolTip(tr("Generated patches."));
    _spotBtn->setToolTip(tr("Load spot color patches."));
    _imgBtn->setToolTip(tr("Extract patches from an image."));
    for (QPushButton* b : {_allBtn, _genBtn, _spotBtn, _imgBtn})
        b->setText(QString());
    label->setText(QString());
    // One key made of joined literals again. The \n\n pairs give empty lines, which show because
    // hintLabel() sets plain text.
    spotDropHintLbl->setText(tr("To add patches, either drop them from\n\nSORVANTA\u00ae Color Manager\n\nor click the "
                                "button below to load them from a CxF file."));
    _loadSpotBtn->setText(tr("Load spot colors..."));
    _removeSpotBtn->setText(tr("Remove all spot colors"));
    label_5->setText(QString());
    imgDropHintLbl->setText(tr("Drop an image file here\n\nor load an image file by clicking the button below."));
    // A placeholder for the time before a file name is set; a later call puts it back over the
    // name of a loaded image.
    _imgFilenameLbl->setText(tr("file name - DO NOT TRANSLATE"));
    _loadImgBtn->setText(tr("Load Image..."));
    _removeImgBtn->setText(tr("Remove Image"));
}
