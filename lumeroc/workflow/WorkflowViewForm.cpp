/*
 * Builds the step bar's widget tree by hand in one pass. Small factory functions make the buttons,
 * captions, arrows, spacers and row boxes with shared sizes, and setupUi stacks one row per
 * workflow group under a title, all of them below the root frame. Every row is created up front
 * and none is hidden here, so the caller picks what shows. Texts are left out during building:
 * retranslateUi fills them at the end and can be run again later, but only after setupUi has
 * assigned the labels it writes to.
 */
#include "WorkflowViewForm.h"

#include "WorkflowButton.h"
#include "WorkflowResources.h"
#include "ResourcePictures.h"

#include <QCoreApplication>
#include <QFrame>
#include <QSpacerItem>

namespace {
// Ends in a slash so that a file name can be appended directly: with IconPatchSet.png it gives
// :/oxelg2style/workflowbuttons/IconPatchSet.png. Pictures outside this folder are passed with
// their full :/ path instead.
const QString kButtons = QStringLiteral(":/oxelg2style/workflowbuttons/");

// Makes one step button, owned by its parent. The name becomes the Qt object name, which findChild
// and style sheet selectors go by. The three defaults are the usual case: no keyboard focus,
// inherited layout direction, and the picture given for the unchecked state.
WorkflowButton* stepButton(QWidget* parent, const char* name, const QString& icon, bool defaultFocus = false,
                           bool leftToRight = false, QIcon::State state = QIcon::Off)
{
    auto* button = new WorkflowButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Equal minimum and maximum pin the button at 90 by 90, so a row can't stretch it; the
    // 75-pixel icon then leaves 15 pixels in each direction, about 7 on a side.
    button->setMinimumSize(90, 90);
    button->setMaximumSize(90, 90);
    // A button group can hold a button as the selected one only if it is checkable; the group
    // filled at the end of setupUi relies on this.
    button->setCheckable(true);
    QIcon pictures;
    addPicture(pictures, icon, QIcon::Normal, state);
    button->setIcon(pictures);
    button->setIconSize(QSize(75, 75));
    // Without a focus policy a click or the Tab key leaves the keyboard focus where it was, for
    // instance in an input field. Passing defaultFocus keeps whatever policy WorkflowButton has
    // itself.
    if (!defaultFocus)
        button->setFocusPolicy(Qt::NoFocus);
    // An explicit direction stops the button from taking over the parent's, so it stays left to
    // right even in a right-to-left application.
    if (leftToRight)
        button->setLayoutDirection(Qt::LeftToRight);
    return button;
}

// Makes the label under a button, without text: retranslateUi has to list the caption or it stays
// blank. Normally the height is fixed at 20 pixels so the captions of a row line up; freeHeight
// leaves the height to the layout.
QLabel* caption(QWidget* parent, const char* name, bool freeHeight = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    // On the font weight scale that runs to 99, 75 is QFont::Bold, so this agrees with setBold. It
    // comes last and therefore wins: changing only setBold would have no effect.
    font.setWeight(75);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("workflowlabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    if (!freeHeight) {
        label->setMinimumSize(0, 20);
        // 16777215 is Qt's QWIDGETSIZE_MAX, meaning no limit, so only the height is capped and a
        // long translated caption can widen its column instead of being cut.
        label->setMaximumSize(16777215, 20);
    }
    return label;
}

// Makes the picture between two steps. It is a separate widget with no link to its neighbours, so
// code that hides a step has to hide the matching arrow too.
QLabel* arrow(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(QPixmap(QStringLiteral(":/workflownexticon.png")));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Makes the palette's Light role fully transparent (alpha 0), the colour many Qt styles use for
// the bright edge of a bevel. All three groups are set because a widget switches group when its
// window loses focus or it is disabled, and the old brush would show again.
void clearLight(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Light, QBrush(QColor(255, 255, 255, 0), Qt::SolidPattern));
    widget->setPalette(palette);
}

// Makes the text beside a link button: white while enabled, dark grey (69, 69, 69) when disabled,
// so disabling the label is enough to grey its text out.
QLabel* linkLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // At most 100 pixels here and 25 for the link button make 125 before the row's own spacing,
    // which has to fit the 130-pixel maximum of the boxes that hold these pairs.
    label->setMinimumWidth(90);
    label->setMaximumWidth(100);
    QFont font;
    font.setPointSize(11);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("link_label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::WindowText, QColor(255, 255, 255, 255));
        palette.setBrush(group, QPalette::Text, QColor(255, 255, 255, 255));
    }
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, QColor(69, 69, 69, 255));
    palette.setBrush(QPalette::Disabled, QPalette::Text, QColor(69, 69, 69, 255));
    label->setPalette(palette);
    // Has to follow setPalette. It reads the label's palette again and adds the Light change to
    // it; run before setPalette it would be undone, because the copy taken above still holds the
    // old Light brush.
    clearLight(label);
    return label;
}

// Makes the small icon button beside a link label. It carries no text, is not checkable and stays
// out of the button group, so pressing it doesn't by itself change which step is checked.
QPushButton* linkButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMaximumWidth(25);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("link_button"));
    button->setIcon(QIcon(QStringLiteral(":/oxelg2style/LinkButton.png")));
    clearLight(button);
    return button;
}

