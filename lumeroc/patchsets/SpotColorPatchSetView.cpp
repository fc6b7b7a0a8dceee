/*
 * Shows the model's spot colours and passes drops, file choices and the remove button on to the
 * model. The slots don't redraw anything themselves: a successful change comes back as
 * sgPatchesChanged, and onUpdateView then draws the patches, picks the page and tells listeners.
 * Failed loads send no such signal and end in a message box instead.
 */
#include "SpotColorPatchSetView.h"

#include "ColorChartView.h"
#include "ColorSample.h"
#include "MessageBoxes.h"
#include "SpotColorPatchSetModel.h"
#include "WaitCursorCall.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

SpotColorPatchSetView::SpotColorPatchSetView(SpotColorPatchSetModel* model, QWidget* parent)
    : BasePatchSetView(parent), m_model(model)
{
    // setupForm has to run first: it creates the chart view and the page stack that the next lines
    // use.
    setupForm();
    m_scene = new QGraphicsScene(this);
    setupGraphicsView(m_scene, _spotPatchView);
    _spotStackWidget->setCurrentIndex(m_hintPage);
    connect(m_model, &SpotColorPatchSetModel::sgPatchesChanged, this, &SpotColorPatchSetView::onUpdateView);
}

SpotColorPatchSetView::~SpotColorPatchSetView() = default;

// The pages are found by position, so the hint must be added first (index 0) and the patch display
// second (index 1) to agree with m_hintPage and m_patchPage.
void SpotColorPatchSetView::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SpotColorPatchSetForm"));
    resize(459, 639);
    setWindowTitle(tr("Form"));
    auto* verticalLayout = new QVBoxLayout(this);
    _spotDropAreaWidget = new DropAreaWidget(this);
    _spotDropAreaWidget->setObjectName(QStringLiteral("_spotDropAreaWidget"));
    _spotDropAreaWidget->setMinimumSize(0, 40);
    auto* dropLayout = new QVBoxLayout(_spotDropAreaWidget);
    dropLayout->setContentsMargins(0, 0, 0, 0);
    _spotStackWidget = new QStackedWidget(_spotDropAreaWidget);
    _spotStackWidget->setObjectName(QStringLiteral("_spotStackWidget"));

    spotDropHintLbl = new QLabel(tr("To add patches, either drop them from\n\nthe colour-book application\n\nor click "
                                    "the button below to load them from a CxF file."));
    spotDropHintLbl->setObjectName(QStringLiteral("spotDropHintLbl"));
    spotDropHintLbl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _spotStackWidget->addWidget(dropHintPage(QStringLiteral("_spotDropHint"), spotDropHintLbl));

    auto* display = new QWidget;
    display->setObjectName(QStringLiteral("_spotDropDisplay"));
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->addSpacing(20);
    _spotPatchView = new ColorChartView(display);
    _spotPatchView->setObjectName(QStringLiteral("_spotPatchView"));
    // The drop area around the stack is the one that takes drops, whichever page shows; the chart
    // view only lets colours be dragged out.
    _spotPatchView->setAcceptDrops(false);
    _spotPatchView->setColorDragEnabled(true);
    displayLayout->addWidget(_spotPatchView);
    _spotStackWidget->addWidget(display);
    dropLayout->addWidget(_spotStackWidget);
    verticalLayout->addWidget(_spotDropAreaWidget);

    _loadSpotBtn = new QPushButton(tr("Load spot colors..."));
    _loadSpotBtn->setObjectName(QStringLiteral("_loadSpotBtn"));
    _removeSpotBtn = new QPushButton(tr("Remove all spot colors"));
    _removeSpotBtn->setObjectName(QStringLiteral("_removeSpotBtn"));
    for (QPushButton* button : {_loadSpotBtn, _removeSpotBtn})
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addLayout(paneButtonRow(QStringLiteral("spotHorzBtnLayout"), {_loadSpotBtn, _removeSpotBtn}));
    _spotStackWidget->setCurrentIndex(m_patchPage);
    // The slot names also fit the pattern of QMetaObject::connectSlotsByName; calling that as well
    // would connect these slots twice and run each of them twice per signal.
    connect(_loadSpotBtn, &QPushButton::clicked, this, &SpotColorPatchSetView::on__loadSpotBtn_clicked);
    connect(_removeSpotBtn, &QPushButton::clicked, this, &SpotColorPatchSetView::on__removeSpotBtn_clicked);
    connect(_spotDropAreaWidget, &DropAreaWidget::filesDropped, this,
            &SpotColorPatchSetView::on__spotDropAreaWidget_filesDropped);
    connect(_spotDropAreaWidget, &DropAreaWidget::colorsDropped, this,
            &SpotColorPatchSetView::on__spotDropAreaWidget_colorsDropped);
}

