/*
 * Shows an image's extracted colours in a pane that switches between a drop hint and a page with
 * the picture, its name and the patches. A path comes from the file dialog, a drop or a caller,
 * passes one suffix check and goes to the model, which answers by signal. One handler reloads the
 * picture and redraws the patches, the other redraws after a change of the patch list; both end by
 * setting the remove button and passing the list on to listeners. The model holds the patches,
 * while the view keeps just the picture's rectangle for scaling.
 */
#include "ImagePatchSetView.h"

#include "Customization.h"
#include "FileUtilities.h"
#include "ImagePatchSetModel.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

ImagePatchSetView::ImagePatchSetView(ImagePatchSetModel* model, QWidget* parent)
    : BasePatchSetView(parent), m_model(model)
{
    // The order matters: setupForm creates the two views that setupGraphicsView then receives, and
    // it leaves the picture page in front, so the hint page is chosen after it. The scenes are
    // children of this widget and are deleted with it.
    setupForm();
    m_imageScene = new QGraphicsScene(this);
    m_patchScene = new QGraphicsScene(this);
    setupGraphicsView(m_imageScene, _imgImageView);
    setupGraphicsView(m_patchScene, _imgPatchView);
    _imgStackWidget->setCurrentIndex(m_hintPage);
    connect(m_model, &ImagePatchSetModel::sgPatchesChanged, this, &ImagePatchSetView::onUpdateView);
    connect(m_model, &ImagePatchSetModel::sgPatchesExtractedFromImage, this,
            &ImagePatchSetView::onPatchesExtractedFromImage);
}

ImagePatchSetView::~ImagePatchSetView() = default;

void ImagePatchSetView::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ImagePatchSetForm"));
    resize(501, 634);
    setWindowTitle(tr("Form"));
    auto* verticalLayout = new QVBoxLayout(this);
    _imgDropAreaWidget = new DropAreaWidget(this);
    _imgDropAreaWidget->setObjectName(QStringLiteral("_imgDropAreaWidget"));
    _imgDropAreaWidget->setMinimumSize(0, 40);
    auto* dropLayout = new QVBoxLayout(_imgDropAreaWidget);
    _imgStackWidget = new QStackedWidget(_imgDropAreaWidget);
    _imgStackWidget->setObjectName(QStringLiteral("_imgStackWidget"));

    imgDropHintLbl = new QLabel(tr("Drop an image file here\n\nor load an image file by clicking the button below."));
    imgDropHintLbl->setObjectName(QStringLiteral("imgDropHintLbl"));
    // Pages get their index in the order they are added: this one 0, the picture page 1, as
    // m_hintPage and m_imagePage expect.
    _imgStackWidget->addWidget(dropHintPage(QStringLiteral("_imgDropHint"), imgDropHintLbl));

    auto* display = new QWidget;
    display->setObjectName(QStringLiteral("_imgDropDisplay"));
    display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->setContentsMargins(0, 0, 0, 0);
    displayLayout->addSpacing(20);
    _imgFilenameLbl = new QLabel(tr("file name - DO NOT TRANSLATE"));
    _imgFilenameLbl->setObjectName(QStringLiteral("_imgFilenameLbl"));
    _imgFilenameLbl->setAlignment(Qt::AlignCenter);
    displayLayout->addWidget(_imgFilenameLbl);
    displayLayout->addSpacing(5);
    auto* imageRow = new QHBoxLayout;
    imageRow->addSpacing(20);
    _imgImageView = new QGraphicsView;
    _imgImageView->setObjectName(QStringLiteral("_imgImageView"));
    imageRow->addWidget(_imgImageView);
    imageRow->addSpacing(20);
    // Picture and patches share the spare height 2 to 3: of 500 spare pixels about 200 go to the
    // picture and 300 to the patches.
    displayLayout->addLayout(imageRow, 2);
    displayLayout->addSpacing(20);
    auto* patchRow = new QHBoxLayout;
    patchRow->setSpacing(0);
    patchRow->setContentsMargins(40, 0, 40, patchRow->contentsMargins().bottom());
    _imgPatchView = new QGraphicsView;
    _imgPatchView->setObjectName(QStringLiteral("_imgPatchView"));
    patchRow->addWidget(_imgPatchView);
    displayLayout->addLayout(patchRow, 3);
    _imgStackWidget->addWidget(display);
    dropLayout->addWidget(_imgStackWidget);
    verticalLayout->addWidget(_imgDropAreaWidget);

    _loadImgBtn = new QPushButton(tr("Load Image..."));
    _loadImgBtn->setObjectName(QStringLiteral("_loadImgBtn"));
    _removeImgBtn = new QPushButton(tr("Remove Image"));
    _removeImgBtn->setObjectName(QStringLiteral("_removeImgBtn"));
    verticalLayout->addLayout(paneButtonRow(QStringLiteral("imgHorzBtnLayout"), {_loadImgBtn, _removeImgBtn}));
    _imgStackWidget->setCurrentIndex(m_imagePage);
    // The slot names also fit Qt's on_object_signal pattern, so a connectSlotsByName call here
    // would connect the button slots a second time.
    connect(_loadImgBtn, &QPushButton::clicked, this, &ImagePatchSetView::on__loadImgBtn_clicked);
    connect(_removeImgBtn, &QPushButton::clicked, this, &ImagePatchSetView::on__removeImgBtn_clicked);
    connect(_imgDropAreaWidget, &DropAreaWidget::filesDropped, this,
            &ImagePatchSetView::on__imgDropAreaWidget_filesDropped);
}

