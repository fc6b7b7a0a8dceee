/*
 * Builds the page in its constructor: the table with a row of buttons below it on the left, a
 * graphics view on the right, nested in grid layouts. Clicks on the column buttons go straight to
 * the table control, which shows or hides the group; in return the table runs a handler when its
 * model is replaced, and that clears check marks. setDeviceColorKind drives the table and the
 * device colour button together. The scene's size is kept so that the scene can be fitted again
 * when the page is shown.
 */
#include "MeasurementDetailView.h"

#include "KvGlossyButton.h"
#include "MeasurementDetailControl.h"
#include "PatchViewerResources.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMetaObject>
#include <QPair>

namespace {
// The rules with # match by object name, so they reach just the widget named
// _measurementDetailControl and its children; renaming it loses the black table look without an
// error. The QScrollBar rules have no such name and apply to the scroll bars of the whole page.
const char* const kStyleSheet =
    "QWidget#_measurementDetailControl QHeaderView::section { background: qlineargradient(spread:pad, x1:0, y1:0, "
    "x2:0, y2:1, stop:0 rgb(112, 112, 112), stop:0.49 rgb(44, 44, 44), stop:0.5 black, stop:1 black); color: "
    "rgb(200, 200, 200); font: bold 9pt \"Arial\"; border: none; }\n"
    "QTreeView#_measurementDetailControl { show-decoration-selected: 1; background: black; color: rgb(220, 220, 220); "
    "border: none; }\n"
    "QTreeView#_measurementDetailControl::item { border-bottom: 1px solid rgb(73, 73, 73); border-top-color: "
    "transparent; border-left-color: transparent; border-right-color: transparent; background: black; color: "
    "rgb(220, 220, 220); font: 8pt \"Arial\"; }\n"
    "QTreeView#_measurementDetailControl::item:selected { background: rgb(77, 77, 77); }\n"
    "QTreeView#_measurementDetailControl::item::selected:active, "
    "QTreeView#_measurementDetailControl::item::selected:!active { color: rgb(220, 220, 220); }\n"
    "QTreeView#_measurementDetailControl QWidget { background: black; }\n"
    "QScrollBar:vertical { width: 18px; background-image: url(:/scroll-background-vertical.png); padding-top: 20px; "
    "padding-bottom: 20px; }\n"
    "QScrollBar::handle:vertical { border-image: url(:/scroll-selector-vertical.png) 9 0 9 0; border-top: 9px "
    "transparent; border-bottom: 9px transparent; min-height: 20px; min-width: 18px; }\n"
    "QScrollBar::sub-line:vertical { background-image: url(:/scroll-button-top.png); height: 28px; "
    "subcontrol-position: top; subcontrol-origin: border; }\n"
    "QScrollBar::add-line:vertical { background-image: url(:/scroll-button-bottom.png); height: 28px; "
    "subcontrol-position: bottom; subcontrol-origin: border; }\n"
    "QScrollBar:horizontal { height: 18px; background-image: url(:/scroll-background-horizontal.png); padding-left: "
    "20px; padding-right: 20px; }\n"
    "QScrollBar::handle:horizontal { border-image: url(:/scroll-selector-horizontal.png) 0 9 0 9; border-left: 9px "
    "transparent; border-right: 9px transparent; min-width: 20px; min-height: 18px; }\n"
    "QScrollBar::sub-line:horizontal { background-image: url(:/scroll-button-left.png); width: 28px; "
    "subcontrol-position: left; subcontrol-origin: border; }\n"
    "QScrollBar::add-line:horizontal { background-image: url(:/scroll-button-right.png); width: 28px; "
    "subcontrol-position: right; subcontrol-origin: border; }\n"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical, QScrollBar::add-page:horizontal, "
    "QScrollBar::sub-page:horizontal { background: none; }\n";

// Makes an unlabelled checkable button. The object name is a Latin-1 literal, and the constructor
// sets the visible text later.
KvGlossyButton* columnButton(QWidget* parent, const char* name)
{
    auto* button = new KvGlossyButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setMaximumSize(100, 40);
    return button;
}
} // namespace