PatchList_t& SpotColorPatchSetView::patches()
{
    return m_model->patches();
}

void SpotColorPatchSetView::on__spotDropAreaWidget_filesDropped(QStringList& flist)
{
    // One load per drop: of three files dropped together, the first is loaded and the other two
    // are ignored.
    if (!flist.isEmpty())
        loadFile(flist.constFirst());
}

void SpotColorPatchSetView::on__spotDropAreaWidget_colorsDropped(KvColorVec_t& clist)
{
    const bool loaded = m_model->loadSpotColors(clist);
    // The dropped references are owned here and released whether or not the load worked, but only
    // after the model has read them. Clearing the list keeps the sender from finding released
    // references in it.
    for (KvColorRef color : clist)
        KvColorRelease(color);
    clist.clear();
    if (!loaded)
        showInformationMessage(QApplication::activeWindow(), tr("Error"), tr("Unable to extract color(s)"),
                               QMessageBox::Ok, QMessageBox::NoButton);
}

void SpotColorPatchSetView::loadFile(const QString& path)
{
    // An empty path is what a cancelled file dialog gives, so it is no error and shows no message.
    if (path.isEmpty())
        return;
    // The wait cursor covers the load alone and is gone before the message box waits for the user.
    const bool loaded = underWaitCursor([&] { return m_model->loadSpotColorFile(path); });
    if (!loaded)
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               tr("Unable to extract color(s) from file %1").arg(QFileInfo(path).fileName()),
                               QMessageBox::Ok, QMessageBox::NoButton);
}

void SpotColorPatchSetView::resizeView()
{
    if (_spotPatchView)
        _spotPatchView->fitInView(QRectF(0, 0, kSceneSize, kSceneSize), Qt::KeepAspectRatio);
}

void SpotColorPatchSetView::onUpdateView()
{
    drawPatches(_spotPatchView);
    // The page is switched before the view is fitted, because fitInView works from the size the
    // view has at that moment. With no patch left, the hint page returns and the remove button is
    // disabled.
    const bool any = m_model->hasAnyPatch();
    _spotStackWidget->setCurrentIndex(any ? m_patchPage : m_hintPage);
    if (any)
        resizeView();
    _removeSpotBtn->setEnabled(any);
    emit sgViewPatchesChanged(m_model->patchSetName(), m_model->patches());
}

void SpotColorPatchSetView::on__loadSpotBtn_clicked(bool)
{
    if (m_lastFolder.isEmpty())
        m_lastFolder = WorkspaceUtilities::spotColorsFolder();
    const QString chosen =
        QFileDialog::getOpenFileName(this, tr("Select a CxF File"), m_lastFolder, QStringLiteral("CxF Library (*.cxf )"));
    // Cancelling also forgets the folder, so the next dialog starts in the workspace's spot colour
    // folder again; after a choice it starts where that file lies.
    m_lastFolder = chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteDir().canonicalPath();
    loadFile(chosen);
}

void SpotColorPatchSetView::on__removeSpotBtn_clicked(bool)
{
    // Page and button are left alone here; they follow when sgPatchesChanged reaches onUpdateView.
    m_model->clearPatches(true);
}

void SpotColorPatchSetView::showEvent(QShowEvent* event)
{
    BasePatchSetView::showEvent(event);
    // The constructor leaves the button's state open, and the view may have been given another
    // size since it was last fitted, so both are settled on each showing.
    _removeSpotBtn->setEnabled(m_model && m_model->hasAnyPatch());
    resizeView();
}