// The gap in front of the first button: 10 pixels wide, with height as a lower bound. The layout
// that receives the spacer owns and deletes it, so each row needs a new one.
QSpacerItem* leadSpacer(int height = 0)
{
    return new QSpacerItem(10, height, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

// Takes up the width left over at the end of a row, which keeps the buttons packed to the left.
// The width is a preference, not a minimum: an Expanding item may shrink, so passing 1433 doesn't
// force a bar that wide.
QSpacerItem* trailSpacer(int width = 0, int height = 0)
{
    return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Makes the box of one workflow row. A 90-pixel button over a 20-pixel caption takes 110 of the
// 124 pixels. With fixedHeight off, 124 stays the minimum and the row may grow, which the
// calibration editor row uses.
QWidget* container(QWidget* parent, const char* name, bool fixedHeight = true)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setMinimumSize(0, 124);
    if (fixedHeight)
        widget->setMaximumSize(16777215, 124);
    return widget;
}

// Passing the owner to the constructor installs the layout on it. A widget takes only one layout,
// so call this once per widget and use nestedHBox for further levels. The explicit margins replace
// the style's defaults, which would eat into the 124 pixels.
QHBoxLayout* hbox(QWidget* owner, const char* name, int margin = 0)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(0);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

// Starts without a parent; addLayout hands it to outer, which owns it from then on. Its position
// follows the call order, so items added to outer earlier stand before it.
QHBoxLayout* nestedHBox(QHBoxLayout* outer, const char* name)
{
    auto* layout = new QHBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(0);
    outer->addLayout(layout);
    return layout;
}

// Puts a button above its caption and appends the pair to a row. The layout positions the two but
// doesn't own them; they remain children of the box they were created in.
QVBoxLayout* column(QLayout* into, const char* name, QWidget* button, QWidget* label)
{
    auto* layout = new QVBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(0);
    layout->addWidget(button);
    layout->addWidget(label);
    // Only box layouts have an addLayout that needs no cell. For any other kind, or null, nothing
    // is attached and the returned layout is still ownerless, so the caller has to place it.
    if (auto* box = qobject_cast<QBoxLayout*>(into))
        box->addLayout(layout);
    return layout;
}

// The grid has no parent until the caller adds it to a layout. With spacing false the style's gaps
// stay in force, and the caller may then zero just one direction.
QGridLayout* grid(const char* name, bool spacing = true)
{
    auto* layout = new QGridLayout();
    layout->setObjectName(QString::fromLatin1(name));
    if (spacing)
        layout->setSpacing(0);
    return layout;
}
} // namespace

// Fills the form's members and builds everything under root. Run it once per root: a second run
// would overwrite the member pointers, while root keeps its first layout and the old widgets.
void WorkflowViewForm::setupUi(QFrame* root)
{
    // Comes before the first picture is loaded. A :/ path is found only once its resource data is
    // registered, and a QPixmap that finds nothing becomes null without an error, so a late
    // registration would show only as blank pictures.
    initWorkflowResources();
    if (root->objectName().isEmpty())
        root->setObjectName(QStringLiteral("WorkflowViewForm"));
    root->resize(1555, 2161);
    // One row fits in this minimum: 6 pixels of margin, 22 for the title icon, 124 for the row and
    // 6 below give 158 of the 170.
    root->setMinimumSize(885, 170);
    clearLight(root);

    horizontalLayout_7 = hbox(root, "horizontalLayout_7", 6);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    {
        // setContentsMargins takes all four sides at once, so the current ones are read first and
        // only the bottom one is replaced with 0.
        int l, t, r, b;
        verticalLayout->getContentsMargins(&l, &t, &r, &b);
        verticalLayout->setContentsMargins(l, t, r, 0);
    }

    // Title row.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    _iconLabel = new QLabel(root);
    _iconLabel->setObjectName(QStringLiteral("_iconLabel"));
    _iconLabel->setMinimumSize(22, 22);
    _iconLabel->setMaximumSize(22, 22);
    _iconLabel->setPixmap(QPixmap(kButtons + QStringLiteral("PhotoButtonPrinterHover.png")));
    horizontalLayout_2->addWidget(_iconLabel);
    _titleLabel = new QLabel(root);
    _titleLabel->setObjectName(QStringLiteral("_titleLabel"));
    horizontalLayout_2->addWidget(_titleLabel);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_2);

    // Printer workflows.
    _printerWorkflowWidget = container(root, "_printerWorkflowWidget");
    {
        QHBoxLayout* outer = hbox(_printerWorkflowWidget, "horizontalLayout_3");
        outer->addItem(leadSpacer());
        // Columns and rows that hold nothing visible take no room, because the spacing is 0. So
        // the numbering can have gaps (row 1 and column 5 of this grid stay empty), and hiding a
        // step with its arrow closes the row up without moving anything.
        gridLayout = grid("gridLayout");
        QWidget* p = _printerWorkflowWidget;
        _easyModePrinterSelectButton = stepButton(p, "_easyModePrinterSelectButton", QStringLiteral(":/PrinterIconSmall.png"), false, true);
        _easyModePrinterSelectLabel = caption(p, "_easyModePrinterSelectLabel");
        _label_19 = arrow(p, "_label_19");
        _patchSetButton = stepButton(p, "_patchSetButton", kButtons + QStringLiteral("IconPatchSet.png"));
        _patchSetLabel = caption(p, "_patchSetLabel");
        _label_4 = arrow(p, "_label_4");
        _testChartButton = stepButton(p, "_testChartButton", QStringLiteral(":/IconTestChart.png"));
        _testChartLabel = caption(p, "_testChartLabel");
        _label_1 = arrow(p, "_label_1");
        _measurementButton = stepButton(p, "_measurementButton", QStringLiteral(":/IconMeasurementData.png"));
        _measurementLabel = caption(p, "_measurementLabel");
        _label_6 = arrow(p, "_label_6");
        _printerQAReferenceButton = stepButton(p, "_printerQAReferenceButton", kButtons + QStringLiteral("PrinterQA-reference-75x75.png"), false, true);
        _printerQAReferenceLabel = caption(p, "_printerQAReferenceLabel");
        _label_13 = arrow(p, "_label_13");
        _linearizationButton = stepButton(p, "_linearizationButton", QStringLiteral(":/Linearization-icons-75x75.png"), true);
        _linearizationLabel = caption(p, "_linearizationLabel", true);
        _label_9 = arrow(p, "_label_9");
        _obcButton = stepButton(p, "_obcButton", QStringLiteral(":/IconOBCParameters.png"));
        _obcParametersLabel = caption(p, "_obcParametersLabel");
        _label_3 = arrow(p, "_label_3");
        _lightingButton = stepButton(p, "_lightingButton", kButtons + QStringLiteral("Lighting-settings-75x75.png"));
        _lightingLabel = caption(p, "_lightingLabel");
        _label_2 = arrow(p, "_label_2");
        _profileSettingsButton = stepButton(p, "_profileSettingsButton", kButtons + QStringLiteral("Profile-settings-75x75.png"));
        _profileSettingsLabel = caption(p, "_profileSettingsLabel");
        _label_5 = arrow(p, "_label_5");
        _iccProfileButton = stepButton(p, "_iccProfileButton", kButtons + QStringLiteral("Profile-icon-75x75.png"));
        _iccProfileLabel = caption(p, "_iccProfileLabel");
        _label_11 = arrow(p, "_label_11");
        _qaReportButton = stepButton(p, "_qaReportButton", kButtons + QStringLiteral("QAreport-icon-75x75.png"), true);
        _qaReportLabel = caption(p, "_qaReportLabel", true);

        // The table copies the pointers as they are now, so it has to come after the calls that
        // create the widgets; a button made further down would be entered with a pointer not yet
        // set.
        const struct { QWidget* button; QLabel* label; int column; } steps[] = {
            {_easyModePrinterSelectButton, _easyModePrinterSelectLabel, 0}, {_patchSetButton, _patchSetLabel, 2},
            {_testChartButton, _testChartLabel, 4}, {_measurementButton, _measurementLabel, 7},
            {_printerQAReferenceButton, _printerQAReferenceLabel, 9}, {_linearizationButton, _linearizationLabel, 13},
            {_obcButton, _obcParametersLabel, 16}, {_lightingButton, _lightingLabel, 18},
            {_profileSettingsButton, _profileSettingsLabel, 23}, {_iccProfileButton, _iccProfileLabel, 27},
            {_qaReportButton, _qaReportLabel, 29}};
        // Measurement, with column 7, gets its button in cell (0, 7) and its caption in (2, 7).
        // The arrow loop then puts _label_6 in (0, 8), level with the buttons.
        for (const auto& step : steps) {
            gridLayout->addWidget(step.button, 0, step.column);
            gridLayout->addWidget(step.label, 2, step.column);
        }
        const struct { QLabel* label; int column; } arrows[] = {{_label_19, 1}, {_label_4, 3}, {_label_1, 6}, {_label_6, 8},
                                                                {_label_13, 10}, {_label_9, 14}, {_label_3, 17},
                                                                {_label_2, 19}, {_label_5, 25}, {_label_11, 28}};
        for (const auto& a : arrows)
            gridLayout->addWidget(a.label, 0, a.column);

        _iterativeLinkWidget = new QWidget(p);
        _iterativeLinkWidget->setObjectName(QStringLiteral("_iterativeLinkWidget"));
        _iterativeLinkWidget->setMinimumWidth(120);
        _iterativeLinkWidget->setMaximumWidth(130);
        auto* gridLayout_3 = new QGridLayout(_iterativeLinkWidget);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        gridLayout_3->setSpacing(0);
        gridLayout_3->setContentsMargins(0, 0, 0, 0);
        auto* verticalLayout_3 = new QVBoxLayout();
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        auto* horizontalLayout_8 = new QHBoxLayout();
        horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
        _iterativeLabel = linkLabel(_iterativeLinkWidget, "_iterativeLabel");
        _iterativeProcessButton = linkButton(_iterativeLinkWidget, "_iterativeProcessButton");
        horizontalLayout_8->addWidget(_iterativeLabel);
        horizontalLayout_8->addWidget(_iterativeProcessButton);
        auto* horizontalLayout_9 = new QHBoxLayout();
        horizontalLayout_9->setObjectName(QStringLiteral("horizontalLayout_9"));
        _linkToSievegridLabel = linkLabel(_iterativeLinkWidget, "_linkToSievegridLabel");
        _linkToSievegridButton = linkButton(_iterativeLinkWidget, "_linkToSievegridButton");
        horizontalLayout_9->addWidget(_linkToSievegridLabel);
        horizontalLayout_9->addWidget(_linkToSievegridButton);
        verticalLayout_3->addLayout(horizontalLayout_8);
        verticalLayout_3->addLayout(horizontalLayout_9);
        gridLayout_3->addLayout(verticalLayout_3, 0, 1);
        gridLayout->addWidget(_iterativeLinkWidget, 0, 30);

        outer->addLayout(gridLayout);
        outer->addItem(trailSpacer(5, 0));
    }
    verticalLayout->addWidget(_printerWorkflowWidget);

    // Display and projector workflows.
    _displayWorkflowWidget = container(root, "_displayWorkflowWidget");
    {
        QHBoxLayout* outer = hbox(_displayWorkflowWidget, "horizontalLayout_5");
        QHBoxLayout* inner = nestedHBox(outer, "horizontalLayout_4");
        // 119 is a minimum height, so the row keeps it even when the buttons in it are hidden; it
        // fits within the 124 of the box.
        inner->addItem(leadSpacer(119));
        gridLayout_2 = grid("gridLayout_2");
        QWidget* p = _displayWorkflowWidget;
        _displayQAReferenceButton = stepButton(p, "_displayQAReferenceButton", kButtons + QStringLiteral("PrinterQA-reference-75x75.png"), false, true);
        _displayQAReferenceLabel = caption(p, "_displayQAReferenceLabel");
        _displayProfileOptionsButton = stepButton(p, "_displayProfileOptionsButton", kButtons + QStringLiteral("Display-Profiling-Opt-75x75.png"), false, true);
        _displayProfileOptionsLabel = caption(p, "_displayProfileOptionsLabel");
        _arrowToProfileSettingsImage = arrow(p, "_arrowToProfileSettingsImage");
        _displayProfileSettingsButton = stepButton(p, "_displayProfileSettingsButton", kButtons + QStringLiteral("Profile-settings-75x75.png"));
        _displayProfileSettingsLabel = caption(p, "_displayProfileSettingsLabel");
        _arrowToPatchSetImage = arrow(p, "_arrowToPatchSetImage");
        // The one step button whose picture is given for the checked state (QIcon::On) rather than
        // the unchecked one.
        _displayPatchSetButton = stepButton(p, "_displayPatchSetButton", kButtons + QStringLiteral("IconPatchSet.png"), false, false, QIcon::On);
        _displayPatchSetLabel = caption(p, "_displayPatchSetLabel");
        _arrowToMeasurementImage = arrow(p, "_arrowToMeasurementImage");
        _displayPatchesMeasurementButton = stepButton(p, "_displayPatchesMeasurementButton", kButtons + QStringLiteral("Display-Measurement-75x75.png"));
        _displayMeasurementLabel = caption(p, "_displayMeasurementLabel");
        _arrowToIccProfileImage = arrow(p, "_arrowToIccProfileImage");
        _iccDisplayProfileButton = stepButton(p, "_iccDisplayProfileButton", kButtons + QStringLiteral("Profile-icon-75x75.png"));
        _iccDisplayProfileLabel = caption(p, "_iccDisplayProfileLabel");
        _displayQAReportButton = stepButton(p, "_displayQAReportButton", kButtons + QStringLiteral("QAreport-icon-75x75.png"), true);
        _displayQAReportLabel = caption(p, "_displayQAReportLabel", true);
        _arrowToTrendingImage = arrow(p, "_arrowToTrendingImage");
        _displayQATrendsButton = stepButton(p, "_displayQATrendsButton", kButtons + QStringLiteral("Trending-icon-75x75.png"), true);
        _displayQATrendsLabel = caption(p, "_displayQATrendsLabel", true);
        // There is no arrow column between the reference (0) and the display settings (1), nor
        // between the ICC profile (11) and the QA report (12). The arrow in column 10 therefore
        // leads into whichever of the last two is shown; with both shown they stand edge to edge.
        const struct { QWidget* button; QLabel* label; int column; } steps[] = {
            {_displayQAReferenceButton, _displayQAReferenceLabel, 0}, {_displayProfileOptionsButton, _displayProfileOptionsLabel, 1},
            {_displayProfileSettingsButton, _displayProfileSettingsLabel, 3}, {_displayPatchSetButton, _displayPatchSetLabel, 5},
            {_displayPatchesMeasurementButton, _displayMeasurementLabel, 7}, {_iccDisplayProfileButton, _iccDisplayProfileLabel, 11},
            {_displayQAReportButton, _displayQAReportLabel, 12}, {_displayQATrendsButton, _displayQATrendsLabel, 14}};
        for (const auto& step : steps) {
            gridLayout_2->addWidget(step.button, 0, step.column);
            gridLayout_2->addWidget(step.label, 1, step.column);
        }
        const struct { QLabel* label; int column; } arrows[] = {{_arrowToProfileSettingsImage, 2}, {_arrowToPatchSetImage, 4},
                                                                {_arrowToMeasurementImage, 6}, {_arrowToIccProfileImage, 10},
                                                                {_arrowToTrendingImage, 13}};
        for (const auto& a : arrows)
            gridLayout_2->addWidget(a.label, 0, a.column);

        // Holds three links, projector, display and display QA, in separate rows, so each can be
        // hidden alone. The label and button of a row are separate widgets and have to be hidden
        // together.
        _displayQAWidget = new QWidget(p);
        _displayQAWidget->setObjectName(QStringLiteral("_displayQAWidget"));
        _displayQAWidget->setMinimumWidth(120);
        _displayQAWidget->setMaximumWidth(130);
        auto* verticalLayout_6 = new QVBoxLayout(_displayQAWidget);
        verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
        verticalLayout_6->setSpacing(0);
        verticalLayout_6->setContentsMargins(0, 0, 0, 0);
        auto* verticalLayout_5 = new QVBoxLayout();
        verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
        // This spacer and the one in horizontalLayout_13 at the bottom both expand vertically, so
        // they share the spare height and the link rows stay near the middle.
        verticalLayout_5->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        auto* horizontalLayout_15 = new QHBoxLayout();
        horizontalLayout_15->setObjectName(QStringLiteral("horizontalLayout_15"));
        _projectorLabel = linkLabel(_displayQAWidget, "_projectorLabel");
        _projectorButton = linkButton(_displayQAWidget, "_projectorButton");
        horizontalLayout_15->addWidget(_projectorLabel);
        horizontalLayout_15->addWidget(_projectorButton);
        verticalLayout_5->addLayout(horizontalLayout_15);
        // A fixed gap that stays even when the projector row above it is hidden.
        verticalLayout_5->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
        auto* horizontalLayout_14 = new QHBoxLayout();
        horizontalLayout_14->setObjectName(QStringLiteral("horizontalLayout_14"));
        _displayLabel = linkLabel(_displayQAWidget, "_displayLabel");
        _displayButton = linkButton(_displayQAWidget, "_displayButton");
        horizontalLayout_14->addWidget(_displayLabel);
        horizontalLayout_14->addWidget(_displayButton);
        verticalLayout_5->addLayout(horizontalLayout_14);
        auto* horizontalLayout_12 = new QHBoxLayout();
        horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
        _displayQALabel = linkLabel(_displayQAWidget, "_displayQALabel");
        _displayQAButton = linkButton(_displayQAWidget, "_displayQAButton");
        horizontalLayout_12->addWidget(_displayQALabel);
        horizontalLayout_12->addWidget(_displayQAButton);
        verticalLayout_5->addLayout(horizontalLayout_12);
        auto* horizontalLayout_13 = new QHBoxLayout();
        horizontalLayout_13->setObjectName(QStringLiteral("horizontalLayout_13"));
        horizontalLayout_13->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        verticalLayout_5->addLayout(horizontalLayout_13);
        verticalLayout_6->addLayout(verticalLayout_5);
        gridLayout_2->addWidget(_displayQAWidget, 0, 15);

        inner->addLayout(gridLayout_2);
        inner->addItem(trailSpacer(443, 119));
    }
    verticalLayout->addWidget(_displayWorkflowWidget);

    // Load calibration and the calibration editor: a button above its caption with a 9-pixel gap.
    auto singleGrid = [&](QWidget*& box, const char* boxName, const char* layoutName, const char* gridName, int leadHeight,
                          int trailWidth, WorkflowButton*& button, const char* buttonName, QLabel*& label,
                          const char* labelName, bool plainLabel) {
        // box, button and label are references to the form's members, so the call fills them in.
        // plainLabel changes two things at once: the caption is built without the limits of
        // caption(), and the row may grow taller than 124.
        box = container(root, boxName, !plainLabel);
        QHBoxLayout* outer = hbox(box, layoutName);
        outer->setContentsMargins(0, 9, 0, 0);
        outer->addItem(leadSpacer(leadHeight));
        QGridLayout* g = grid(gridName);
        button = stepButton(box, buttonName, QStringLiteral(":/Velkar/Save&Load_C_75x75png.png"));
        if (plainLabel) {
            label = new QLabel(box);
            label->setObjectName(QString::fromLatin1(labelName));
            QFont font;
            font.setPointSize(10);
            font.setBold(true);
            font.setWeight(75);
            label->setFont(font);
            label->setAlignment(Qt::AlignCenter);
        } else {
            label = caption(box, labelName);
        }
        g->addWidget(button, 0, 0);
        // Row 1 of the grid holds only this gap, so the caption goes in row 2.
        g->addItem(new QSpacerItem(20, 9, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
        g->addWidget(label, 2, 0);
        outer->addLayout(g);
        outer->addItem(trailSpacer(trailWidth, 20));
        // The row joins the stack here, so the order of the calls below is their order from top to
        // bottom.
        verticalLayout->addWidget(box);
    };
    singleGrid(_loadCalibrationWorkflowWidget, "_loadCalibrationWorkflowWidget", "horizontalLayout_28", "loadButtonGrid", 88,
               1433, loadCalibrationButton, "loadCalibrationButton", lblLoadCalButton, "lblLoadCalButton", false);
    singleGrid(_advancedEditorWorkflowWidget, "_advancedEditorWorkflowWidget", "horizontalLayout_31", "advancedEditorGrid",
               20, 40, btnAdvancedEditor2, "btnAdvancedEditor2", lblAdvancedEdit, "lblAdvancedEdit", true);

    // One-button rows in a nested box.
    auto boxRow = [&](QWidget*& box, const char* boxName, const char* outerName, const char* innerName) {
        // Assigns the member given as box and returns the inner layout for the steps to go in.
        // Unlike singleGrid it doesn't add the box to verticalLayout; each caller does that once
        // its row is filled.
        box = container(root, boxName);
        QHBoxLayout* outer = hbox(box, outerName);
        QHBoxLayout* inner = nestedHBox(outer, innerName);
        inner->addItem(leadSpacer());
        return inner;
    };

    {
        // boxRow has to run first: it sets _sievegridWorkflowWidget, which the next calls pass on
        // as the parent of the button and the caption.
        QHBoxLayout* inner = boxRow(_sievegridWorkflowWidget, "_sievegridWorkflowWidget", "horizontalLayout", "horizontalLayout_6");
        _sievegridButton = stepButton(_sievegridWorkflowWidget, "_sievegridButton", QStringLiteral(":/IconSievegrid.png"));
        _sievegridLabel = caption(_sievegridWorkflowWidget, "_sievegridLabel");
        column(inner, "verticalLayout_2", _sievegridButton, _sievegridLabel);
        inner->addItem(trailSpacer());
        verticalLayout->addWidget(_sievegridWorkflowWidget);
    }
    {
        QHBoxLayout* inner = boxRow(_dataAnalysisWorkflowWidget, "_dataAnalysisWorkflowWidget", "horizontalLayout_10", "horizontalLayout_11");
        QWidget* p = _dataAnalysisWorkflowWidget;
        gridLayout_4 = grid("gridLayout_4", false);
        // The grid was made with the style's spacing; zeroing just the horizontal one lets buttons
        // and arrows touch while the style's gap between button and caption stays.
        gridLayout_4->setHorizontalSpacing(0);
        _dataSetAButton = stepButton(p, "_dataSetAButton", QStringLiteral(":/Data-Comparision-Aicon-75x75.png"));
        // The label numbers don't follow the columns: _dataAnalysisLabel_3 belongs to data set A,
        // _dataAnalysisLabel_2 to data set B, and the one without a number to the comparison.
        _dataAnalysisLabel_3 = caption(p, "_dataAnalysisLabel_3");
        _arrowToDataSetBImage = arrow(p, "_arrowToDataSetBImage");
        _dataSetBButton = stepButton(p, "_dataSetBButton", QStringLiteral(":/Data-Comparision-Bicon-75x75.png"));
        _dataAnalysisLabel_2 = caption(p, "_dataAnalysisLabel_2");
        _arrowToComparisonImage = arrow(p, "_arrowToComparisonImage");
        _comparisonButton = stepButton(p, "_comparisonButton", kButtons + QStringLiteral("Data-Comparision-icon-75x75.png"));
        _dataAnalysisLabel = caption(p, "_dataAnalysisLabel");
        gridLayout_4->addWidget(_dataSetAButton, 0, 0);
        gridLayout_4->addWidget(_dataAnalysisLabel_3, 1, 0);
        gridLayout_4->addWidget(_arrowToDataSetBImage, 0, 1);
        gridLayout_4->addWidget(_dataSetBButton, 0, 2);
        gridLayout_4->addWidget(_dataAnalysisLabel_2, 1, 2);
        gridLayout_4->addWidget(_arrowToComparisonImage, 0, 3);
        gridLayout_4->addWidget(_comparisonButton, 0, 4);
        gridLayout_4->addWidget(_dataAnalysisLabel, 1, 4);
        inner->addLayout(gridLayout_4);
        inner->addItem(trailSpacer());
        verticalLayout->addWidget(p);
    }
    {
        QHBoxLayout* inner = boxRow(_displayUniformityWorkflowWidget, "_displayUniformityWorkflowWidget", "horizontalLayout_16", "horizontalLayout_17");
        QWidget* p = _displayUniformityWorkflowWidget;
        gridLayout_5 = grid("gridLayout_5", false);
        gridLayout_5->setHorizontalSpacing(0);
        _displayUniformitySelectButton = stepButton(p, "_displayUniformitySelectButton", kButtons + QStringLiteral("PhotoButtonDisplayHover.png"));
        _dataAnalysisLabel_4 = caption(p, "_dataAnalysisLabel_4");
        _label_15 = arrow(p, "_label_15");
        _displayUniformityMeasurementButton = stepButton(p, "_displayUniformityMeasurementButton", kButtons + QStringLiteral("Display-Measurement-75x75.png"));
        _dataAnalysisLabel_5 = caption(p, "_dataAnalysisLabel_5");
        _label_16 = arrow(p, "_label_16");
        _displayUniformityResultsButton = stepButton(p, "_displayUniformityResultsButton", kButtons + QStringLiteral("IconQAReport.png"));
        _dataAnalysisLabel_6 = caption(p, "_dataAnalysisLabel_6");
        gridLayout_5->addWidget(_displayUniformitySelectButton, 0, 0);
        gridLayout_5->addWidget(_dataAnalysisLabel_4, 1, 0);
        gridLayout_5->addWidget(_label_15, 0, 1);
        gridLayout_5->addWidget(_displayUniformityMeasurementButton, 0, 2);
        gridLayout_5->addWidget(_dataAnalysisLabel_5, 1, 2);
        gridLayout_5->addWidget(_label_16, 0, 3);
        gridLayout_5->addWidget(_displayUniformityResultsButton, 0, 4);
        gridLayout_5->addWidget(_dataAnalysisLabel_6, 1, 4);
        inner->addLayout(gridLayout_5);
        inner->addItem(trailSpacer());
        verticalLayout->addWidget(p);
    }
    {
        QHBoxLayout* inner = boxRow(_dastrinProfilesWidget, "_dastrinProfilesWidget", "horizontalLayout_18", "horizontalLayout_19");
        _manageProfilesButton = stepButton(_dastrinProfilesWidget, "_manageProfilesButton", QStringLiteral(":/Dastrin/tools.png"));
        // The numbered _sievegridLabel captions stand outside the Tintgrid row: 2 is the Manage
        // caption here, while 3 and 5 belong to the two steps of the next row.
        _sievegridLabel_2 = caption(_dastrinProfilesWidget, "_sievegridLabel_2");
        column(inner, "verticalLayout_4", _manageProfilesButton, _sievegridLabel_2);
        inner->addItem(trailSpacer());
        verticalLayout->addWidget(_dastrinProfilesWidget);
    }
    {
        QHBoxLayout* inner = boxRow(_quorvelWorkflowWidget, "_quorvelWorkflowWidget", "horizontalLayout_20", "horizontalLayout_21");
        QWidget* p = _quorvelWorkflowWidget;
        _selectProfilesButton = stepButton(p, "_selectProfilesButton", kButtons + QStringLiteral("Data-Comparision-icon-75x75.png"));
        _sievegridLabel_3 = caption(p, "_sievegridLabel_3");
        column(inner, "verticalLayout_7", _selectProfilesButton, _sievegridLabel_3);
        _label_20 = arrow(p, "_label_20");
        // Standing directly in the row rather than in a grid cell beside the button, the arrow is
        // centred on the height of button and caption together.
        inner->addWidget(_label_20);
        _createLinkProfileButton = stepButton(p, "_createLinkProfileButton", kButtons + QStringLiteral("Profile-icon-75x75.png"));
        _sievegridLabel_5 = caption(p, "_sievegridLabel_5");
        column(inner, "verticalLayout_9", _createLinkProfileButton, _sievegridLabel_5);
        inner->addItem(trailSpacer());
        verticalLayout->addWidget(p);
    }
    {
        _printerMeasureChartWidget = container(root, "_printerMeasureChartWidget");
        QWidget* p = _printerMeasureChartWidget;
        QHBoxLayout* outer = hbox(p, "horizontalLayout_22");
        outer->addItem(leadSpacer());
        printMeasureGridLayout = grid("printMeasureGridLayout");
        _btnDefineChart = stepButton(p, "_btnDefineChart", kButtons + QStringLiteral("IconPatchSet.png"), true);
        lblDefineChart = caption(p, "lblDefineChart");
        lblchartNext1 = arrow(p, "lblchartNext1");
        _btnDefineMeasurement = stepButton(p, "_btnDefineMeasurement", QStringLiteral(":/IconMeasurementData.png"), true);
        lblMeasurement = caption(p, "lblMeasurement");
        printMeasureGridLayout->addWidget(_btnDefineChart, 0, 0);
        printMeasureGridLayout->addWidget(lblDefineChart, 1, 0);
        printMeasureGridLayout->addWidget(lblchartNext1, 0, 1);
        printMeasureGridLayout->addWidget(_btnDefineMeasurement, 0, 2);
        printMeasureGridLayout->addWidget(lblMeasurement, 1, 2);
        outer->addLayout(printMeasureGridLayout);
        outer->addItem(trailSpacer(1223, 17));
        verticalLayout->addWidget(p);
    }
    {
        _linkProfileWorkflowWidget = container(root, "_linkProfileWorkflowWidget");
        QWidget* p = _linkProfileWorkflowWidget;
        QHBoxLayout* outer = hbox(p, "horizontalLayout_24");
        // A 7-pixel left margin takes the place of the 10-pixel lead spacer of the other rows, so
        // this one starts 3 pixels further left.
        outer->setContentsMargins(7, 0, 0, 0);
        linkProfilingGridLayout_2 = grid("linkProfilingGridLayout_2");
        _btnSourceProfile = stepButton(p, "_btnSourceProfile", kButtons + QStringLiteral("Profile-icon-75x75.png"), true);
        lblDefineChart_2 = caption(p, "lblDefineChart_2", true);
        lblchartNext1_2 = arrow(p, "lblchartNext1_2");
        _btnDestinationProfile = stepButton(p, "_btnDestinationProfile", kButtons + QStringLiteral("Profile-icon-75x75.png"), true);
        lblMeasurement_2 = caption(p, "lblMeasurement_2", true);
        lblchartNext1_3 = arrow(p, "lblchartNext1_3");
        _btnLinkProfileSettings = stepButton(p, "_btnLinkProfileSettings", kButtons + QStringLiteral("Profile-settings-75x75.png"), true);
        lblMeasurement_3 = caption(p, "lblMeasurement_3", true);
        lblchartNext1_4 = arrow(p, "lblchartNext1_4");
        _btnICCLinkProfile = stepButton(p, "_btnICCLinkProfile", kButtons + QStringLiteral("Profile-icon-75x75.png"), true);
        lblMeasurement_4 = caption(p, "lblMeasurement_4", true);
        const struct { QWidget* button; QLabel* label; int column; } steps[] = {
            {_btnSourceProfile, lblDefineChart_2, 0}, {_btnDestinationProfile, lblMeasurement_2, 2},
            {_btnLinkProfileSettings, lblMeasurement_3, 4}, {_btnICCLinkProfile, lblMeasurement_4, 6}};
        for (const auto& step : steps) {
            linkProfilingGridLayout_2->addWidget(step.button, 0, step.column);
            linkProfilingGridLayout_2->addWidget(step.label, 1, step.column);
        }
        linkProfilingGridLayout_2->addWidget(lblchartNext1_2, 0, 1);
        linkProfilingGridLayout_2->addWidget(lblchartNext1_3, 0, 3);
        linkProfilingGridLayout_2->addWidget(lblchartNext1_4, 0, 5);
        // The trailing spacer sits in the grid itself, in column 7 after the last step, so the
        // spare width goes to that column and columns 0 to 6 stay close to the width of their
        // content.
        linkProfilingGridLayout_2->addItem(trailSpacer(1223, 17), 0, 7);
        outer->addLayout(linkProfilingGridLayout_2);
        verticalLayout->addWidget(p);
    }
    {
        // The scanner row lies one level deeper than the rest: its box is a child of widget, and
        // widget is what goes into the stack. For the row to be seen both have to be visible.
        widget = new QWidget(root);
        widget->setObjectName(QStringLiteral("widget"));
        QHBoxLayout* wrap = hbox(widget, "horizontalLayout_23");
        _scannerProfileWorkflowWidget = container(widget, "_scannerProfileWorkflowWidget");
        QWidget* p = _scannerProfileWorkflowWidget;
        QHBoxLayout* outer = hbox(p, "horizontalLayout_29");
        QHBoxLayout* inner = nestedHBox(outer, "horizontalLayout_30");
        inner->addItem(leadSpacer());
        _scannerLoadTargetButton = stepButton(p, "_scannerLoadTargetButton", QStringLiteral(":/Scanner/Scanner-Target-75x75.png"));
        _scanTargetLabel_2 = caption(p, "_scanTargetLabel_2");
        column(inner, "verticalLayout_18", _scannerLoadTargetButton, _scanTargetLabel_2);
        _label_26 = arrow(p, "_label_26");
        inner->addWidget(_label_26);
        _scannerReferenceButton = stepButton(p, "_scannerReferenceButton", QStringLiteral(":/Scanner/Scanner-reference-75x75.png"));
        _selectReferenceLabel = caption(p, "_selectReferenceLabel");
        column(inner, "verticalLayout_15", _scannerReferenceButton, _selectReferenceLabel);
        _label_24 = arrow(p, "_label_24");
        inner->addWidget(_label_24);
        _iccScannerProfileButton = stepButton(p, "_iccScannerProfileButton", kButtons + QStringLiteral("Profile-icon-75x75.png"));
        _createScannerProfileLabel = caption(p, "_createScannerProfileLabel");
        column(inner, "verticalLayout_16", _iccScannerProfileButton, _createScannerProfileLabel);
        inner->addItem(trailSpacer());
        wrap->addWidget(p);
        verticalLayout->addWidget(widget);
    }
    {
        QHBoxLayout* inner = boxRow(_lightingWorkflowWidget, "_lightingWorkflowWidget", "horizontalLayout_25", "horizontalLayout_26");
        _lightingWorkflowButton = stepButton(_lightingWorkflowWidget, "_lightingWorkflowButton", kButtons + QStringLiteral("Lighting-settings-75x75.png"));
        _lightingLabel_2 = caption(_lightingWorkflowWidget, "_lightingLabel_2");
        column(inner, "verticalLayout_10", _lightingWorkflowButton, _lightingLabel_2);
        inner->addItem(trailSpacer());
        verticalLayout->addWidget(_lightingWorkflowWidget);
    }
    {
        _patchSetEditorWidget = container(root, "_patchSetEditorWidget");
        QWidget* p = _patchSetEditorWidget;
        QHBoxLayout* outer = hbox(p, "horizontalLayout_27");
        outer->addItem(leadSpacer());
        // Kept in a local variable only; outer owns the grid once addLayout has run. With a single
        // column the style's spacing shows just between button and caption.
        auto* testChartEditorGridLayout = grid("testChartEditorGridLayout", false);
        _btnPatchSetEditor = stepButton(p, "_btnPatchSetEditor", kButtons + QStringLiteral("IconPatchSet.png"), true);
        lblPatchSetEditor = caption(p, "lblPatchSetEditor");
        testChartEditorGridLayout->addWidget(_btnPatchSetEditor, 0, 0);
        testChartEditorGridLayout->addWidget(lblPatchSetEditor, 1, 0);
        outer->addLayout(testChartEditorGridLayout);
        outer->addItem(trailSpacer(1223, 17));
        verticalLayout->addWidget(p);
    }
    // Takes the spare height at the end of the stack, so that the visible rows stay at the top
    // when others are hidden.
    verticalLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_7->addLayout(verticalLayout);
    horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The group is exclusive by default: checking one button unchecks the one checked before, also
    // across rows, and a click can't uncheck the current one. To leave no button checked, the
    // exclusive mode has to be turned off for that moment. The group doesn't own the buttons and
    // is itself deleted with root.
    buttonGroup = new QButtonGroup(root);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // Only buttons in this list take part in the mutual unchecking, so a new step that needs it
    // has to be added here. The list copies the pointers and must come after the rows are built.
    for (WorkflowButton* button :
         {_easyModePrinterSelectButton, _patchSetButton, _testChartButton, _measurementButton, _printerQAReferenceButton,
          _linearizationButton, _obcButton, _lightingButton, _profileSettingsButton, _iccProfileButton, _qaReportButton,
          _displayQAReferenceButton, _displayProfileOptionsButton, _displayProfileSettingsButton, _displayPatchSetButton,
          _displayPatchesMeasurementButton, _iccDisplayProfileButton, _displayQAReportButton, _displayQATrendsButton,
          _sievegridButton, _dataSetAButton, _dataSetBButton, _comparisonButton, _displayUniformitySelectButton,
          _displayUniformityMeasurementButton, _displayUniformityResultsButton, _manageProfilesButton,
          _selectProfilesButton, _createLinkProfileButton, _btnDefineChart, _btnDefineMeasurement})
        buttonGroup->addButton(button);

    // Comes last because it writes to labels from every row.
    retranslateUi(root);
}

// Sets the texts for the current language and can be called again after a language change. It also
// puts the title back to Create Profile, so a title set by other code has to be set again after
// it.
void WorkflowViewForm::retranslateUi(QFrame* root)
{
    // Looks a text up under the context WorkflowViewForm and returns it unchanged if there is no
    // translation. The context must equal the one in the QT_TRANSLATE_NOOP entries, or their
    // translations are not found.
    auto tr = [](const char* text) { return QCoreApplication::translate("WorkflowViewForm", text); };
    root->setWindowTitle(QString());
    _titleLabel->setText(tr("Create Profile"));
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it as it is; the
    // lookup happens in the loop below. The whole literal is the key, including the line break in
    // the projector text and the space at the end of Manage, so changing either loses existing
    // translations until they are updated too.
    const struct { QLabel* label; const char* text; } captions[] = {
        {_easyModePrinterSelectLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Printer")},
        {_patchSetLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Patch set")},
        {_testChartLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Test chart")},
        {_measurementLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Measurement")},
        {_printerQAReferenceLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Reference")},
        {_linearizationLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Linearization")},
        {_obcParametersLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "OBC")},
        {_lightingLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Lighting")},
        {_profileSettingsLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Profile Settings")},
        {_iccProfileLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "ICC Profile")},
        {_qaReportLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "QA Report")},
        {_iterativeLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "2nd iteration")},
        {_linkToSievegridLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Verify with Tintgrid Proof")},
        {_displayQAReferenceLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Reference")},
        {_displayProfileOptionsLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Display Settings")},
        {_displayProfileSettingsLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Profile Settings")},
        {_displayPatchSetLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Patch set")},
        {_displayMeasurementLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Measurement")},
        {_iccDisplayProfileLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "ICC Profile")},
        {_displayQAReportLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "QA Report")},
        {_displayQATrendsLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Trending")},
        {_projectorLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Profile my\nprojector")},
        {_displayLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Profile my\ndisplay")},
        {_displayQALabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Display QA")},
        {lblLoadCalButton, QT_TRANSLATE_NOOP("WorkflowViewForm", "Load")},
        {lblAdvancedEdit, QT_TRANSLATE_NOOP("WorkflowViewForm", "Edit")},
        {_sievegridLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Tintgrid")},
        {_dataAnalysisLabel_3, QT_TRANSLATE_NOOP("WorkflowViewForm", "Data Set A")},
        {_dataAnalysisLabel_2, QT_TRANSLATE_NOOP("WorkflowViewForm", "Data Set B")},
        {_dataAnalysisLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Comparison")},
        {_dataAnalysisLabel_4, QT_TRANSLATE_NOOP("WorkflowViewForm", "Select")},
        {_dataAnalysisLabel_5, QT_TRANSLATE_NOOP("WorkflowViewForm", "Measurement")},
        {_dataAnalysisLabel_6, QT_TRANSLATE_NOOP("WorkflowViewForm", "Results")},
        {_sievegridLabel_2, QT_TRANSLATE_NOOP("WorkflowViewForm", "Manage ")},
        {_sievegridLabel_3, QT_TRANSLATE_NOOP("WorkflowViewForm", "Selection")},
        {_sievegridLabel_5, QT_TRANSLATE_NOOP("WorkflowViewForm", "ICC Profile")},
        {lblDefineChart, QT_TRANSLATE_NOOP("WorkflowViewForm", "Define Chart")},
        {lblMeasurement, QT_TRANSLATE_NOOP("WorkflowViewForm", "Measurement")},
        {lblDefineChart_2, QT_TRANSLATE_NOOP("WorkflowViewForm", "Source")},
        {lblMeasurement_2, QT_TRANSLATE_NOOP("WorkflowViewForm", "Destination")},
        {lblMeasurement_3, QT_TRANSLATE_NOOP("WorkflowViewForm", "Profile Settings")},
        {lblMeasurement_4, QT_TRANSLATE_NOOP("WorkflowViewForm", "Device Link")},
        {_scanTargetLabel_2, QT_TRANSLATE_NOOP("WorkflowViewForm", "Load Target")},
        {_selectReferenceLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "Reference")},
        {_createScannerProfileLabel, QT_TRANSLATE_NOOP("WorkflowViewForm", "ICC Profile")},
        {_lightingLabel_2, QT_TRANSLATE_NOOP("WorkflowViewForm", "Lighting")},
        {lblPatchSetEditor, QT_TRANSLATE_NOOP("WorkflowViewForm", "Editor")}};
    for (const auto& c : captions)
        c.label->setText(tr(c.text));
    _label_1->setStyleSheet(QString());
    _label_4->setStyleSheet(QString());
}
