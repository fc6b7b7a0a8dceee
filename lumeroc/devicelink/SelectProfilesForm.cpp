/*
 * Builds the widget tree of the profile selection page and fills in its texts. setupUi creates the
 * widgets top down, the fixed-width column of folding sections first and then the area with the
 * prompt and the gamut view, and stores those the page needs in the form's members. The small
 * helpers in the unnamed namespace give rows, section buttons and labels one common geometry, so
 * that the sections line up. setupUi ends by calling retranslateUi, which dereferences the members
 * unchecked and so needs the finished tree. The members are plain pointers: the widgets belong to
 * their Qt parents and go away with the page.
 */
#include "SelectProfilesForm.h"

#include "DravikStyleSliderWidget.h"
#include "FoldingSectionIcon.h"
#include "FormWidgets.h"
#include "GamutWindow.h"
#include "IlluminationConditionWidget.h"
#include "LinkPatchIcon.h"
#include "MeasurementConditionWidget.h"
#include "ResourcePictures.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Each call returns a new item, because the layout it is added to takes ownership and deletes it;
// one item must not be shared between rows.
QSpacerItem* gap()
{
    return new QSpacerItem(7, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

// Takes up spare width only. The width given is a size hint, not a minimum, so the item can shrink
// below it when the row gets tight.
QSpacerItem* stretch(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// A row of the form: `left`, the gap, `right` and the stretch, without spacing; laid into `row`
// where given (a widget's own layout), into a new layout otherwise.
QHBoxLayout* pairRow(QWidget* left, QWidget* right, QHBoxLayout* row = nullptr)
{
    // A row passed in is already installed on its widget. One created here has no parent, so the
    // caller has to add it to another layout, which then owns it.
    if (!row)
        row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(left);
    row->addItem(gap());
    row->addWidget(right);
    row->addItem(stretch(40, 0));
    return row;
}

// The vertical counterpart of stretch(): it takes up spare height, and h is again only a hint.
QSpacerItem* verticalStretch(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// The selection pages' widgets track no mouse unless asked (the settings form's do).
template <typename T>
T* make(QWidget* parent, const char* name, const char* help = nullptr, bool tracking = false)
{
    return formwidgets::make<T>(parent, name, help, tracking);
}

// Tracking is switched on here because Qt otherwise reports mouse moves over a widget only while a
// button is held down.
QFrame* divider(QWidget* parent, const char* name)
{
    QFrame* line = formwidgets::divider(parent, name);
    line->setMouseTracking(true);
    return line;
}

// The height is fixed at 24 pixels; the width may vary between minWidth and maxWidth, and equal
// values fix it as well. The button starts checked, which matches the sections, as setupUi hides
// none of them. Folding itself is left to whoever connects to the button.
QPushButton* sectionButton(QWidget* parent, const char* name, const char* help, int minWidth, int maxWidth)
{
    auto* b = make<QPushButton>(parent, name, help, true);
    b->setMinimumSize(minWidth, 24);
    b->setMaximumSize(maxWidth, 24);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    b->setStyleSheet(QStringLiteral("expandablebutton"));
    // font() gives the widget's current font, and the changes go to this copy, so they take effect
    // only through setFont below.
    QFont font = b->font();
    font.setPointSize(11);
    font.setBold(true);
    font.setWeight(75);
    b->setFont(font);
    b->setIcon(foldingSectionIcon());
    // This has to come before setChecked(true), which Qt ignores on a button that is not
    // checkable.
    b->setCheckable(true);
    b->setFlat(true);
    b->setChecked(true);
    return b;
}

// The name column of a section row. With 180 pixels for the label and 7 for the gap, the values
// start at 187 in each row built this way. The 180 pixel section buttons with a summary beside
// them use the same sum, so summary and value stand under each other.
QLabel* rowLabel(QWidget* parent, const char* name, const char* help)
{
    auto* l = make<QLabel>(parent, name, help, true);
    l->setMinimumSize(180, 24);
    l->setMaximumSize(180, 24);
    l->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    return l;
}

// Unlike rowLabel it sets no size, so the label follows its text; a caller that needs a fixed
// height sets it afterwards. Bold is taken out explicitly, so the value stays in normal weight
// even if the font it inherits is bold.
QLabel* dataLabel(QWidget* parent, const char* name, const char* help)
{
    auto* l = make<QLabel>(parent, name, help, true);
    l->setStyleSheet(QStringLiteral("datalabel"));
    QFont font = l->font();
    font.setBold(false);
    font.setWeight(50);
    l->setFont(font);
    return l;
}

// The image is a file name below the minibuttons resource folder: "Cyan-patch-14x14.png" becomes
// ":/oxelg2style/minibuttons/Cyan-patch-14x14.png". The icon size is set to the same 14 by 14
// pixels.
QPushButton* showButton(QWidget* parent, const char* name, const char* style, const char* image, const QColor& ink)
{
    auto* b = make<QPushButton>(parent, name, "");
    b->setMinimumSize(26, 22);
    b->setMaximumSize(26, 22);
    b->setStyleSheet(QLatin1String(style));
    b->setIcon(linkPatchIcon(QStringLiteral(":/oxelg2style/minibuttons/") + QLatin1String(image), ink));
    b->setIconSize(QSize(14, 14));
    b->setCheckable(true);
    // Sibling buttons must not switch each other off, since both gamuts can be shown at the same
    // time.
    b->setAutoExclusive(false);
    b->setFlat(true);
    b->setAutoFillBackground(false);
    // Starts off, while the workflow's showSourceGamut and showDestinationGamut start as true.
    // Nothing in this form carries one over to the other.
    b->setChecked(false);
    return b;
}

// A folding section of one row, laid into `column`: its button and summary on a header row, then the
// section widget (its own layout of type BodyLayout) holding the row's name and value. `names`:
// the object names of the button, the summary, the section widget, the name and the value.
template <class BodyLayout>
std::tuple<QPushButton*, QLabel*, QWidget*, QLabel*, QLabel*>
infoSection(QWidget* parent, QVBoxLayout* column, const char* help, const char* bodyHelp, const char* const (&names)[5])
{
    // Adds exactly two items to the column, the header row and the body widget. The item numbers
    // in setupUi and its setStretch call count on that.
    QPushButton* button = sectionButton(parent, names[0], help, 180, 180);
    QLabel* summary = dataLabel(parent, names[1], help);
    column->addLayout(pairRow(button, summary));
    // Name and value are children of one body widget, so hiding that widget folds the whole row
    // away while the button and the summary stay visible.
    auto* body = make<QWidget>(parent, names[2], bodyHelp, true);
    auto* bodyLayout = new BodyLayout(body);
    bodyLayout->setSpacing(0);
    // This layout is installed on a widget, where the style's default margins would apply and push
    // the row out of line with the header above it.
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* name = rowLabel(body, names[3], help);
    QLabel* value = dataLabel(body, names[4], help);
    QHBoxLayout* row = pairRow(name, value);
    // A margin of -1 means the default, which is 0 for a layout nested in another, so the row adds
    // no indent of its own.
    row->setContentsMargins(-1, 0, -1, -1);
    bodyLayout->addLayout(row);
    column->addWidget(body);
    // The order is the same as in `names`, and the std::tie lists in setupUi have to follow it.
    return {button, summary, body, name, value};
}

} // namespace

// Meant to run once per page: a widget holds only one layout, and a second run would also
// overwrite the members with new widgets while the first ones still hang on the page.
void SelectProfilesForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "SelectProfilesForm", 962, 648);
    page->setMouseTracking(true);
    page->setAcceptDrops(false);
    page->setStyleSheet(QStringLiteral("setuppage"));

    auto* horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    _controlWidget = make<QWidget>(page, "_controlWidget", nullptr, true);
    // Equal minimum and maximum width pin this column at 450 pixels despite the Expanding policy,
    // so extra page width goes to the right column.
    _controlWidget->setMinimumSize(450, 0);
    _controlWidget->setMaximumSize(450, QWIDGETSIZE_MAX);
    _controlWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _controlWidget->setAcceptDrops(false);
    auto* verticalLayout = formwidgets::tightBox<QVBoxLayout>(_controlWidget, nullptr);

    auto* titleLayout = new QHBoxLayout;
    titleLayout->setSpacing(6);
    label = make<QLabel>(_controlWidget, "label");
    label->setMaximumSize(25, 25);
    label->setPixmap(QPixmap(QStringLiteral(":/Profile-icon-16x16.png")));
    _titleLabel = make<QLabel>(_controlWidget, "_titleLabel");
    _titleLabel->setMinimumSize(0, 26);
    _titleLabel->setMaximumSize(QWIDGETSIZE_MAX, 52);
    _titleLabel->setStyleSheet(QStringLiteral("headline"));
    _titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    titleLayout->addWidget(label);
    titleLayout->addWidget(_titleLabel);
    titleLayout->addItem(stretch(40, 20));
    // The number at the end of this line and of the ones like it is the item's index in
    // verticalLayout, counted from 0. Adding or removing an item shifts all later ones, including
    // the index used by setStretch near the end.
    verticalLayout->addLayout(titleLayout);                                 // 0
    measurementLine = divider(_controlWidget, "measurementLine");
    verticalLayout->addWidget(measurementLine);                             // 1

    auto* profileDistributionLayout = new QHBoxLayout;
    profileDistributionLayout->setSpacing(0);
    // Not held at 180 pixels like the other section buttons, so its longer text has room. This
    // header row has no summary label, only the stretch.
    measurementsButton = sectionButton(_controlWidget, "measurementsButton", "measurementcondition", 100, QWIDGETSIZE_MAX);
    profileDistributionLayout->addWidget(measurementsButton);
    profileDistributionLayout->addItem(stretch(248, 0));
    verticalLayout->addLayout(profileDistributionLayout);                   // 2

    measurementCondWidget = make<QWidget>(_controlWidget, "measurementCondWidget", "measurementcondition", true);
    measurementCondWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Kept in a member, while the form's other layouts are locals, so that the page can reach the
    // rows of this section.
    verticalLayout_6 = formwidgets::tightBox<QVBoxLayout>(measurementCondWidget, nullptr);
    measurementConditionWidget = make<MeasurementConditionWidget>(measurementCondWidget, "measurementConditionWidget", "KVGA", true);
    measurementConditionWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout_6->addWidget(measurementConditionWidget);
    lblMeasurementBacking = make<QLabel>(measurementCondWidget, "lblMeasurementBacking", "measurementbacking", true);
    lblMeasurementBacking->setMinimumSize(180, 24);
    // The width has a minimum but no maximum: a longer text can widen the label, and the value
    // beside it then starts further right than 187.
    lblMeasurementBacking->setMaximumSize(QWIDGETSIZE_MAX, 24);
    lblMeasurementBacking->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    lblMeasGeo = dataLabel(measurementCondWidget, "lblMeasGeo", "measurementbacking");
    lblMeasGeo->setMinimumSize(0, 24);
    lblMeasGeo->setMaximumSize(QWIDGETSIZE_MAX, 24);
    // AutoText lets Qt recognise markup, which the first text from retranslateUi uses; a plain
    // text set later is shown as it is.
    lblMeasGeo->setTextFormat(Qt::AutoText);
    lblMeasGeo->setAlignment(Qt::AlignLeft | Qt::AlignLeading | Qt::AlignVCenter);
    verticalLayout_6->addLayout(pairRow(lblMeasurementBacking, lblMeasGeo));
    illuminationWidget = make<IlluminationConditionWidget>(measurementCondWidget, "illuminationWidget", "measurementcondition", true);
    illuminationWidget->setStyleSheet(QString());
    verticalLayout_6->addWidget(illuminationWidget);
    verticalLayout->addWidget(measurementCondWidget);                       // 3
    line_3 = divider(_controlWidget, "line_3");
    verticalLayout->addWidget(line_3);                                      // 4

    // Three of the five pointers are QLabel, so the compiler does not notice if the summary, the
    // name and the value are swapped. Check the order against infoSection when changing it.
    std::tie(printerButton, lblPrinterInfo, printerWidget, lblMeasurementCondition_3, lblPrinterType) =
        infoSection<QHBoxLayout>(_controlWidget, verticalLayout, "linkprintertype", "printertype",
                                 {"printerButton", "lblPrinterInfo", "printerWidget", "lblMeasurementCondition_3",
                                  "lblPrinterType"});                    // 5, 6
    line_5 = divider(_controlWidget, "line_5");
    verticalLayout->addWidget(line_5);                                      // 7

    std::tie(paperButton, lblPaperInfo, paperWidget, label_3, lblPaperType) = infoSection<QVBoxLayout>(
        _controlWidget, verticalLayout, "linkpapertype", "papertype",
        {"paperButton", "lblPaperInfo", "paperWidget", "label_3", "lblPaperType"}); // 8, 9
    line_4 = divider(_controlWidget, "line_4");
    verticalLayout->addWidget(line_4);                                      // 10

    auto* horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(-1, -1, -1, 0);
    // Built by hand and not with infoSection, because this header has no summary and the body
    // holds two rows, the media type and the custom value.
    btnSmoothing = sectionButton(_controlWidget, "btnSmoothing", "smoothing", 180, 180);
    horizontalLayout_4->addWidget(btnSmoothing);
    horizontalLayout_4->addItem(stretch(40, 0));
    verticalLayout->addLayout(horizontalLayout_4);                          // 11
    smoothingWidget = make<QWidget>(_controlWidget, "smoothingWidget", "smoothing", true);
    auto* verticalLayout_7 = formwidgets::tightBox<QVBoxLayout>(smoothingWidget, nullptr);
    label_6 = rowLabel(smoothingWidget, "label_6", "smoothing");
    cbSmoothingType = make<QComboBox>(smoothingWidget, "cbSmoothingType", "smoothing", true);
    cbSmoothingType->setMinimumSize(150, 0);
    auto* horizontalLayout_6 = pairRow(label_6, cbSmoothingType);
    horizontalLayout_6->setContentsMargins(-1, -1, -1, 0);
    verticalLayout_7->addLayout(horizontalLayout_6);
    // The slider row has a widget of its own, so it can be shown or hidden apart from the media
    // type row. The form leaves it visible.
    customSmoothingWidget = make<QWidget>(smoothingWidget, "customSmoothingWidget", "smoothing", true);
    auto* horizontalLayout_5 = new QHBoxLayout(customSmoothingWidget);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    label_5 = rowLabel(customSmoothingWidget, "label_5", "smoothing");
    sliderSmoothing = make<DravikStyleSliderWidget>(customSmoothingWidget, "sliderSmoothing", "smoothing", true);
    // The slider is fixed at 232 pixels. Label, gap and slider come to 180 + 7 + 232 = 419, which
    // fits into the 450 of the column and leaves 31 for the stretch and any outer margins.
    sliderSmoothing->setMinimumSize(232, 0);
    sliderSmoothing->setMaximumSize(232, QWIDGETSIZE_MAX);
    pairRow(label_5, sliderSmoothing, horizontalLayout_5);
    verticalLayout_7->addWidget(customSmoothingWidget);
    verticalLayout->addWidget(smoothingWidget);                             // 12
    line_6 = divider(_controlWidget, "line_6");
    verticalLayout->addWidget(line_6);                                      // 13
    // Collects the free height below the last section, so that the sections stay together at the
    // top when some are folded.
    verticalLayout->addItem(verticalStretch(358, 158));                     // 14
    horizontalLayout->addWidget(_controlWidget);

    // The right column.
    auto* verticalLayout_3 = new QVBoxLayout;
    _colorChartWidget = make<QWidget>(page, "_colorChartWidget", nullptr, true);
    _colorChartWidget->setMinimumSize(460, 0);
    // Qt offers a drag to the innermost widget under the mouse that accepts drops and then to its
    // parents. The left column and the page have drops switched off, so within this form only this
    // area and viewStackedWidget inside it can take one.
    _colorChartWidget->setAcceptDrops(true);
    auto* verticalLayout_4 = formwidgets::tightBox<QVBoxLayout>(_colorChartWidget, nullptr);
    widgetContainer = make<QWidget>(_colorChartWidget, "widgetContainer", nullptr, true);
    widgetContainer->setStyleSheet(QStringLiteral("miniframe"));
    auto* verticalLayout_17 = formwidgets::tightBox<QVBoxLayout>(widgetContainer, nullptr);
    profileViewStackedWidget = make<QStackedWidget>(widgetContainer, "profileViewStackedWidget", nullptr, true);

    // Created without a parent; addWidget on the stack below takes it over. The order of those
    // addWidget calls sets the indices: 0 for this prompt page, 1 for optionsPage.
    profilePromptPage = new QWidget;
    profilePromptPage->setObjectName(QStringLiteral("profilePromptPage"));
    auto* verticalLayout_5 = formwidgets::spacedBox<QVBoxLayout>(profilePromptPage, 0, QMargins(20, 20, 20, 20));
    // Matching stretches above and below, and left and right of each row, keep the picture and the
    // prompt centred at any size.
    verticalLayout_5->addItem(verticalStretch(20, 89));
    auto* horizontalLayout_12 = new QHBoxLayout;
    horizontalLayout_12->setSpacing(0);
    label_2 = make<QLabel>(profilePromptPage, "label_2");
    label_2->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/Profile-icon-disabled-75x75.png")));
    horizontalLayout_12->addItem(stretch(40, 20));
    horizontalLayout_12->addWidget(label_2);
    horizontalLayout_12->addItem(stretch(40, 20));
    verticalLayout_5->addLayout(horizontalLayout_12);
    auto* horizontalLayout_10 = new QHBoxLayout;
    horizontalLayout_10->setSpacing(0);
    lblProfilePrompt = make<QLabel>(profilePromptPage, "lblProfilePrompt");
    lblProfilePrompt->setStyleSheet(QStringLiteral("gray_text"));
    horizontalLayout_10->addItem(stretch(40, 20));
    horizontalLayout_10->addWidget(lblProfilePrompt);
    horizontalLayout_10->addItem(stretch(40, 20));
    verticalLayout_5->addLayout(horizontalLayout_10);
    verticalLayout_5->addItem(verticalStretch(20, 89));
    profileViewStackedWidget->addWidget(profilePromptPage);

    optionsPage = new QWidget;
    optionsPage->setObjectName(QStringLiteral("optionsPage"));
    optionsPage->setMouseTracking(true);
    auto* verticalLayout_19 = formwidgets::tightBox<QVBoxLayout>(optionsPage, nullptr);
    widget_4 = make<QWidget>(optionsPage, "widget_4", nullptr, true);
    widget_4->setMinimumSize(400, 0);
    auto* verticalLayout_16 = formwidgets::tightBox<QVBoxLayout>(widget_4, nullptr);
    viewStackedWidget = make<QStackedWidget>(widget_4, "viewStackedWidget", nullptr, true);
    viewStackedWidget->setMinimumSize(200, 200);
    viewStackedWidget->setAcceptDrops(true);
    gamutPage = new QWidget;
    gamutPage->setObjectName(QStringLiteral("gamutPage"));
    auto* verticalLayout_15 = new QVBoxLayout(gamutPage);
    widget_3 = make<QWidget>(gamutPage, "widget_3");
    widget_3->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    widget_3->setAutoFillBackground(false);
    auto* verticalLayout_8 = new QVBoxLayout(widget_3);
    verticalLayout_8->setSpacing(20);
    verticalLayout_8->setContentsMargins(20, 20, 20, 20);
    titleBarWidget = make<QWidget>(widget_3, "titleBarWidget");
    titleBarWidget->setMinimumSize(400, 28);
    titleBarWidget->setMaximumSize(100000, 28);
    titleBarWidget->setStyleSheet(QStringLiteral("minititlebar"));
    widget = make<QWidget>(titleBarWidget, "widget");
    // titleBarWidget has no layout, so this rectangle is fixed and does not follow the width of
    // the bar. Anything added to the grid has to fit into 442 by 27 pixels.
    widget->setGeometry(0, 0, 442, 27);
    auto* gridLayout = new QGridLayout(widget);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // The grid is one row of seven columns: stretch, source button and label, stretch, destination
    // button and label, fixed end piece. Columns 0 and 3 share the spare width; column 6 keeps its
    // 88 pixels.
    gridLayout->addItem(new QSpacerItem(88, 25, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0, 1, 1);
    _btnShowSource = showButton(widget, "_btnShowSource", "minibutton_left", "Cyan-patch-14x14.png", QColor(0, 160, 227));
    gridLayout->addWidget(_btnShowSource, 0, 1, 1, 1);
    label_7 = make<QLabel>(widget, "label_7");
    gridLayout->addWidget(label_7, 0, 2, 1, 1);
    gridLayout->addItem(new QSpacerItem(28, 17, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3, 1, 1);
    _btnShowDestination = showButton(widget, "_btnShowDestination", "minibutton_right", "Magenta-patch-14x14.png", QColor(229, 0, 126));
    gridLayout->addWidget(_btnShowDestination, 0, 4, 1, 1);
    label_8 = make<QLabel>(widget, "label_8");
    gridLayout->addWidget(label_8, 0, 5, 1, 1);
    gridLayout->addItem(new QSpacerItem(88, 18, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 6, 1, 1);
    verticalLayout_8->addWidget(titleBarWidget);
    gamutWidget = new GamutWindow(widget_3);
    gamutWidget->setObjectName(QStringLiteral("gamutWidget"));
    gamutWidget->setMinimumSize(200, 350);
    // The title bar is capped at 28 pixels and the hint below only prefers its height, so the
    // Expanding policy here gives the extra height to the gamut view.
    gamutWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    gamutWidget->setStyleSheet(QStringLiteral("background-color: transparent;"));
    verticalLayout_8->addWidget(gamutWidget);
    label_4 = make<QLabel>(widget_3, "label_4");
    label_4->setStyleSheet(QStringLiteral("gray_text"));
    label_4->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Without wrapping, this long sentence would set the minimum width of the whole right column.
    label_4->setWordWrap(true);
    verticalLayout_8->addWidget(label_4);
    verticalLayout_15->addWidget(widget_3);
    viewStackedWidget->addWidget(gamutPage);
    verticalLayout_16->addWidget(viewStackedWidget);
    verticalLayout_19->addWidget(widget_4);
    profileViewStackedWidget->addWidget(optionsPage);
    verticalLayout_17->addWidget(profileViewStackedWidget);
    verticalLayout_4->addWidget(widgetContainer);
    verticalLayout_3->addWidget(_colorChartWidget);
    // MinimumExpanding makes 50 pixels a true minimum, unlike the spacers from verticalStretch(),
    // which can shrink to nothing.
    verticalLayout_3->addItem(new QSpacerItem(358, 50, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    horizontalLayout->addLayout(verticalLayout_3);
    // Item 14 is the vertical spacer added last, and it gets the spare height. The call must come
    // after that item is added, since Qt ignores an index that does not exist yet.
    verticalLayout->setStretch(14, 1);

    retranslateUi(page);
    // A stack shows the first page added to it, here the prompt, so the gamut view has to be
    // selected explicitly.
    profileViewStackedWidget->setCurrentIndex(1);
    viewStackedWidget->setCurrentIndex(0);
}

// Can be called again after a language change, but it puts the initial texts back: the title, the
// printer and paper labels and the measurement geometry lose what was written into them since, and
// the caller has to fill them again.
void SelectProfilesForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(tr("Form"));
    label->setText(QString());
    // A QLabel shows either text or a pixmap, and setting one replaces the other, so the picture
    // is set again after the text.
    label->setPixmap(QPixmap(QStringLiteral(":/Profile-icon-16x16.png")));
    _titleLabel->setText(tr("Profile Name"));
    measurementsButton->setText(tr("Measurement Data Parameters"));
    lblMeasurementBacking->setText(tr("Measurement geometry:"));
    lblMeasGeo->setText(tr("<html><head/><body><p><span style=\" font-size:8pt;\">?</span></p></body></html>"));
    printerButton->setText(tr("Printer Information"));
    lblPrinterInfo->setWhatsThis(tr("linkprintertype"));
    lblPrinterInfo->setText(tr("Printer Information"));
    lblMeasurementCondition_3->setText(tr("Type:"));
    lblPrinterType->setWhatsThis(tr("linkprintertype"));
    lblPrinterType->setText(tr("Printer Type"));
    paperButton->setText(tr("Paper Information"));
    lblPaperInfo->setWhatsThis(tr("linkpapertype"));
    lblPaperInfo->setText(tr("Paper Information"));
    label_3->setText(tr("Type:"));
    lblPaperType->setWhatsThis(tr("linkpapertype"));
    lblPaperType->setText(tr("Paper Type"));
    btnSmoothing->setText(tr("Smoothing"));
    label_6->setText(tr("Media Type:"));
    // Without clear() a second call would leave eight entries instead of four. Emptying and
    // refilling also moves the selection back to the first entry and emits index change signals,
    // which connected slots will receive.
    cbSmoothingType->clear();
    // The values in brackets are only part of the text, as no item data is attached. Code that
    // goes by index depends on this order: 0 default, 1 none, 2 newspaper, 3 custom.
    cbSmoothingType->addItems({tr("Default (50)"), tr("None (0)"), tr("Newspaper (100)"), tr("Custom...")});
    label_5->setText(tr("Custom:"));
    lblProfilePrompt->setText(tr("Load or drop a profile."));
    // The show buttons carry only an icon, so the tooltip and the label beside each one have to
    // name it.
    _btnShowSource->setToolTip(tr("Source Gamut"));
    _btnShowSource->setText(QString());
    label_7->setText(tr("Source"));
    _btnShowDestination->setToolTip(tr("Destination Gamut"));
    _btnShowDestination->setText(QString());
    label_8->setText(tr("Destination"));
    label_4->setText(tr("Use the left mouse button to rotate the view, the right button to move and the mouse wheel "
                        "to zoom in and out."));
}
