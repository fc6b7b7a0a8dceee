/*
 * Builds the whole widget tree of a profile page in code, with a 450-pixel column of settings on
 * the left and a framed stack of result views on the right, and fills in its texts. setupUi works
 * from top to bottom: it makes a widget under its parent, stores it in a member, puts it into a
 * layout and ends by calling retranslateUi. The helpers in the unnamed namespace hold the sizes,
 * fonts and spacers that repeated rows share, so changing one of them moves many rows at once.
 * Screen order follows the order of the add calls, and page numbers follow the order in which
 * pages join their stack. No signals are connected here, so switching pages, folding sections and
 * showing or hiding warnings are not set up by this code.
 */
#include "IccProfileForm.h"

#include "FormWidgets.h"
#include "GamutWindow.h"
#include "KvShrinkWidget.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Policy = QSizePolicy::Policy;

using formwidgets::named;

// A layout set on a widget (or, without one, to be added into a parent layout).
template <typename L>
L* layoutOf(QWidget* owner, const char* name, int spacing = -1, QMargins margins = QMargins(-1, -1, -1, -1))
{
    // With an owner, the layout is installed on that widget at once, and a widget can hold only
    // one layout. Without an owner it belongs to nobody until addLayout hands it to a parent
    // layout, so a caller that passes nullptr must add the result somewhere.
    auto* l = owner ? new L(owner) : new L();
    l->setObjectName(QString::fromLatin1(name));
    // A negative spacing means that no value is set, and Qt then derives the spacing from the
    // parent layout or the style.
    if (spacing >= 0)
        l->setSpacing(spacing);
    // Only the left margin decides whether margins are applied, and then all four are set
    // together. So {0, 0, 0, 7} sets three zeros and a 7-pixel bottom, while {-1, -1, -1, -1}
    // keeps Qt's defaults.
    if (margins.left() >= 0)
        l->setContentsMargins(margins);
    return l;
}

// The layout takes ownership of the spacer. With an Expanding policy the given size is only a wish
// and may shrink to zero; with Fixed or Minimum it is also the least the spacer accepts.
void space(QBoxLayout* layout, int w, int h, Policy hp, Policy vp)
{
    layout->addItem(new QSpacerItem(w, h, hp, vp));
}