PatchList_t& ImagePatchSetView::patches()
{
    return m_model->patches();
}

// Common way in for the dialog and the drop. The suffix is tested here because a dropped file has
// not been through the dialog's filter.
void ImagePatchSetView::openImageFile(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    // Lower case first, as the accepted entries are lower case: scan.TIFF gives tiff and passes,
    // while a name without a dot gives an empty suffix and is refused.
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    static const QStringList accepted{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                      QStringLiteral("tiff"), QStringLiteral("png")};
    if (!accepted.contains(suffix)) {
        showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                            tr("Image file format '%1' not supported. Supported extensions are (%2).")
                                .arg(suffix, accepted.join(QStringLiteral(", "))),
                            QMessageBox::Ok);
        return;
    }
    OverrideCursor wait(Qt::WaitCursor);
    // The result comes back through the signals connected in the constructor, not through a return
    // value.
    m_model->loadImage(filePath, ImagePatchSetModel::kColorCount);
}

// Both model handlers end here, so the button and the listeners follow the same list.
void ImagePatchSetView::notifyPatchesChanged()
{
    _removeImgBtn->setEnabled(m_model->hasAnyPatch());
    emit sgViewPatchesChanged(m_model->patchSetName(), m_model->patches());
}

void ImagePatchSetView::on__loadImgBtn_clicked(bool)
{
    // Empty at the first click and after a cancelled dialog, which then opens in the pictures
    // folder; otherwise it opens where the last picture came from.
    if (m_lastFolder.isEmpty())
        m_lastFolder = FileUtilities::instance()->picturesFolder();
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Select Image"), m_lastFolder,
                                                        tr("Image Files (*.jpg *.jpeg *.tif *.TIFF *.png)"));
    m_lastFolder = chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteDir().canonicalPath();
    openImageFile(chosen);
}

void ImagePatchSetView::on__removeImgBtn_clicked(bool)
{
    // The page switch is left to onUpdateView, which shows the hint when sgPatchesChanged arrives
    // and no patch is left.
    m_model->clearPatches(true);
}

void ImagePatchSetView::on__imgDropAreaWidget_filesDropped(QStringList& flist)
{
    // When several files are dropped, the first one counts and the others are passed over.
    if (!flist.isEmpty())
        openImageFile(flist.constFirst());
}

// Runs for a failed extraction as well: after the message the pane is still redrawn, so it shows
// the patches the model holds now.
void ImagePatchSetView::onPatchesExtractedFromImage(bool success, const QString& imageFilePath)
{
    const QString fileName = QFileInfo(imageFilePath).fileName();
    if (!success)
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               tr("Unable to extract color from image %1").arg(fileName), QMessageBox::Ok,
                               QMessageBox::NoButton);
    drawPatches(_imgPatchView);
    // Set from the items anew, because a scene left to itself only grows its rectangle and would
    // keep the size of a larger earlier set.
    m_patchScene->setSceneRect(m_patchScene->itemsBoundingRect());
    _imgPatchView->fitInView(m_patchScene->sceneRect(), Qt::KeepAspectRatio);
    m_imageScene->clear();
    QPixmap picture;
    // The path is tested first, so no load is tried on an empty one. No path and an unreadable
    // file both give the null rectangle, which means "no picture" from here on, in resizeView too.
    m_imageRect = imageFilePath.isEmpty() || !picture.load(imageFilePath) ? QRect() : picture.rect();
    if (!m_imageRect.isEmpty())
        m_imageScene->addPixmap(picture);
    m_imageScene->setSceneRect(m_imageRect);
    _imgImageView->fitInView(m_imageRect, Qt::KeepAspectRatio);
    // The page may come to the front just below and get its final size later, so the scale is
    // worked out again after half a second. With this as the context object, the call is dropped
    // if the view is gone by then.
    QTimer::singleShot(500, this, &ImagePatchSetView::resizeView);
    _imgFilenameLbl->setText(fileName);
    _imgFilenameLbl->setVisible(true);
    // A restored list without a picture and without patches keeps the drop hint.
    if (!imageFilePath.isEmpty() || m_model->hasAnyPatch())
        _imgStackWidget->setCurrentIndex(m_imagePage);
    notifyPatchesChanged();
}

// Picks the page by whether patches are left; the picture itself is not reloaded here.
void ImagePatchSetView::onUpdateView()
{
    drawPatches(_imgPatchView);
    if (!m_model->hasAnyPatch()) {
        _imgStackWidget->setCurrentIndex(m_hintPage);
    } else {
        _imgStackWidget->setCurrentIndex(m_imagePage);
        resizeView();
    }
    notifyPatchesChanged();
}

void ImagePatchSetView::resizeView()
{
    if (!_imgImageView || !_imgPatchView)
        return;
    // An empty rectangle gives fitInView nothing to scale to, so a square of kSceneSize takes its
    // place.
    _imgImageView->fitInView(m_imageRect.isEmpty() ? QRectF(0, 0, kSceneSize, kSceneSize) : QRectF(m_imageRect),
                             Qt::KeepAspectRatio);
    if (m_patchScene)
        _imgPatchView->fitInView(m_patchScene->sceneRect(), Qt::KeepAspectRatio);
}

// A hidden pane may not have its final size, so the scale is worked out when it appears. The
// button is set again as well, for a list filled before the view was connected.
void ImagePatchSetView::showEvent(QShowEvent* event)
{
    BasePatchSetView::showEvent(event);
    _removeImgBtn->setEnabled(m_model && m_model->hasAnyPatch());
    resizeView();
}