MeasurementDetailView::MeasurementDetailView(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MeasurementDetailView"));
    resize(947, 502);
    // The pictures must be registered before the style sheet is set, because its url(:/...)
    // entries are looked up in the resource system.
    initPatchViewerResources();
    setStyleSheet(QLatin1String(kStyleSheet));
    gridLayout_4 = new QGridLayout(this);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    gridLayout_4->setHorizontalSpacing(0);
    widget_3 = new QWidget(this);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    gridLayout_3 = new QGridLayout(widget_3);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(widget_3);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(10, 10, 10, 8);
    _measurementDetailControl = new MeasurementDetailControl(widget);
    // Both stretch factors are 1 so that the table takes the spare room of its cell when the page
    // grows.
    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
    expanding.setHorizontalStretch(1);
    expanding.setVerticalStretch(1);
    _measurementDetailControl->setSizePolicy(expanding);
    _measurementDetailControl->setFont(QFont(QStringLiteral("Arial"), 8));
    _measurementDetailControl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _measurementDetailControl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _measurementDetailControl->setItemsExpandable(false);
    _measurementDetailControl->header()->setStretchLastSection(false);
    gridLayout->addWidget(_measurementDetailControl, 0, 0);
    // Created without a parent; addLayout further down hands it to gridLayout. The -1 margins stay
    // at the layout's default, so just the top margin is fixed, at 3 pixels.
    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(-1, 3, -1, -1);
    _btn_Done = new KvGlossyButton(widget);
    _btn_Done->setObjectName(QStringLiteral("_btn_Done"));
    _btn_Done->setMaximumSize(50, 40);
    _btn_Done->setIcon(QIcon(QStringLiteral(":/Glossyicon_Fullscreen_exp.png")));
    _btn_Done->setIconSize(QSize(40, 30));
    horizontalLayout_3->addWidget(_btn_Done);
    // The expanding spacer takes up the free width, which keeps Done at the left edge and the
    // column buttons at the right.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_3->addItem(horizontalSpacer);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    _btn_devColor = columnButton(widget, "_btn_devColor");
    _btn_devColor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _btn_devColor->setMinimumSize(0, 0);
    _btn_XYZ = columnButton(widget, "_btn_XYZ");
    _btn_YXY = columnButton(widget, "_btn_YXY");
    _btn_LAB = columnButton(widget, "_btn_LAB");
    _btn_Spectral = columnButton(widget, "_btn_Spectral");
    // This order is the order on screen, from left to right.
    for (KvGlossyButton* b : {_btn_devColor, _btn_XYZ, _btn_YXY, _btn_LAB, _btn_Spectral})
        horizontalLayout->addWidget(b);
    horizontalLayout_3->addLayout(horizontalLayout);
    gridLayout->addLayout(horizontalLayout_3, 1, 0);
    gridLayout_3->addWidget(widget, 0, 0);
    widget_2 = new QWidget(widget_3);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    gridLayout_2 = new QGridLayout(widget_2);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    _displayView = new QGraphicsView(widget_2);
    _displayView->setObjectName(QStringLiteral("_displayView"));
    // Keeps at least 300 pixels for the scene when the table asks for more width.
    _displayView->setMinimumWidth(300);
    _displayView->setStyleSheet(QStringLiteral("background-color: transparent;\nborder-radius: 15px;"));
    _displayView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _displayView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _displayView->setBackgroundBrush(QBrush(Qt::black, Qt::NoBrush));
    horizontalLayout_2->addWidget(_displayView);
    gridLayout_2->addLayout(horizontalLayout_2, 0, 0);
    gridLayout_3->addWidget(widget_2, 0, 1);
    gridLayout_4->addWidget(widget_3, 0, 0);

    setWindowTitle(tr("Form"));
    _btn_devColor->setText(tr("<devColor>"));
    _btn_XYZ->setText(tr("XYZ"));
    _btn_YXY->setText(tr("Yxy"));
    _btn_LAB->setText(tr("L*a*b*"));
    _btn_Spectral->setText(tr("Spectral"));
    _btn_Done->setText(QString());
    // Done just emits the signal; the page does not hide itself, so its owner has to react.
    connect(_btn_Done, &QAbstractButton::clicked, this, &MeasurementDetailView::sgCloseMeasurementDetailView);
    // Each column button shows or hides its group of columns.
    const QPair<KvGlossyButton*, void (MeasurementDetailControl::*)(bool)> columns[] = {
        {_btn_devColor, &MeasurementDetailControl::showDeviceColor},
        {_btn_XYZ, &MeasurementDetailControl::showXyz},
        {_btn_YXY, &MeasurementDetailControl::showYxy},
        {_btn_LAB, &MeasurementDetailControl::showLab},
        {_btn_Spectral, &MeasurementDetailControl::showSpectral}};
    // clicked carries the new check state into the bool parameter. It is emitted for user clicks
    // and click(), not for setChecked, so code that changes a check mark must also call the table
    // itself where the columns are to follow.
    for (const auto& column : columns)
        connect(column.first, &QAbstractButton::clicked, _measurementDetailControl, column.second);

    setObjectName(QStringLiteral("MeasurementDetailView"));
    for (KvGlossyButton* b : {_btn_LAB, _btn_XYZ, _btn_YXY, _btn_Spectral, _btn_Done, _btn_devColor})
        b->setUseCheck(false);
    // The handler captures this, which is sound because the table is a descendant of the page and
    // is destroyed with it.
    _measurementDetailControl->setModelReplacedHandler([this] { uncheckColumnButtons(); });
    // An explicit hide keeps the page from appearing along with its parent; the owner has to call
    // show().
    hide();
}