// Meant for horizontal rows: the width is exact, while the height is a lower bound that the whole
// row inherits. The default of 20 therefore keeps a row at least 20 pixels high; pass 0 where the
// row's widgets alone should decide.
void gap(QBoxLayout* layout, int w, int h = 20)
{
    space(layout, w, h, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

// Soaks up spare width. The width passed in is a preference that can shrink to nothing, so a
// narrow window loses this space first. One on each side of a widget centres it.
void stretchH(QBoxLayout* layout, int w = 40)
{
    space(layout, w, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The vertical counterpart of stretchH: the height is a preference that can shrink away, and the
// 20-pixel width is a lower bound for the column.
void stretchV(QBoxLayout* layout, int h = 40)
{
    space(layout, 20, h, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// Changes a copy of the widget's current font and sets it back, so the family is kept. The default
// argument actively switches bold off instead of leaving the weight alone.
void setFontPoints(QWidget* w, int points, bool bold = false)
{
    QFont f = w->font();
    f.setPointSize(points);
    f.setBold(bold);
    w->setFont(f);
}

// Equal bounds override whatever the size policy asks for. Callers that need some freedom
// afterwards must move the minimum or the maximum again, as the CxF label and the rows of
// choiceRow do.
void fixedSize(QWidget* w, int width, int height)
{
    w->setMinimumSize(width, height);
    w->setMaximumSize(width, height);
}

using formwidgets::divider;

// The help text is a short key such as "profilename", not a sentence; it is not translated, and
// the button shares it with the row it heads.
QPushButton* sectionButton(QWidget* parent, const char* name, const char* help)
{
    auto* b = named<QPushButton>(parent, name);
    b->setMinimumHeight(24);
    b->setMaximumHeight(24);
    setFontPoints(b, 11, true);
    b->setStyleSheet(QStringLiteral("expandablebutton"));
    b->setWhatsThis(QString::fromLatin1(help));
    QIcon icon;
    // Only the Off picture is registered here. A button that can be checked shows this same
    // picture in both states unless an On picture is added, as the ambient light header does
    // below.
    addPicture(icon, QStringLiteral(":/Expert close.png"), QIcon::Normal, QIcon::Off);
    b->setIcon(icon);
    b->setFlat(true);
    b->setMouseTracking(true);
    return b;
}

// A collapsible section: its header row (flat bold button and a gap) and its body, both added to
// the column's layout; answers the body's own vertical layout.
QVBoxLayout* section(QWidget* column, QVBoxLayout* into, const char* rowName, QPushButton*& button,
                     const char* buttonName, const char* help, int gapWidth, KvShrinkWidget*& body,
                     const char* bodyName, const char* bodyLayout)
{
    // The header row has no owner until it is added to the column further down. The button itself
    // is made under the column widget, so it already has its final parent and the row only
    // positions it.
    auto* row = layoutOf<QHBoxLayout>(nullptr, rowName, 0);
    button = sectionButton(column, buttonName, help);
    row->addWidget(button);
    // The expanding spacer takes the width to the right of the button. Its 298 or 248 pixels are a
    // preference, so a longer translated title pushes into it rather than widening the 450-pixel
    // column.
    space(row, gapWidth, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    into->addLayout(row);
    // The body is a sibling of the header, not its parent, so the button stays visible and
    // clickable while the body is shrunk.
    body = named<KvShrinkWidget>(column, bodyName);
    body->setMouseTracking(true);
    into->addWidget(body);
    // The returned layout is empty and already installed on the body. Callers fill it, and
    // whatever they add folds away with the section.
    return layoutOf<QVBoxLayout>(body, bodyLayout, 0, {0, 0, 0, 0});
}

// The fixed width of 180 with right alignment makes the captions of all rows end at the same x
// position, and the controls start 7 pixels after it. The fixed height of 24 holds one line;
// callers with taller text must loosen it.
QLabel* rowLabel(QWidget* parent, const char* name, const char* help)
{
    auto* l = named<QLabel>(parent, name);
    fixedSize(l, 180, 24);
    setFontPoints(l, 11);
    l->setWhatsThis(QString::fromLatin1(help));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMouseTracking(true);
    return l;
}

QLabel* warningIcon(QWidget* parent, const char* name)
{
    auto* l = named<QLabel>(parent, name);
    fixedSize(l, 27, 27);
    // While both bounds are 27 by 27 this policy has no effect. It starts to count when a caller
    // lifts the bounds, as the CxF row does.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    l->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/LandingPage/Update-27x27 Kopie.png")));
    l->setMouseTracking(true);
    return l;
}

QComboBox* choiceBox(QWidget* parent, const char* name, const char* help)
{
    auto* c = named<QComboBox>(parent, name);
    fixedSize(c, 190, 22);
    // Expanding cannot widen the box beyond the fixed 190 pixels set above; the spare width of a
    // row goes to the spacer at its end.
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFontPoints(c, 11);
    c->setWhatsThis(QString::fromLatin1(help));
    c->setMouseTracking(true);
    return c;
}

// Every button made here can be checked, but nothing here makes it exclusive. The four view
// buttons become exclusive through a button group, while the four colour buttons stay independent.
QPushButton* miniButton(QWidget* parent, const char* name, int width, const char* style, const char* icon,
                        QSize iconSize)
{
    auto* b = named<QPushButton>(parent, name);
    fixedSize(b, width, 22);
    b->setStyleSheet(QString::fromLatin1(style));
    QIcon i;
    addPicture(i, QString::fromLatin1(icon), QIcon::Normal, QIcon::Off);
    b->setIcon(i);
    b->setIconSize(iconSize);
    b->setCheckable(true);
    b->setFlat(true);
    return b;
}

// Only a lower bound is set on the width, so a longer translated text widens the button instead of
// being cut.
QPushButton* actionButton(QWidget* parent, const char* name, int minWidth)
{
    auto* b = named<QPushButton>(parent, name);
    b->setMinimumWidth(minWidth);
    b->setStyleSheet(QStringLiteral("mac_btn_single"));
    b->setFlat(true);
    return b;
}

QLabel* whiteLabel(QWidget* parent, const char* name, bool bold)
{
    auto* l = named<QLabel>(parent, name);
    l->setStyleSheet(bold ? QStringLiteral("color: rgb(255, 255, 255);\nfont: bold;")
                          : QStringLiteral("color: rgb(255, 255, 255);"));
    return l;
}

// The style argument is either a single word such as "gray_text" or real style rules, as for the
// image drop hint; both are passed on unchanged.
QLabel* textLabel(QWidget* parent, const char* name, const char* style)
{
    auto* l = named<QLabel>(parent, name);
    l->setStyleSheet(QString::fromLatin1(style));
    return l;
}

// One centred widget between two stretches.
void centred(QBoxLayout* into, const char* name, QWidget* w, int spacing = 0)
{
    // The widget must already have been made under its final parent, because the row has no owner
    // at this point and only positions it.
    auto* row = layoutOf<QHBoxLayout>(nullptr, name, spacing);
    stretchH(row);
    row->addWidget(w);
    stretchH(row);
    into->addLayout(row);
}

// A free function has no class context of its own, so the context is spelled out. Translations are
// looked up under exactly this name, and a text without a translation comes back as it was passed
// in.
QString tr(const char* text)
{
    return QCoreApplication::translate("IccProfileForm", text);
}

} // namespace

// Call this once for a page that has no layout yet, because it installs one and assigns every
// widget member. The members must not be used before it returns, and the last four calls rely on
// everything above them having been built.
void IccProfileForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "IccProfileForm", 1076, 628);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    page->setMaximumSize(4400, 2200);
    // Mouse tracking is not inherited by child widgets, which is why so many widgets below switch
    // it on for themselves. Without it a widget receives move events only while a mouse button is
    // held down.
    page->setMouseTracking(true);
    page->setAcceptDrops(true);
    page->setStyleSheet(QStringLiteral("setuppage"));

    auto* verticalLayout_30 = layoutOf<QVBoxLayout>(page, "verticalLayout_30", 0, {0, 0, 0, 7});
    auto* horizontalLayout_5 = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_5", 0);
    auto* verticalLayout_5 = layoutOf<QVBoxLayout>(nullptr, "verticalLayout_5", 0);
    auto* row3 = layoutOf<QHBoxLayout>(nullptr, "_3", 0);
    // Only the top margin is meant to change. Qt sets all four together, so the other three are
    // read back and written again, which also turns them into explicit values.
    row3->setContentsMargins(row3->contentsMargins().left(), 0, row3->contentsMargins().right(),
                             row3->contentsMargins().bottom());

    // Control column.
    _controlWidget = named<QWidget>(page, "_controlWidget");
    // Equal bounds keep this column at 450 pixels, so all extra window width goes to the display
    // column. With that column's minimum of 460, the page needs at least 910 pixels across.
    _controlWidget->setMinimumWidth(450);
    _controlWidget->setMaximumWidth(450);
    _controlWidget->setMouseTracking(true);
    // A drop over this column is offered to the nearest ancestor that accepts drops, which here is
    // the page itself.
    _controlWidget->setAcceptDrops(false);
    // The side margins of 10 and 5 leave 435 of the 450 pixels for the rows. Check a widened
    // caption, box or gap below against that number.
    auto* verticalLayout_31 = layoutOf<QVBoxLayout>(_controlWidget, "verticalLayout_31", 0, {10, 10, 5, 0});

    auto* titleLayout = layoutOf<QHBoxLayout>(nullptr, "titleLayout", 6);
    label = named<QLabel>(_controlWidget, "label");
    label->setMaximumSize(25, 25);
    label->setPixmap(QPixmap(QStringLiteral(":/Profile-icon-16x16.png")));
    titleLayout->addWidget(label);
    _titleLabel = named<QLabel>(_controlWidget, "_titleLabel");
    _titleLabel->setMinimumHeight(26);
    _titleLabel->setMaximumHeight(52);
    _titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _titleLabel->setStyleSheet(QStringLiteral("headline"));
    titleLayout->addWidget(_titleLabel);
    stretchH(titleLayout);
    verticalLayout_31->addLayout(titleLayout);
    line1 = divider(_controlWidget, "line1");
    verticalLayout_31->addWidget(line1);

    // "Profile Name".
    QVBoxLayout* verticalLayout = section(_controlWidget, verticalLayout_31, "profileNameLayout", profileNameButton,
                                          "profileNameButton", "profilename", 298, profileNameWidget,
                                          "profileNameWidget", "verticalLayout");
    auto* horizontalLayout_2 = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_2", 0);
    labelProfileName = rowLabel(profileNameWidget, "labelProfileName", "profilename");
    horizontalLayout_2->addWidget(labelProfileName);
    gap(horizontalLayout_2, 7);
    profileNameLineEdit = named<QLineEdit>(profileNameWidget, "profileNameLineEdit");
    profileNameLineEdit->setMinimumWidth(22);
    profileNameLineEdit->setMinimumHeight(20);
    profileNameLineEdit->setMaximumHeight(20);
    setFontPoints(profileNameLineEdit, 11);
    profileNameLineEdit->setWhatsThis(QStringLiteral("profilename"));
    profileNameLineEdit->setMouseTracking(true);
    horizontalLayout_2->addWidget(profileNameLineEdit);
    gap(horizontalLayout_2, 7, 0);
    verticalLayout->addLayout(horizontalLayout_2);
    includecxfWidget = named<QWidget>(profileNameWidget, "includecxfWidget");
    includecxfWidget->setWhatsThis(QStringLiteral("includecxf3data"));
    includecxfWidget->setMouseTracking(true);
    auto* horizontalLayout = layoutOf<QHBoxLayout>(includecxfWidget, "horizontalLayout", 0, {0, 0, 0, 0});
    enableCxfLbl = rowLabel(includecxfWidget, "enableCxfLbl", "includecxf3data");
    // rowLabel pinned the height at 24. These bounds let the caption grow up to 50 pixels, so that
    // it can follow the row when the two-line warning beside it makes the row taller.
    enableCxfLbl->setMinimumHeight(22);
    enableCxfLbl->setMaximumHeight(50);
    horizontalLayout->addWidget(enableCxfLbl);
    gap(horizontalLayout, 7);
    _enableCxfChk = named<QCheckBox>(includecxfWidget, "_enableCxfChk");
    _enableCxfChk->setMinimumWidth(22);
    _enableCxfChk->setFixedHeight(22);
    _enableCxfChk->setWhatsThis(QStringLiteral("includecxf3data"));
    _enableCxfChk->setChecked(true);
    horizontalLayout->addWidget(_enableCxfChk);
    gap(horizontalLayout, 7);
    _disableCxfWarningIcn = warningIcon(includecxfWidget, "_disableCxfWarningIcn");
    // Lifts the 27 by 27 limit set by warningIcon, so the label may grow with the height of the
    // row while the picture stays vertically centred in it.
    _disableCxfWarningIcn->setMinimumSize(0, 0);
    _disableCxfWarningIcn->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    _disableCxfWarningIcn->setWhatsThis(QStringLiteral("includecxf3data"));
    horizontalLayout->addWidget(_disableCxfWarningIcn);
    gap(horizontalLayout, 5);
    _disableCxfWarningLbl = named<QLabel>(includecxfWidget, "_disableCxfWarningLbl");
    // With this minimum the row needs 180 + 7 + 22 + 7 + 27 + 5 + 175 = 423 pixels, counting the
    // icon as 27 wide, which fits into the 435 available.
    _disableCxfWarningLbl->setMinimumWidth(175);
    _disableCxfWarningLbl->setWhatsThis(QStringLiteral("includecxf3data"));
    horizontalLayout->addWidget(_disableCxfWarningLbl);
    stretchH(horizontalLayout);
    verticalLayout->addWidget(includecxfWidget);
    // This divider belongs to the column and not to the section body, so it stays visible when the
    // section is folded. The divider at the end of the distribution section is built the other way
    // round.
    measurementLine = divider(_controlWidget, "measurementLine");
    verticalLayout_31->addWidget(measurementLine);

    // "Profile Version".
    QVBoxLayout* verticalLayout_2 = section(_controlWidget, verticalLayout_31, "profileVersionLayout",
                                            profileVersionButton, "profileVersionButton", "iccprofileversion", 298,
                                            profileVersionWidget, "profileVersionWidget", "verticalLayout_2");
    auto* horizontalLayout_28 = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_28", 0);
    versionLabel = rowLabel(profileVersionWidget, "versionLabel", "iccprofileversion");
    horizontalLayout_28->addWidget(versionLabel);
    gap(horizontalLayout_28, 7, 0);
    // This box and cbPreviewImages get no entries here. retranslateUi refills only the other four
    // boxes, so setting the texts again does not wipe these two.
    versionComboBox = named<QComboBox>(profileVersionWidget, "versionComboBox");
    versionComboBox->setMinimumWidth(170);
    versionComboBox->setFixedHeight(22);
    versionComboBox->setWhatsThis(QStringLiteral("iccprofileversion"));
    horizontalLayout_28->addWidget(versionComboBox);
    space(horizontalLayout_28, 40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    verticalLayout_2->addLayout(horizontalLayout_28);
    versionLine = divider(_controlWidget, "versionLine");
    verticalLayout_31->addWidget(versionLine);

    // "Profile Distribution".
    QVBoxLayout* verticalLayout_3 = section(_controlWidget, verticalLayout_31, "profileDistributionLayout",
                                            profileDistributionButton, "profileDistributionButton",
                                            "profiledistribution", 248, profileDistributionWidget,
                                            "profileDistributionWidget", "verticalLayout_3");

    // Builds one row with a caption, a check box and a warning, and adds it to the distribution
    // section. The references passed in are the form's own members, which are assigned here, so
    // none of them is usable before its call. The user level is built first and therefore stands
    // above the system level.
    auto levelRow = [&](QWidget*& rowWidget, const char* rowName, const char* layoutName, QLabel*& rowText,
                        const char* textName, const char* help, QCheckBox*& box, const char* boxName,
                        QWidget*& warning, const char* warningName, const char* warningLayout, QLabel*& icon,
                        const char* iconName, QLabel*& note, const char* noteName) {
        rowWidget = named<QWidget>(profileDistributionWidget, rowName);
        rowWidget->setMouseTracking(true);
        auto* row = layoutOf<QHBoxLayout>(rowWidget, layoutName, 0, {0, 0, 0, 0});
        rowText = rowLabel(rowWidget, textName, help);
        row->addWidget(rowText);
        gap(row, 7, 0);
        box = named<QCheckBox>(rowWidget, boxName);
        box->setMaximumSize(22, 22);
        box->setWhatsThis(QString::fromLatin1(help));
        box->setChecked(true);
        box->setMouseTracking(true);
        row->addWidget(box);
        // The gap, icon and note share one container, so hiding the container removes the whole
        // warning, including the 5 pixels in front of it.
        warning = named<QWidget>(rowWidget, warningName);
        auto* warningRow = layoutOf<QHBoxLayout>(warning, warningLayout, 0, {0, 0, 0, 0});
        gap(warningRow, 5, 0);
        icon = warningIcon(warning, iconName);
        warningRow->addWidget(icon);
        gap(warningRow, 5, 0);
        note = named<QLabel>(warning, noteName);
        // At its narrowest the row takes 180 + 7 + 22 for the caption and check box and 5 + 27 + 5
        // + 175 for the warning, 421 of the 435 pixels. Only about 14 pixels are left over, so
        // longer text has to wrap.
        note->setMinimumWidth(175);
        // The note names a folder: it takes the row's room and wraps after "...: " rather than
        // cutting the path.
        note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        note->setWordWrap(true);
        warningRow->addWidget(note);
        row->addWidget(warning);
        space(row, 40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
        verticalLayout_3->addWidget(rowWidget);
    };
    levelRow(userLevelWidget, "userLevelWidget", "horizontalLayout_8", userLevelLabel, "userLevelLabel", "userlevel",
             userLevelCheckBox, "userLevelCheckBox", userLevelWarning, "userLevelWarning", "horizontalLayout_16",
             _disableCxfWarningIcn_2, "_disableCxfWarningIcn_2", _disableCxfWarningLbl_2, "_disableCxfWarningLbl_2");
    levelRow(sysLevelWidget, "sysLevelWidget", "horizontalLayout_11", label_10, "label_10", "systemlevel",
             systemLevelCheckBox, "systemLevelCheckBox", systemLevelWarning, "systemLevelWarning",
             "horizontalLayout_19", _disableCxfWarningIcn_3, "_disableCxfWarningIcn_3", _disableCxfWarningLbl_3,
             "_disableCxfWarningLbl_3");

    hotFolderWidget = named<QWidget>(profileDistributionWidget, "hotFolderWidget");
    hotFolderWidget->setMouseTracking(true);
    auto* horizontalLayout_3 = layoutOf<QHBoxLayout>(hotFolderWidget, "horizontalLayout_3", 0, {0, 0, 0, 0});
    label_9 = rowLabel(hotFolderWidget, "label_9", "hotfolder");
    horizontalLayout_3->addWidget(label_9);
    gap(horizontalLayout_3, 7, 0);
    cbHotFolder = choiceBox(hotFolderWidget, "cbHotFolder", "hotfolder");
    // The insert policy concerns text that a user types into an editable box. Entries added by
    // code, as in retranslateUi, go to the index they are given and are not sorted.
    cbHotFolder->setInsertPolicy(QComboBox::InsertAlphabetically);
    horizontalLayout_3->addWidget(cbHotFolder);
    gap(horizontalLayout_3, 7, 0);
    // The tuples hold the addresses of the two member pointers, so the loop can assign the members
    // themselves. Plain pointer values would be copied, and the members would stay unset.
    for (auto [button, name, style] : {std::make_tuple(&btnHotFolferPlus, "btnHotFolferPlus", "btn_plus"),
                                       std::make_tuple(&btnHotFolferMinus, "btnHotFolferMinus", "btn_minus")}) {
        *button = named<QPushButton>(hotFolderWidget, name);
        fixedSize(*button, 22, 22);
        (*button)->setStyleSheet(QString::fromLatin1(style));
        (*button)->setWhatsThis(QStringLiteral("hotfolder"));
        (*button)->setFlat(true);
        horizontalLayout_3->addWidget(*button);
    }
    // The row adds up to the full column width: 180 + 7 + 190 + 7 + 22 + 22 + 7 = 435. The last 7
    // belong to an expanding spacer, which is the only part that can give way.
    space(horizontalLayout_3, 7, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    verticalLayout_3->addWidget(hotFolderWidget);
    hotFolderWarning = named<QWidget>(profileDistributionWidget, "hotFolderWarning");
    auto* horizontalLayout_20 = layoutOf<QHBoxLayout>(hotFolderWarning, "horizontalLayout_20", 0, {0, 0, 0, 0});
    // Stands in for the caption of the other rows, so that the warning starts to the right of the
    // 180-pixel caption column.
    gap(horizontalLayout_20, 180);
    gap(horizontalLayout_20, 5, 24);
    _disableCxfWarningIcn_4 = warningIcon(hotFolderWarning, "_disableCxfWarningIcn_4");
    horizontalLayout_20->addWidget(_disableCxfWarningIcn_4);
    gap(horizontalLayout_20, 5, 24);
    _disableCxfWarningLbl_4 = named<QLabel>(hotFolderWarning, "_disableCxfWarningLbl_4");
    _disableCxfWarningLbl_4->setMinimumWidth(175);
    horizontalLayout_20->addWidget(_disableCxfWarningLbl_4);
    verticalLayout_3->addWidget(hotFolderWarning);
    // Made inside the section body, so this divider disappears together with the rows above it
    // when the body is hidden.
    line_3 = divider(profileDistributionWidget, "line_3");
    verticalLayout_3->addWidget(line_3);

    // Profile reminder.
    profileReminderWidget = named<QWidget>(_controlWidget, "profileReminderWidget");
    auto* verticalLayout_18 = layoutOf<QVBoxLayout>(profileReminderWidget, "verticalLayout_18", -1, {0, 0, 0, 0});
    reminderWidget = named<QWidget>(profileReminderWidget, "reminderWidget");
    auto* horizontalLayout_6 = layoutOf<QHBoxLayout>(reminderWidget, "horizontalLayout_6", 0, {0, 0, 0, 0});
    gap(horizontalLayout_6, 12);
    profileReminder = sectionButton(reminderWidget, "profileReminder", "profilereminder");
    // sectionButton put a fold picture on the button; it is removed because this row has no body
    // to fold.
    profileReminder->setIcon(QIcon());
    // The 12-pixel gap and these 175 pixels make 187, the same as a 180-pixel caption with its
    // 7-pixel gap. The choice box therefore lines up with those in the other rows as long as the
    // button text fits into 175.
    profileReminder->setMinimumWidth(175);
    horizontalLayout_6->addWidget(profileReminder);
    cbProfileReminder = choiceBox(reminderWidget, "cbProfileReminder", "profilereminder");
    cbProfileReminder->setInsertPolicy(QComboBox::InsertAtBottom);
    horizontalLayout_6->addWidget(cbProfileReminder);
    space(horizontalLayout_6, 7, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    verticalLayout_18->addWidget(reminderWidget);
    // The divider lies inside the reminder widget, so hiding that one widget removes both the row
    // and its line.
    line_4 = divider(profileReminderWidget, "line_4");
    verticalLayout_18->addWidget(line_4);
    verticalLayout_31->addWidget(profileReminderWidget);

    // Ambient light monitoring.
    ambientLightButtonWidget = named<QWidget>(_controlWidget, "ambientLightButtonWidget");
    auto* ambientRow = layoutOf<QHBoxLayout>(ambientLightButtonWidget, "profileDistributionLayout_2", 0, {0, 0, 0, 0});
    ambientMonitoringButton = sectionButton(ambientLightButtonWidget, "ambientMonitoringButton", "monitoring");
    // icon() returns a copy, so adding the On picture changes nothing on the button until the icon
    // is set again. The copy keeps the Off picture that sectionButton registered.
    QIcon ambientIcon = ambientMonitoringButton->icon();
    addPicture(ambientIcon, QStringLiteral(":/Expert open.png"), QIcon::Normal, QIcon::On);
    ambientMonitoringButton->setIcon(ambientIcon);
    ambientMonitoringButton->setCheckable(true);
    // Checked matches the body below, which is built unfolded, and selects the "open" picture
    // added just above.
    ambientMonitoringButton->setChecked(true);
    ambientRow->addWidget(ambientMonitoringButton);
    gap(ambientRow, 7);
    lblAmbientMode = named<QLabel>(ambientLightButtonWidget, "lblAmbientMode");
    lblAmbientMode->setWhatsThis(QStringLiteral("monitoring"));
    ambientRow->addWidget(lblAmbientMode);
    space(ambientRow, 248, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    verticalLayout_31->addWidget(ambientLightButtonWidget);
    ambientMonitoringWidget = named<QWidget>(_controlWidget, "ambientMonitoringWidget");
    ambientMonitoringWidget->setWhatsThis(QStringLiteral("ambientMonitoring"));
    auto* verticalLayout_21 = layoutOf<QVBoxLayout>(ambientMonitoringWidget, "verticalLayout_21", 0, {0, 0, 0, 0});
    // A label and a choice box on one row, added to `into`.
    auto choiceRow = [](QWidget* owner, QVBoxLayout* into, const char* rowName, QLabel*& text, const char* textName,
                        int gapHeight, QComboBox*& box, const char* boxName, int endWidth, const char* help) {
        // Both pointers are assigned through references to members, as in levelRow. This lambda
        // captures nothing, so the owner and target layout are passed in, which lets the second
        // row go into a container of its own.
        auto* row = layoutOf<QHBoxLayout>(nullptr, rowName, 0);
        text = rowLabel(owner, textName, help);
        // Undoes the fixed height of 24 from rowLabel so that a two-line caption such as the one
        // for the frequency of ambient checks is not cut. The width stays at 180.
        text->setMinimumHeight(0);
        text->setMaximumHeight(QWIDGETSIZE_MAX);
        row->addWidget(text);
        // The height of this gap sets a lower bound for the row: 36 for the mode row, and 0 for
        // the interval row, whose label and box decide.
        gap(row, 7, gapHeight);
        box = choiceBox(owner, boxName, help);
        box->setInsertPolicy(QComboBox::InsertAlphabetically);
        row->addWidget(box);
        space(row, endWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        into->addLayout(row);
    };
    choiceRow(ambientMonitoringWidget, verticalLayout_21, "horizontalLayout_9", label_4, "label_4", 36,
              cbAmbientMonitorMode, "cbAmbientMonitorMode", 18, "ambientMonitoringModeTypes");
    // The interval row gets its own container so that it can be hidden without touching the mode
    // row above it.
    checkIntervalWidget = named<QWidget>(ambientMonitoringWidget, "checkIntervalWidget");
    auto* verticalLayout_22 = layoutOf<QVBoxLayout>(checkIntervalWidget, "verticalLayout_22", 0, {0, 0, 0, 0});
    choiceRow(checkIntervalWidget, verticalLayout_22, "horizontalLayout_15", label_13, "label_13", 0,
              cbMonitorInterval, "cbMonitorInterval", 13, "ambientCheckIntervals");
    verticalLayout_21->addWidget(checkIntervalWidget);
    verticalLayout_31->addWidget(ambientMonitoringWidget);
    // Takes up the spare height at the bottom. Without it the free space would be spread among the
    // sections, and they would move apart whenever one of them is folded.
    stretchV(verticalLayout_31, 1);
    row3->addWidget(_controlWidget);

    // Display column.
    _colorChartWidget = named<QWidget>(page, "_colorChartWidget");
    _colorChartWidget->setMinimumWidth(460);
    _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _colorChartWidget->setMouseTracking(true);
    _colorChartWidget->setAcceptDrops(true);
    // The side margins of 30 turn the column's minimum of 460 into 400, which is exactly the
    // minimum width of the title bar and its container inside the options page.
    auto* verticalLayout_4 = layoutOf<QVBoxLayout>(_colorChartWidget, "verticalLayout_4", 0, {30, 30, 30, 60});
    widgetContainer = named<QWidget>(_colorChartWidget, "widgetContainer");
    widgetContainer->setStyleSheet(QStringLiteral("miniframe"));
    widgetContainer->setMouseTracking(true);
    auto* verticalLayout_17 = layoutOf<QVBoxLayout>(widgetContainer, "verticalLayout_17", 0, {0, 0, 0, 0});
    // Pages are numbered by the order in which they are added: 0 not yet generated, 1 in progress,
    // 2 results, 3 scanner statistics, 4 device link. Inserting a page earlier shifts the later
    // numbers, including the 2 selected at the end of setupUi.
    profileViewStackedWidget = named<QStackedWidget>(widgetContainer, "profileViewStackedWidget");
    profileViewStackedWidget->setMouseTracking(true);
    // The pages of both stacks are built in their stack, each added before the next is made (the
    // stack's order as before): a built page moved into a stack would be restyled widget by widget.

    auto iconPage = [&](QWidget*& pageWidget, const char* pageName, const char* outerName, QMargins outerMargins,
                        const char* innerName, int innerSpacing, QMargins innerMargins, QLabel*& icon,
                        const char* iconName, const char* iconPath, const char* iconRow, QLabel*& text,
                        const char* textName, const char* textRow) {
        // Builds a page with a picture above a sentence, centred both ways by stretches, and
        // assigns the page, icon and text members through the references.
        pageWidget = named<QWidget>(profileViewStackedWidget, pageName);
        auto* outer = layoutOf<QVBoxLayout>(pageWidget, outerName, 0, outerMargins);
        auto* inner = layoutOf<QVBoxLayout>(nullptr, innerName, innerSpacing, innerMargins);
        stretchV(inner);
        icon = named<QLabel>(pageWidget, iconName);
        icon->setPixmap(QPixmap(QString::fromLatin1(iconPath)));
        centred(inner, iconRow, icon);
        text = textLabel(pageWidget, textName, "gray_text");
        // A narrow window wraps the sentence rather than cutting it.
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        centred(inner, textRow, text);
        stretchV(inner);
        outer->addLayout(inner);
        profileViewStackedWidget->addWidget(pageWidget);
    };
    // Here the 20-pixel inset sits on the outer layout and the inner one keeps its defaults; the
    // second call puts it on the inner layout instead. Both pages end up inset by 20, so change
    // the two calls together.
    iconPage(profileNotGenPage, "profileNotGenPage", "verticalLayout_10", {20, 20, 20, 20}, "verticalLayout_9", 0,
             {-1, -1, -1, -1}, lblIccProfileNotYetGeneratedIcon, "lblIccProfileNotYetGeneratedIcon",
             ":/oxelg2style/Profile-icon-disabled-75x75.png", "horizontalLayout_12", label_5, "label_5",
             "horizontalLayout_10");
    iconPage(profileGenPage, "profileGenPage", "verticalLayout_14", {0, 0, 0, 0}, "verticalLayout_13", 2,
             {20, 20, 20, 20}, lblIccProfileIcon, "lblIccProfileIcon",
             ":/oxelg2style/workflowbuttons/Profile-icon-75x75.png", "horizontalLayout_13", label_7, "label_7",
             "horizontalLayout_14");

    // Page 2: the results area.
    optionsPage = named<QWidget>(profileViewStackedWidget, "optionsPage");
    optionsPage->setMouseTracking(true);
    auto* verticalLayout_19 = layoutOf<QVBoxLayout>(optionsPage, "verticalLayout_19", 0, {0, 0, 0, 0});
    widget_4 = named<QWidget>(optionsPage, "widget_4");
    widget_4->setMinimumWidth(400);
    widget_4->setMouseTracking(true);
    auto* verticalLayout_16 = layoutOf<QVBoxLayout>(widget_4, "verticalLayout_16", 0, {0, 0, 0, 0});
    titleBarWidget = named<QWidget>(widget_4, "titleBarWidget");
    // The height is locked at 28, while the width may grow from 400 to a limit no ordinary window
    // reaches.
    titleBarWidget->setMinimumSize(400, 28);
    titleBarWidget->setMaximumSize(100000, 28);
    titleBarWidget->setStyleSheet(QStringLiteral("minititlebar"));
    auto* horizontalLayout_7 = layoutOf<QHBoxLayout>(titleBarWidget, "horizontalLayout_7", 0, {0, 0, 0, 0});
    gap(horizontalLayout_7, 4, 0);
    gamutButton = miniButton(titleBarWidget, "gamutButton", 28, "minibutton_left", ":/Glossyicon_CIELab.png",
                             QSize(24, 16));
    resultsButton = miniButton(titleBarWidget, "resultsButton", 28, "minibutton_center",
                               ":/oxelg2style/minibuttons/Chromaticity-button_24x16.png", QSize(24, 16));
    // miniButton fixed the width at 28; lowering only the minimum lets this button shrink to 26
    // while its maximum stays at 28.
    resultsButton->setMinimumWidth(26);
    // Must agree with the page that is shown first, which setupUi selects at its end as index 1.
    // The button group created later also takes this button over as its checked one.
    resultsButton->setChecked(true);
    lutsButton = miniButton(titleBarWidget, "lutsButton", 26, "minibutton_center", ":/Icon_KLCurve.png", QSize(24, 16));
    baButton = miniButton(titleBarWidget, "baButton", 27, "minibutton_right", ":/Icon_Image.png", QSize(24, 16));
    // The loop order is the order on screen. The styles name a left, two centre and a right
    // button, so moving a button also means changing its style.
    for (QPushButton* b : {gamutButton, resultsButton, lutsButton, baButton})
        horizontalLayout_7->addWidget(b);
    gap(horizontalLayout_7, 5, 0);
    _openEditGamutListButton = named<QPushButton>(titleBarWidget, "_openEditGamutListButton");
    horizontalLayout_7->addWidget(_openEditGamutListButton);
    cbPreviewImages = named<QComboBox>(titleBarWidget, "cbPreviewImages");
    cbPreviewImages->setMinimumWidth(150);
    cbPreviewImages->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout_7->addWidget(cbPreviewImages);
    space(horizontalLayout_7, 152, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    beforeButton = named<QRadioButton>(titleBarWidget, "beforeButton");
    // The reversed direction puts the round indicator to the right of its text, for both radio
    // buttons.
    beforeButton->setLayoutDirection(Qt::RightToLeft);
    horizontalLayout_7->addWidget(beforeButton);
    gap(horizontalLayout_7, 5);
    afterButton = named<QRadioButton>(titleBarWidget, "afterButton");
    afterButton->setLayoutDirection(Qt::RightToLeft);
    afterButton->setChecked(true);
    horizontalLayout_7->addWidget(afterButton);
    _yellowButton = miniButton(titleBarWidget, "_yellowButton", 26, "minibutton_left",
                               ":/oxelg2style/minibuttons/Yellow-patch-14x14.png", QSize(14, 14));
    _magentaButton = miniButton(titleBarWidget, "_magentaButton", 26, "minibutton_center",
                                ":/oxelg2style/minibuttons/Magenta-patch-14x14.png", QSize(14, 14));
    _blackButton = miniButton(titleBarWidget, "_blackButton", 27, "minibutton_center",
                              ":/oxelg2style/minibuttons/Black-patch-14x14.png", QSize(14, 14));
    _cyanButton = miniButton(titleBarWidget, "_cyanButton", 26, "minibutton_right",
                             ":/oxelg2style/minibuttons/Cyan-patch-14x14.png", QSize(14, 14));
    for (QPushButton* b : {_yellowButton, _magentaButton, _blackButton, _cyanButton}) {
        // Spells out that the colour buttons do not exclude one another: any combination can be
        // on, and none is on at first. They are also left out of the button groups below.
        b->setAutoExclusive(false);
        horizontalLayout_7->addWidget(b);
    }
    gap(horizontalLayout_7, 4, 21);
    verticalLayout_16->addWidget(titleBarWidget);

    // The first four pages are added in the same order as the view buttons: 0 gamut, 1 results, 2
    // LUTs, 3 image. Page 4, the invitation to drop an image, has no view button of its own.
    viewStackedWidget = named<QStackedWidget>(widget_4, "viewStackedWidget");
    viewStackedWidget->setMinimumSize(200, 200);
    viewStackedWidget->setMouseTracking(true);
    viewStackedWidget->setAcceptDrops(true);
    gamutPage = named<QWidget>(viewStackedWidget, "gamutPage");
    gamutPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* verticalLayout_15 = layoutOf<QVBoxLayout>(gamutPage, "verticalLayout_15");
    widget_3 = named<QWidget>(gamutPage, "widget_3");
    widget_3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* verticalLayout_8 = layoutOf<QVBoxLayout>(widget_3, "verticalLayout_8", 20, {20, 20, 20, 20});
    // The view does not own the gamut shells it draws; it keeps a list of pointers to them.
    // Whoever supplies shells must keep them alive for as long as they are in that list.
    gamutWidget = named<GamutWindow>(widget_3, "gamutWidget");
    gamutWidget->setMinimumSize(200, 200);
    gamutWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gamutWidget->setStyleSheet(QStringLiteral("background-color: transparent;"));
    verticalLayout_8->addWidget(gamutWidget);
    label_3 = textLabel(widget_3, "label_3", "gray_text");
    label_3->setAlignment(Qt::AlignCenter);
    label_3->setWordWrap(true);
    verticalLayout_8->addWidget(label_3);
    verticalLayout_15->addWidget(widget_3);
    viewStackedWidget->addWidget(gamutPage);

    resultsPage = named<QWidget>(viewStackedWidget, "resultsPage");
    resultsPage->setStyleSheet(QStringLiteral("background-color: rgb(48, 48, 46);"));
    resultsPage->setMouseTracking(true);
    auto* verticalLayout_25 = layoutOf<QVBoxLayout>(resultsPage, "verticalLayout_25", 0, {0, 0, 0, 0});
    widget_6 = named<QWidget>(resultsPage, "widget_6");
    widget_6->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    widget_6->setStyleSheet(QStringLiteral("background-color: rgb(48, 48, 46);"));
    auto* verticalLayout_26 = layoutOf<QVBoxLayout>(widget_6, "verticalLayout_26", 0, {0, 0, 0, 6});
    graphAndResultsWidget = named<QWidget>(widget_6, "graphAndResultsWidget");
    auto* verticalLayout_11 = layoutOf<QVBoxLayout>(graphAndResultsWidget, "verticalLayout_11", 10, {0, 0, 0, 0});
    widget = named<QWidget>(graphAndResultsWidget, "widget");
    auto* verticalLayout_24 = layoutOf<QVBoxLayout>(widget, "verticalLayout_24", 0, {0, 0, 0, 0});
    // A plain widget with nothing inside it here; it only reserves the area above the figures.
    // lutsWidget on the next page is used in the same way.
    chromaticityWidget = named<QWidget>(widget, "chromaticityWidget");
    verticalLayout_24->addWidget(chromaticityWidget);
    verticalLayout_11->addWidget(widget);
    label_14 = named<QLabel>(graphAndResultsWidget, "label_14");
    // The picture is stretched to the width of the label, so a height of 3 pixels turns it into a
    // separating line that follows the window width.
    label_14->setFixedHeight(3);
    label_14->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/Divider.png")));
    label_14->setScaledContents(true);
    label_14->setFrameShape(QFrame::NoFrame);
    label_14->setFrameShadow(QFrame::Sunken);
    verticalLayout_11->addWidget(label_14);
    resultsWidget = named<QWidget>(graphAndResultsWidget, "resultsWidget");
    resultsWidget->setMaximumHeight(110);
    resultsWidget->setWhatsThis(QStringLiteral("displayProfileResults"));
    auto* horizontalLayout_21 = layoutOf<QHBoxLayout>(resultsWidget, "horizontalLayout_21", -1, {0, 0, 0, 0});
    stretchH(horizontalLayout_21);
    // Column 0 holds the captions, 2 the target values and 4 the achieved values, with 1 and 3 as
    // narrow gaps. Row 0 is the heading and row 5 stays empty. The grid has no owner until it is
    // added to the row below; the labels already belong to resultsWidget.
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(6);
    label_23 = whiteLabel(resultsWidget, "label_23", true);
    label_24 = whiteLabel(resultsWidget, "label_24", true);
    label_25 = whiteLabel(resultsWidget, "label_25", true);
    for (QLabel* l : {label_23, label_24, label_25}) {
        l->setMinimumWidth(120);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    label_2 = whiteLabel(resultsWidget, "label_2", true);
    label_26 = whiteLabel(resultsWidget, "label_26", true);
    lblContrastRatio = whiteLabel(resultsWidget, "lblContrastRatio", true);
    gridLayout->addWidget(label_23, 0, 2);
    gridLayout->addWidget(label_24, 0, 4);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    gridLayout->addWidget(label_25, 1, 0);
    gridLayout->addWidget(label_26, 4, 0);
    gridLayout->addWidget(lblContrastRatio, 6, 0);
    // Row 2 carries a second line of white point values and has no caption, so a spacer stands in
    // the caption column and keeps the row at least 13 pixels high.
    gridLayout->addItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    gridLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1);
    gridLayout->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    // Each entry names the member to fill and its cell. For example, lblAchievedLuminance goes to
    // row 4, column 4, which is beside the "Luminance:" caption and under the "Achieved" heading.
    // A new value needs an entry here, a text in retranslateUi and a free cell.
    const struct {
        QLabel** label;
        const char* name;
        int row, column;
    } values[] = {{&lblTargetWhitePoint, "lblTargetWhitePoint", 1, 2},
                  {&lblTargetLuminance, "lblTargetLuminance", 4, 2},
                  {&lblTargetContrastRatio, "lblTargetContrastRatio", 6, 2},
                  {&lblAchievedWhitePoint, "lblAchievedWhitePoint", 1, 4},
                  {&lblAchievedLuminance, "lblAchievedLuminance", 4, 4},
                  {&lblAchievedContrastRatio, "lblAchievedContrastRatio", 6, 4},
                  {&lblTargetWhitexy, "lblTargetWhitexy", 2, 2},
                  {&lblAchievedWhitexy, "lblAchievedWhitexy", 2, 4},
                  {&lblTargetBlackPoint, "lblTargetBlackPoint", 3, 2},
                  {&lblAchievedBlackPoint, "lblAchievedBlackPoint", 3, 4}};
    for (const auto& v : values) {
        *v.label = whiteLabel(resultsWidget, v.name, false);
        gridLayout->addWidget(*v.label, v.row, v.column);
    }
    // The cell alone decides the position, so this late call still puts the caption in row 3,
    // between the white point and the luminance.
    gridLayout->addWidget(label_2, 3, 0);
    horizontalLayout_21->addLayout(gridLayout);
    stretchH(horizontalLayout_21);
    verticalLayout_11->addWidget(resultsWidget);
    verticalLayout_26->addWidget(graphAndResultsWidget);
    verticalLayout_25->addWidget(widget_6);
    viewStackedWidget->addWidget(resultsPage);

    lutsPage = named<QWidget>(viewStackedWidget, "lutsPage");
    auto* verticalLayout_12 = layoutOf<QVBoxLayout>(lutsPage, "verticalLayout_12");
    widget_2 = named<QWidget>(lutsPage, "widget_2");
    widget_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* verticalLayout_27 = layoutOf<QVBoxLayout>(widget_2, "verticalLayout_27");
    lutsWidget = named<QWidget>(widget_2, "lutsWidget");
    lutsWidget->setMinimumSize(200, 200);
    lutsWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_27->addWidget(lutsWidget);
    verticalLayout_12->addWidget(widget_2);
    viewStackedWidget->addWidget(lutsPage);

    baPage = named<QWidget>(viewStackedWidget, "baPage");
    auto* verticalLayout_20 = layoutOf<QVBoxLayout>(baPage, "verticalLayout_20", 0, {0, 0, 0, 0});
    pixmapContainer = named<QWidget>(baPage, "pixmapContainer");
    pixmapContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* verticalLayout_6 = layoutOf<QVBoxLayout>(pixmapContainer, "verticalLayout_6", 0, {20, 20, 20, 20});
    _reflectionContainerWidgetImage = named<ReflectionContainerWidget>(pixmapContainer, "_reflectionContainerWidgetImage");
    _reflectionContainerWidgetImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_6->addWidget(_reflectionContainerWidgetImage);
    verticalLayout_20->addWidget(pixmapContainer);
    viewStackedWidget->addWidget(baPage);

    customImagePage = named<QWidget>(viewStackedWidget, "customImagePage");
    customImagePage->setAcceptDrops(true);
    auto* verticalLayout_23 = layoutOf<QVBoxLayout>(customImagePage, "verticalLayout_23", 0, {20, 20, 20, 20});
    // Three stretches with the same preferred height share the free space above, between and below
    // the picture and the sentence, so both keep their relative places when the page is resized.
    stretchV(verticalLayout_23, 132);
    label_8 = named<QLabel>(customImagePage, "label_8");
    label_8->setPixmap(QPixmap(QStringLiteral(":/DropImageHint_144x39.png")));
    label_8->setAlignment(Qt::AlignCenter);
    label_8->setAcceptDrops(true);
    verticalLayout_23->addWidget(label_8);
    stretchV(verticalLayout_23, 132);
    imgDropHintLbl = textLabel(customImagePage, "imgDropHintLbl", "color: rgb(80, 80, 80);\nfont: bold 14px;");
    imgDropHintLbl->setAlignment(Qt::AlignCenter);
    imgDropHintLbl->setWordWrap(true);
    // Plain text stops Qt from guessing whether the string is markup: tags would be shown as
    // typed, and the line breaks in the sentence are kept.
    imgDropHintLbl->setTextFormat(Qt::PlainText);
    imgDropHintLbl->setAcceptDrops(true);
    verticalLayout_23->addWidget(imgDropHintLbl);
    stretchV(verticalLayout_23, 132);
    viewStackedWidget->addWidget(customImagePage);
    verticalLayout_16->addWidget(viewStackedWidget);
    verticalLayout_19->addWidget(widget_4);
    profileViewStackedWidget->addWidget(optionsPage);

    // Page 3: the scanner profile's statistics.
    scannerResultsPage = named<QWidget>(profileViewStackedWidget, "scannerResultsPage");
    scannerResultsPage->setStyleSheet(QStringLiteral("gray_text"));
    scannerResultsPage->setWhatsThis(QStringLiteral("IccScannerProfile"));
    scannerResultsPage->setMouseTracking(true);
    auto* verticalLayout_29 = layoutOf<QVBoxLayout>(scannerResultsPage, "verticalLayout_29");
    auto* verticalLayout_28 = layoutOf<QVBoxLayout>(nullptr, "verticalLayout_28");
    stretchV(verticalLayout_28);
    auto* horizontalLayout_22 = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_22");
    stretchH(horizontalLayout_22);
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setVerticalSpacing(12);
    // Caption and value of a line are made together, so they cannot end up in different rows. The
    // numbers in the member names do not follow the screen: label_19 is in row 2, label_18 in row
    // 3 and label_17 in row 4. Row 5 is empty and sets the last line at row 6 apart from it only
    // by number.
    const struct {
        QLabel** caption;
        const char* captionName;
        QLabel** value;
        const char* valueName;
        int row;
    } statistics[] = {{&label_15, "label_15", &lblDeltaEAll, "lblDeltaEAll", 0},
                      {&label_16, "label_16", &lblDeltaECMC, "lblDeltaECMC", 1},
                      {&label_19, "label_19", &lblInGamut, "lblInGamut", 2},
                      {&label_18, "label_18", &lblOutGamut, "lblOutGamut", 3},
                      {&label_17, "label_17", &lblDeltaEInGamut, "lblDeltaEInGamut", 4},
                      {&label_21, "label_21", &lblDeltaE_CMCInGamut, "lblDeltaE_CMCInGamut", 6}};
    for (const auto& s : statistics) {
        *s.caption = textLabel(scannerResultsPage, s.captionName, "black_text");
        (*s.caption)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *s.value = textLabel(scannerResultsPage, s.valueName, "black_text");
        gridLayout_2->addWidget(*s.caption, s.row, 0);
        gridLayout_2->addWidget(*s.value, s.row, 2);
    }
    // Has to come after the loop, because the loop is what creates this label.
    lblOutGamut->setAlignment(Qt::AlignCenter);
    gridLayout_2->addItem(new QSpacerItem(7, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    horizontalLayout_22->addLayout(gridLayout_2);
    stretchH(horizontalLayout_22);
    verticalLayout_28->addLayout(horizontalLayout_22);
    stretchV(verticalLayout_28);
    // The icon and the message share this container, so the whole notice can be shown or hidden
    // without disturbing the statistics above.
    scanResultsWidget = named<QWidget>(scannerResultsPage, "scanResultsWidget");
    auto* horizontalLayout_23 = layoutOf<QHBoxLayout>(scanResultsWidget, "horizontalLayout_23");
    // The layout already belongs to a widget, so the right and bottom margins read back here come
    // from the current style. They are fixed at that value and do not follow a later change of
    // style.
    horizontalLayout_23->setContentsMargins(30, 0, horizontalLayout_23->contentsMargins().right(),
                                            horizontalLayout_23->contentsMargins().bottom());
    auto* horizontalLayout_25 = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_25");
    _disableCxfWarningIcn_5 = warningIcon(scanResultsWidget, "_disableCxfWarningIcn_5");
    horizontalLayout_25->addWidget(_disableCxfWarningIcn_5);
    lblScanResults = textLabel(scanResultsWidget, "lblScanResults", "black_text");
    lblScanResults->setMinimumWidth(180);
    lblScanResults->setWordWrap(true);
    horizontalLayout_25->addWidget(lblScanResults);
    horizontalLayout_23->addLayout(horizontalLayout_25);
    verticalLayout_28->addWidget(scanResultsWidget);
    verticalLayout_29->addLayout(verticalLayout_28);
    profileViewStackedWidget->addWidget(scannerResultsPage);

    // Page 4: the device-link result.
    linkResultsPage = named<QWidget>(profileViewStackedWidget, "linkResultsPage");
    auto* verticalLayout_7 = layoutOf<QVBoxLayout>(linkResultsPage, "verticalLayout_7", 2, {0, 0, 0, 0});
    stretchV(verticalLayout_7, 182);
    lblSuccessImage = named<QLabel>(linkResultsPage, "lblSuccessImage");
    lblSuccessImage->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/workflowbuttons/Profile-icon-75x75.png")));
    auto* horizontalLayout_27 = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_27");
    stretchH(horizontalLayout_27);
    horizontalLayout_27->addWidget(lblSuccessImage);
    stretchH(horizontalLayout_27);
    verticalLayout_7->addLayout(horizontalLayout_27);
    // The order of the entries is the order of the lines on the page. The last column names the
    // row layout that centres the label.
    const struct {
        QLabel** label;
        const char* name;
        const char* row;
    } linkLines[] = {{&lblProfileCreated, "lblProfileCreated", "horizontalLayout_26"},
                     {&lblSourceProfile, "lblSourceProfile", "horizontalLayout_29"},
                     {&lblDestinationProfile, "lblDestinationProfile", "horizontalLayout_30"},
                     {&lblDeviceLinkProfile, "lblDeviceLinkProfile", "horizontalLayout_31"}};
    for (const auto& line : linkLines) {
        // The gap comes before each line, including the first, which separates the text from the
        // picture above it.
        space(verticalLayout_7, 20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
        *line.label = textLabel(linkResultsPage, line.name, "gray_text");
        centred(verticalLayout_7, line.row, *line.label);
    }
    stretchV(verticalLayout_7, 181);
    profileViewStackedWidget->addWidget(linkResultsPage);
    verticalLayout_17->addWidget(profileViewStackedWidget);

    // The action row.
    widget_5 = named<QWidget>(widgetContainer, "widget_5");
    // With the top margin of 20 set on the next line, the minimum height of 43 leaves 23 pixels
    // for the buttons.
    widget_5->setMinimumHeight(43);
    auto* horizontalLayout_4 = layoutOf<QHBoxLayout>(widget_5, "horizontalLayout_4", 0, {0, 20, 0, 0});
    stretchH(horizontalLayout_4);
    createProfileButton = actionButton(widget_5, "createProfileButton", 125);
    compareProfileButton = actionButton(widget_5, "compareProfileButton", 125);
    cancelProfileButton = actionButton(widget_5, "cancelProfileButton", 80);
    btnLoadImage = actionButton(widget_5, "btnLoadImage", 125);
    btnRestoreImage = actionButton(widget_5, "btnRestoreImage", 125);
    // The flag puts a gap between buttons but not before the first one, so five buttons get four
    // gaps, 24 pixels in all. With every button shown, the row needs at least 4 * 125 + 80 + 24 =
    // 604 pixels. The gaps are items of their own and remain when a button is hidden.
    bool first = true;
    for (QPushButton* b : {createProfileButton, compareProfileButton, cancelProfileButton, btnLoadImage, btnRestoreImage}) {
        if (!first)
            gap(horizontalLayout_4, 6);
        first = false;
        horizontalLayout_4->addWidget(b);
    }
    stretchH(horizontalLayout_4);
    verticalLayout_17->addWidget(widget_5);
    space(verticalLayout_17, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
    verticalLayout_4->addWidget(widgetContainer);
    row3->addWidget(_colorChartWidget);
    // The row and its two wrapping layouts have had no owner until now. These three calls pass
    // them up the chain to the page's own layout; leaving one out would cut both columns off from
    // the page's layout.
    verticalLayout_5->addLayout(row3);
    horizontalLayout_5->addLayout(verticalLayout_5);
    verticalLayout_30->addLayout(horizontalLayout_5);

    // A button group is exclusive by default, so exactly one view button stays checked. Buttons
    // added without a number get negative ids from Qt, starting at -2, so an id cannot be used as
    // a page index.
    buttonGroup_2 = new QButtonGroup(page);
    buttonGroup_2->setObjectName(QStringLiteral("buttonGroup_2"));
    for (QPushButton* b : {gamutButton, resultsButton, lutsButton, baButton})
        buttonGroup_2->addButton(b);
    buttonGroup = new QButtonGroup(page);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // afterButton was checked when it was made, so the group starts with it as the current choice.
    buttonGroup->addButton(beforeButton);
    buttonGroup->addButton(afterButton);

    // Must run before the interval is selected: the box has no entries until retranslateUi fills
    // it, and selecting index 2 in an empty box would leave nothing selected.
    retranslateUi(page);
    // Index 2 is "60 minutes" in the list filled by retranslateUi, so a change to that list may
    // also need a change here.
    cbMonitorInterval->setCurrentIndex(2);
    // Index 2 is the options page and, inside it, index 1 is the results page, in step with
    // resultsButton being checked. Both numbers depend on the order of the addWidget calls above.
    profileViewStackedWidget->setCurrentIndex(2);
    viewStackedWidget->setCurrentIndex(1);
}

// Needs the widgets made by setupUi. A further call, for instance after a change of language, also
// empties and refills four choice boxes and writes the initial figures over the value labels, so
// selections and results shown at that time must be set again afterwards.
void IccProfileForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(tr("Form"));
    _titleLabel->setText(tr("Standard Profile Distribution"));
    profileNameButton->setText(tr("Profile Name"));
    labelProfileName->setText(tr("File name:"));
    enableCxfLbl->setText(tr("Include CxF data:"));
    _disableCxfWarningLbl->setText(tr("The profile will not be\neditable or optimizable."));
    profileVersionButton->setText(tr("Profile Version"));
    versionLabel->setText(tr("ICC Profile Version:"));
    profileDistributionButton->setText(tr("Profile Distribution"));
    userLevelLabel->setText(tr("User level:"));
    _disableCxfWarningLbl_2->setText(tr("Not writable"));
    label_10->setText(tr("System level:"));
    _disableCxfWarningLbl_3->setText(tr("Not writable"));
    label_9->setText(tr("Hot folder:"));
    // Clearing first keeps a repeated call from appending the same entries twice. It also drops
    // the selection and any entries added since, and Qt then selects the first entry again.
    auto fill = [](QComboBox* box, const QStringList& items) {
        box->clear();
        box->insertItems(0, items);
    };
    fill(cbHotFolder, {tr("None")});
    _disableCxfWarningLbl_4->setText(tr("Not writable"));
    profileReminder->setText(tr("Profile Reminder"));
    // The index equals the number of weeks, from 0 for "None" to 4 for "4 weeks". An entry
    // inserted in between would break that relation.
    fill(cbProfileReminder, {tr("None"), tr("1 week"), tr("2 weeks"), tr("3 weeks"), tr("4 weeks")});
    ambientMonitoringButton->setText(tr("Ambient Light Monitoring"));
    lblAmbientMode->setText(tr("Off"));
    label_4->setText(tr("Monitoring mode:"));
    fill(cbAmbientMonitorMode, {tr("Off"), QString()});
    label_13->setText(tr("Frequency of ambient\n checks:"));
    // Refilling selects "10 minutes", the first entry; the initial "60 minutes" is chosen by
    // setupUi and not here.
    fill(cbMonitorInterval, {tr("10 minutes"), tr("30 minutes"), tr("60 minutes")});
    label_5->setText(tr("Click the button below to begin creating your new profile."));
    label_7->setText(tr("ICC profile generation in progress..."));
    gamutButton->setToolTip(tr("Gamut view"));
    resultsButton->setToolTip(tr("Results view"));
    lutsButton->setToolTip(tr("LUTs view"));
    baButton->setToolTip(tr("Image view"));
    _openEditGamutListButton->setText(tr("Edit"));
    beforeButton->setText(tr("Before"));
    afterButton->setText(tr("After"));
    _yellowButton->setToolTip(tr("Yellow view"));
    _magentaButton->setToolTip(tr("Magenta view"));
    _blackButton->setToolTip(tr("Black view"));
    _cyanButton->setToolTip(tr("Cyan view"));
    // Repeats in words how GamutWindow uses the mouse: left turns, right pans and the wheel zooms.
    // Keep the two in step.
    label_3->setText(tr("Use the left mouse button to rotate the view, the right button to move and the mouse wheel "
                        "to zoom in and out."));
    label_23->setText(tr("Target"));
    label_24->setText(tr("Achieved"));
    label_25->setText(tr("White Point:"));
    label_2->setText(tr("Black Luminance:"));
    label_26->setText(tr("Luminance:"));
    lblContrastRatio->setText(tr("Contrast Ratio:"));
    // These figures are fixed initial texts, not measurements. They stay on the page until
    // something else writes to the labels, and each call of this method puts them back.
    lblTargetWhitePoint->setText(tr("D65"));
    lblAchievedWhitePoint->setText(tr("6400K"));
    lblTargetWhitexy->setText(tr("D65"));
    lblAchievedWhitexy->setText(tr("6400K"));
    lblTargetBlackPoint->setText(tr("n/a"));
    lblAchievedBlackPoint->setText(tr("n/a"));
    lblTargetLuminance->setText(tr("120"));
    lblAchievedLuminance->setText(tr("119"));
    lblTargetContrastRatio->setText(tr("1000"));
    lblAchievedContrastRatio->setText(tr("999"));
    imgDropHintLbl->setText(tr("Drop an image file here\n\nor load an image file by clicking the button below."));
    // The escape is the Greek capital delta. translate reads its text as UTF-8, so the compiler
    // has to store string literals in that encoding for the sign to appear and for the translation
    // to be found.
    label_15->setText(tr("Average \u0394E (CIE 1976) for all Patches:"));
    lblDeltaEAll->setText(tr("0.49"));
    label_16->setText(tr("Average \u0394E (CMC) for all Patches:"));
    lblDeltaECMC->setText(tr("0.31"));
    label_19->setText(tr("Percentage of Patches in Gamut:"));
    lblInGamut->setText(tr("94%"));
    label_18->setText(tr("Percentage of Patches out of Gamut:"));
    lblOutGamut->setText(tr("5%"));
    label_17->setText(tr("Average \u0394E (CIE 1976) for Patches in Gamut:"));
    lblDeltaEInGamut->setText(tr("0"));
    label_21->setText(tr("Average \u0394E (CMC) for Patches in Gamut:"));
    lblDeltaE_CMCInGamut->setText(tr("0"));
    lblScanResults->setText(tr("Scan results"));
    lblProfileCreated->setText(tr("Profile created successfully."));
    lblSourceProfile->setText(tr("Source Profile:"));
    lblDestinationProfile->setText(tr("Destination Profile:"));
    // The trailing space is part of the text under which the translation is looked up, so removing
    // it here alone would lose the translated version.
    lblDeviceLinkProfile->setText(tr("Device Link Profile: "));
    createProfileButton->setText(tr("Create and save profile"));
    compareProfileButton->setText(tr("Compare profile"));
    cancelProfileButton->setText(tr("Cancel"));
    btnLoadImage->setText(tr("Load Image..."));
    btnRestoreImage->setText(tr("Reset Image"));
}
