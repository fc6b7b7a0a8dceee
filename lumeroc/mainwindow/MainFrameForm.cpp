/*
 * Builds the main window's widget tree in code and fills in its texts. The unnamed-namespace
 * helpers each make one recurring piece (layout, spacer, button, title row, entry), and setupUi
 * combines them into a left stack of seven pages beside a right pane holding title, scrolling page
 * host, action bar and workflow strip. The widgets are kept in members for the rest of the form to
 * use, while the Qt parent tree owns them. A page's position in the stack is its index, so the
 * order of the addWidget calls on leftAssetStackWidget matters. setupUi ends by calling
 * retranslateUi, which dereferences those members and so needs the finished tree, and then selects
 * the starting page.
 */
#include "MainFrameForm.h"

#include "AssetView.h"
#include "DemoWorkflowButton.h"
#include "FadeWhenDisabled.h"
#include "FormWidgets.h"
#include "HelpView.h"
#include "InfoView.h"
#include "KvSplitter.h"
#include "QDravikCheckableButton.h"
#include "SlidingStackedWidget.h"
#include "WorkflowAssetView.h"
#include "WorkflowView.h"
#include "ResourcePictures.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <QSpacerItem>

namespace {

using formwidgets::named;

// Passing owner to the constructor installs the layout on that widget. A widget holds one layout,
// so call this once per owner and nest further layouts with addLayout. The defaults put 0 in place
// of the style's own spacing and margins, so gaps come only from values written at the call. The
// name is read as Latin-1 and becomes the object name, through which layouts not kept in a member
// can still be found.
QVBoxLayout* vbox(QWidget* owner, const char* name, int spacing = 0, QMargins margins = QMargins())
{
    auto* layout = new QVBoxLayout(owner);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

// Horizontal twin of vbox, with the same one-layout-per-owner rule and the same zero defaults.
QHBoxLayout* hbox(QWidget* owner, const char* name, int spacing = 0, QMargins margins = QMargins())
{
    auto* layout = new QHBoxLayout(owner);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

// The width can shrink to 0 or take up spare room, while the height is a minimum. One of these on
// each side of a widget centres it, and a single one pushes whatever follows to the far edge. The
// layout owns the spacer.
void expanding(QBoxLayout* layout, int w = 40, int h = 20)
{
    layout->addItem(new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// Whether the gap is truly rigid depends on the policies: Fixed keeps the size, Minimum may grow,
// Preferred may also shrink, and Expanding claims leftover space. In a vertical layout it is vp
// that decides how the gap behaves.
void fixedGap(QBoxLayout* layout, int w, int h, QSizePolicy::Policy hp, QSizePolicy::Policy vp)
{
    layout->addItem(new QSpacerItem(w, h, hp, vp));
}

// Equal lower and upper bounds pin the height whatever the size hint or size policy says, so it
// also works on widgets whose policy is Ignored, such as _infoTitle.
void fixedHeight(QWidget* widget, int height)
{
    widget->setMinimumHeight(height);
    widget->setMaximumHeight(height);
}

// The label is always 39x30. Without scaling, the pixmap is drawn at its own size and anything
// larger is cut off, so a picture of another size needs scaled = true, as the scanner section
// passes. Scaling stretches to the full box without keeping proportions: an 87x70 picture ends up
// 39x30, slightly wider in shape than it was.
QLabel* pictureLabel(QWidget* parent, const char* name, const QString& picture, bool scaled = false)
{
    auto* label = named<QLabel>(parent, name);
    label->setMinimumSize(39, 30);
    label->setMaximumSize(39, 30);
    label->setPixmap(QPixmap(picture));
    label->setScaledContents(scaled);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

// The fold button at the right end of a section header. Minimum, maximum and icon size are all
// 27x22, so the icon fills the button exactly. It starts checked, in step with the section
// contents, which setupUi leaves shown. Nothing is connected here, so toggling it has no effect
// until the owner of the form attaches a handler.
QPushButton* sectionToggle(QWidget* parent, const char* name)
{
    auto* button = named<QPushButton>(parent, name);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHorizontalStretch(20);
    policy.setVerticalStretch(20);
    button->setSizePolicy(policy);
    button->setMinimumSize(27, 22);
    button->setMaximumSize(27, 22);
    button->setAutoFillBackground(false);
    button->setStyleSheet(QStringLiteral("sidebar"));
    button->setIcon(formwidgets::foldingIcon());
    button->setIconSize(QSize(27, 22));
    button->setCheckable(true);
    button->setChecked(true);
    button->setFlat(true);
    FadeWhenDisabled::install(button);
    return button;
}

// A workflow button of the advanced selector: flat, the selector token, its label set by the window.
DemoWorkflowButton* selectorButton(QWidget* parent, const char* name, bool height21 = true)
{
    auto* button = named<DemoWorkflowButton>(parent, name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("advanced_mode_button"));
    // With height21 false the button keeps the height of its own size hint, and the caller may pin
    // the surrounding container instead, as is done for DisplayLoadCalibration.
    if (height21)
        fixedHeight(button, 21);
    button->setMouseTracking(true);
    return button;
}

// An entry: a container whose horizontal layout holds one workflow button.
QWidget* entry(QWidget* parent, QBoxLayout* into, const char* name, const char* layoutName, const char* token,
               DemoWorkflowButton*& button, const char* buttonName, bool height21 = true)
{
    auto* container = named<QWidget>(parent, name);
    if (token)
        container->setStyleSheet(QString::fromLatin1(token));
    auto* layout = hbox(container, layoutName);
    button = selectorButton(container, buttonName, height21);
    layout->addWidget(button);
    into->addWidget(container);
    return container;
}

// Like entry, but nothing is put into the container. With zero margins and no items its layout has
// a size hint of 0, so it asks for no height in the list. The layout is not returned; it belongs
// to the container and can be reached through container->layout().
QWidget* emptyEntry(QWidget* parent, QBoxLayout* into, const char* name, const char* layoutName, const char* token)
{
    auto* container = named<QWidget>(parent, name);
    if (token)
        container->setStyleSheet(QString::fromLatin1(token));
    hbox(container, layoutName);
    into->addWidget(container);
    return container;
}

QLabel* sectionTitle(QWidget* parent, const char* name)
{
    auto* label = named<QLabel>(parent, name);
    label->setStyleSheet(QStringLiteral("navigation_mode_background_title"));
    return label;
}

// The caption sits between two expanding spacers, which split the spare width equally and so
// centre it, whatever the length of the translated text. The label comes back through title,
// because its text is set later in retranslateUi.
QWidget* titleBar(QWidget* parent, const char* name, const char* layoutName, QLabel*& title, const char* titleName)
{
    auto* bar = named<QWidget>(parent, name);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fixedHeight(bar, 19);
    bar->setMouseTracking(true);
    auto* layout = hbox(bar, layoutName);
    expanding(layout);
    title = named<QLabel>(bar, titleName);
    fixedHeight(title, 19);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(title);
    expanding(layout);
    return bar;
}

// The height is pinned at 16 while the width may run from 180 up to 16777215, Qt's widget size
// limit, meaning no upper bound. With expandingPolicy the button also claims spare width;
// otherwise it keeps the push button's default policy.
QPushButton* switchButton(QWidget* parent, const char* name, bool expandingPolicy)
{
    auto* button = named<QPushButton>(parent, name);
    if (expandingPolicy)
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumSize(180, 16);
    button->setMaximumSize(16777215, 16);
    button->setMouseTracking(true);
    button->setStyleSheet(QStringLiteral("navigation_mode_background_switcher_button"));
    button->setIcon(QIcon(QStringLiteral(":/oxelg2style/LandingPage/Link-icon-black-12x12.png")));
    button->setIconSize(QSize(12, 12));
    button->setFlat(true);
    return button;
}

// A fixed 200x86 tile with the icon to the left of the text, which the explicit left-to-right
// direction ensures even when the application runs right to left. QIcon keeps proportions when
// fitting a picture into 67x66, so an 87x70 image is drawn at about 67x54. That leaves at most 133
// pixels for the caption, which retranslateUi breaks into two lines.
QPushButton* basicButton(QWidget* parent, const char* name, const QString& icon)
{
    auto* button = named<QPushButton>(parent, name);
    button->setMinimumSize(200, 86);
    button->setMaximumSize(200, 86);
    QFont font;
    font.setPointSize(12);
    font.setBold(true);
    font.setWeight(75);
    button->setFont(font);
    button->setLayoutDirection(Qt::LeftToRight);
    button->setStyleSheet(QStringLiteral("easy_mode_button"));
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(67, 66));
    button->setFlat(true);
    return button;
}

// Unlike selectorButton, this makes a plain QPushButton, and its caption comes from retranslateUi.
QPushButton* partnerButton(QWidget* parent, const char* name)
{
    auto* button = named<QPushButton>(parent, name);
    fixedHeight(button, 21);
    button->setStyleSheet(QStringLiteral("advanced_mode_button"));
    button->setFlat(true);
    return button;
}

// Adds a picture and a heading side by side to into and returns only the heading, since that is
// what needs a text later. The picture label belongs to parent and can be found by iconName.
QLabel* partnerTitle(QWidget* parent, QBoxLayout* into, const char* iconName, const char* titleName)
{
    auto* row = new QHBoxLayout;
    // A margin of -1 means not set, which for a layout nested in another one works out as 0, so
    // only the 3 pixels at the bottom count. The spacing is not set either and is therefore
    // inherited from the layout this row is added to, which makes it 2 on the partner page.
    row->setContentsMargins(-1, -1, -1, 3);
    row->addWidget(pictureLabel(parent, iconName, QStringLiteral(":/oxelg2style/LandingPage/Display-icon-39x30.png")));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(5, -1, -1, -1);
    QLabel* title = sectionTitle(parent, titleName);
    title->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    column->addWidget(title);
    row->addLayout(column);
    into->addLayout(row);
    return title;
}

QPushButton* actionButton(QWidget* parent, const char* name, const char* help, const char* token)
{
    auto* button = named<QPushButton>(parent, name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(75, 24);
    button->setMaximumSize(16777215, 22);
    button->setMouseTracking(true);
    // A click gives the button keyboard focus, taking it from the field being edited, but Tab
    // skips the button.
    button->setFocusPolicy(Qt::ClickFocus);
    // The What's This text holds a short key such as "loadpage", not a sentence for the user, and
    // it is not passed through translation.
    button->setWhatsThis(QString::fromLatin1(help));
    button->setStyleSheet(QString::fromLatin1(token));
    button->setIconSize(QSize(32, 22));
    button->setFlat(true);
    return button;
}

// The 39x39 button shows only its icon; the caption under it is a separate label made by
// smallLabel.
QPushButton* wizardButton(QWidget* parent, const char* name, const char* token)
{
    auto* button = named<QPushButton>(parent, name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(39, 39);
    button->setMaximumSize(39, 39);
    button->setStyleSheet(QString::fromLatin1(token));
    button->setIconSize(QSize(39, 39));
    button->setFlat(true);
    return button;
}

QLabel* smallLabel(QWidget* parent, const char* name)
{
    auto* label = named<QLabel>(parent, name);
    QFont font;
    font.setPointSize(7);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("mac_label"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Each call builds a new tree and points the members at it. The window must not be null, as it is
// used from the first line on. Local variables hold the layouts and containers that get no member;
// those objects still live on in the parent tree and can be found by object name.
void MainFrameForm::setupUi(QMainWindow* window)
{
    formwidgets::namePage(window, "MainFrameForm", 1085, 480);
    // The window cannot be made narrower than 1024 pixels; the 0 sets no minimum height of its
    // own.
    window->setMinimumSize(1024, 0);
    // Makes the Light role fully transparent (alpha 0) in the active, inactive and disabled groups
    // alike, so it does not reappear when the window loses focus. Child widgets inherit the
    // window's palette unless they set their own.
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Light, QBrush(QColor(255, 255, 255, 0)));
    window->setPalette(palette);
    window->setMouseTracking(true);
    window->setStyleSheet(QString());
    window->setTabShape(QTabWidget::Rounded);

    centerMainWidget = named<QWidget>(window, "centerMainWidget");
    centerMainWidget->setMouseTracking(true);
    horizontalLayout_18 = hbox(centerMainWidget, "horizontalLayout_18", 15);
    splitter = named<KvSplitter>(centerMainWidget, "splitter");
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    splitter->setMouseTracking(true);
    splitter->setStyleKey(QStringLiteral("splitterHorWorkflow"));
    splitter->setFrameShape(QFrame::NoFrame);
    splitter->setLineWidth(0);
    splitter->setMidLineWidth(0);
    splitter->setOrientation(Qt::Horizontal);
    splitter->setHandleWidth(1);

    // An explicit minimum width replaces the one the layout would work out from its contents. The
    // pane therefore reports 50 as its minimum, even though the basic page holds buttons 200
    // pixels wide.
    leftMainWidget = named<QWidget>(splitter, "leftMainWidget");
    leftMainWidget->setMinimumSize(50, 0);
    leftMainWidget->setBaseSize(50, 0);
    leftMainWidget->setMouseTracking(true);
    verticalLayout_6 = vbox(leftMainWidget, "verticalLayout_6");
    leftAssetStackWidget = named<SlidingStackedWidget>(leftMainWidget, "leftAssetStackWidget");
    leftAssetStackWidget->setMouseTracking(true);

    // Page 0: the asset panel above the information pane.
    assetsPage = named<QWidget>(nullptr, "assetsPage");
    assetsPage->setStyleSheet(QStringLiteral("navigation_mode_asset_background"));
    verticalLayout_13 = vbox(assetsPage, "verticalLayout_13");
    assetTitle = named<QWidget>(assetsPage, "assetTitle");
    assetTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fixedHeight(assetTitle, 22);
    assetTitle->setStyleSheet(QStringLiteral("assetTitle"));
    horizontalLayout_24 = hbox(assetTitle, "horizontalLayout_24", 0, QMargins(0, 0, 5, 0));
    // The title is centred in the room left of the refresh button, not in the whole bar. In a bar
    // 300 wide with a title 60 wide, the right margin of 5 and the button's 23 leave 272, so each
    // spacer gets 106.
    expanding(horizontalLayout_24);
    titleWorkflowAdvanced_3 = named<QLabel>(assetTitle, "titleWorkflowAdvanced_3");
    fixedHeight(titleWorkflowAdvanced_3, 22);
    // Used again further down for the title of the right pane, so it has to stay in scope for the
    // whole method.
    QFont bold;
    bold.setBold(true);
    bold.setWeight(75);
    titleWorkflowAdvanced_3->setFont(bold);
    titleWorkflowAdvanced_3->setAlignment(Qt::AlignCenter);
    horizontalLayout_24->addWidget(titleWorkflowAdvanced_3);
    expanding(horizontalLayout_24);
    assetsRefresh = named<QPushButton>(assetTitle, "assetsRefresh");
    assetsRefresh->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    assetsRefresh->setMinimumSize(23, 17);
    assetsRefresh->setMaximumSize(23, 17);
    assetsRefresh->setStyleSheet(QStringLiteral("assetRefresh"));
    horizontalLayout_24->addWidget(assetsRefresh);
    verticalLayout_13->addWidget(assetTitle);
    splitter_2 = named<QSplitter>(assetsPage, "splitter_2");
    splitter_2->setStyleSheet(QStringLiteral("splitterVer"));
    splitter_2->setOrientation(Qt::Vertical);
    splitter_2->setHandleWidth(1);
    widget_3 = named<QWidget>(splitter_2, "widget_3");
    verticalLayout_8 = vbox(widget_3, "verticalLayout_8");
    _assetView = named<AssetView>(widget_3, "_assetView");
    // With an Ignored policy the view's size hint no longer influences the splitter, so long asset
    // names cannot widen the pane. The minimum height of 100 is what keeps the view from being
    // squeezed away vertically.
    _assetView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    _assetView->setMinimumSize(0, 100);
    _assetView->setBaseSize(0, 100);
    _assetViewLayout = vbox(_assetView, "_assetViewLayout");
    // An empty nested layout that marks where the asset tree goes. It has no parent until
    // addLayout hands it to _assetViewLayout.
    _layoutAssetTree = new QVBoxLayout;
    _layoutAssetTree->setObjectName(QStringLiteral("_layoutAssetTree"));
    _layoutAssetTree->setContentsMargins(-1, 0, -1, -1);
    _assetViewLayout->addLayout(_layoutAssetTree);
    verticalLayout_8->addWidget(_assetView);
    // addWidget places the widget last, so the asset panel becomes the upper part and
    // _infoDockWidget, added afterwards, the lower one. Code that sets splitter sizes relies on
    // this order.
    splitter_2->addWidget(widget_3);
    _infoDockWidget = named<QWidget>(splitter_2, "_infoDockWidget");
    _infoDockWidget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    _infoDockWidget->setBaseSize(0, 100);
    verticalLayout_2 = vbox(_infoDockWidget, "verticalLayout_2");
    _infoTitle = named<QFrame>(_infoDockWidget, "_infoTitle");
    // The Ignored policy alone would let the layout give this bar any height, but the bounds of 20
    // set next hold it, and the details view below receives the rest.
    _infoTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    fixedHeight(_infoTitle, 20);
    _infoTitle->setLineWidth(0);
    verticalLayout_4 = vbox(_infoTitle, "verticalLayout_4");
    _infoLabel = named<QLabel>(_infoTitle, "_infoLabel");
    _infoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    _infoLabel->setAlignment(Qt::AlignCenter);
    verticalLayout_4->addWidget(_infoLabel);
    verticalLayout_2->addWidget(_infoTitle);
    _infoDetails = named<InfoView>(_infoDockWidget, "_infoDetails");
    _infoDetails->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    verticalLayout_2->addWidget(_infoDetails);
    splitter_2->addWidget(_infoDockWidget);
    verticalLayout_13->addWidget(splitter_2);
    // The pages are created without a parent and get one when they are added to the stack. This
    // first call makes assetsPage index 0; inserting a page before another shifts the indexes of
    // those after it, and with them any index constant such as WorkflowPageIndex.
    leftAssetStackWidget->addWidget(assetsPage);

    // Page 1: the workflow selector with its five sections.
    workflowPage = named<QWidget>(nullptr, "workflowPage");
    workflowPage->setMouseTracking(true);
    verticalLayout_16 = vbox(workflowPage, "verticalLayout_16");
    workflowTitle_2 = titleBar(workflowPage, "workflowTitle_2", "horizontalLayout_21", titleWorkflowAdvanced,
                               "titleWorkflowAdvanced");
    verticalLayout_16->addWidget(workflowTitle_2);
    advancedWorkflowWidget = named<QWidget>(workflowPage, "advancedWorkflowWidget");
    advancedWorkflowWidget->setMouseTracking(true);
    advancedWorkflowWidget->setStyleSheet(QStringLiteral("navigation_mode_background"));
    verticalLayout_24 = vbox(advancedWorkflowWidget, "verticalLayout_24", 2, QMargins(25, 0, 9, 0));
    // This top gap may shrink, as its vertical policy is Preferred, whereas the 20-pixel gaps
    // between the sections are Fixed. On a short pane this space is given up before scrolling
    // starts.
    fixedGap(verticalLayout_24, 20, 25, QSizePolicy::Minimum, QSizePolicy::Preferred);

    // Lays out one section's heading: picture, title, stretch, fold button at the far right. The
    // widgets must already be children of the section that owns into. Four sections use it; the
    // printer section needs an extra picture and builds its own row.
    auto header = [](QBoxLayout* into, const char* name, QLabel* icon, QLabel* title, QPushButton* toggle) {
        auto* row = new QHBoxLayout;
        row->setObjectName(QString::fromLatin1(name));
        row->setContentsMargins(-1, -1, -1, 3);
        row->addWidget(icon);
        row->addWidget(title);
        expanding(row);
        row->addWidget(toggle);
        into->addLayout(row);
    };
    // Creates the section and its layout but does not add the section to verticalLayout_24. Each
    // caller does that once the section is filled, and the order of those calls sets the order on
    // screen.
    auto section = [&](const char* name, const char* layoutName, QVBoxLayout*& layout) {
        auto* created = named<QWidget>(advancedWorkflowWidget, name);
        layout = vbox(created, layoutName);
        // No section is squeezed below what its buttons need (nor below a minimum set on it): on
        // a short screen the selector scrolls rather than laying the buttons over each other.
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        return created;
    };
    // Keeps a section's entries in a widget of their own below the heading, so that they can be
    // hidden together while the heading and its fold button stay visible.
    auto sectionContent = [](QWidget* owner, QBoxLayout* into, const char* name, const char* layoutName,
                             QVBoxLayout*& layout) {
        auto* created = named<QWidget>(owner, name);
        created->setMouseTracking(true);
        layout = vbox(created, layoutName);
        into->addWidget(created);
        return created;
    };

    QVBoxLayout* displayVBox = nullptr;
    displaySectionWidget = section("displaySectionWidget", "displaySectionVBox", displayVBox);
    displaySectionWidget->setMinimumSize(0, 100);
    lblDisplaySectionIcon = pictureLabel(displaySectionWidget, "lblDisplaySectionIcon",
                                         QStringLiteral(":/oxelg2style/LandingPage/Display-icon-39x30.png"));
    label_2 = sectionTitle(displaySectionWidget, "label_2");
    displayWidgetButton = sectionToggle(displaySectionWidget, "displayWidgetButton");
    header(displayVBox, "displaySectionHBox", lblDisplaySectionIcon, label_2, displayWidgetButton);
    QVBoxLayout* displayEntries = nullptr;
    displayWidget = sectionContent(displaySectionWidget, displayVBox, "displayWidget", "verticalLayout_19", displayEntries);
    DisplayProfiling = entry(displayWidget, displayEntries, "DisplayProfiling", "horizontalLayout_32", nullptr,
                             btnDisplayProfiling, "btnDisplayProfiling");
    DisplayAdvancedEditor = entry(displayWidget, displayEntries, "DisplayAdvancedEditor", "advancedEditorHBox", nullptr,
                                  btnAdvancedEditor, "btnAdvancedEditor", false);
    // Here the container, not the button, is pinned to 21 pixels. The button has no fixed height
    // of its own and is limited by the container.
    DisplayLoadCalibration = entry(displayWidget, displayEntries, "DisplayLoadCalibration", "horizontalLayout_6", nullptr,
                                   btnLoadCalibration, "btnLoadCalibration", false);
    fixedHeight(DisplayLoadCalibration, 21);
    DisplayQA = entry(displayWidget, displayEntries, "DisplayQA", "horizontalLayout_33", nullptr, btnDisplayQA,
                      "btnDisplayQA");
    DisplayUniformity = entry(displayWidget, displayEntries, "DisplayUniformity", "horizontalLayout_34", nullptr,
                              btnDisplayUniformity, "btnDisplayUniformity");
    verticalLayout_24->addWidget(displaySectionWidget);
    fixedGap(verticalLayout_24, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);

    QVBoxLayout* projectorVBox = nullptr;
    projectorSectionWidget = section("projectorSectionWidget", "projectorSectionVBox", projectorVBox);
    label_5 = pictureLabel(projectorSectionWidget, "label_5", QStringLiteral(":/oxelg2style/LandingPage/Projector-icon-39x30.png"));
    label_6 = sectionTitle(projectorSectionWidget, "label_6");
    projectorWidgetButton = sectionToggle(projectorSectionWidget, "projectorWidgetButton");
    header(projectorVBox, "projectorSectionHBox", label_5, label_6, projectorWidgetButton);
    QVBoxLayout* projectorEntries = nullptr;
    projectorWidget = sectionContent(projectorSectionWidget, projectorVBox, "projectorWidget", "verticalLayout_22",
                                     projectorEntries);
    // The container names are crossed over: ProjectorQA holds the profiling button.
    ProjectorQA = entry(projectorWidget, projectorEntries, "ProjectorQA", "horizontalLayout_30", "advanced_mode_widget",
                        btnProjectorProfiling, "btnProjectorProfiling");
    // Code that shows or hides projector entries must go by the button inside, not by the
    // container's name: hiding ProjectorProfiling removes btnProjectorQA, and hiding ProjectorQA
    // removes btnProjectorProfiling.
    ProjectorProfiling = entry(projectorWidget, projectorEntries, "ProjectorProfiling", "horizontalLayout_31",
                               "advanced_mode_widget", btnProjectorQA, "btnProjectorQA");
    verticalLayout_24->addWidget(projectorSectionWidget);
    fixedGap(verticalLayout_24, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);

    QVBoxLayout* printerVBox = nullptr;
    printerSectionWidget = section("printerSectionWidget", "printerSectionVBox", printerVBox);
    label_7 = pictureLabel(printerSectionWidget, "label_7", QStringLiteral(":/oxelg2style/LandingPage/Printer-icon-39x30.png"));
    label_8 = sectionTitle(printerSectionWidget, "label_8");
    lblColorSpacePixmap = named<QLabel>(printerSectionWidget, "lblColorSpacePixmap");
    // The width is held at 93 while the height follows the row, so replacing the picture with
    // another of the same width does not shift its neighbours.
    lblColorSpacePixmap->setMinimumSize(93, 0);
    lblColorSpacePixmap->setMaximumSize(93, 16000);
    lblColorSpacePixmap->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/LandingPage/Colorspace-CMYK-93x10.png")));
    lblColorSpacePixmap->setAlignment(Qt::AlignCenter);
    printerWidgetButton = sectionToggle(printerSectionWidget, "printerWidgetButton");
    {
        // The same arrangement as the header lambda, with the colour space picture placed a fixed
        // 20 pixels after the title. The stretch behind it still keeps the fold button at the
        // right edge.
        auto* row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("printerSectionHBox"));
        row->setContentsMargins(-1, -1, -1, 3);
        row->addWidget(label_7);
        row->addWidget(label_8);
        fixedGap(row, 20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row->addWidget(lblColorSpacePixmap);
        expanding(row);
        row->addWidget(printerWidgetButton);
        printerVBox->addLayout(row);
    }
    // This widget holds the device selection as well as the workflow buttons, so hiding it hides
    // cbColorSpace too.
    printerWorkflows = named<QWidget>(printerSectionWidget, "printerWorkflows");
    printerWorkflows->setMinimumSize(0, 210);
    printerWorkflows->setMouseTracking(true);
    QVBoxLayout* printerEntries = vbox(printerWorkflows, "verticalLayout_23", 0, QMargins(0, 6, 0, 0));
    printerEntries->setSizeConstraint(QLayout::SetMinimumSize);   // its 210 do not undercut its buttons
    label_10 = named<QLabel>(printerWorkflows, "label_10");
    label_10->setStyleSheet(QStringLiteral("navigation_mode_background_normal"));
    printerEntries->addWidget(label_10);
    cbColorSpace = named<QComboBox>(printerWorkflows, "cbColorSpace");
    printerEntries->addWidget(cbColorSpace);
    fixedGap(printerEntries, 20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed);
    label_11 = named<QLabel>(printerWorkflows, "label_11");
    label_11->setStyleSheet(QStringLiteral("navigation_mode_background_normal"));
    printerEntries->addWidget(label_11);
    Linearization = entry(printerWorkflows, printerEntries, "Linearization", "horizontalLayout_14", "advanced_mode_widget",
                          btnPrinterLinearization, "btnPrinterLinearization");
    PrinterProfiling = entry(printerWorkflows, printerEntries, "PrinterProfiling", "horizontalLayout_29",
                             "advanced_mode_widget", btnPrinterProfiling, "btnPrinterProfiling");
    OBCProfiling = entry(printerWorkflows, printerEntries, "OBCProfiling", "horizontalLayout_15", "advanced_mode_widget",
                         btnPrinterOBCProfiling, "btnPrinterOBCProfiling");
    btnPrinterOBCProfiling->setEnabled(true);
    PrinterOptimization = entry(printerWorkflows, printerEntries, "PrinterOptimization", "horizontalLayout_16",
                                "advanced_mode_widget", btnPrinterProfileOptimization, "btnPrinterProfileOptimization");
    // These three containers are empty although they bear the names of workflows. btnPrinterQA
    // sits directly in printerWorkflows, while btnTintgridProof and btnDataAnalysis are in the
    // tools section, so hiding one of these containers does not hide the button with the matching
    // name.
    PrinterQA = emptyEntry(printerWorkflows, printerEntries, "PrinterQA", "horizontalLayout_28", "advanced_mode_widget");
    TintgridProof = emptyEntry(printerWorkflows, printerEntries, "TintgridProof", "horizontalLayout_27", "advanced_mode_widget");
    DataAnalysis = emptyEntry(printerWorkflows, printerEntries, "DataAnalysis", "horizontalLayout_17", "advanced_mode_widget");
    PrinterMeasureChart = entry(printerWorkflows, printerEntries, "PrinterMeasureChart", "horizontalLayout_35", nullptr,
                                btnPrinterMeasureChart, "btnPrinterMeasureChart");
    // The next three buttons are added to the list without a container and have to be shown or
    // hidden individually. PrinterMeasureReference and LinkProfiling, created after them, do not
    // contain them.
    btnPrinterMeasureReference = selectorButton(printerWorkflows, "btnPrinterMeasureReference");
    printerEntries->addWidget(btnPrinterMeasureReference);
    btnLinkProfiling = selectorButton(printerWorkflows, "btnLinkProfiling");
    printerEntries->addWidget(btnLinkProfiling);
    btnPrinterQA = selectorButton(printerWorkflows, "btnPrinterQA");
    printerEntries->addWidget(btnPrinterQA);
    PrinterMeasureReference = emptyEntry(printerWorkflows, printerEntries, "PrinterMeasureReference", "horizontalLayout_36", nullptr);
    LinkProfiling = emptyEntry(printerWorkflows, printerEntries, "LinkProfiling", "horizontalLayout_37", nullptr);
    printerVBox->addWidget(printerWorkflows);
    verticalLayout_24->addWidget(printerSectionWidget);
    fixedGap(verticalLayout_24, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);

    QVBoxLayout* scannerVBox = nullptr;
    scannerSectionWidget = section("scannerSectionWidget", "scannerSectionVBox", scannerVBox);
    // This picture comes from a larger resource than those of the other sections, hence the
    // scaling into the 39x30 label.
    label_9 = pictureLabel(scannerSectionWidget, "label_9", QStringLiteral(":/Scanner/Scanner_Icon_large_87x70.png"), true);
    label_12 = sectionTitle(scannerSectionWidget, "label_12");
    scannerWidgetButton = sectionToggle(scannerSectionWidget, "scannerWidgetButton");
    header(scannerVBox, "scannerSectionHBox", label_9, label_12, scannerWidgetButton);
    // The scanner section has no content widget: its only button is a direct child of the section.
    // Folding it means hiding the button itself, since hiding scannerSectionWidget would take the
    // heading and the fold button away as well.
    btnScannerProfiling = selectorButton(scannerSectionWidget, "btnScannerProfiling");
    scannerVBox->addWidget(btnScannerProfiling);
    verticalLayout_24->addWidget(scannerSectionWidget);
    fixedGap(verticalLayout_24, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);

    QVBoxLayout* toolsVBox = nullptr;
    toolsSectionWidget = section("toolsSectionWidget", "toolsSectionVBox", toolsVBox);
    label_13 = pictureLabel(toolsSectionWidget, "label_13", QStringLiteral(":/oxelg2style/LandingPage/Tools-icon-39x30.png"));
    label_14 = sectionTitle(toolsSectionWidget, "label_14");
    toolsWidgetButton = sectionToggle(toolsSectionWidget, "toolsWidgetButton");
    header(toolsVBox, "toolsSectionHBox", label_13, label_14, toolsWidgetButton);
    QVBoxLayout* toolEntries = nullptr;
    toolsWidget = sectionContent(toolsSectionWidget, toolsVBox, "toolsWidget", "verticalLayout_31", toolEntries);
    // Despite its name, ProjectorQA_2 is the container of the tint grid proof button and belongs
    // to the tools section.
    ProjectorQA_2 = entry(toolsWidget, toolEntries, "ProjectorQA_2", "horizontalLayout_39", "advanced_mode_widget",
                          btnTintgridProof, "btnTintgridProof");
    btnLighting = selectorButton(toolsWidget, "btnLighting");
    toolEntries->addWidget(btnLighting);
    btnDataAnalysis = selectorButton(toolsWidget, "btnDataAnalysis");
    toolEntries->addWidget(btnDataAnalysis);
    btnPatchSetEditor = selectorButton(toolsWidget, "btnPatchSetEditor");
    toolEntries->addWidget(btnPatchSetEditor);
    ProjectorProfiling_2 = emptyEntry(toolsWidget, toolEntries, "ProjectorProfiling_2", "horizontalLayout_40",
                                      "advanced_mode_widget");
    verticalLayout_24->addWidget(toolsSectionWidget);
    // Takes up the height left over in a tall pane, so the sections stay packed at the top instead
    // of spreading out. It can shrink to nothing when the pane is short.
    fixedGap(verticalLayout_24, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    // The five sections open are taller than a small laptop's screen leaves the window: they
    // scroll, so that the window never outgrows the screen.
    advancedWorkflowScroll = named<QScrollArea>(workflowPage, "advancedWorkflowScroll");
    advancedWorkflowScroll->setFrameShape(QFrame::NoFrame);
    advancedWorkflowScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    advancedWorkflowScroll->setWidgetResizable(true);
    // The scroll area takes the selector over from workflowPage as its own content. QScrollArea
    // wants the widget's layout to be in place by then, so this comes after the sections are
    // built. Because the area is resizable, the selector follows the viewport's size down to its
    // minimum, and beyond that the vertical bar appears.
    advancedWorkflowScroll->setWidget(advancedWorkflowWidget);
    verticalLayout_16->addWidget(advancedWorkflowScroll);

    widget_4 = named<QWidget>(workflowPage, "widget_4");
    fixedHeight(widget_4, 50);
    widget_4->setMouseTracking(true);
    widget_4->setStyleSheet(QStringLiteral("navigation_mode_background_switcher"));
    {
        QVBoxLayout* column = vbox(widget_4, "verticalLayout_25");
        // The gaps of 16 and 13 and the 16-pixel button add up to 45 of the bar's 50 pixels. Both
        // spacers may grow, so they absorb the remaining 5 and the button keeps its height.
        fixedGap(column, 20, 16, QSizePolicy::Minimum, QSizePolicy::Minimum);
        auto* row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("horizontalLayout_11"));
        row->setSpacing(6);
        row->setContentsMargins(4, -1, 4, -1);
        btnSwitchToSavedWorkflow = switchButton(widget_4, "btnSwitchToSavedWorkflow", true);
        row->addWidget(btnSwitchToSavedWorkflow);
        column->addLayout(row);
        fixedGap(column, 13, 13, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    verticalLayout_16->addWidget(widget_4);
    leftAssetStackWidget->addWidget(workflowPage);

    // Page 2: the basic-mode selector.
    basicPage = named<QWidget>(nullptr, "basicPage");
    basicPage->setMouseTracking(false);
    basicPage->setStyleSheet(QStringLiteral("setuppage"));
    {
        QVBoxLayout* column = vbox(basicPage, "verticalLayout_14");
        workflowTitle = named<QWidget>(basicPage, "workflowTitle");
        workflowTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        fixedHeight(workflowTitle, 19);
        QHBoxLayout* titleRow = hbox(workflowTitle, "horizontalLayout_20");
        expanding(titleRow, 94, 16);
        _titleLabel_2 = named<QLabel>(workflowTitle, "_titleLabel_2");
        fixedHeight(_titleLabel_2, 19);
        _titleLabel_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        titleRow->addWidget(_titleLabel_2);
        expanding(titleRow, 91, 16);
        column->addWidget(workflowTitle);
        workflowWidget = named<QWidget>(basicPage, "workflowWidget");
        workflowWidget->setStyleSheet(QStringLiteral("workflowwidget"));
        // The 70 pixels at the top set the buttons off from the title bar, and the expanding
        // spacers on both sides of widget_2 centre the column of buttons.
        QHBoxLayout* row = hbox(workflowWidget, "horizontalLayout", 0, QMargins(0, 70, 0, 0));
        expanding(row);
        widget_2 = named<QWidget>(workflowWidget, "widget_2");
        widget_2->setMinimumSize(0, 100);
        QVBoxLayout* buttons = vbox(widget_2, "verticalLayout_15");
        const QString landing = QStringLiteral(":/oxelg2style/LandingPage/");
        _displayProfilingButton = basicButton(widget_2, "_displayProfilingButton", landing + "Display_Icon_large_87x70.png");
        _projectorProfilingButton = basicButton(widget_2, "_projectorProfilingButton", landing + "Projector_Icon_large_87x70.png");
        _printerProfilingButton = basicButton(widget_2, "_printerProfilingButton", landing + "Printer_Icon_large_87x70.png");
        _scannerProfilingButton = basicButton(widget_2, "_scannerProfilingButton", QStringLiteral(":/Scanner/Scanner_Icon_large_87x70.png"));
        const QList<QPushButton*> big = {_displayProfilingButton, _projectorProfilingButton, _printerProfilingButton,
                                         _scannerProfilingButton};
        // The list fixes the order on screen, and the check on i puts a gap only between buttons,
        // not above the first. Four buttons of 86 and three gaps of 5 come to 359 pixels, and the
        // expanding spacer after the loop keeps them at the top.
        for (int i = 0; i < big.size(); ++i) {
            if (i > 0)
                fixedGap(buttons, 20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed);
            buttons->addWidget(big[i]);
        }
        fixedGap(buttons, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
        row->addWidget(widget_2);
        expanding(row);
        column->addWidget(workflowWidget);
    }
    leftAssetStackWidget->addWidget(basicPage);

    // Page 3: the saved workflows.
    myWorkflowPage = named<QWidget>(nullptr, "myWorkflowPage");
    myWorkflowPage->setMouseTracking(true);
    myWorkflowPage->setStyleSheet(QStringLiteral("navigation_mode_background"));
    {
        QVBoxLayout* column = vbox(myWorkflowPage, "verticalLayout_18");
        workflowTitle_3 = titleBar(myWorkflowPage, "workflowTitle_3", "horizontalLayout_23", titleWorkflowAdvanced_2,
                                   "titleWorkflowAdvanced_2");
        column->addWidget(workflowTitle_3);
        _savedWorkflowView = named<WorkflowAssetView>(myWorkflowPage, "_savedWorkflowView");
        _savedWorkflowView->setMouseTracking(true);
        _savedWorkflowView->setStyleSheet(QString());
        verticalLayout_28 = vbox(_savedWorkflowView, "verticalLayout_28");
        // An empty nested layout for the saved workflow list, the counterpart of _layoutAssetTree
        // on the first page.
        _layoutSaveWorkflow = new QVBoxLayout;
        _layoutSaveWorkflow->setObjectName(QStringLiteral("_layoutSaveWorkflow"));
        _layoutSaveWorkflow->setContentsMargins(-1, 0, -1, -1);
        verticalLayout_28->addLayout(_layoutSaveWorkflow);
        column->addWidget(_savedWorkflowView);
        widget_8 = named<QWidget>(myWorkflowPage, "widget_8");
        fixedHeight(widget_8, 50);
        widget_8->setMouseTracking(true);
        widget_8->setStyleSheet(QStringLiteral("navigation_mode_background_switcher"));
        QVBoxLayout* switcher = vbox(widget_8, "verticalLayout_26", 0, QMargins(10, 0, 0, 0));
        // Here the gaps of 16 and 8 plus the 16-pixel button use 40 of the 50 pixels, and the
        // spacers share the other 10.
        fixedGap(switcher, 20, 16, QSizePolicy::Minimum, QSizePolicy::Minimum);
        auto* row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("horizontalLayout_12"));
        row->setSpacing(6);
        row->setContentsMargins(4, -1, 4, -1);
        btnSwitchToPresetWorkflow = switchButton(widget_8, "btnSwitchToPresetWorkflow", false);
        row->addWidget(btnSwitchToPresetWorkflow);
        switcher->addLayout(row);
        fixedGap(switcher, 20, 8, QSizePolicy::Minimum, QSizePolicy::Minimum);
        column->addWidget(widget_8);
    }
    leftAssetStackWidget->addWidget(myWorkflowPage);

    // Page 4: the partner-printer selector.
    dastrinWorkflowPage = named<QWidget>(nullptr, "dastrinWorkflowPage");
    {
        QVBoxLayout* outer = vbox(dastrinWorkflowPage, "verticalLayout_3");
        dastrinWorkflowWidget = named<QWidget>(dastrinWorkflowPage, "dastrinWorkflowWidget");
        dastrinWorkflowWidget->setStyleSheet(QStringLiteral("navigation_mode_background"));
        QVBoxLayout* column = vbox(dastrinWorkflowWidget, "verticalLayout_27", 2, QMargins(25, 65, 25, 0));
        // Only the heading label is kept in a member; the picture label exists just under the
        // object name "label_17". The two other headings on this page work the same way.
        label_18 = partnerTitle(dastrinWorkflowWidget, column, "label_17", "label_18");
        btnDastrinCalibration = partnerButton(dastrinWorkflowWidget, "btnDastrinCalibration");
        column->addWidget(btnDastrinCalibration);
        fixedGap(column, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
        label_4 = partnerTitle(dastrinWorkflowWidget, column, "label_3", "label_4");
        // widget_9 and widget_10 are empty placeholders with no member. They hold their places
        // between the heading and the buttons and can be reached by object name only.
        auto* widget_9 = named<QWidget>(dastrinWorkflowWidget, "widget_9");
        vbox(widget_9, "verticalLayout_30");
        column->addWidget(widget_9);
        auto* widget_10 = named<QWidget>(dastrinWorkflowWidget, "widget_10");
        vbox(widget_10, "verticalLayout_32");
        column->addWidget(widget_10);
        auto* widget_11 = named<QWidget>(dastrinWorkflowWidget, "widget_11");
        QVBoxLayout* partnerButtons = vbox(widget_11, "verticalLayout_34");
        btnPembrelDisplayProfiling = partnerButton(widget_11, "btnPembrelDisplayProfiling");
        btnPembrelPrinterProfiling = partnerButton(widget_11, "btnPembrelPrinterProfiling");
        btnPembrelPrinterProfileOptimization = partnerButton(widget_11, "btnPembrelPrinterProfileOptimization");
        btnLinkProfile = partnerButton(widget_11, "btnLinkProfile");
        // The order in the list is the order of the buttons on screen.
        for (QPushButton* b : {btnPembrelDisplayProfiling, btnPembrelPrinterProfiling, btnPembrelPrinterProfileOptimization,
                               btnLinkProfile})
            partnerButtons->addWidget(b);
        column->addWidget(widget_11);
        fixedGap(column, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
        label_20 = partnerTitle(dastrinWorkflowWidget, column, "label_19", "label_20");
        btnManageProfiles = partnerButton(dastrinWorkflowWidget, "btnManageProfiles");
        column->addWidget(btnManageProfiles);
        fixedGap(column, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
        outer->addWidget(dastrinWorkflowWidget);
    }
    leftAssetStackWidget->addWidget(dastrinWorkflowPage);

    // Page 5: help; page 6: the patch viewer.
    helpPage = named<QWidget>(nullptr, "helpPage");
    verticalLayout_9 = vbox(helpPage, "verticalLayout_9");
    _helpDockWidget = named<HelpView>(helpPage, "_helpDockWidget");
    _helpDockWidget->setMinimumSize(50, 0);
    _helpDockWidget->setStyleSheet(QStringLiteral("helpwidget"));
    // The help pane lays itself out; this layout stays an uninstalled child of it.
    verticalLayout_5 = new QVBoxLayout;
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    // setParent only makes the help pane responsible for deleting the layout. Passing the pane to
    // the constructor instead would try to install the layout on it and so interfere with the
    // pane's own arrangement.
    verticalLayout_5->setParent(_helpDockWidget);
    verticalLayout_9->addWidget(_helpDockWidget);
    leftAssetStackWidget->addWidget(helpPage);
    patchViewerPage = named<QWidget>(nullptr, "patchViewerPage");
    verticalLayout_20 = vbox(patchViewerPage, "verticalLayout_20");
    // An empty nested layout that receives the patch viewer. It sets a spacing of 6 itself because
    // it would otherwise inherit 0 from verticalLayout_20.
    verticalLayout_17 = new QVBoxLayout;
    verticalLayout_17->setObjectName(QStringLiteral("verticalLayout_17"));
    verticalLayout_17->setSpacing(6);
    verticalLayout_20->addLayout(verticalLayout_17);
    leftAssetStackWidget->addWidget(patchViewerPage);
    verticalLayout_6->addWidget(leftAssetStackWidget);
    splitter->addWidget(leftMainWidget);

    // Right pane.
    centerWidget = named<QWidget>(splitter, "centerWidget");
    centerWidget->setMouseTracking(true);
    verticalLayout = vbox(centerWidget, "verticalLayout");
    _titleWidget = named<QWidget>(centerWidget, "_titleWidget");
    fixedHeight(_titleWidget, 19);
    // The title label inherits this bold font from its parent and needs no font of its own.
    _titleWidget->setFont(bold);
    {
        QHBoxLayout* outer = hbox(_titleWidget, "horizontalLayout_22");
        auto* row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("horizontalLayout_19"));
        row->setContentsMargins(-1, -1, 0, -1);
        // The two stretches centre the title in the space left of the icons, not in the pane. With
        // the 14-pixel mark, the 35-pixel lock button and the 3-pixel gap all showing, 52 pixels
        // are taken on the right, so the title sits 26 pixels left of the middle.
        expanding(row);
        _titleLabel = named<QLabel>(_titleWidget, "_titleLabel");
        row->addWidget(_titleLabel);
        expanding(row);
        _lblWriteProtect = named<QLabel>(_titleWidget, "_lblWriteProtect");
        _lblWriteProtect->setMinimumSize(14, 14);
        _lblWriteProtect->setMaximumSize(14, 14);
        _lblWriteProtect->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/dravikcheckablebutton/Write-Protected-state-14x14.png")));
        row->addWidget(_lblWriteProtect);
        _lockButton = named<QDravikCheckableButton>(_titleWidget, "_lockButton");
        _lockButton->setMinimumSize(35, 16);
        _lockButton->setMaximumSize(35, 16);
        // Clicking the lock leaves keyboard focus where it is, so a field being edited is not left
        // by the click.
        _lockButton->setFocusPolicy(Qt::NoFocus);
        _lockButton->setIcon(QIcon(QStringLiteral(":/oxelg2style/lockButtonImage.png")));
        _lockButton->setIconSize(QSize(31, 15));
        _lockButton->setCheckable(true);
        _lockButton->setFlat(true);
        row->addWidget(_lockButton);
        fixedGap(row, 3, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        outer->addLayout(row);
    }
    verticalLayout->addWidget(_titleWidget);
    _scrollArea = named<QScrollArea>(centerWidget, "_scrollArea");
    _scrollArea->setMouseTracking(true);
    _scrollArea->setFocusPolicy(Qt::StrongFocus);
    _scrollArea->setStyleSheet(QStringLiteral("mainFrame_scrollbar"));
    _scrollArea->setFrameShape(QFrame::NoFrame);
    _scrollArea->setFrameShadow(QFrame::Plain);
    _scrollArea->setLineWidth(0);
    _scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = named<KvPageHost>(nullptr, "scrollAreaWidgetContents");
    // Only a starting size: the scroll area is set to be resizable and fits the host to its
    // viewport once it is laid out.
    scrollAreaWidgetContents->setGeometry(0, 0, 746, 542);
    scrollAreaWidgetContents->setMouseTracking(true);
    // QScrollArea::setWidget switches autoFillBackground on for the widget it receives. The host's
    // own setting is therefore made after this call, as it would be overwritten if it came
    // earlier.
    _scrollArea->setWidget(scrollAreaWidgetContents);
    // The host itself shows the scroll area's colour where no page covers it, as the scroll area
    // did behind a page of its own.
    scrollAreaWidgetContents->setAutoFillBackground(false);
    verticalLayout->addWidget(_scrollArea);

    _workflowActionFrame = named<QFrame>(centerWidget, "_workflowActionFrame");
    _workflowActionFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fixedHeight(_workflowActionFrame, 58);
    _workflowActionFrame->setMouseTracking(true);
    {
        QHBoxLayout* bar = hbox(_workflowActionFrame, "horizontalLayout_4");
        widget = named<QWidget>(_workflowActionFrame, "widget");
        // Equal minimum and maximum keep the page data block at 450 pixels in width, so a longer
        // translation of the button texts does not push the results area or the wizard buttons
        // around.
        widget->setMinimumSize(450, 0);
        widget->setMaximumSize(450, 16777215);
        widget->setMouseTracking(true);
        QHBoxLayout* pageData = hbox(widget, "horizontalLayout_3");
        fixedGap(pageData, 40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        auto* column = new QVBoxLayout;
        column->setObjectName(QStringLiteral("verticalLayout_7"));
        column->setContentsMargins(-1, 4, -1, 12);
        auto* caption = new QHBoxLayout;
        caption->setObjectName(QStringLiteral("horizontalLayout_2"));
        frame = named<QFrame>(widget, "frame");
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Raised);
        _settingsLabel = smallLabel(widget, "_settingsLabel");
        fixedHeight(_settingsLabel, 15);
        frame_2 = named<QFrame>(widget, "frame_2");
        frame_2->setFrameShape(QFrame::HLine);
        frame_2->setFrameShadow(QFrame::Raised);
        caption->addWidget(frame);
        caption->addWidget(_settingsLabel);
        caption->addWidget(frame_2);
        column->addLayout(caption);
        auto* pair = new QHBoxLayout;
        pair->setObjectName(QStringLiteral("horizontalLayout_5"));
        _importButton = actionButton(widget, "_importButton", "loadpage", "mac_btn_left");
        _saveButton = actionButton(widget, "_saveButton", "savepage", "mac_btn_right");
        pair->addWidget(_importButton);
        pair->addWidget(_saveButton);
        column->addLayout(pair);
        pageData->addLayout(column);
        fixedGap(pageData, 100, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        bar->addWidget(widget);
        // Takes the spare width of the bar, which keeps the results area and the wizard buttons at
        // the right edge as the window grows.
        fixedGap(bar, 100, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        // Created with an empty layout, so it asks for no width until something is added to
        // verticalLayout_10.
        _resultsWidget = named<QWidget>(_workflowActionFrame, "_resultsWidget");
        verticalLayout_10 = vbox(_resultsWidget, "verticalLayout_10");
        bar->addWidget(_resultsWidget);
        auto* back = new QVBoxLayout;
        back->setObjectName(QStringLiteral("verticalLayout_12"));
        // Of the frame's 58 pixels, the margins take 3 and the button 39, leaving 16 for the label
        // beneath, which is why smallLabel uses a 7-point font. The 4 on the right here and the 4
        // on the left of the next column put 8 pixels between the two buttons.
        back->setContentsMargins(-1, 2, 4, 1);
        _backButton = wizardButton(_workflowActionFrame, "_backButton", "wizard_btn_home");
        _backLabel = smallLabel(_workflowActionFrame, "_backLabel");
        back->addWidget(_backButton);
        back->addWidget(_backLabel);
        bar->addLayout(back);
        auto* next = new QVBoxLayout;
        next->setObjectName(QStringLiteral("verticalLayout_11"));
        next->setContentsMargins(4, 2, -1, 1);
        _nextButton = wizardButton(_workflowActionFrame, "_nextButton", "wizard_btn_next");
        _nextLabel = smallLabel(_workflowActionFrame, "_nextLabel");
        next->addWidget(_nextButton);
        next->addWidget(_nextLabel);
        bar->addLayout(next);
        fixedGap(bar, 10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    verticalLayout->addWidget(_workflowActionFrame);
    _workflowFrame = named<WorkflowView>(centerWidget, "_workflowFrame");
    _workflowFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // With the title bar at 19, the action bar at 58 and this strip at 150, 227 pixels of the
    // right pane are fixed. The scroll area is the one part that stretches: in a pane 700 high it
    // gets 473, and hiding the strip gives it 150 more.
    fixedHeight(_workflowFrame, 150);
    verticalLayout->addWidget(_workflowFrame);
    splitter->addWidget(centerWidget);
    horizontalLayout_18->addWidget(splitter);
    // The window takes ownership of the central widget here, as it does of the menu bar and status
    // bar set below.
    window->setCentralWidget(centerMainWidget);

    menuBar = named<QMenuBar>(window, "menuBar");
    menuBar->setGeometry(0, 0, 1085, 26);
    window->setMenuBar(menuBar);
    statusBar = named<QStatusBar>(window, "statusBar");
    statusBar->setMinimumHeight(33);
    window->setStatusBar(statusBar);

    // Has to come after everything above, because retranslateUi writes to widgets from every part
    // of the form without checking for null.
    retranslateUi(window);
    // Done last, when all seven pages are in the stack, since an index can only be selected once
    // its page exists.
    leftAssetStackWidget->setCurrentIndex(WorkflowPageIndex);
}

// Can be called again after a language change, because every text is looked up at the time of the
// call. A repeated call also puts the default texts back: a window title, pane title or button
// caption changed at run time, such as that of _titleLabel or _nextLabel, has to be set again
// afterwards.
void MainFrameForm::retranslateUi(QMainWindow* window)
{
    // The context "MainFrameForm" is part of the lookup key. Renaming it, or changing an English
    // source text, means existing translations no longer match and the English text is shown.
    const auto tr = [](const char* text) { return QCoreApplication::translate("MainFrameForm", text); };
    window->setWindowTitle(tr("Quorlen"));
    titleWorkflowAdvanced_3->setText(tr("Assets"));
    assetsRefresh->setToolTip(tr("Refresh Assets"));
    assetsRefresh->setText(QString());
    _infoLabel->setText(tr("Information"));
    titleWorkflowAdvanced->setText(tr("Workflow Selector"));
    lblDisplaySectionIcon->setText(QString());
    label_2->setText(tr("Display"));
    label_5->setText(QString());
    label_6->setText(tr("Projector"));
    label_7->setText(QString());
    label_8->setText(tr("Printer"));
    lblColorSpacePixmap->setText(QString());
    label_10->setText(tr("Device selection:"));
    label_11->setText(tr("Workflow selection:"));
    label_9->setText(QString());
    label_12->setText(tr("Scanner"));
    label_13->setText(QString());
    label_14->setText(tr("Tools"));
    btnSwitchToSavedWorkflow->setText(tr("Switch to saved workflows"));
    _titleLabel_2->setText(tr("Workflow Selector"));
    // The line break keeps the caption within the width left beside the icon, so translations need
    // one as well.
    _displayProfilingButton->setText(tr("Display\nProfiling"));
    _projectorProfilingButton->setText(tr("Projector\nProfiling"));
    _printerProfilingButton->setText(tr("Printer\nProfiling"));
    _scannerProfilingButton->setText(tr("Scanner\nProfiling"));
    titleWorkflowAdvanced_2->setText(tr("Workflow Selector"));
    btnSwitchToPresetWorkflow->setText(tr("Switch to preset workflows"));
    label_18->setText(tr("Printer Calibration"));
    btnDastrinCalibration->setText(tr("Calibrate My Dastrin 7800"));
    label_4->setText(tr("Build Color Correction"));
    btnPembrelDisplayProfiling->setText(tr("Display Profiling"));
    btnPembrelPrinterProfiling->setText(tr("Printer Profiling"));
    btnPembrelPrinterProfileOptimization->setText(tr("Printer Profile Optimization"));
    btnLinkProfile->setText(tr("Custom Color Correction"));
    label_20->setText(tr("Tools"));
    btnManageProfiles->setText(tr("Manage Profiles"));
    _titleLabel->setText(tr("Profile Settings"));
    _lblWriteProtect->setText(QString());
    _lockButton->setToolTip(tr("Lock/Unlock settings"));
    _lockButton->setText(QString());
    _settingsLabel->setText(tr("Page Data"));
    _importButton->setToolTip(tr("Load page settings."));
    _importButton->setText(tr("Load"));
    _saveButton->setToolTip(tr("Save page settings."));
    _saveButton->setText(tr("Save"));
    _backButton->setStatusTip(QString());
    _backButton->setText(QString());
    _backLabel->setText(tr("Home"));
    _nextButton->setStatusTip(QString());
    _nextButton->setText(QString());
    _nextLabel->setText(tr("Next"));
    // Clears the style sheets of these six widgets on every call, so a style sheet given to one of
    // them has to be applied after retranslateUi, not before. The casts are needed because a
    // braced list in a range-based for must have elements of one type; leftMainWidget and
    // _infoDockWidget are QWidget pointers already.
    for (QWidget* w : {leftMainWidget, static_cast<QWidget*>(_assetView), _infoDockWidget, static_cast<QWidget*>(_workflowFrame),
                       static_cast<QWidget*>(menuBar), static_cast<QWidget*>(statusBar)})
        w->setStyleSheet(QString());
}
