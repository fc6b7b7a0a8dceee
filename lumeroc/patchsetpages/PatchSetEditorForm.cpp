/*
 * Builds the Patch Set Editor page in one pass and fills in its texts. setupUi works from the
 * outside in and from top to bottom: first the control column on the left, with title, colour
 * space, ink chips and extra-ink panel, then the patch table with its button row on the right. Two
 * pieces of the ink section come from the base class, whose builders are called just where their
 * widgets belong in the layouts. setupUi ends with retranslateUi, which needs all the pointers
 * set.
 */
#include "PatchSetEditorForm.h"

#include "DravikStyleSliderWidget.h"
#include "DropAreaWidget.h"
#include "FormWidgets.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LockLabel.h"
#include "ResourcePictures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Named and tracking the mouse.
using formwidgets::make;

// Not formwidgets::divider: the editor's dividers have the style sheet's "darkline" look.
QFrame* darkLine(QWidget* parent, const char* name)
{
    // Made directly rather than with make, so a divider gets its name but no mouse tracking.
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setMinimumHeight(10);
    line->setStyleSheet(QStringLiteral("darkline"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The policy decides how the width is used: hSpace(7, Fixed) is a gap of exactly 7 pixels, while
// hSpace(40, Expanding) asks for 40 but grows or shrinks with the row and so pushes its neighbours
// apart.
QSpacerItem* hSpace(int w, QSizePolicy::Policy p) { return new QSpacerItem(w, 20, p, QSizePolicy::Minimum); }

} // namespace

// Meant to run once for a page: a second call would build a second set of widgets and overwrite
// the pointers to the first. The order of the add calls is the order on the screen.
void PatchSetEditorForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "PatchSetEditorForm", 1091, 688);
    page->setMouseTracking(true);
    page->setFocusPolicy(Qt::StrongFocus);
    page->setStyleSheet(QStringLiteral("setuppage"));

    verticalLayout_4 = formwidgets::spacedBox<QVBoxLayout>(page, 0, {0, 0, 0, 0});
    horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setSpacing(0);

    // ---- the control column
    _controlWidget = make<QWidget>(page, "_controlWidget");
    // Minimum and maximum width are both 450, so the Expanding policy acts on the height only and
    // spare page width goes to the patch table. With side margins of 10 and 5, the column's
    // content has 450 - 15 = 435 pixels.
    _controlWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _controlWidget->setMinimumWidth(450);
    _controlWidget->setMaximumWidth(450);
    _controlWidget->setFocusPolicy(Qt::StrongFocus);
    auto* column = formwidgets::spacedBox<QVBoxLayout>(_controlWidget, 0, {10, 10, 5, 0});

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    _sievegridIconImage = new QLabel(_controlWidget);
    _sievegridIconImage->setObjectName(QStringLiteral("_sievegridIconImage"));
    _sievegridIconImage->setMinimumSize(25, 25);
    _sievegridIconImage->setPixmap(QPixmap(QStringLiteral(":/IconSievegrid_mini.png")));
    titleRow->addWidget(_sievegridIconImage);
    _titleLabel = new QLabel(_controlWidget);
    _titleLabel->setObjectName(QStringLiteral("_titleLabel"));
    _titleLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _titleLabel->setMinimumHeight(26);
    _titleLabel->setMaximumHeight(26);
    _titleLabel->setStyleSheet(QStringLiteral("headline"));
    titleRow->addWidget(_titleLabel);
    titleRow->addItem(hSpace(40, QSizePolicy::Expanding));
    column->addLayout(titleRow);
    _outputIntentLine = darkLine(_controlWidget, "_outputIntentLine");
    column->addWidget(_outputIntentLine);

    auto* spaceHeader = new QHBoxLayout;
    spaceHeader->setSpacing(0);
    _outputIntentBtn = make<QPushButton>(_controlWidget, "_outputIntentBtn");
    _outputIntentBtn->setMinimumHeight(22);
    _outputIntentBtn->setMaximumHeight(22);
    _outputIntentBtn->setWhatsThis(QStringLiteral("patchseteditor"));
    _outputIntentBtn->setStyleSheet(QStringLiteral("expandablebutton"));
    // Checked from the start, to match the section below it, which starts open.
    _outputIntentBtn->setCheckable(true);
    _outputIntentBtn->setChecked(true);
    spaceHeader->addWidget(_outputIntentBtn);
    spaceHeader->addItem(hSpace(40, QSizePolicy::Expanding));
    column->addLayout(spaceHeader);
    _outputIntentWidget = make<QWidget>(_controlWidget, "_outputIntentWidget");
    auto* spaceLayout = formwidgets::spacedBox<QVBoxLayout>(_outputIntentWidget, 0, {0, 0, 0, 0});
    auto* spaceRow = new QHBoxLayout;
    spaceRow->setSpacing(0);
    lblColorSpacePixmap = new QLabel(_outputIntentWidget);
    lblColorSpacePixmap->setObjectName(QStringLiteral("lblColorSpacePixmap"));
    // 180 as both minimum and maximum fixes the width; the large maximum height leaves the height
    // to the row.
    lblColorSpacePixmap->setMinimumWidth(180);
    lblColorSpacePixmap->setMaximumSize(180, 16000);
    lblColorSpacePixmap->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/LandingPage/Colorspace-CMYK-93x10.png")));
    lblColorSpacePixmap->setAlignment(Qt::AlignCenter);
    spaceRow->addWidget(lblColorSpacePixmap);
    spaceRow->addItem(hSpace(7, QSizePolicy::Fixed));
    cbColorSpace = make<QComboBox>(_outputIntentWidget, "cbColorSpace");
    cbColorSpace->setFocusPolicy(Qt::StrongFocus);
    spaceRow->addWidget(cbColorSpace);
    spaceLayout->addLayout(spaceRow);
    column->addWidget(_outputIntentWidget);
    _outputIntentLine_2 = darkLine(_controlWidget, "_outputIntentLine_2");
    column->addWidget(_outputIntentLine_2);

    // ---- the printer's inks and the extra-ink editor
    _colorSpaceIndicatorWidget = new QWidget(_controlWidget);
    _colorSpaceIndicatorWidget->setObjectName(QStringLiteral("_colorSpaceIndicatorWidget"));
    _colorSpaceIndicatorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* inks = formwidgets::spacedBox<QVBoxLayout>(_colorSpaceIndicatorWidget, 0, {0, 0, 0, 0});
    auto* inkTitle = new QHBoxLayout;
    inkTitle->setObjectName(QStringLiteral("inkSetupLayout"));
    inkTitle->setSpacing(0);
    // A margin of -1 leaves that side at Qt's default, which is zero for a layout nested in
    // another; only the top and the bottom are set here.
    inkTitle->setContentsMargins(-1, 0, -1, 6);
    inkTitle->addItem(hSpace(18, QSizePolicy::Fixed));
    _inkSetupLabel = make<QLabel>(_colorSpaceIndicatorWidget, "_inkSetupLabel");
    _inkSetupLabel->setMinimumHeight(24);
    _inkSetupLabel->setMaximumHeight(24);
    _inkSetupLabel->setWhatsThis(QStringLiteral("inksetup"));
    _inkSetupLabel->setStyleSheet(QStringLiteral("noneexpandablebutton"));
    inkTitle->addWidget(_inkSetupLabel);
    inkTitle->addItem(hSpace(40, QSizePolicy::Expanding));
    inks->addLayout(inkTitle);
    _inkSetupWidget = make<KvShrinkWidget>(_colorSpaceIndicatorWidget, "_inkSetupWidget");
    _inkSetupWidget->setMinimumHeight(47);
    _inkSetupWidget->setWhatsThis(QStringLiteral("inksetup"));
    auto* chipsOuter = formwidgets::spacedBox<QHBoxLayout>(_inkSetupWidget, 0, {0, 0, 0, 0});
    // This row has no parent until it is added to chipsOuter below, so the chips must be given
    // _inkSetupWidget as their parent when they are made.
    auto* chips = formwidgets::spacedBox<QHBoxLayout>(nullptr, 0, {-1, -1, -1, 0});
    chips->addItem(hSpace(30, QSizePolicy::Fixed));
    // Takes any QLabel, so that plain and lockable chips get the same look, and appends it to the
    // row: the order of the calls is the order of the chips.
    auto chip = [&](QLabel* label, const char* name) {
        label->setObjectName(QString::fromLatin1(name));
        // lblG is the one chip without mouse tracking. The QByteArray makes this a comparison of
        // the text; two plain char pointers would compare addresses.
        label->setMouseTracking(QByteArray(name) != "lblG");
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        policy.setHorizontalStretch(3);
        label->setSizePolicy(policy);
        // Holds each chip at 45 x 45, whatever the stretch factor in its policy says.
        label->setFixedSize(45, 45);
        label->setStyleSheet(QStringLiteral("n_color_flat"));
        label->setAlignment(Qt::AlignCenter);
        label->setFocusPolicy(Qt::StrongFocus);
        chips->addWidget(label);
        return label;
    };
    // All seven chips are made and none is hidden here. They do not all fit beside the extra inks:
    // 30 + 11 x 45 = 525 pixels exceed the column's 435, while C, M, Y and K with four extra inks
    // need 30 + 8 x 45 = 390.
    lblR = chip(new QLabel(_inkSetupWidget), "lblR");
    lblG = chip(new QLabel(_inkSetupWidget), "lblG");
    lblB = chip(new QLabel(_inkSetupWidget), "lblB");
    // chip hands back the pointer it was given, so the cast returns to the type the object was
    // made with.
    lblC = static_cast<LockLabel*>(chip(new LockLabel(_inkSetupWidget), "lblC"));
    lblM = static_cast<LockLabel*>(chip(new LockLabel(_inkSetupWidget), "lblM"));
    lblY = static_cast<LockLabel*>(chip(new LockLabel(_inkSetupWidget), "lblY"));
    lblK = static_cast<LockLabel*>(chip(new LockLabel(_inkSetupWidget), "lblK"));
    // Appends to the row, so it has to come after the printer's chips and before the gap that
    // keeps everything to the left; it also needs _inkSetupWidget as the buttons' parent.
    addExtraInkButtons(chips);
    chips->addItem(hSpace(40, QSizePolicy::Expanding));
    chipsOuter->addLayout(chips);
    inks->addWidget(_inkSetupWidget);

    // The panel that InkEditor opens and closes. It is a sibling of the chips' widget, not its
    // child, so the chips stay in view while it is closed.
    _plusNColorWidget = make<KvShrinkWidget>(_colorSpaceIndicatorWidget, "_plusNColorWidget");
    _plusNColorWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _plusNColorWidget->setMinimumHeight(195);
    auto* editorOuter = formwidgets::spacedBox<QHBoxLayout>(_plusNColorWidget, 0, {0, 0, 0, 0});
    auto* editor = formwidgets::spacedBox<QVBoxLayout>(nullptr, 2, {-1, 10, -1, 12});
    auto* editorTop = formwidgets::spacedBox<QHBoxLayout>(nullptr, 0, {20, 20, -1, 0});
    // Needs _plusNColorWidget as its parent and only then sets colorLabelWidget, so it stands
    // between the making of the panel and the next line.
    addDropZone();
    editorTop->addWidget(colorLabelWidget);

    auto* values = formwidgets::spacedBox<QVBoxLayout>(nullptr, 0, {0, 0, -1, 10});
    // Makes the label, stores it in the member passed by reference and lines it up with a field
    // that must already exist. Every field starts at 68 + 7 = 75 pixels. With the left margin of
    // 20, the drop zone's 90 and a field of 232, a row takes 20 + 90 + 75 + 232 = 417 of the
    // column's 435 pixels.
    auto valueRow = [&](QLabel*& label, const char* labelName, QWidget* field) {
        label = make<QLabel>(_plusNColorWidget, labelName);
        label->setFixedSize(68, 24);
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        label->setWhatsThis(QStringLiteral("inksetup"));
        auto* r = new QHBoxLayout;
        r->setSpacing(0);
        r->addWidget(label);
        r->addItem(hSpace(7, QSizePolicy::Fixed));
        r->addWidget(field);
        r->addItem(hSpace(40, QSizePolicy::Expanding));
        values->addLayout(r);
    };
    _plusNColorNameLineEdit = make<QLineEdit>(_plusNColorWidget, "_plusNColorNameLineEdit");
    _plusNColorNameLineEdit->setMinimumWidth(232);
    _plusNColorNameLineEdit->setMaximumWidth(232);
    _plusNColorNameLineEdit->setWhatsThis(QStringLiteral("inksetup"));
    valueRow(label_2, "label_2", _plusNColorNameLineEdit);
    // The four arrays run in parallel, in the order L, a, b. The label numbers do not follow that
    // order: label_3 is the one for b, as retranslateInkSetup shows.
    DravikStyleSliderWidget** sliders[] = {&_LSlider, &_ASlider, &_BSlider};
    const char* sliderNames[] = {"_LSlider", "_ASlider", "_BSlider"};
    QLabel** sliderLabels[] = {&label_14, &label_15, &label_3};
    const char* sliderLabelNames[] = {"label_14", "label_15", "label_3"};
    for (int i = 0; i < 3; ++i) {
        auto* s = make<DravikStyleSliderWidget>(_plusNColorWidget, sliderNames[i]);
        s->setMinimumWidth(232);
        s->setMaximumWidth(232);
        s->setWhatsThis(QStringLiteral("inksetup"));
        s->setFocusPolicy(Qt::StrongFocus);
        *sliders[i] = s;
        valueRow(*sliderLabels[i], sliderLabelNames[i], s);
    }
    editorTop->addLayout(values);
    editor->addLayout(editorTop);
    // The leading gap pushes both buttons to the right; the fixed 18 after them ends the row at
    // 435 - 18 = 417, level with the right edge of the fields above.
    auto* applyRow = formwidgets::spacedBox<QHBoxLayout>(nullptr, 8, {-1, -1, -1, 10});
    applyRow->addItem(hSpace(40, QSizePolicy::Expanding));
    _applyButton = new QPushButton(_plusNColorWidget);
    _applyButton->setObjectName(QStringLiteral("_applyButton"));
    _cancelButton = new QPushButton(_plusNColorWidget);
    _cancelButton->setObjectName(QStringLiteral("_cancelButton"));
    for (QPushButton* b : {_applyButton, _cancelButton}) {
        // Only the height is fixed: 75 is a minimum width, so a longer translated text can widen
        // the button.
        b->setMinimumSize(75, 22);
        b->setMaximumHeight(22);
        b->setPalette(QPalette());
        b->setStyleSheet(QStringLiteral("btn_workflow"));
        b->setFlat(true);
        applyRow->addWidget(b);
    }
    applyRow->addItem(hSpace(18, QSizePolicy::Fixed));
    editor->addLayout(applyRow);
    editorOuter->addLayout(editor);
    inks->addWidget(_plusNColorWidget);
    column->addWidget(_colorSpaceIndicatorWidget);
    // Takes the height left over, so the sections stay at the top and the space freed by a closed
    // panel gathers at the bottom.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_4->addWidget(_controlWidget);

    // ---- the patch table
    _colorChartWidget = make<QWidget>(page, "_colorChartWidget");
    _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _colorChartWidget->setFocusPolicy(Qt::StrongFocus);
    auto* right = formwidgets::spacedBox<QVBoxLayout>(_colorChartWidget, 0, {30, 30, 30, 60});
    widget = make<QWidget>(_colorChartWidget, "widget");
    widget->setStyleSheet(QStringLiteral("miniframe"));
    widget->setFocusPolicy(Qt::StrongFocus);
    auto* frame = formwidgets::spacedBox<QVBoxLayout>(widget, 20, {20, 20, 20, 20});
    tableWidget = make<QTableWidget>(widget, "tableWidget");
    tableWidget->setStyleSheet(QStringLiteral("background-color:lightgrey"));
    tableWidget->setFrameShape(QFrame::NoFrame);
    tableWidget->setFrameShadow(QFrame::Plain);
    tableWidget->setFocusPolicy(Qt::StrongFocus);
    frame->addWidget(tableWidget);
    widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    // The cap on the button row leaves the rest of the frame's height to the table.
    widget_2->setMaximumHeight(24);
    auto* buttonRow = formwidgets::spacedBox<QHBoxLayout>(widget_2, 0, {0, 0, 0, 0});
    // Stores the button in the member passed by reference and appends it to the row; its text
    // follows in retranslateUi.
    auto tableButton = [&](QPushButton*& b, const char* name, const char* icon) {
        b = make<QPushButton>(widget_2, name);
        b->setStyleSheet(QStringLiteral("mac_btn_single"));
        b->setFlat(true);
        QIcon i;
        addPicture(i, QString::fromLatin1(icon), QIcon::Normal, QIcon::Off);
        b->setIcon(i);
        buttonRow->addWidget(b);
    };
    tableButton(_btnAddPatch, "_btnAddPatch", ":/oxelg2style/Plus_Normal.png");
    buttonRow->addItem(hSpace(20, QSizePolicy::Fixed));
    tableButton(_btnDeletePatch, "_btnDeletePatch", ":/oxelg2style/Minus_Normal.png");
    buttonRow->addItem(hSpace(20, QSizePolicy::Fixed));
    tableButton(_btnClearPatches, "_btnClearPatches", ":/oxelg2style/Refresh-Icon-pressed-16x16.png");
    // The one gap here that grows: it keeps the buttons that change the patches at the left and
    // the two that move them at the right.
    buttonRow->addItem(hSpace(92, QSizePolicy::Expanding));
    tableButton(_btnMoveUp, "_btnMoveUp", ":/oxelg2style/tree_up.png");
    buttonRow->addItem(hSpace(20, QSizePolicy::Fixed));
    tableButton(_btnMoveDown, "_btnMoveDown", ":/oxelg2style/tree_open.png");
    frame->addWidget(widget_2);
    right->addWidget(widget);
    horizontalLayout_4->addWidget(_colorChartWidget);
    verticalLayout_4->addLayout(horizontalLayout_4);

    // Has to stay last, as it writes through pointers that are null until the widgets above exist.
    retranslateUi(page);
}