MeasurementDetailView::~MeasurementDetailView() = default;

void MeasurementDetailView::uncheckColumnButtons()
{
    // setChecked emits no clicked, so the table is not asked to hide anything here. The device
    // colour button is not in this list, since setDeviceColorKind sets its check mark.
    for (KvGlossyButton* b : {_btn_XYZ, _btn_YXY, _btn_LAB, _btn_Spectral})
        b->setChecked(false);
}

// Kind 0 means no device colour, 1 CMYK with possible extra inks, 2 RGB. The button's check mark
// does not trigger the table, so each branch makes both calls.
void MeasurementDetailView::setDeviceColorKind(int kind)
{
    if (kind == 0) {
        // The columns are hidden while the table still holds the old kind; the kind is reset to 0
        // afterwards.
        _measurementDetailControl->showDeviceColor(false);
        _measurementDetailControl->setDeviceColorKind(0);
        _btn_devColor->setText(QStringLiteral("<none>"));
        _btn_devColor->setChecked(false);
    } else if (kind == 1 || kind == 2) {
        // Here the kind goes first, so that showDeviceColor below already works with the new one.
        // For example, kind 2 labels the button RGB, checks it and then shows the columns.
        _measurementDetailControl->setDeviceColorKind(kind);
        _btn_devColor->setText(kind == 1 ? QStringLiteral("CMYK(+N)") : QStringLiteral("RGB"));
        _btn_devColor->setChecked(true);
        _measurementDetailControl->showDeviceColor(true);
    } else {
        // Any other kind is just passed on; the button keeps its text and check mark, and the
        // columns are left as they are.
        _measurementDetailControl->setDeviceColorKind(kind);
    }
}

// The view does not take ownership of the scene, so the owner must keep it alive while it is
// shown. Width and height are the part to fit, measured from the scene's origin, and need not
// equal the scene's own rectangle.
void MeasurementDetailView::setScene(QGraphicsScene* scene, double width, double height)
{
    m_sceneWidth = width;
    m_sceneHeight = height;
    _displayView->setScene(scene);
    fitScene();
}

void MeasurementDetailView::fitScene()
{
    // A width or height of zero or less means there is nothing to fit, and the view keeps its
    // scale. Otherwise the smaller of the two ratios wins: a 600 x 300 scene in a 300 x 300 view
    // is scaled by about 0.5 and fills roughly 300 x 150.
    if (m_sceneWidth > 0 && m_sceneHeight > 0)
        _displayView->fitInView(QRectF(0, 0, m_sceneWidth, m_sceneHeight), Qt::KeepAspectRatio);
}

// Done is left out, so the page can still be closed when the column buttons are hidden.
void MeasurementDetailView::setColumnButtonsVisible(bool visible)
{
    for (KvGlossyButton* b : {_btn_devColor, _btn_XYZ, _btn_YXY, _btn_LAB, _btn_Spectral})
        b->setVisible(visible);
}

void MeasurementDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Fitted again here because a scene set before the page was shown was scaled to a view that
    // may not have had its final size yet.
    fitScene();
}
