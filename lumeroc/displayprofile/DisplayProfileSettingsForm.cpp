/*
 * Builds the settings page's widgets in code and gives them their texts. setupUi creates the tree
 * from the outside in, storing the pointers in the form's public members, and ends by calling
 * retranslateUi, which needs those widgets to exist. The helpers above it make the recurring
 * pieces: parentless layouts, separator lines and the caption-and-box rows. The members have no
 * value before setupUi has run, and the combo boxes leave it empty for the owner of the form to
 * fill.
 */
#include "DisplayProfileSettingsForm.h"

#include "FormWidgets.h"
#include "ResourcePictures.h"

namespace {

// Qt finds a translation by this context together with the source text; with a context the
// catalogue does not know, the English text is shown.
const char* const kContext = "DisplayProfileSettingsForm";

using formwidgets::make;

// The layout is made without a parent, so the caller must pass it to addLayout, which takes over
// its ownership.
template <class L>
L* namedLayout(const char* name, int spacing)
{
    L* l = new L();
    l->setObjectName(QString::fromLatin1(name));
    l->setSpacing(spacing);
    return l;
}

QFrame* imageLine(QWidget* parent, const char* name)
{
    QFrame* f = make<QFrame>(parent, name, nullptr, false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHorizontalStretch(40);
    f->setSizePolicy(policy);
    // The 400-pixel minimum fits the column: 450 wide less the margins of 10 and 5 leaves 435.
    f->setMinimumSize(400, 10);
    f->setStyleSheet(QStringLiteral("imageline"));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// One choice row: a right-aligned 180 x 24 caption, a 7-pixel gap, the combo box, an expanding gap.
void choiceRow(QWidget* parent, QHBoxLayout* row, QLabel*& caption, const char* captionName, QComboBox*& box,
               const char* boxName, const char* help, int boxHeight)
{
    // The caption and box references are the form's own members, set here, so they can be used
    // once this call returns. A row needs at least 180 + 7 + 170 = 357 pixels, which fits the 435
    // free in the column.
    caption = make<QLabel>(parent, captionName, help);
    caption->setFixedSize(180, 24);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box = make<QComboBox>(parent, boxName, help);
    box->setMinimumWidth(170);
    box->setFixedHeight(boxHeight);
    row->addWidget(caption);
    row->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row->addWidget(box);
    // The expanding gap takes the spare width, which keeps the caption and box at the left. The
    // row owns both spacers after addItem.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

// Meant to run once for a host that has no layout yet: it installs a new top layout and creates
// new widgets, and Qt does not replace a layout that is already set.
void DisplayProfileSettingsForm::setupUi(QWidget* host)
{
    // A name the host already has is kept, so style rules or lookups that use it go on working.
    if (host->objectName().isEmpty())
        host->setObjectName(QStringLiteral("DisplayProfileSettingsForm"));
    host->resize(871, 609);
    host->setMaximumSize(5600, 4500);
    // Lets the host receive mouse move events while no button is held.
    host->setMouseTracking(true);
    host->setStyleSheet(QStringLiteral("setuppage"));
    // Passing the host makes this its top layout; the others end up below it, either through
    // addLayout or on a child widget.
    horizontalLayout_8 = new QHBoxLayout(host);
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    horizontalLayout_8->setSpacing(0);
    horizontalLayout_8->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_7 = namedLayout<QHBoxLayout>("horizontalLayout_7", 0);

    displayProfileSettingsWidget = make<QWidget>(host, "displayProfileSettingsWidget");
    // The fixed column does not grow with the window. At the initial width of 871 the other 421
    // pixels go to the expanding spacer in horizontalLayout_6.
    displayProfileSettingsWidget->setFixedWidth(450);
    verticalLayout_2 = new QVBoxLayout(displayProfileSettingsWidget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(10, 10, 5, 0);

    horizontalLayout = namedLayout<QHBoxLayout>("horizontalLayout", 6);
    lblProfileSettingsIcon = make<QLabel>(displayProfileSettingsWidget, "lblProfileSettingsIcon", nullptr, false);
    lblProfileSettingsIcon->setMaximumSize(25, 25);
    // With scaled contents a pixmap larger than 25 x 25 is shrunk to the label instead of being
    // cut off.
    lblProfileSettingsIcon->setScaledContents(true);
    displayProfileSettingsTitleLabel = make<QLabel>(displayProfileSettingsWidget, "displayProfileSettingsTitleLabel");
    displayProfileSettingsTitleLabel->setFixedHeight(26);
    QFont titleFont;
    titleFont.setPointSize(8);
    titleFont.setWeight(50);
    displayProfileSettingsTitleLabel->setFont(titleFont);
    displayProfileSettingsTitleLabel->setStyleSheet(QStringLiteral("headline"));
    horizontalLayout->addWidget(lblProfileSettingsIcon);
    horizontalLayout->addWidget(displayProfileSettingsTitleLabel);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout);
    line_3 = imageLine(displayProfileSettingsWidget, "line_3");
    verticalLayout_2->addWidget(line_3);

    horizontalLayout_2 = namedLayout<QHBoxLayout>("horizontalLayout_2", 0);
    generalSettingsButton = make<QPushButton>(displayProfileSettingsWidget, "generalSettingsButton", "");
    generalSettingsButton->setFixedSize(180, 22);
    QFont bold;
    bold.setBold(true);
    bold.setWeight(75);
    generalSettingsButton->setFont(bold);
    generalSettingsButton->setStyleSheet(QStringLiteral("expandablebutton"));
    // Being checkable, the button passes its new state with its clicked signal, so the page can
    // show or hide the block from that value. It starts checked to match a block that starts
    // visible.
    generalSettingsButton->setCheckable(true);
    generalSettingsButton->setChecked(true);
    generalSettingsButton->setFlat(false);
    generalSettingsButton->setIcon(formwidgets::foldingIcon());
    useDefaultCheckBox = make<QCheckBox>(displayProfileSettingsWidget, "useDefaultCheckBox", "");
    useDefaultCheckBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    useDefaultCheckBox->setMinimumWidth(24);
    useDefaultCheckBox->setFixedHeight(24);
    // Just a starting state; the page sets the box from the model afterwards.
    useDefaultCheckBox->setChecked(false);
    horizontalLayout_2->addWidget(generalSettingsButton);
    horizontalLayout_2->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(useDefaultCheckBox);
    horizontalLayout_2->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_2);

    // The three choice rows share this one parent widget, so hiding it folds them together. A row
    // parented elsewhere would stay visible.
    generalSettingsWidget = make<QWidget>(displayProfileSettingsWidget, "generalSettingsWidget");
    verticalLayout = new QVBoxLayout(generalSettingsWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4 = namedLayout<QHBoxLayout>("horizontalLayout_4", 0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    choiceRow(generalSettingsWidget, horizontalLayout_4, label_5, "label_5", chadComboBox, "chadComboBox",
              "chromaticadaptation", 22);
    verticalLayout->addLayout(horizontalLayout_4);
    horizontalLayout_3 = namedLayout<QHBoxLayout>("horizontalLayout_3", 0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    choiceRow(generalSettingsWidget, horizontalLayout_3, label_2, "label_2", versionComboBox, "versionComboBox",
              "iccprofileversion", 22);
    verticalLayout->addLayout(horizontalLayout_3);
    profileTypeWidget = make<QWidget>(generalSettingsWidget, "profileTypeWidget");
    verticalLayout_3 = new QVBoxLayout(profileTypeWidget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(profileTypeWidget);
    horizontalLayout_12 = namedLayout<QHBoxLayout>("horizontalLayout_12", 0);
    horizontalLayout_12->setContentsMargins(0, 0, 0, 0);
    choiceRow(generalSettingsWidget, horizontalLayout_12, label_15, "label_15", profileTypeComboBox,
              "profileTypeComboBox", "profiletype", 24);
    label_15->setLayoutDirection(Qt::LeftToRight);
    verticalLayout->addLayout(horizontalLayout_12);
    verticalLayout_2->addWidget(generalSettingsWidget);
    line_6 = imageLine(displayProfileSettingsWidget, "line_6");
    verticalLayout_2->addWidget(line_6);
    // Takes the spare height below the last line, so the rows stay at the top and do not spread
    // out when the block above is hidden.
    verticalLayout_2->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));

    horizontalLayout_7->addWidget(displayProfileSettingsWidget);
    horizontalLayout_6 = namedLayout<QHBoxLayout>("horizontalLayout_6", 0);
    horizontalLayout_6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_7->addLayout(horizontalLayout_6);
    horizontalLayout_8->addLayout(horizontalLayout_7);

    // Has to come last, because it writes to widgets created above.
    retranslateUi(host);
}

// Sets texts and creates nothing, so it can be called again after a change of language. It also
// puts the default title back, replacing a title the page has set since; the combo box entries are
// left as they are.
void DisplayProfileSettingsForm::retranslateUi(QWidget* host)
{
    auto tr = [](const char* text) { return QCoreApplication::translate(kContext, text); };
    host->setWindowTitle(tr("Form"));
    displayProfileSettingsTitleLabel->setText(tr("Default profile settings"));
    generalSettingsButton->setText(tr("Profille Settings"));
    useDefaultCheckBox->setText(tr("Use defaults"));
    label_5->setText(tr("Chromatic Adaptation:"));
    label_2->setText(tr("ICC Profile Version:"));
    label_15->setText(tr("Profile Type:"));
}
