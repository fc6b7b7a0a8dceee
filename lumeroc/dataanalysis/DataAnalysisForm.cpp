/*
 * Builds the data-compare page in code: a left column, fixed at 450 wide, with settings and result
 * rows, and a right column with the patch views, patch data and buttons. setupUi() creates the
 * widgets, stores them in the form's members and then calls retranslateUi(), which writes the
 * texts and therefore needs all of them to exist. The fifteen result rows come from the table
 * kRows through the lambda buildRow, which files their labels in arrays by row number; the named
 * members are copied from those arrays afterwards.
 */
#include "DataAnalysisForm.h"

#include "DravikStyleSliderWidget.h"
#include "FormWidgets.h"
#include "KvShrinkWidget.h"
#include "MeasurementDetailControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Qt's own default maximum, so it means no limit: setMaximumSize(kUnbounded, 26) caps the height
// and leaves the width free.
constexpr int kUnbounded = QWIDGETSIZE_MAX;
// Every delta in the texts is U+2206 (increment), not the Greek capital delta.
const char* const kWarningSign = ":/oxelg2style/LandingPage/Update-27x27 Kopie.png";

// Looks a text up under the fixed context "DataAnalysisForm"; a translation filed under another
// context is not found, and the English source text comes back instead. The text is read as UTF-8,
// which the U+2206 characters in the captions depend on.
QString tr(const char* text)
{
    return QCoreApplication::translate("DataAnalysisForm", text);
}

using formwidgets::named;

// Called with a widget, the layout becomes that widget's own. Called without one, it has no owner
// yet, so the caller must add it to another layout.
template <class Box>
Box* box(const char* name, QWidget* on = nullptr)
{
    return formwidgets::tightBox<Box>(on, name);
}

// Margins and vertical spacing are zeroed here, so a caller that wants margins has to set them
// afterwards, as setupUi() does for _dataSetLayout. Both grids of this page are made without a
// widget and join their parent through addLayout.
QGridLayout* grid(const char* name, int horizontalSpacing, QWidget* on = nullptr)
{
    auto* g = on ? new QGridLayout(on) : new QGridLayout;
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalSpacing(horizontalSpacing);
    g->setVerticalSpacing(0);
    g->setContentsMargins(0, 0, 0, 0);
    return g;
}

// A help-topic key as What's-This text; the widget hears the mouse resting on it.
void help(QWidget* w, const char* key)
{
    // The key is an identifier and not a text for the user, which is why it is not passed through
    // tr() and retranslateUi() does not touch it.
    w->setWhatsThis(QString::fromLatin1(key));
    // Without tracking, Qt sends mouse moves only while a button is held down.
    w->setMouseTracking(true);
}

// Mouse tracking is not inherited from the parent, so each container switches it on for itself;
// otherwise the bare areas between its labels would stay silent when the mouse passes over them.
QWidget* container(QWidget* parent, const char* name)
{
    auto* w = named<QWidget>(parent, name);
    w->setMouseTracking(true);
    return w;
}

// The size is left to the caller because the headers differ: some are pinned to 24 high with free
// width, others are 162 wide and may grow to 48 high.
QLabel* header(QWidget* parent, const char* name, const char* key)
{
    auto* l = formwidgets::styled<QLabel>(parent, name, "noneexpandablebutton");
    help(l, key);
    return l;
}

// A caption of the left column: 180 wide, 24 to 48 high, right-aligned.
QLabel* caption(QWidget* parent, const char* name, const char* key, bool wrap = true)
{
    auto* l = named<QLabel>(parent, name);
    l->setMinimumSize(180, 24);
    l->setMaximumSize(180, 48);
    // In Qt, AlignTrailing has the same value as AlignRight, so it adds nothing. Qt mirrors this
    // alignment in a right-to-left layout.
    l->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    l->setWordWrap(wrap);
    help(l, key);
    return l;
}

// Differs from a plain caption in its smaller 8 point font and in having no word wrap. font()
// returns a copy, so the changed font has to be set back on the label to take effect.
QLabel* thresholdCaption(QWidget* parent, const char* name, const char* key)
{
    QLabel* l = caption(parent, name, key, false);
    QFont font = l->font();
    font.setPointSize(8);
    l->setFont(font);
    return l;
}

DravikStyleSliderWidget* thresholdSlider(QWidget* parent, const char* name, const char* key)
{
    auto* s = named<DravikStyleSliderWidget>(parent, name);
    // Equal minimum and maximum pin the width to 232 while the height stays free. Both sliders
    // thus line up under each other, whatever the width of the texts beside them.
    s->setMinimumSize(232, 0);
    s->setMaximumSize(232, kUnbounded);
    // StrongFocus lets the slider take the keyboard by tabbing as well as by clicking.
    s->setFocusPolicy(Qt::StrongFocus);
    help(s, key);
    return s;
}

QFrame* divider(QWidget* parent, const char* name)
{
    return formwidgets::divider(parent, name);
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = formwidgets::styled<QPushButton>(parent, name, "mac_btn_single");
    // Only the minimum width is set, so short captions give buttons of at least 90 while a longer
    // translation can still widen one.
    b->setMinimumSize(90, 0);
    b->setFlat(true);
    return b;
}

