/*
 * Builds the link settings page in code: small helpers produce uniformly sized captions, sliders,
 * check boxes and rows, and setupUi assembles them into a left column of sections and a right
 * panel for the curve. Captions and section buttons share one width, so the values of all sections
 * start at the same x position. setupUi creates every widget first and then calls retranslateUi,
 * which supplies the visible texts and the combo box entries. Selections therefore have to be made
 * after the texts are filled in, as setupUi does for the table size.
 */
#include "LinkProfileSettingsForm.h"

#include "DravikStyleSliderWidget.h"
#include "FoldingSectionIcon.h"
#include "FormWidgets.h"
#include "LinkPatchIcon.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// A spacer of fixed width that asks for no height. The layout it is added to takes ownership, so
// each use needs a new item.
QSpacerItem* gap(int width)
{
    return new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

// A spacer that takes up spare width. The width w is just its preferred size and can shrink to 0,
// while h is kept as a minimum height: stretch(40, 20) may vanish sideways but holds its row at 20
// pixels or more.
QSpacerItem* stretch(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Installs the layout on the widget, which must not have one yet. Spacing and margins are zero, so
// the distances within a row come from the spacers added to it.
QHBoxLayout* rowLayout(QWidget* row, const char* name)
{
    auto* layout = new QHBoxLayout(row);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

using formwidgets::make;

// Equal minimum and maximum sizes fix the caption at 180 by 24 pixels, the width that
// sectionButton uses too. Rows with two-line captions relax the height after the call.
QLabel* rowLabel(QWidget* parent, const char* name, const char* help)
{
    auto* label = make<QLabel>(parent, name, help);
    label->setMinimumSize(180, 24);
    label->setMaximumSize(180, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    // Qt mirrors right alignment in a right-to-left layout. Fixing the direction keeps the caption
    // text against its value in such a locale as well.
    label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

// Fixes the width at 232 pixels so that sliders in different rows line up. The height is unlimited
// unless the caller passes maxHeight. Range and value are not set here.
DravikStyleSliderWidget* slider(QWidget* parent, const char* name, const char* help, int maxHeight = QWIDGETSIZE_MAX)
{
    auto* s = make<DravikStyleSliderWidget>(parent, name, help);
    s->setMinimumSize(232, 0);
    s->setMaximumSize(232, maxHeight);
    return s;
}

// The height is fixed at 22 pixels and the width may grow. The argument checked is the state the
// page starts with.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* help, bool checked)
{
    auto* c = make<QCheckBox>(parent, name, help);
    c->setMinimumSize(22, 22);
    c->setMaximumSize(QWIDGETSIZE_MAX, 22);
    c->setChecked(checked);
    return c;
}

// Adds this form's width rules to the shared divider. Because the dividers sit directly in the
// left column, their 400 pixel minimum also keeps that column from becoming narrower than that.
QFrame* divider(QWidget* parent, const char* name)
{
    QFrame* line = formwidgets::divider(parent, name);
    line->setMinimumWidth(400);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHorizontalStretch(40);
    line->setSizePolicy(policy);
    return line;
}

// The header button of a collapsible section. It starts checked, matching section contents that
// start out visible; the button itself does not show or hide anything.
QPushButton* sectionButton(QWidget* parent, const char* name, const char* help)
{
    auto* b = make<QPushButton>(parent, name, help);
    b->setMinimumSize(180, 22);
    b->setMaximumSize(180, 22);
    b->setStyleSheet(QStringLiteral("expandablebutton"));
    b->setIcon(foldingSectionIcon());
    // Must come before setChecked, since Qt ignores the checked state of a button that is not
    // checkable.
    b->setCheckable(true);
    b->setChecked(true);
    b->setFlat(false);
    // Works on a copy of the button's own font, so family and size stay as they are and just the
    // weight changes.
    QFont font = b->font();
    font.setBold(true);
    font.setWeight(75);
    b->setFont(font);
    return b;
}

// A 30 by 30 toggle with a 20 by 20 icon and no text. The image is a file name within the
// minibuttons resource folder, and both the full path and the ink colour go to linkPatchIcon.
QPushButton* inkButton(QWidget* parent, const char* name, const char* help, const char* image, const QColor& ink,
                       bool checked)
{
    auto* b = make<QPushButton>(parent, name, help);
    b->setMinimumSize(30, 30);
    b->setMaximumSize(30, 30);
    b->setStyleSheet(QStringLiteral("inkbutton"));
    b->setFlat(true);
    b->setCheckable(true);
    b->setChecked(checked);
    b->setIcon(linkPatchIcon(QStringLiteral(":/oxelg2style/minibuttons/") + QLatin1String(image), ink));
    b->setIconSize(QSize(20, 20));
    return b;
}

// Yields two results: the row widget as return value and its new, empty layout through the
// reference. The caller fills the layout and must still add the widget to the surrounding layout.
// Having one widget per setting lets a caption and its value be hidden together, without leaving a
// gap in the column.
QWidget* row(QWidget* parent, const char* name, const char* help, const char* layoutName, QHBoxLayout*& layout)
{
    auto* w = make<QWidget>(parent, name, help);
    layout = rowLayout(w, layoutName);
    return w;
}

// A setting's row: its caption, 7 pixels, its value widgets, then the row's end spacer.
void fillRow(QHBoxLayout* row, QWidget* caption, std::initializer_list<QWidget*> values, QSpacerItem* end)
{
    row->addWidget(caption);
    row->addItem(gap(7));
    // The order of the list is the order on screen, from left to right, with no space between
    // neighbours.
    for (QWidget* value : values)
        row->addWidget(value);
    row->addItem(end);
}

} // namespace

// Run once for a page, because a widget can hold just one layout, and before anything uses the
// members. Each section follows the same pattern: a header row in the left column, then one
// container widget with the setting rows, so that hiding the container folds the section.
void LinkProfileSettingsForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "LinkProfileSettingsForm", 1034, 625);
    page->setMouseTracking(true);
    page->setWindowTitle(QStringLiteral("linkprofilesettings"));
    page->setStyleSheet(QStringLiteral("setuppage"));

    // The root layout, installed on the page. The left column is added to it first and the curve
    // panel second, which decides their sides.
    auto* horizontalLayout_2 = new QHBoxLayout(page);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Created without a parent and filled step by step; it joins the page when it is added to the
    // root layout near the end of the left column.
    auto* verticalLayout_4 = new QVBoxLayout;
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);

    // Title row.
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(6);
    label_4 = make<QLabel>(page, "label_4", nullptr, false);
    label_4->setMaximumSize(25, 25);
    label_4->setPixmap(QPixmap(QStringLiteral(":/DragIcons/DPSF-Icon-16x16.png")));
    // The picture is drawn at its own size rather than enlarged to the label's 25 by 25 limit.
    label_4->setScaledContents(false);
    displayProfileSettingsTitleLabel = make<QLabel>(page, "displayProfileSettingsTitleLabel");
    displayProfileSettingsTitleLabel->setMinimumSize(0, 26);
    displayProfileSettingsTitleLabel->setMaximumSize(QWIDGETSIZE_MAX, 26);
    displayProfileSettingsTitleLabel->setStyleSheet(QStringLiteral("headline"));
    QFont titleFont = displayProfileSettingsTitleLabel->font();
    titleFont.setPointSize(8);
    titleFont.setBold(false);
    titleFont.setWeight(50);
    displayProfileSettingsTitleLabel->setFont(titleFont);
    horizontalLayout->addWidget(label_4);
    horizontalLayout->addWidget(displayProfileSettingsTitleLabel);
    // Takes the spare width, which keeps icon and title together at the left.
    horizontalLayout->addItem(stretch(40, 20));
    verticalLayout_4->addLayout(horizontalLayout);
    line_8 = divider(page, "line_8");
    verticalLayout_4->addWidget(line_8);

    // Section 1: link type and black generation.
    auto* horizontalLayout_29 = new QHBoxLayout;
    horizontalLayout_29->setSpacing(0);
    btnLinkType = sectionButton(page, "btnLinkType", "linkprofilesettings");
    cbLinkType = make<QComboBox>(page, "cbLinkType", nullptr, false);
    cbLinkType->setMinimumSize(270, 0);
    // The section button stands in the caption's place. With 180 pixels plus the gap of 7, the
    // combo box starts at 187, just like the values in the rows below. It lies outside
    // LinkTypeBlackGenWidget, so the link type stays reachable while the section is folded.
    fillRow(horizontalLayout_29, btnLinkType, {cbLinkType}, stretch(0, 0));
    verticalLayout_4->addLayout(horizontalLayout_29);

    LinkTypeBlackGenWidget = make<QWidget>(page, "LinkTypeBlackGenWidget", "linkprofilesettings");
    // The 7 pixels above the first row belong to the container, so they disappear with it when it
    // is hidden.
    auto* verticalLayout_2 = formwidgets::spacedBox<QVBoxLayout>(LinkTypeBlackGenWidget, 0, QMargins(0, 7, 0, 0));
    // Reused for row after row: each call of row points it at a new layout. A row must therefore
    // be filled before the next call, or its widgets would land in the following row.
    QHBoxLayout* l = nullptr;
    fullBlackWidget = row(LinkTypeBlackGenWidget, "fullBlackWidget", "usemaximumblack", "horizontalLayout_40", l);
    lblMaxBlack = rowLabel(fullBlackWidget, "lblMaxBlack", "usemaximumblack");
    chkMaxBlack = checkBox(fullBlackWidget, "chkMaxBlack", "usemaximumblack", false);
    fillRow(l, lblMaxBlack, {chkMaxBlack}, stretch(40, 20));
    verticalLayout_2->addWidget(fullBlackWidget);

    // The numbered totalInkCoverageWidget names do not tell what the rows hold. Here _7 is
    // intelligent black, _5 black start, _2 maximum black, _3 black curve and _4 black width; the
    // one without a number, in the preferences section, is the actual total ink coverage.
    totalInkCoverageWidget_7 =
        row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_7", "useintelligentblack", "horizontalLayout_38", l);
    lblIntelligentBlack = rowLabel(totalInkCoverageWidget_7, "lblIntelligentBlack", "useintelligentblack");
    chkIntelligentBlack = checkBox(totalInkCoverageWidget_7, "chkIntelligentBlack", "useintelligentblack", false);
    fillRow(l, lblIntelligentBlack, {chkIntelligentBlack}, stretch(40, 20));
    verticalLayout_2->addWidget(totalInkCoverageWidget_7);

    totalInkCoverageWidget_5 = row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_5", "klstart", "horizontalLayout_19", l);
    labelBlackStart = rowLabel(totalInkCoverageWidget_5, "labelBlackStart", "klstart");
    sliderBlackStart = slider(totalInkCoverageWidget_5, "sliderBlackStart", "klstart");
    // The unit behind the slider. It stays empty until retranslateUi gives it and the other four
    // unit labels their percent sign.
    label_5 = make<QLabel>(totalInkCoverageWidget_5, "label_5", nullptr, false);
    fillRow(l, labelBlackStart, {sliderBlackStart, label_5}, stretch(40, 20));
    verticalLayout_2->addWidget(totalInkCoverageWidget_5);

    totalInkCoverageWidget_2 = row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_2", "klmaximum", "horizontalLayout_15", l);
    label_35 = rowLabel(totalInkCoverageWidget_2, "label_35", "klmaximum");
    sliderMaxiumBlack = slider(totalInkCoverageWidget_2, "sliderMaxiumBlack", "klmaximum");
    label_6 = make<QLabel>(totalInkCoverageWidget_2, "label_6", nullptr, false);
    fillRow(l, label_35, {sliderMaxiumBlack, label_6}, stretch(40, 20));
    verticalLayout_2->addWidget(totalInkCoverageWidget_2);

    totalInkCoverageWidget_3 =
        row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_3", "separationrange", "horizontalLayout_17", l);
    labelBlackCurve = rowLabel(totalInkCoverageWidget_3, "labelBlackCurve", "separationrange");
    cbBlackCurve = make<QComboBox>(totalInkCoverageWidget_3, "cbBlackCurve", "separationrange");
    cbBlackCurve->setMinimumSize(125, 0);
    fillRow(l, labelBlackCurve, {cbBlackCurve}, stretch(40, 20));
    verticalLayout_2->addWidget(totalInkCoverageWidget_3);

    totalInkCoverageWidget_4 = row(LinkTypeBlackGenWidget, "totalInkCoverageWidget_4", "blackwidth", "horizontalLayout_18", l);
    label_37 = rowLabel(totalInkCoverageWidget_4, "label_37", "blackwidth");
    sliderBlackWidth = slider(totalInkCoverageWidget_4, "sliderBlackWidth", "blackwidth");
    // The one slider row without a unit label, so the slider is followed directly by the stretch.
    fillRow(l, label_37, {sliderBlackWidth}, stretch(40, 20));
    verticalLayout_2->addWidget(totalInkCoverageWidget_4);
    verticalLayout_4->addWidget(LinkTypeBlackGenWidget);

    line_7 = divider(page, "line_7");
    verticalLayout_4->addWidget(line_7);

    // Section 2: link preferences.
    auto* horizontalLayout_16 = new QHBoxLayout;
    horizontalLayout_16->setSpacing(0);
    generalSettingsButton = sectionButton(page, "generalSettingsButton", "devicelinkprofilesettings");
    // This header has no value beside its button, so the row is filled by hand with the button and
    // a stretch.
    horizontalLayout_16->addWidget(generalSettingsButton);
    horizontalLayout_16->addItem(stretch(10, 0));
    verticalLayout_4->addLayout(horizontalLayout_16);

    preferencesWidget = make<QWidget>(page, "preferencesWidget", "devicelinkprofilesettings");
    auto* verticalLayout = formwidgets::spacedBox<QVBoxLayout>(preferencesWidget, 0, QMargins(0, 7, 0, 0));
    // A bare layout without a row widget of its own: to hide the table size setting, its caption
    // and combo box have to be hidden one by one.
    auto* horizontalLayout_39 = new QHBoxLayout;
    horizontalLayout_39->setSpacing(0);
    label_24 = rowLabel(preferencesWidget, "label_24", "linktablesize");
    cbTableSize = make<QComboBox>(preferencesWidget, "cbTableSize", "linktablesize");
    cbTableSize->setMinimumSize(125, 22);
    fillRow(horizontalLayout_39, label_24, {cbTableSize}, stretch(40, 0));
    verticalLayout->addLayout(horizontalLayout_39);
    auto* horizontalLayout_25 = new QHBoxLayout;
    horizontalLayout_25->setSpacing(6);
    _tableSizeWarningIcon = make<QLabel>(preferencesWidget, "_tableSizeWarningIcon", nullptr, false);
    _tableSizeWarningIcon->setMinimumSize(24, 17);
    QPixmap warning(QStringLiteral(":/oxelg2style/LandingPage/Update-27x27 Kopie.png"));
    // A pixmap is null when its resource cannot be loaded. The style's standard warning icon, at
    // 17 by 17 pixels, then takes its place, so the note still has a symbol.
    if (warning.isNull())
        warning = page->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(17, 17);
    _tableSizeWarningIcon->setPixmap(warning);
    _tableSizeWarningIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _tableSizeWarningIcon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    _tableSizeWarningLabel = make<QLabel>(preferencesWidget, "_tableSizeWarningLabel", nullptr, false);
    // A word-wrapped label can become very narrow and tall; the minimum width of 300 prevents this
    // for the long note.
    _tableSizeWarningLabel->setMinimumSize(300, 0);
    _tableSizeWarningLabel->setWordWrap(true);
    _tableSizeWarningLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Placed first, unlike in the setting rows, so the spare width lies at the left and pushes the
    // note to the right. Icon and text have no common row widget and need to be shown or hidden
    // together.
    horizontalLayout_25->addItem(stretch(40, 0));
    horizontalLayout_25->addWidget(_tableSizeWarningIcon);
    horizontalLayout_25->addWidget(_tableSizeWarningLabel);
    verticalLayout->addLayout(horizontalLayout_25);

    widgetVersion = row(preferencesWidget, "widgetVersion", nullptr, "horizontalLayout_4", l);
    widgetVersion->setMouseTracking(false);
    widgetVersion->setMinimumSize(0, 24);
    label_11 = rowLabel(widgetVersion, "label_11", "iccprofileversion");
    label_11->setWordWrap(true);
    cbVersion = make<QComboBox>(widgetVersion, "cbVersion", "iccprofileversion");
    cbVersion->setMinimumSize(125, 22);
    cbVersion->setMaximumSize(125, 22);
    // Same order as in fillRow, but written out because the 7 pixel gap here also asks for a
    // height of 21, where gap asks for none.
    l->addWidget(label_11);
    l->addItem(new QSpacerItem(7, 21, QSizePolicy::Fixed, QSizePolicy::Minimum));
    l->addWidget(cbVersion);
    l->addItem(stretch(40, 0));
    verticalLayout->addWidget(widgetVersion);

    widgetColorMapping = row(preferencesWidget, "widgetColorMapping", "renderingintent", "horizontalLayout_28", l);
    widgetColorMapping->setMinimumSize(0, 24);
    label_23 = rowLabel(widgetColorMapping, "label_23", "renderingintent");
    cbColorMapping = make<QComboBox>(widgetColorMapping, "cbColorMapping", "renderingintent");
    // Wider than the other value boxes of this section, as the entries are long, such as the one
    // naming black-point compensation.
    cbColorMapping->setMinimumSize(340, 22);
    fillRow(l, label_23, {cbColorMapping}, stretch(0, 0));
    verticalLayout->addWidget(widgetColorMapping);

    totalInkCoverageWidget = row(preferencesWidget, "totalInkCoverageWidget", "totalinkcoverage", "horizontalLayout_11", l);
    totalInkCoverageWidget->setMinimumSize(0, 24);
    label_34 = rowLabel(totalInkCoverageWidget, "label_34", "totalinkcoverage");
    sliderTotalInkCoverage = slider(totalInkCoverageWidget, "sliderTotalInkCoverage", "totalinkcoverage");
    label_3 = make<QLabel>(totalInkCoverageWidget, "label_3", nullptr, false);
    fillRow(l, label_34, {sliderTotalInkCoverage, label_3}, stretch(10, 20));
    verticalLayout->addWidget(totalInkCoverageWidget);
    verticalLayout_4->addWidget(preferencesWidget);

    line_6 = divider(page, "line_6");
    verticalLayout_4->addWidget(line_6);

    // Section 3: channel preservation.
    auto* horizontalLayout_30 = new QHBoxLayout;
    horizontalLayout_30->setSpacing(0);
    btnColorPurity = sectionButton(page, "btnColorPurity", "channelsettings");
    // Groups the seven ink buttons so that fillRow can treat them as a single value. Its parent is
    // the page, not widgetColorPurity, so the buttons remain visible when the section's container
    // is hidden.
    colorButtonsWidget = make<QWidget>(page, "colorButtonsWidget", "channelsettings");
    auto* horizontalLayout_3 = new QHBoxLayout(colorButtonsWidget);
    // Seven buttons of 30 pixels with six gaps of 7 make the group 7 * 30 + 6 * 7 = 252 pixels
    // wide.
    horizontalLayout_3->setSpacing(7);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    // Black alone starts checked, which agrees with the initial caption "Preserve Black:" of the
    // check box below. Nothing here groups the buttons exclusively, so several inks can be checked
    // at once.
    btnBlack = inkButton(colorButtonsWidget, "btnBlack", "preserveblack", "Black-patch-14x14.png", QColor(0, 0, 0), true);
    btnCyan = inkButton(colorButtonsWidget, "btnCyan", "preservecyan", "Cyan-patch-14x14.png", QColor(0, 160, 227), false);
    btnMagenta = inkButton(colorButtonsWidget, "btnMagenta", "preservemagenta", "Magenta-patch-14x14.png", QColor(229, 0, 126), false);
    btnYellow = inkButton(colorButtonsWidget, "btnYellow", "preserveyellow", "Yellow-patch-14x14.png", QColor(255, 237, 0), false);
    btnRed = inkButton(colorButtonsWidget, "btnRed", "preservered", "Red-patch-14x14.png", QColor(226, 35, 26), false);
    btnGreen = inkButton(colorButtonsWidget, "btnGreen", "preservegreen", "Green-patch-14x14.png", QColor(0, 150, 64), false);
    btnBlue = inkButton(colorButtonsWidget, "btnBlue", "preserveblue", "Blue-patch-14x14.png", QColor(41, 56, 150), false);
    // This list sets the order from left to right; the creation order above has no influence on
    // it.
    for (QPushButton* b : {btnBlack, btnCyan, btnMagenta, btnYellow, btnRed, btnGreen, btnBlue})
        horizontalLayout_3->addWidget(b);
    fillRow(horizontalLayout_30, btnColorPurity, {colorButtonsWidget}, stretch(5, 0));
    verticalLayout_4->addLayout(horizontalLayout_30);

    widgetColorPurity = make<QWidget>(page, "widgetColorPurity", "channelsettings");
    auto* verticalLayout_3 = formwidgets::spacedBox<QVBoxLayout>(widgetColorPurity, 0, QMargins(0, 7, 0, 0));
    auto* horizontalLayout_26 = new QHBoxLayout;
    horizontalLayout_26->setSpacing(0);
    lblPreserveChannel = rowLabel(widgetColorPurity, "lblPreserveChannel", "linkpreservecolor");
    chkPreserveColor = checkBox(widgetColorPurity, "chkPreserveColor", "linkpreservecolor", true);
    fillRow(horizontalLayout_26, lblPreserveChannel, {chkPreserveColor}, stretch(40, 0));
    verticalLayout_3->addLayout(horizontalLayout_26);

    // Puts the solid ink mapping and the two range rows under one widget, so they can be hidden as
    // a block while the check box above them stays.
    widgetSpreadColor = make<QWidget>(widgetColorPurity, "widgetSpreadColor", "channelsettings");
    auto* verticalLayout_5 = formwidgets::tightBox<QVBoxLayout>(widgetSpreadColor, nullptr);
    widgetPreservationMapping =
        row(widgetSpreadColor, "widgetPreservationMapping", "solidinkmapping", "horizontalLayout_31", l);
    lblSolidInkMapping = rowLabel(widgetPreservationMapping, "lblSolidInkMapping", "solidinkmapping");
    cbSolidInkMapping = make<QComboBox>(widgetPreservationMapping, "cbSolidInkMapping", "solidinkmapping");
    cbSolidInkMapping->setMinimumSize(200, 0);
    fillRow(l, lblSolidInkMapping, {cbSolidInkMapping}, stretch(10, 0));
    verticalLayout_5->addWidget(widgetPreservationMapping);

    widgetSpreadAlongColor = row(widgetSpreadColor, "widgetSpreadAlongColor", "tonerange", "horizontalLayout_5", l);
    widgetSpreadAlongColor->setMinimumSize(0, 30);
    lblToneRange = rowLabel(widgetSpreadAlongColor, "lblToneRange", "tonerange");
    // Replaces the fixed 24 pixel height from rowLabel: this caption has two lines and may take
    // between 30 and 48 pixels.
    lblToneRange->setMinimumSize(180, 30);
    lblToneRange->setMaximumSize(180, 48);
    lblToneRange->setWordWrap(true);
    // The slider names and the captions are crossed: sliderColorRange belongs to the tone range
    // row, and sliderToneRange to the colour range row below. Go by the help name, tonerange or
    // colorrange, when connecting them. The limit of 24 keeps the slider from growing with the
    // taller row.
    sliderColorRange = slider(widgetSpreadAlongColor, "sliderColorRange", "tonerange", 24);
    lblTonePercent = make<QLabel>(widgetSpreadAlongColor, "lblTonePercent", nullptr, false);
    lblTonePercent->setMaximumSize(QWIDGETSIZE_MAX, 24);
    fillRow(l, lblToneRange, {sliderColorRange, lblTonePercent}, stretch(10, 0));
    verticalLayout_5->addWidget(widgetSpreadAlongColor);

    widgetSpreadAwayColor = row(widgetSpreadColor, "widgetSpreadAwayColor", "colorrange", "horizontalLayout_21", l);
    lblColorRange = rowLabel(widgetSpreadAwayColor, "lblColorRange", "colorrange");
    lblColorRange->setMinimumSize(180, 30);
    lblColorRange->setMaximumSize(180, 48);
    lblColorRange->setWordWrap(true);
    sliderToneRange = slider(widgetSpreadAwayColor, "sliderToneRange", "colorrange", 24);
    lblColorPercent = make<QLabel>(widgetSpreadAwayColor, "lblColorPercent", nullptr, false);
    lblColorPercent->setMaximumSize(QWIDGETSIZE_MAX, 24);
    fillRow(l, lblColorRange, {sliderToneRange, lblColorPercent}, stretch(10, 0));
    verticalLayout_5->addWidget(widgetSpreadAwayColor);
    verticalLayout_3->addWidget(widgetSpreadColor);
    // Absorbs spare height inside the container, so that its rows stay together at the top.
    verticalLayout_3->addItem(new QSpacerItem(20, 7, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_4->addWidget(widgetColorPurity);
    verticalLayout_4->addItem(new QSpacerItem(28, 13, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Index 10 is the spacer added just above. Counting from 0: title, line_8, link type row, its
    // container, line_7, preferences row, its container, line_6, purity row, its container,
    // spacer. Spare height thus goes below the sections instead of between them. Adding or
    // removing an item further up shifts the index, and this number has to follow.
    verticalLayout_4->setStretch(10, 1);
    horizontalLayout_2->addLayout(verticalLayout_4);

    // The black-curve panel.
    _curveWidget = make<QWidget>(page, "_curveWidget", nullptr, false);
    _curveWidget->setMinimumSize(200, 0);
    auto* verticalLayout_12 = formwidgets::tightBox<QVBoxLayout>(_curveWidget, nullptr);
    widget_5 = make<QWidget>(_curveWidget, "widget_5", nullptr, false);
    widget_5->setMinimumSize(0, 24);
    widget_5->setMaximumSize(QWIDGETSIZE_MAX, 24);
    widget_5->setStyleSheet(QStringLiteral("minititlebar"));
    auto* horizontalLayout_12 = rowLayout(widget_5, "horizontalLayout_12");
    auto* horizontalLayout_13 = new QHBoxLayout;
    horizontalLayout_13->setSpacing(0);
    // A value of -1 leaves the left and right margins to the layout's default, while top and
    // bottom are fixed at 0.
    horizontalLayout_13->setContentsMargins(-1, 0, -1, 0);
    // The form assigns no picture. The fixed 16 by 16 size reserves the place, so the title starts
    // after 7 + 16 + 7 = 30 pixels with or without one.
    _inkCurveImageLabel = make<QLabel>(widget_5, "_inkCurveImageLabel", "", false);
    _inkCurveImageLabel->setMinimumSize(16, 16);
    _inkCurveImageLabel->setMaximumSize(16, 16);
    _inkCurveLabel = make<QLabel>(widget_5, "_inkCurveLabel", "", false);
    _inkCurveLabel->setMinimumSize(248, 0);
    _inkCurveLabel->setMaximumSize(QWIDGETSIZE_MAX, 24);
    horizontalLayout_13->addItem(gap(7));
    horizontalLayout_13->addWidget(_inkCurveImageLabel);
    horizontalLayout_13->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_13->addWidget(_inkCurveLabel);
    horizontalLayout_13->addItem(stretch(40, 20));
    horizontalLayout_12->addLayout(horizontalLayout_13);
    verticalLayout_12->addWidget(widget_5);
    widget = make<QWidget>(_curveWidget, "widget", nullptr, false);
    widget->setStyleSheet(QStringLiteral("miniframe"));
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* verticalLayout_13 = formwidgets::tightBox<QVBoxLayout>(widget, nullptr);
    widget_6 = make<QWidget>(widget, "widget_6", nullptr, false);
    widget_6->setMinimumSize(0, 20);
    // The 20 pixel margin on all four sides keeps the diagram clear of the surrounding frame.
    auto* verticalLayout_14 = formwidgets::spacedBox<QVBoxLayout>(widget_6, 0, QMargins(20, 20, 20, 20));
    auto* verticalLayout_15 = new QVBoxLayout;
    verticalLayout_15->setSpacing(0);
    verticalLayout_15->setContentsMargins(-1, 0, -1, 0);
    auto* horizontalLayout_14 = new QHBoxLayout;
    // Stays empty here; the minimum of 220 by 220 reserves room for the plot, and the vertical
    // policy lets it grow with the page.
    _reflectionContainerWidgetCurve = make<ReflectionContainerWidget>(widget_6, "_reflectionContainerWidgetCurve", "", false);
    _reflectionContainerWidgetCurve->setMinimumSize(220, 220);
    _reflectionContainerWidgetCurve->setStyleSheet(QStringLiteral("diagram"));
    _reflectionContainerWidgetCurve->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    horizontalLayout_14->addWidget(_reflectionContainerWidgetCurve);
    verticalLayout_15->addLayout(horizontalLayout_14);
    verticalLayout_14->addLayout(verticalLayout_15);
    verticalLayout_13->addWidget(widget_6);
    verticalLayout_12->addWidget(widget);
    horizontalLayout_2->addWidget(_curveWidget);

    // Comes after the last widget is created, because it dereferences members from both halves of
    // the form.
    retranslateUi(page);
    // Needs the entries that retranslateUi has just added. Filling a box selects entry 0, which
    // would be "Very Small"; the default "Medium" is entry 2, after "Very Small" and "Small".
    cbTableSize->setCurrentIndex(2);
}

// Requires a finished setupUi. It can run again, for example after a language change, but the
// combo boxes are then emptied and refilled, so each returns to its first entry. A caller that
// wants to keep the choices, including the table size default, has to save and restore the indices
// around the call.
void LinkProfileSettingsForm::retranslateUi(QWidget* page)
{
    Q_UNUSED(page)
    auto fill = [](QComboBox* box, const QStringList& items) {
        // Without clearing, a second call would append the entries again. Emptying and refilling
        // changes the current index, so slots already connected to that signal run in between.
        box->clear();
        box->addItems(items);
    };
    displayProfileSettingsTitleLabel->setText(tr("Custom Color Correction Preferences"));
    displayProfileSettingsTitleLabel->setWhatsThis(tr("devicelinkprofilesettings"));
    btnLinkType->setText(tr("Link Matching Type:"));
    // The default entry comes first, so the selection Qt makes after filling is already right. The
    // black curve and rendering intent lists are ordered the same way.
    fill(cbLinkType, {tr("Color, Use Destination Black Generation (default)"), tr("Color, Use Source Black Generation"),
                      tr("Color, Save Ink "), tr("Color, Custom Black Generation"), tr("Spectral")});
    cbLinkType->setWhatsThis(tr("blackgenoptions"));
    lblMaxBlack->setText(tr("Full black separation:"));
    lblIntelligentBlack->setText(tr("Use Intelligent Black:"));
    labelBlackStart->setText(tr("Black Start:"));
    sliderBlackStart->setWhatsThis(tr("klstart"));
    for (QLabel* unit : {label_5, label_6, label_3, lblTonePercent, lblColorPercent})
        unit->setText(tr("%"));
    label_3->setWhatsThis(tr("totalinkcoverage"));
    label_35->setText(tr("Maximum Black:"));
    sliderMaxiumBlack->setWhatsThis(tr("klmaximum"));
    labelBlackCurve->setText(tr("Black Curve:"));
    fill(cbBlackCurve, {tr("Medium (Default)"), tr("Light"), tr("Heavy")});
    cbBlackCurve->setWhatsThis(tr("separationrange"));
    label_37->setText(tr("Black Width:"));
    sliderBlackWidth->setWhatsThis(tr("blackwidth"));
    generalSettingsButton->setText(tr("Link Preferences"));
    generalSettingsButton->setWhatsThis(tr("devicelinkprofilesettings"));
    label_24->setText(tr("Link Table Size:"));
    fill(cbTableSize, {tr("Very Small"), tr("Small"), tr("Medium (Default)"), tr("Large"), tr("Very Large")});
    cbTableSize->setWhatsThis(tr("linktablesize"));
    _tableSizeWarningLabel->setText(
        tr("Note that the use of large link table sizes may significantly increase profile creation time. This impact "
           "on performance will vary depending on your workstation specifications."));
    label_11->setText(tr("ICC profile version:"));
    // The index is not the version number: 0 stands for version 2 and 1 for version 4.
    fill(cbVersion, {tr("Version 2"), tr("Version 4")});
    label_23->setText(tr("Rendering Intent:"));
    // The order is the form's own and differs from the ICC intent numbers: Perceptual is entry 1
    // here but intent 0 in ICC. Code that reads the index must map it.
    fill(cbColorMapping, {tr("Relative Colorimetric with Black-Point Compensation (Default)"), tr("Perceptual"),
                          tr("Absolute Colorimetric"), tr("Relative Colorimetric")});
    cbColorMapping->setWhatsThis(tr("renderingintent"));
    label_34->setText(tr("Total Ink Coverage:"));
    sliderTotalInkCoverage->setWhatsThis(tr("totalinkcoverage"));
    btnColorPurity->setText(tr("Color Purity"));
    // Each call writes this caption again, whatever text the label has been given since.
    lblPreserveChannel->setText(tr("Preserve Black:"));
    lblSolidInkMapping->setText(tr("Solid Ink Mapping:"));
    fill(cbSolidInkMapping, {tr("Use Color Managed Solid"), tr("Force 100% Solid")});
    cbSolidInkMapping->setWhatsThis(tr("solidinkmapping"));
    // The line break makes this a two-line caption, which is why its label may be taller than the
    // others.
    lblToneRange->setText(tr("Extend Tone Range\n from solid:"));
    sliderColorRange->setWhatsThis(tr("tonerange"));
    lblColorRange->setText(tr("Extend Color Range\n from pure color:"));
    _inkCurveLabel->setText(tr("KL Curve"));
    // The picture labels keep their pictures; the check boxes' labels are the row labels.
    for (QCheckBox* box : {chkMaxBlack, chkIntelligentBlack, chkPreserveColor})
        box->setText(QString());
    // The ink buttons are told apart by their icons alone, so their texts stay empty in every
    // language.
    for (QPushButton* b : {btnBlack, btnCyan, btnMagenta, btnYellow, btnRed, btnGreen, btnBlue})
        b->setText(QString());
}