// Sets only texts, tool tips and help keys and builds nothing, so it can run again after a change
// of language, but not before setupUi.
void PatchSetEditorForm::retranslateUi(QWidget* page)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("PatchSetEditorForm", text); };
    page->setWindowTitle(tr("Form"));
    // This is a help key, not a text for the user, although it passes through tr: a translation of
    // it would change the key.
    const QString key = tr("patchseteditor");
    // The list's type is spelled out because the pointers are of different classes. The printer's
    // chips get the page's key here, while the other widgets of the ink section keep "inksetup"
    // from when they were built.
    for (QWidget* w : std::initializer_list<QWidget*>{page, _controlWidget, cbColorSpace, lblR, lblG, lblB, lblC, lblM,
                                                      lblY, lblK, _colorChartWidget, widget, tableWidget, _btnAddPatch,
                                                      _btnDeletePatch, _btnClearPatches, _btnMoveUp, _btnMoveDown})
        w->setWhatsThis(key);
    // This label holds a picture, and a QLabel shows either a picture or a text: a real text here
    // would replace the icon.
    _sievegridIconImage->setText(QString());
    _titleLabel->setText(tr("Patch Set Editor"));
    _outputIntentBtn->setText(tr("Color Space"));
    lblColorSpacePixmap->setText(QString());
    cbColorSpace->setToolTip(QString());
    // The shared section looks its texts up in a translation context of its own, not in this
    // form's.
    retranslateInkSetup();
    tableWidget->setToolTip(QString());
    _btnAddPatch->setText(tr("Add"));
    _btnDeletePatch->setText(tr("Delete "));
    _btnClearPatches->setText(tr("Clear "));
    _btnMoveUp->setText(tr("Move Up"));
    _btnMoveDown->setText(tr("Move Down"));
}