QLabel* patchData(QWidget* parent, const char* name)
{
    auto* l = formwidgets::styled<QLabel>(parent, name, "gray_text");
    // The minimum height keeps the row open while the label is empty, which is how retranslateUi()
    // leaves it, so the views above do not jump when patch data appears.
    l->setMinimumSize(0, 48);
    // Expanding in width lets both patch labels fill the row, which setupUi() then divides by
    // stretch factors.
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    l->setFrameShape(QFrame::NoFrame);
    l->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The right column's own style: the detail tree in black, image-based scroll bars.
const char* const kRightColumnStyle =
    "QWidget#_measurementDetailControl QHeaderView::section {\n"
    "  background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(112, 112, 112, 255),"
    " stop:0.49 rgba(44, 44, 44, 255), stop:0.5 rgba(0, 0, 0, 255));\n"
    "  color: rgb(200, 200, 200);\n"
    "  border: 0px;\n"
    "  font: normal bold 8pt \"Arial\";\n"
    "}\n"
    "QTreeView#_measurementDetailControl {\n"
    "  show-decoration-selected: 1;\n"
    "  background-color: rgb(0, 0, 0);\n"
    "  color: rgb(220, 220, 220);\n"
    "  border: 0px;\n"
    "}\n"
    "QTreeView#_measurementDetailControl::item {\n"
    "  border: 1px solid transparent;\n"
    "  border-bottom: 1px solid rgb(73, 73, 73);\n"
    "  background-color: rgb(0, 0, 0);\n"
    "  color: rgb(220, 220, 220);\n"
    "  font: normal 8pt \"Arial\";\n"
    "}\n"
    "QTreeView#_measurementDetailControl::item:selected,\n"
    "QTreeView#_measurementDetailControl::item:selected:active,\n"
    "QTreeView#_measurementDetailControl::item:selected:!active {\n"
    "  background-color: rgb(77,77,77);\n"
    "  color: rgb(220, 220, 220);\n"
    "}\n"
    "QTreeView#_measurementDetailControl QWidget { background-color: rgb(0, 0, 0); }\n"
    "QScrollBar:vertical {\n"
    "  background-image: url(:/scroll-background-vertical.png);\n"
    "  width: 18px;\n"
    "  padding-top: 20px;\n"
    "  padding-bottom: 20px;\n"
    "}\n"
    "QScrollBar::handle:vertical {\n"
    "  border-image: url(:/scroll-selector-vertical.png) 9 0 9 0;\n"
    "  min-height: 20px;\n"
    "  min-width: 18px;\n"
    "  border-top: 9px transparent;\n"
    "  border-bottom: 9px transparent;\n"
    "}\n"
    "QScrollBar::add-line:vertical {\n"
    "  background-image: url(:/scroll-button-bottom.png);\n"
    "  height: 28px;\n"
    "  subcontrol-position: bottom;\n"
    "  subcontrol-origin: border;\n"
    "}\n"
    "QScrollBar::sub-line:vertical {\n"
    "  background-image: url(:/scroll-button-top.png);\n"
    "  height: 28px;\n"
    "  subcontrol-position: top;\n"
    "  subcontrol-origin: border;\n"
    "}\n"
    "QScrollBar:horizontal {\n"
    "  background-image: url(:/scroll-background-horizontal.png);\n"
    "  height: 18px;\n"
    "  padding-left: 20px;\n"
    "  padding-right: 20px;\n"
    "}\n"
    "QScrollBar::handle:horizontal {\n"
    "  border-image: url(:/scroll-selector-horizontal.png) 0 9 0 9;\n"
    "  min-width: 20px;\n"
    "  min-height: 18px;\n"
    "  border-left: 9px transparent;\n"
    "  border-right: 9px transparent;\n"
    "}\n"
    "QScrollBar::add-line:horizontal {\n"
    "  background-image: url(:/scroll-button-right.png);\n"
    "  width: 28px;\n"
    "  subcontrol-position: right;\n"
    "  subcontrol-origin: border;\n"
    "}\n"
    "QScrollBar::sub-line:horizontal {\n"
    "  background-image: url(:/scroll-button-left.png);\n"
    "  width: 28px;\n"
    "  subcontrol-position: left;\n"
    "  subcontrol-origin: border;\n"
    "}\n"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical,\n"
    "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }\n";

// How a result row is put together: where its tolerance and pass/fail labels sit.
enum class Block {
    // The only kind for which blockName and blockLayout in the table may be null; the other three
    // kinds create a widget and a layout from them.
    None,        // every label in the row's own layout
    Full,        // a block holds spacer 25, tolerance, spacer 20 and pass/fail
    Tolerance,   // a block holds spacer 25 and tolerance
    Judged,      // a block (at least 30 wide) holds tolerance, spacer 20 and pass/fail
};

// One line of the table behind the result rows. The strings are literals, so the pointers stay
// valid for the life of the program. At least one of rowLayout and holder has to be given, because
// buildRow puts the labels into the holder's layout or, without a holder, into the row's.
struct RowSpec {
    // Counts from 1. The same number indexes the form's row arrays and the captions in
    // retranslateUi().
    int row;
    const char* caption;
    const char* value;
    const char* tolerance;
    const char* test;
    bool dash;                 // tolerance and pass/fail start as "-" (else "N/A" and empty)
    const char* key;
    bool keyOnJudgement;       // the tolerance and pass/fail labels carry the key too
    const char* rowLayout;     // the row's layout in its group; null where the holder is the row
    const char* holder;        // the row's own widget, or null
    const char* holderLayout;
    // 0 sets no minimum; rows 12 and 15 ask for 20.
    int holderMinHeight;
    Block block;
    const char* blockName;
    const char* blockLayout;
};

// The lines must stay in row order without gaps, because byRow() finds row n at index n - 1. The
// nesting varies: row 1 has only a holder, row 2 only a row layout, and row 3 has both, with the
// holder inside the row layout.
const RowSpec kRows[] = {
    {1, "_meanDELabelLine1", "_deltaEValLbl", "_deltaETolLbl", "_deltaETotalTestLbl", false, "averagedeltaeresult",
     false, nullptr, "_deltaETotalLineWidget", "horizontalLayout_5", 0, Block::Full, "_avgDeltaETotalTolWidget",
     "horizontalLayout_4"},
    {2, "_meanDELabelLine2", "_avgDeltaEPaperValLbl", "_avgDeltaEPaperTolLbl", "_deltaEPaperTotalTestLbl", false,
     "averagedeltaeresult", false, "_avgDeltaEPaperLayout", nullptr, nullptr, 0, Block::Tolerance,
     "_avgDeltaEPaperTolWidget", "horizontalLayout_6"},
    {3, "_meanDELabelLine3", "_avgDeltaEPrimariesValLbl", "_avgDeltaEPrimariesTolLbl", "_avgDeltaEPrimariesTestLbl",
     false, "averagedeltaeresult", false, "_avgDeltaEPrimariesLayout", "_avgDeltaEPrimariesWidget",
     "horizontalLayout_7", 0, Block::None, nullptr, nullptr},
    {4, "_meanDELabelLine4", "_avgDeltaEOuterGamutValLbl", "_avgDeltaEOuterGamutTolLbl", "_avgDeltaEOuterGamutTestLbl",
     false, "averagedeltaeresult", false, "_avgDeltaEOuterGamutLayout", "_avgDeltaEOuterGamutWidget",
     "horizontalLayout_15", 0, Block::None, nullptr, nullptr},
    {5, "_deltaEBest90Label", "_avgDeltaEBest90ValLbl", "_avgDeltaEBest90TolLbl", "_avgDeltaEBest90TestLbl", true,
     "averagedeltaeresult", false, "_avgDeltaE90Layout", nullptr, nullptr, 0, Block::None, nullptr, nullptr},
    {6, "_deltaEWorst10Label", "_avgDeltaEWorst10ValLbl", "_avgDeltaEWorst10TolLbl", "_avgDeltaEWorst10TestLbl", true,
     "averagedeltaeresult", false, "_avgDeltaE10Layout", nullptr, nullptr, 0, Block::Judged, "_avgDeltaEHigh10Widget",
     "horizontalLayout_19"},
    {7, "_sdevLabelLine1", "_sigmaTotalValLabel", "_avgDeltaEOuterGamutTolLbl_4", "_avgDeltaEOuterGamutTestLbl_4", true,
     "standarddeviationresults", false, "stdDevLayoutAll", nullptr, nullptr, 0, Block::None, nullptr, nullptr},
    {8, "_sigmaBest90Label", "_sigmaBest90ValLabel", "_avgDeltaEOuterGamutTolLbl_5", "_avgDeltaEOuterGamutTestLbl_5",
     true, "standarddeviationresults", false, "stdDevLayout90", nullptr, nullptr, 0, Block::None, nullptr, nullptr},
    {9, "_sigmaWorst10Label", "_sigmaWorst10ValLabel", "_avgDeltaEOuterGamutTolLbl_6", "_avgDeltaEOuterGamutTestLbl_6",
     true, "standarddeviationresults", false, "stdDevLayout10", nullptr, nullptr, 0, Block::None, nullptr, nullptr},
    {10, "_maxDELabelLine1", "_avgDeltaEMaxValLbl", "_avgDeltaEMaxTolLbl", "_avgDeltaEMaxTestLbl", false,
     "maximumresults", false, "_avgDeltaEMaxLayout", nullptr, nullptr, 0, Block::Full, "_avgDeltaEMaxWidget",
     "horizontalLayout_8"},
    {11, "_maxBest90Label", "_maxBest90ValLbl", "_maxBest90TolLbl", "_maxBestTestLbl", true, "maximumresults", false,
     nullptr, "_deMaxWidgetLine2", "horizontalLayout_17", 0, Block::Judged, "_maxDeltaELow90Widget",
     "horizontalLayout_18"},
    {12, "_deMaxLabelLine3", "_deMaxLine3ValLbl", "_deMaxLine3TolLbl", "_deMaxLine3TestLbl", false,
     "averagedeltahresult", true, nullptr, "_deMaxWidgetLine3", "horizontalLayout_27", 20, Block::None, nullptr,
     nullptr},
    {13, "_dhLabelLine1", "_avgDeltaHValLbl", "_avgDeltaHTolLbl", "_avgDeltaHTestLbl", false, "averagedeltahresult",
     true, "_avgDeltaHLayout", nullptr, nullptr, 0, Block::Tolerance, "_avgDeltaHTotalWidget", "horizontalLayout_10"},
    {14, "_dhLabelLine2", "_avgDeltaHPrimariesValLbl", "_avgDeltaHPrimariesTolLbl", "_avgDeltaHPrimariesTestLbl", false,
     "averagedeltahresult", true, "_avgDeltaHPrimariesLayout", nullptr, nullptr, 0, Block::Tolerance,
     "_avgDeltaHPrimariesWidget", "horizontalLayout_12"},
    {15, "_dhLabelLine3", "_avgDeltaHGraysValLbl", "_avgDeltaHGraysTolLbl", "_avgDeltaHGraysTestLbl", true,
     "averagedeltahresult", false, nullptr, "_dhWidgetLine3", "horizontalLayout_26", 20, Block::None, nullptr,
     nullptr},
};

// What building one result row made, for the form's pointers.
struct BuiltRow {
    // All pointers start as null and stay so for parts the row does not have: row 2, for instance,
    // returns no holder. None of them is owned here; the Qt parents own the objects.
    QHBoxLayout* rowLayout = nullptr;
    QWidget* holder = nullptr;
    QHBoxLayout* holderLayout = nullptr;
    QWidget* block = nullptr;
    QHBoxLayout* blockLayout = nullptr;
};

} // namespace

// Expects a page that has no layout yet, since Qt does not replace an existing layout when a
// second one is created on the same widget. The widgets end up as descendants of the page and are
// deleted with it, so the form's pointers are valid only as long as the page lives.
void DataAnalysisForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "DataAnalysisForm", 1075, 785);
    page->setMouseTracking(true);
    page->setWhatsThis(QString());
    page->setStyleSheet(QStringLiteral("setuppage"));
    // Only the list is emptied. The spacers themselves belong to the layouts they were added to,
    // so they must not be deleted from here.
    spacers.clear();
    // Adds a spacer and records it. The layout takes ownership in addItem(), and the list keeps
    // plain pointers in order of creation, so a new gap in the middle shifts the index of all
    // later ones. By default the width is fixed and the height is only a lower bound.
    auto gap = [this](QBoxLayout* l, int w, int h, QSizePolicy::Policy hp = QSizePolicy::Fixed,
                      QSizePolicy::Policy vp = QSizePolicy::Minimum) {
        auto* s = new QSpacerItem(w, h, hp, vp);
        spacers << s;
        l->addItem(s);
    };
    // For a stretch, the width is just a preference: it takes up spare room and can also shrink to
    // nothing when the row is tight.
    auto stretch = [&gap](QBoxLayout* l, int w, int h) { gap(l, w, h, QSizePolicy::Expanding); };

    horizontalLayout = box<QHBoxLayout>("horizontalLayout", page);
    // Set after box() so that these margins are the ones that count.
    horizontalLayout->setContentsMargins(9, 10, 5, 0);

    // ---- the left column
    _containerWidget2 = container(page, "_containerWidget2");
    // Together with the equal minimum and maximum below, this holds the column at 450, so all
    // width gained by enlarging the window goes to the right column.
    _containerWidget2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    _containerWidget2->setMinimumSize(450, 0);
    _containerWidget2->setMaximumSize(450, kUnbounded);
    verticalLayout_9 = box<QVBoxLayout>("verticalLayout_9", _containerWidget2);
    QWidget* left = _containerWidget2;

    // 1 title row
    _titleHdrLayout = box<QHBoxLayout>("_titleHdrLayout");
    lblDataAnalysisIcon = named<QLabel>(left, "lblDataAnalysisIcon");
    lblDataAnalysisIcon->setFixedSize(20, 20);
    // Scales whatever picture the label is given to its fixed 20 by 20, so the icon's own size
    // does not affect the title row. No picture is set here.
    lblDataAnalysisIcon->setScaledContents(true);
    _titleHdrLayout->addWidget(lblDataAnalysisIcon);
    _pageTitleLbl = formwidgets::styled<QLabel>(left, "_pageTitleLbl", "headline");
    _pageTitleLbl->setMinimumSize(0, 26);
    _pageTitleLbl->setMaximumSize(kUnbounded, 26);
    _titleHdrLayout->addWidget(_pageTitleLbl);
    verticalLayout_9->addLayout(_titleHdrLayout);
    // 2
    line_a = divider(left, "line_a");
    verticalLayout_9->addWidget(line_a);

    // 3 data-set header
    _dataSetHdrLayout = box<QHBoxLayout>("_dataSetHdrLayout");
    // The section headers of this column start with the same 15 wide gap, which keeps them aligned
    // with each other.
    gap(_dataSetHdrLayout, 15, 20);
    label_6 = header(left, "label_6", "dataset");
    label_6->setMinimumSize(0, 24);
    label_6->setMaximumSize(kUnbounded, 24);
    _dataSetHdrLayout->addWidget(label_6);
    verticalLayout_9->addLayout(_dataSetHdrLayout);

    // 4 data sets A and B
    _dataCompareSelectorWidget = container(left, "_dataCompareSelectorWidget");
    horizontalLayout_16 = box<QHBoxLayout>("horizontalLayout_16", _dataCompareSelectorWidget);
    _dataSetLayout = grid("_dataSetLayout", 7);
    // Overrides the zero margins from grid() and keeps 7 free on the right and below.
    _dataSetLayout->setContentsMargins(0, 0, 7, 7);
    label_2 = caption(_dataCompareSelectorWidget, "label_2", "dataset");
    label_2->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    _dataSetLayout->addWidget(label_2, 0, 0);
    _datasetALabel = named<QLabel>(_dataCompareSelectorWidget, "_datasetALabel");
    _dataSetLayout->addWidget(_datasetALabel, 0, 1);
    label_3 = caption(_dataCompareSelectorWidget, "label_3", "dataset");
    label_3->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    _dataSetLayout->addWidget(label_3, 1, 0);
    _datasetBLabel = named<QLabel>(_dataCompareSelectorWidget, "_datasetBLabel");
    _dataSetLayout->addWidget(_datasetBLabel, 1, 1);
    horizontalLayout_16->addLayout(_dataSetLayout);
    verticalLayout_9->addWidget(_dataCompareSelectorWidget);

    // 5 reference and measurement
    _refMeasurementWidget = container(left, "_refMeasurementWidget");
    horizontalLayout_11 = box<QHBoxLayout>("horizontalLayout_11", _refMeasurementWidget);
    horizontalLayout_11->setContentsMargins(0, 0, 0, 5);
    gridLayout = grid("gridLayout", 20);
    refLbl = caption(_refMeasurementWidget, "refLbl", "referencedataanalysis");
    gridLayout->addWidget(refLbl, 0, 0);
    _referenceFileLbl = formwidgets::styled<QLabel>(_refMeasurementWidget, "_referenceFileLbl", "datalabel");
    // The value carries the same topic as its caption, so help is the same wherever the mouse
    // rests in this line.
    help(_referenceFileLbl, "referencedataanalysis");
    gridLayout->addWidget(_referenceFileLbl, 0, 1);
    measLbl = caption(_refMeasurementWidget, "measLbl", "measurementdataanalysis");
    gridLayout->addWidget(measLbl, 1, 0);
    _measurementCompleteLbl = formwidgets::styled<QLabel>(_refMeasurementWidget, "_measurementCompleteLbl", "datalabel");
    help(_measurementCompleteLbl, "measurementdataanalysis");
    gridLayout->addWidget(_measurementCompleteLbl, 1, 1);
    horizontalLayout_11->addLayout(gridLayout);
    verticalLayout_9->addWidget(_refMeasurementWidget);

    // 6 host of the criteria selector
    _criteriaWidgetContainer = container(left, "_criteriaWidgetContainer");
    // Added empty and without a layout; its position in the column is settled here, while its
    // content has to be put in from outside setupUi().
    verticalLayout_9->addWidget(_criteriaWidgetContainer);

    // 7 delta E formula and thresholds
    deltaESelectorWidget = named<QWidget>(left, "deltaESelectorWidget");
    deltaESelectorWidget->setMinimumSize(0, 40);
    verticalLayout_13 = box<QVBoxLayout>("verticalLayout_13", deltaESelectorWidget);
    // This divider is a child of the section itself, unlike line_a and line_d, so hiding the
    // section hides its line as well.
    line_b = divider(deltaESelectorWidget, "line_b");
    verticalLayout_13->addWidget(line_b);
    deltaEHeaderSelectorHBox = box<QHBoxLayout>("deltaEHeaderSelectorHBox");
    deltaEHeaderSelectorHBox->setContentsMargins(0, 0, 0, 3);
    gap(deltaEHeaderSelectorHBox, 15, 20);
    label_12 = header(deltaESelectorWidget, "label_12", "deltaEtype");
    label_12->setMinimumSize(162, 24);
    label_12->setMaximumSize(162, 48);
    label_12->setWordWrap(true);
    deltaEHeaderSelectorHBox->addWidget(label_12);
    gap(deltaEHeaderSelectorHBox, 30, 20);
    _cbxQADeltaE = named<QComboBox>(deltaESelectorWidget, "_cbxQADeltaE");
    deltaEHeaderSelectorHBox->addWidget(_cbxQADeltaE);
    stretch(deltaEHeaderSelectorHBox, 83, 20);
    verticalLayout_13->addLayout(deltaEHeaderSelectorHBox);
    // The sliders have a widget of their own, separate from the formula box above, so they can be
    // shown or hidden while the choice of formula remains.
    _deltaESettingsWidget = named<KvShrinkWidget>(deltaESelectorWidget, "_deltaESettingsWidget");
    // Set by hand because container() creates plain QWidgets only.
    _deltaESettingsWidget->setMouseTracking(true);
    verticalLayout_11 = box<QVBoxLayout>("verticalLayout_11", _deltaESettingsWidget);
    avgDeltaEHBox = box<QHBoxLayout>("avgDeltaEHBox");
    _aveargeDeltaEThresholdLabel =
        thresholdCaption(_deltaESettingsWidget, "_aveargeDeltaEThresholdLabel", "averagedeltaethreshold");
    _aveargeDeltaEThresholdLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    avgDeltaEHBox->addWidget(_aveargeDeltaEThresholdLabel);
    gap(avgDeltaEHBox, 7, 0);
    _aveargeDeltaEThresholdSlider =
        thresholdSlider(_deltaESettingsWidget, "_aveargeDeltaEThresholdSlider", "averagedeltaethreshold");
    avgDeltaEHBox->addWidget(_aveargeDeltaEThresholdSlider);
    // Caption 180, gap 7 and slider 232 make 419 of the column's 450. The preferred 40 of this
    // stretch therefore does not fit, but it can shrink to what is left.
    stretch(avgDeltaEHBox, 40, 0);
    verticalLayout_11->addLayout(avgDeltaEHBox);
    maxDeltaEHBox = box<QHBoxLayout>("maxDeltaEHBox");
    maxDeltaEHBox->setContentsMargins(0, 0, 0, 3);
    _maxDeltaEThresholdLabel = thresholdCaption(_deltaESettingsWidget, "_maxDeltaEThresholdLabel", "maximumdeltaethreshold");
    maxDeltaEHBox->addWidget(_maxDeltaEThresholdLabel);
    gap(maxDeltaEHBox, 7, 0);
    _maxDeltaEThresholdSlider = thresholdSlider(_deltaESettingsWidget, "_maxDeltaEThresholdSlider", "maximumdeltaethreshold");
    maxDeltaEHBox->addWidget(_maxDeltaEThresholdSlider);
    stretch(maxDeltaEHBox, 40, 0);
    verticalLayout_11->addLayout(maxDeltaEHBox);
    verticalLayout_13->addWidget(_deltaESettingsWidget);
    verticalLayout_9->addWidget(deltaESelectorWidget);

    // 8
    line_d = divider(left, "line_d");
    verticalLayout_9->addWidget(line_d);

    // 9 header of the average delta E results
    _avgDeltaEHdrLayout = box<QHBoxLayout>("_avgDeltaEHdrLayout");
    gap(_avgDeltaEHdrLayout, 15, 20);
    label_7 = header(left, "label_7", "averagedeltaeresult");
    label_7->setMinimumSize(162, 24);
    label_7->setMaximumSize(162, 48);
    label_7->setWordWrap(true);
    _avgDeltaEHdrLayout->addWidget(label_7);
    gap(_avgDeltaEHdrLayout, 20, 20);
    measuredPatchesHdrLbl = named<QLabel>(left, "measuredPatchesHdrLbl");
    measuredPatchesHdrLbl->setMinimumSize(0, 24);
    measuredPatchesHdrLbl->setMaximumSize(kUnbounded, 48);
    measuredPatchesHdrLbl->setWordWrap(true);
    help(measuredPatchesHdrLbl, "measuredpatchheader");
    _avgDeltaEHdrLayout->addWidget(measuredPatchesHdrLbl);
    // The tolerance heading sits in a widget of its own together with its stretch, so it can be
    // hidden without touching the heading of the measured values.
    _toleranceHdrWidget = container(left, "_toleranceHdrWidget");
    horizontalLayout_3 = box<QHBoxLayout>("horizontalLayout_3", _toleranceHdrWidget);
    // Takes the spare width on the left and so pushes the heading towards the right end of its
    // widget.
    stretch(horizontalLayout_3, 10, 18);
    label_9 = named<QLabel>(_toleranceHdrWidget, "label_9");
    label_9->setMinimumSize(0, 24);
    label_9->setMaximumSize(kUnbounded, 48);
    label_9->setWordWrap(true);
    help(label_9, "tolerancethreshold");
    horizontalLayout_3->addWidget(label_9);
    _avgDeltaEHdrLayout->addWidget(_toleranceHdrWidget);
    gap(_avgDeltaEHdrLayout, 83, 20);
    verticalLayout_9->addLayout(_avgDeltaEHdrLayout);

    // The result rows: caption, spacer 20, value, spacer 25, tolerance, spacer 20, pass/fail, spacer 30.
    auto buildRow = [&](const RowSpec& spec, QWidget* parent, QBoxLayout* into) {
        BuiltRow built;
        // Tracks which widget the labels belong to: the group, or the row's holder if there is
        // one.
        QWidget* owner = parent;
        QHBoxLayout* line = nullptr;
        // Created without an owner; it gets one when it is added to the group's layout at the end.
        if (spec.rowLayout)
            built.rowLayout = box<QHBoxLayout>(spec.rowLayout);
        // With a holder, the labels become its children and are laid out inside it, so the whole
        // row can be hidden through one widget. Without one they are direct children of the group
        // and have to be hidden one by one.
        if (spec.holder) {
            built.holder = container(parent, spec.holder);
            if (spec.holderMinHeight > 0)
                built.holder->setMinimumSize(0, spec.holderMinHeight);
            built.holderLayout = box<QHBoxLayout>(spec.holderLayout, built.holder);
            owner = built.holder;
            line = built.holderLayout;
        } else {
            // Without a holder the table must name a row layout; otherwise line stays null and the
            // first addWidget() below would crash.
            line = built.rowLayout;
        }
        const int r = spec.row;
        QLabel* c = named<QLabel>(owner, spec.caption);
        c->setMinimumSize(180, 18);
        // A wrapped caption may grow to twice its minimum height, while the value and tolerance
        // beside it keep their fixed 18.
        c->setMaximumSize(180, 36);
        c->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        c->setWordWrap(true);
        help(c, spec.key);
        QLabel* v = formwidgets::styled<QLabel>(owner, spec.value, "datalabel");
        v->setFixedSize(115, 18);
        help(v, spec.key);
        QWidget* judgementOwner = owner;
        // The block gathers the judging labels and the spacers between them in one widget, so
        // hiding it closes their space too. Its widget is created before the labels because they
        // need it as their parent.
        if (spec.block != Block::None) {
            built.block = container(owner, spec.blockName);
            built.blockLayout = box<QHBoxLayout>(spec.blockLayout, built.block);
            if (spec.block == Block::Judged)
                built.block->setMinimumSize(30, 0);
        }
        QWidget* tolOwner = spec.block == Block::None ? owner : built.block;
        // For Block::Tolerance the pass/fail label stays outside the block. In row 13 the
        // tolerance thus belongs to _avgDeltaHTotalWidget and the mark to the group, so hiding the
        // block leaves the mark visible.
        QWidget* testOwner = spec.block == Block::Full || spec.block == Block::Judged ? built.block : judgementOwner;
        QLabel* t = formwidgets::styled<QLabel>(tolOwner, spec.tolerance, "datalabel");
        t->setFixedSize(45, 18);
        QLabel* p = named<QLabel>(testOwner, spec.test);
        p->setFixedSize(13, 13);
        p->setFrameShape(QFrame::NoFrame);
        // These rows start with a "-" as their mark, which should sit in the middle of the 13 by
        // 13 label; the others start empty.
        if (spec.dash)
            p->setAlignment(Qt::AlignCenter);
        // True for rows 12 to 14; in the other rows only the caption and the value carry the help
        // topic.
        if (spec.keyOnJudgement) {
            help(t, spec.key);
            help(p, spec.key);
        }
        line->addWidget(c);
        // The spacer's height is a lower bound, so row 3 is at least 20 high, while in the other
        // rows this spacer asks for no height.
        gap(line, 20, r == 3 ? 20 : 0);
        line->addWidget(v);
        // The order from left to right is the same in all four cases, tolerance before pass/fail;
        // what differs is which labels and gaps lie in the block and which directly in the row.
        // Items appear in the order in which they are added, so these calls cannot be swapped.
        switch (spec.block) {
        case Block::None:
            gap(line, 25, 0);
            line->addWidget(t);
            gap(line, 20, 0);
            line->addWidget(p);
            break;
        case Block::Full:
            gap(built.blockLayout, 25, 0);
            built.blockLayout->addWidget(t);
            gap(built.blockLayout, 20, 0);
            built.blockLayout->addWidget(p);
            line->addWidget(built.block);
            break;
        case Block::Tolerance:
            gap(built.blockLayout, 25, 0);
            built.blockLayout->addWidget(t);
            line->addWidget(built.block);
            gap(line, 20, 0);
            line->addWidget(p);
            break;
        // Here, unlike in Full, the gap of 25 stays in the row itself and remains when the block
        // is hidden.
        case Block::Judged:
            gap(line, 25, 0);
            built.blockLayout->addWidget(t);
            gap(built.blockLayout, 20, 0);
            built.blockLayout->addWidget(p);
            line->addWidget(built.block);
            break;
        }
        // The parts before this spacer add up to 180 + 20 + 115 + 25 + 45 + 20 + 13 = 418. With at
        // least 30 here the row needs 448 of the column's 450, so widening any part by more than 2
        // no longer fits. The spacer also absorbs spare width, which keeps the labels in line from
        // row to row.
        gap(line, 30, 0, QSizePolicy::MinimumExpanding);
        // With both present, as in row 3, the row layout holds the holder as its single item and
        // the labels lie one level deeper.
        if (built.rowLayout && built.holder)
            built.rowLayout->addWidget(built.holder);
        // Adding the row to the group's layout also fixes its place, so rows appear in the order
        // in which buildRow is called. addLayout() gives the row layout its owner.
        if (built.rowLayout)
            into->addLayout(built.rowLayout);
        else
            into->addWidget(built.holder);
        // Filed under the row number counted from 1, so entry 0 of each array stays unused.
        // retranslateUi() reads the labels from here.
        rowCaption[r] = c;
        rowValue[r] = v;
        rowTolerance[r] = t;
        rowTest[r] = p;
        return built;
    };
    // Relies on the table being in row order: byRow(5) returns the element at index 4. There is no
    // range check.
    auto byRow = [](int row) -> const RowSpec& { return kRows[row - 1]; };

    // 10 row 1
    {
        // Row 1 goes straight into the left column, not into a group, so it stays when the groups
        // below are hidden. It has no row layout, hence only four pointers to keep.
        const BuiltRow b = buildRow(byRow(1), left, verticalLayout_9);
        _deltaETotalLineWidget = b.holder;
        horizontalLayout_5 = b.holderLayout;
        _avgDeltaETotalTolWidget = b.block;
        horizontalLayout_4 = b.blockLayout;
    }
    // 11 rows 2 to 4
    _deltaEExtraStatWidget = container(left, "_deltaEExtraStatWidget");
    verticalLayout_3 = box<QVBoxLayout>("verticalLayout_3", _deltaEExtraStatWidget);
    {
        // b is reused for each row, so its pointers have to be copied to the members before the
        // next call overwrites them. Every call starts from an empty BuiltRow, so nothing carries
        // over from the row before.
        BuiltRow b = buildRow(byRow(2), _deltaEExtraStatWidget, verticalLayout_3);
        _avgDeltaEPaperLayout = b.rowLayout;
        _avgDeltaEPaperTolWidget = b.block;
        horizontalLayout_6 = b.blockLayout;
        b = buildRow(byRow(3), _deltaEExtraStatWidget, verticalLayout_3);
        _avgDeltaEPrimariesLayout = b.rowLayout;
        _avgDeltaEPrimariesWidget = b.holder;
        horizontalLayout_7 = b.holderLayout;
        b = buildRow(byRow(4), _deltaEExtraStatWidget, verticalLayout_3);
        _avgDeltaEOuterGamutLayout = b.rowLayout;
        _avgDeltaEOuterGamutWidget = b.holder;
        horizontalLayout_15 = b.holderLayout;
    }
    // Row 1 was added to the column inside buildRow, so this call has to come after it for rows 2
    // to 4 to appear below.
    verticalLayout_9->addWidget(_deltaEExtraStatWidget);
    // 12 rows 5 and 6
    _avgDeltaE9010Widget = container(left, "_avgDeltaE9010Widget");
    verticalLayout_2 = box<QVBoxLayout>("verticalLayout_2", _avgDeltaE9010Widget);
    {
        BuiltRow b = buildRow(byRow(5), _avgDeltaE9010Widget, verticalLayout_2);
        // Row 5 has neither holder nor block, so its layout is the only part to keep.
        _avgDeltaE90Layout = b.rowLayout;
        b = buildRow(byRow(6), _avgDeltaE9010Widget, verticalLayout_2);
        _avgDeltaE10Layout = b.rowLayout;
        _avgDeltaEHigh10Widget = b.block;
        horizontalLayout_19 = b.blockLayout;
    }
    verticalLayout_9->addWidget(_avgDeltaE9010Widget);
    // 13 standard deviation, rows 7 to 9
    _stdDevGroupWidget = container(left, "_stdDevGroupWidget");
    verticalLayout_5 = box<QVBoxLayout>("verticalLayout_5", _stdDevGroupWidget);
    _stdDevHdrWidget = container(_stdDevGroupWidget, "_stdDevHdrWidget");
    _stdDevHdrLayout = box<QHBoxLayout>("_stdDevHdrLayout", _stdDevHdrWidget);
    gap(_stdDevHdrLayout, 15, 20);
    label_15 = header(_stdDevHdrWidget, "label_15", "standarddeviationresults");
    label_15->setMinimumSize(0, 24);
    label_15->setMaximumSize(kUnbounded, 24);
    _stdDevHdrLayout->addWidget(label_15);
    verticalLayout_5->addWidget(_stdDevHdrWidget);
    // Rows 7 to 9 have no holder and no block either, so the row layout is taken directly from the
    // returned structure.
    stdDevLayoutAll = buildRow(byRow(7), _stdDevGroupWidget, verticalLayout_5).rowLayout;
    // Rows 8 and 9 share a widget inside the group, which allows hiding the two percentile rows
    // while the header and the row for all patches stay.
    _stdDev9010Widget = named<QWidget>(_stdDevGroupWidget, "_stdDev9010Widget");
    verticalLayout_12 = box<QVBoxLayout>("verticalLayout_12", _stdDev9010Widget);
    stdDevLayout90 = buildRow(byRow(8), _stdDev9010Widget, verticalLayout_12).rowLayout;
    stdDevLayout10 = buildRow(byRow(9), _stdDev9010Widget, verticalLayout_12).rowLayout;
    verticalLayout_5->addWidget(_stdDev9010Widget);
    verticalLayout_9->addWidget(_stdDevGroupWidget);
    // 14 header of the maximum delta E results
    _maxDeltaEHdrLayout = box<QHBoxLayout>("_maxDeltaEHdrLayout");
    // Sets the header 7 apart from the group above; there is no divider between the two.
    _maxDeltaEHdrLayout->setContentsMargins(0, 7, 0, 0);
    gap(_maxDeltaEHdrLayout, 15, 20);
    label_19 = header(left, "label_19", "maximumresults");
    label_19->setMinimumSize(0, 24);
    label_19->setMaximumSize(kUnbounded, 24);
    _maxDeltaEHdrLayout->addWidget(label_19);
    verticalLayout_9->addLayout(_maxDeltaEHdrLayout);
    // 15 rows 10 to 12
    _maxDeltaEGrpWidget = container(left, "_maxDeltaEGrpWidget");
    verticalLayout_4 = box<QVBoxLayout>("verticalLayout_4", _maxDeltaEGrpWidget);
    {
        BuiltRow b = buildRow(byRow(10), _maxDeltaEGrpWidget, verticalLayout_4);
        _avgDeltaEMaxLayout = b.rowLayout;
        _avgDeltaEMaxWidget = b.block;
        horizontalLayout_8 = b.blockLayout;
        b = buildRow(byRow(11), _maxDeltaEGrpWidget, verticalLayout_4);
        // Row 11 has both a holder and a block: the holder hides the whole line, the block only
        // its tolerance and mark.
        _deMaxWidgetLine2 = b.holder;
        horizontalLayout_17 = b.holderLayout;
        _maxDeltaELow90Widget = b.block;
        horizontalLayout_18 = b.blockLayout;
        b = buildRow(byRow(12), _maxDeltaEGrpWidget, verticalLayout_4);
        // Row 12 has a holder but no block, so its tolerance and mark can be hidden only label by
        // label or with the whole line.
        _deMaxWidgetLine3 = b.holder;
        horizontalLayout_27 = b.holderLayout;
    }
    verticalLayout_9->addWidget(_maxDeltaEGrpWidget);
    // 16 hue differences, rows 13 to 15
    _deltaHExtraStatWidget = container(left, "_deltaHExtraStatWidget");
    verticalLayout_6 = box<QVBoxLayout>("verticalLayout_6", _deltaHExtraStatWidget);
    // The margin belongs to the group's own layout and not to the column, so it disappears
    // together with the group.
    verticalLayout_6->setContentsMargins(0, 7, 0, 0);
    _avgDeltaHHdrLayout = box<QHBoxLayout>("_avgDeltaHHdrLayout");
    gap(_avgDeltaHHdrLayout, 15, 20);
    _deltaHResultsLbl = header(_deltaHExtraStatWidget, "_deltaHResultsLbl", "averagedeltahresult");
    _deltaHResultsLbl->setMinimumSize(0, 24);
    _deltaHResultsLbl->setMaximumSize(kUnbounded, 24);
    _avgDeltaHHdrLayout->addWidget(_deltaHResultsLbl);
    verticalLayout_6->addLayout(_avgDeltaHHdrLayout);
    {
        BuiltRow b = buildRow(byRow(13), _deltaHExtraStatWidget, verticalLayout_6);
        _avgDeltaHLayout = b.rowLayout;
        // For rows 13 and 14 the block holds just the tolerance with the gap before it; the marks
        // are reached through the row arrays or their own members.
        _avgDeltaHTotalWidget = b.block;
        horizontalLayout_10 = b.blockLayout;
        b = buildRow(byRow(14), _deltaHExtraStatWidget, verticalLayout_6);
        _avgDeltaHPrimariesLayout = b.rowLayout;
        _avgDeltaHPrimariesWidget = b.block;
        horizontalLayout_12 = b.blockLayout;
        b = buildRow(byRow(15), _deltaHExtraStatWidget, verticalLayout_6);
        _dhWidgetLine3 = b.holder;
        horizontalLayout_26 = b.holderLayout;
    }
    verticalLayout_9->addWidget(_deltaHExtraStatWidget);

    // The named members are second pointers to the same labels, for code that addresses one label
    // directly, while the arrays serve loops over all rows. A new row in kRows needs its lines
    // here too, or its members stay unset.
    _meanDELabelLine1 = rowCaption[1];
    _deltaEValLbl = rowValue[1];
    _deltaETolLbl = rowTolerance[1];
    _deltaETotalTestLbl = rowTest[1];
    _meanDELabelLine2 = rowCaption[2];
    _avgDeltaEPaperValLbl = rowValue[2];
    _avgDeltaEPaperTolLbl = rowTolerance[2];
    _deltaEPaperTotalTestLbl = rowTest[2];
    _meanDELabelLine3 = rowCaption[3];
    _avgDeltaEPrimariesValLbl = rowValue[3];
    _avgDeltaEPrimariesTolLbl = rowTolerance[3];
    _avgDeltaEPrimariesTestLbl = rowTest[3];
    _meanDELabelLine4 = rowCaption[4];
    _avgDeltaEOuterGamutValLbl = rowValue[4];
    _avgDeltaEOuterGamutTolLbl = rowTolerance[4];
    _avgDeltaEOuterGamutTestLbl = rowTest[4];
    _deltaEBest90Label = rowCaption[5];
    _avgDeltaEBest90ValLbl = rowValue[5];
    _avgDeltaEBest90TolLbl = rowTolerance[5];
    _avgDeltaEBest90TestLbl = rowTest[5];
    _deltaEWorst10Label = rowCaption[6];
    _avgDeltaEWorst10ValLbl = rowValue[6];
    _avgDeltaEWorst10TolLbl = rowTolerance[6];
    _avgDeltaEWorst10TestLbl = rowTest[6];
    _sdevLabelLine1 = rowCaption[7];
    _sigmaTotalValLabel = rowValue[7];
    // Go by the row number here, not by the name: the members ending in _4, _5 and _6 are the
    // tolerances and marks of the standard deviation rows 7 to 9. The outer gamut labels of row 4
    // have the same names without a number.
    _avgDeltaEOuterGamutTolLbl_4 = rowTolerance[7];
    _avgDeltaEOuterGamutTestLbl_4 = rowTest[7];
    _sigmaBest90Label = rowCaption[8];
    _sigmaBest90ValLabel = rowValue[8];
    _avgDeltaEOuterGamutTolLbl_5 = rowTolerance[8];
    _avgDeltaEOuterGamutTestLbl_5 = rowTest[8];
    _sigmaWorst10Label = rowCaption[9];
    _sigmaWorst10ValLabel = rowValue[9];
    _avgDeltaEOuterGamutTolLbl_6 = rowTolerance[9];
    _avgDeltaEOuterGamutTestLbl_6 = rowTest[9];
    _maxDELabelLine1 = rowCaption[10];
    _avgDeltaEMaxValLbl = rowValue[10];
    _avgDeltaEMaxTolLbl = rowTolerance[10];
    _avgDeltaEMaxTestLbl = rowTest[10];
    _maxBest90Label = rowCaption[11];
    _maxBest90ValLbl = rowValue[11];
    _maxBest90TolLbl = rowTolerance[11];
    _maxBestTestLbl = rowTest[11];
    _deMaxLabelLine3 = rowCaption[12];
    _deMaxLine3ValLbl = rowValue[12];
    _deMaxLine3TolLbl = rowTolerance[12];
    _deMaxLine3TestLbl = rowTest[12];
    _dhLabelLine1 = rowCaption[13];
    _avgDeltaHValLbl = rowValue[13];
    _avgDeltaHTolLbl = rowTolerance[13];
    _avgDeltaHTestLbl = rowTest[13];
    _dhLabelLine2 = rowCaption[14];
    _avgDeltaHPrimariesValLbl = rowValue[14];
    _avgDeltaHPrimariesTolLbl = rowTolerance[14];
    _avgDeltaHPrimariesTestLbl = rowTest[14];
    _dhLabelLine3 = rowCaption[15];
    _avgDeltaHGraysValLbl = rowValue[15];
    _avgDeltaHGraysTolLbl = rowTolerance[15];
    _avgDeltaHGraysTestLbl = rowTest[15];

    // 17
    line_c = divider(left, "line_c");
    verticalLayout_9->addWidget(line_c);
    // 18 calibration warning
    horizontalLayout_23 = box<QHBoxLayout>("horizontalLayout_23");
    // This gap and the one after the widget have no height, so the row closes up when the warning
    // is hidden although the gaps themselves remain.
    gap(horizontalLayout_23, 15, 0);
    calibrationWarningWidget = named<QWidget>(left, "calibrationWarningWidget");
    // Reserves 60 in height while the warning is shown, so a short text does not squeeze the sign.
    calibrationWarningWidget->setMinimumSize(30, 60);
    horizontalLayout_24 = box<QHBoxLayout>("horizontalLayout_24", calibrationWarningWidget);
    _KVGAwarningImageLabel = named<QLabel>(calibrationWarningWidget, "_KVGAwarningImageLabel");
    _KVGAwarningImageLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    _KVGAwarningImageLabel->setPixmap(QPixmap(QString::fromLatin1(kWarningSign)));
    _KVGAwarningImageLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout_24->addWidget(_KVGAwarningImageLabel);
    gap(horizontalLayout_24, 7, 0);
    _KVGAwarningLabel = named<QLabel>(calibrationWarningWidget, "_KVGAwarningLabel");
    _KVGAwarningLabel->setMinimumSize(382, 0);
    _KVGAwarningLabel->setWordWrap(true);
    horizontalLayout_24->addWidget(_KVGAwarningLabel);
    horizontalLayout_23->addWidget(calibrationWarningWidget);
    gap(horizontalLayout_23, 20, 0);
    verticalLayout_9->addLayout(horizontalLayout_23);
    // 19 the rest of the height
    gap(verticalLayout_9, 288, 133, QSizePolicy::Minimum, QSizePolicy::Expanding);
    // Added before the right column, which places it on the left.
    horizontalLayout->addWidget(_containerWidget2);

    // ---- the right column
    _containerWidget1 = container(page, "_containerWidget1");
    // A style sheet applies to the widget and its descendants, so the scroll bar images stay
    // confined to this column. The tree rules select by object name and reach the detail control
    // only as long as it is called _measurementDetailControl.
    _containerWidget1->setStyleSheet(QString::fromLatin1(kRightColumnStyle));
    verticalLayout = box<QVBoxLayout>("verticalLayout", _containerWidget1);
    verticalLayout->setContentsMargins(30, 30, 30, 60);
    horizontalLayout_21 = box<QHBoxLayout>("horizontalLayout_21");
    widget = formwidgets::styled<QWidget>(_containerWidget1, "widget", "miniframe");
    widget->setMinimumSize(0, 50);
    verticalLayout_10 = box<QVBoxLayout>("verticalLayout_10", widget);
    verticalLayout_10->setContentsMargins(20, 20, 20, 20);

    // 1 the two patch views
    horizontalLayout_2 = box<QHBoxLayout>("horizontalLayout_2");
    _dataViewTabs = named<QTabWidget>(widget, "_dataViewTabs");
    // QTabWidget creates this stack itself to hold its pages. It is looked up before any page is
    // added, so a stack inside a page cannot be found by mistake. The tab widget owns it; pages
    // have to go in through addTab(), or tabs and pages would no longer match.
    _dataViewStackedWidget = _dataViewTabs->findChild<QStackedWidget*>();
    _dataViewStackedWidget->setObjectName(QStringLiteral("_dataViewStackedWidget"));
    // Created without a parent, because addTab() hands the page over to the tab widget.
    _dataViewStackedWidgetPage1 = named<QWidget>(nullptr, "_dataViewStackedWidgetPage1");
    verticalLayout_7 = box<QVBoxLayout>("verticalLayout_7", _dataViewStackedWidgetPage1);
    _measurementDetailControl = named<MeasurementDetailControl>(_dataViewStackedWidgetPage1, "_measurementDetailControl");
    verticalLayout_7->addWidget(_measurementDetailControl);
    // The order of the addTab() calls sets the indexes: the detail list becomes 0 and the graphics
    // view 1, which setCurrentIndex(1) at the end relies on.
    _dataViewTabs->addTab(_dataViewStackedWidgetPage1, QString());
    _dataViewStackedWidgetPage2 = named<QWidget>(nullptr, "_dataViewStackedWidgetPage2");
    verticalLayout_8 = box<QVBoxLayout>("verticalLayout_8", _dataViewStackedWidgetPage2);
    _graphicsView = named<QGraphicsView>(_dataViewStackedWidgetPage2, "_graphicsView");
    _graphicsView->setFrameShape(QFrame::NoFrame);
    _graphicsView->setLineWidth(0);
    verticalLayout_8->addWidget(_graphicsView);
    _dataViewTabs->addTab(_dataViewStackedWidgetPage2, QString());
    horizontalLayout_2->addWidget(_dataViewTabs);
    verticalLayout_10->addLayout(horizontalLayout_2);

    // 2 the patch under the mouse
    horizontalLayout_9 = box<QHBoxLayout>("horizontalLayout_9");
    horizontalLayout_9->setContentsMargins(0, 0, 0, 10);
    _currentPatchDataLeft = patchData(widget, "_currentPatchDataLeft");
    horizontalLayout_9->addWidget(_currentPatchDataLeft);
    _currentPatchDataRight = patchData(widget, "_currentPatchDataRight");
    horizontalLayout_9->addWidget(_currentPatchDataRight);
    // The factors refer to item positions, so the two labels must be the first items of this row.
    // They split the width 3 to 2: a row 500 wide gives about 300 to the left label and 200 to the
    // right one.
    horizontalLayout_9->setStretch(0, 3);
    horizontalLayout_9->setStretch(1, 2);
    verticalLayout_10->addLayout(horizontalLayout_9);

    // 3 the buttons, centred
    widget_2 = named<QWidget>(widget, "widget_2");
    horizontalLayout_14 = box<QHBoxLayout>("horizontalLayout_14", widget_2);
    horizontalLayout_13 = box<QHBoxLayout>("horizontalLayout_13");
    // This stretch and its twin after the last button share the spare width equally, which keeps
    // the buttons centred even when some are hidden.
    stretch(horizontalLayout_13, 20, 20);
    _AnalyzeButton = button(widget_2, "_AnalyzeButton");
    horizontalLayout_13->addWidget(_AnalyzeButton);
    // The gap is an item of its own and stays when the button next to it is hidden.
    gap(horizontalLayout_13, 7, 20);
    btnSaveReport = button(widget_2, "btnSaveReport");
    horizontalLayout_13->addWidget(btnSaveReport);
    gap(horizontalLayout_13, 7, 20);
    btnAddToTrending = button(widget_2, "btnAddToTrending");
    btnAddToTrending->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout_13->addWidget(btnAddToTrending);
    btnIDEAlliance = button(widget_2, "btnIDEAlliance");
    horizontalLayout_13->addWidget(btnIDEAlliance);
    stretch(horizontalLayout_13, 20, 20);
    horizontalLayout_14->addLayout(horizontalLayout_13);
    verticalLayout_10->addWidget(widget_2);
    // 4
    gap(verticalLayout_10, 20, 7, QSizePolicy::Minimum, QSizePolicy::Fixed);

    horizontalLayout_21->addWidget(widget);
    verticalLayout->addLayout(horizontalLayout_21);
    horizontalLayout->addWidget(_containerWidget1);

    // Must follow the last widget and the filling of the row arrays, since it uses their pointers
    // without checking them.
    retranslateUi(page);
    // Possible only once both tabs exist; the page opens with the graphics view, not the list.
    _dataViewTabs->setCurrentIndex(1);
    // The page connects the buttons to its slots itself.
}

// Writes the texts and at the same time puts the page back into its starting state: file names,
// patch data and results are overwritten with empty texts, "N/A" or "-". If it is called again,
// for example after a change of language, the current results have to be filled in afresh.
void DataAnalysisForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(tr("Form"));
    lblDataAnalysisIcon->setText(QString());
    _pageTitleLbl->setText(tr("Data compare tool"));
    label_6->setText(tr("Data Set"));
    label_2->setText(tr("Data set A:"));
    // Emptied and not translated, since the label shows data and not a fixed text.
    _datasetALabel->setText(QString());
    label_3->setText(tr("Data set B:"));
    _datasetBLabel->setText(QString());
    refLbl->setText(tr("Reference:"));
    _referenceFileLbl->setText(QString());
    measLbl->setText(tr("Measurement:"));
    _measurementCompleteLbl->setText(QString());
    label_12->setText(tr("\u2206E Type"));
    // The two spaces belong to the source text, which is the key for finding the translation;
    // tidying them up would lose an existing translation.
    _aveargeDeltaEThresholdLabel->setText(tr("Average  \u2206E Threshold:"));
    _maxDeltaEThresholdLabel->setText(tr("Maximum \u2206E Threshold:"));
    label_7->setText(tr("Average \u2206E results"));
    measuredPatchesHdrLbl->setText(tr("Measured (Patches)"));
    label_9->setText(tr("Tolerance"));
    label_15->setText(tr("Standard deviation results"));
    label_19->setText(tr("Maximum \u2206E results"));
    _deltaHResultsLbl->setText(tr("Average \u2206H results"));

    // Indexed by row number, so the unused entry 0 keeps the list in step with kRows: fifteen rows
    // need sixteen entries. A further row needs a caption here, or the loop below would read past
    // the end.
    const char* const captions[16] = {nullptr,
                                      "All:",
                                      "Paper:",
                                      "Primaries:",
                                      "Outer Gamut:",
                                      "Of the lowest 90%:",
                                      "Of the highest 10%:",
                                      "All:",
                                      "Of the lowest 90%:",
                                      "Of the highest 10%:",
                                      "All:",
                                      "Of the lowest 90%:",
                                      "<de max line 3>",
                                      "All:",
                                      "Primaries:",
                                      "Grays:"};
    // Gives each row its starting texts: row 1 shows "N/A" as its tolerance and no mark, while row
    // 5, a dash row, shows "-" for both. The row numbers start at 1, so the null entry is never
    // passed to tr().
    for (const RowSpec& spec : kRows) {
        const int r = spec.row;
        rowCaption[r]->setText(tr(captions[r]));
        rowValue[r]->setText(tr("N/A"));
        rowTolerance[r]->setText(spec.dash ? tr("-") : tr("N/A"));
        rowTest[r]->setText(spec.dash ? tr("-") : QString());
    }

    // A QLabel shows either a picture or a text, so any non-empty text here would replace the
    // warning sign set in setupUi().
    _KVGAwarningImageLabel->setText(QString());
    _KVGAwarningLabel->setText(tr("<calibration warning>"));
    _currentPatchDataLeft->setText(QString());
    _currentPatchDataRight->setText(QString());
    _AnalyzeButton->setText(tr("Analyze"));
    btnSaveReport->setText(tr("Save report..."));
    btnAddToTrending->setText(tr("Add to Trending"));
    btnIDEAlliance->setText(tr("ICMXL..."));
}
