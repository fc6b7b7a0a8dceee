#pragma once

#include "BasePatchSetView.h"
#include "DropAreaWidget.h"
#include "ImagePatchSetModel.h"

#include <QPointer>
#include <QRect>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QStackedWidget;

// The image pane: a drop area with a hint page (0) and a page (1) with the picture, its file name
// and the extracted patches; Load Image... and Remove Image below.
class ImagePatchSetView : public BasePatchSetView
{
    Q_OBJECT

public:
    ImagePatchSetView(ImagePatchSetModel* model, QWidget* parent);
    ~ImagePatchSetView() override;

    PatchList_t& patches() override;
    // Checks the suffix (jpg, jpeg, tif, tiff, png; any case) and extracts 20 colours under the
    // wait cursor; any other suffix gets the critical box. An empty path does nothing.
    void openImageFile(const QString& filePath);
    void notifyPatchesChanged();

    // The form's widgets, by their object names.
    DropAreaWidget* _imgDropAreaWidget = nullptr;
    QStackedWidget* _imgStackWidget = nullptr;
    QLabel* imgDropHintLbl = nullptr;
    QLabel* _imgFilenameLbl = nullptr;
    QGraphicsView* _imgImageView = nullptr;
    QGraphicsView* _imgPatchView = nullptr;
    QPushButton* _loadImgBtn = nullptr;
    QPushButton* _removeImgBtn = nullptr;

public slots:
    void resizeView() override;
    void onUpdateView() override;
    void on__loadImgBtn_clicked(bool clicked);
    void on__removeImgBtn_clicked(bool clicked);
    void on__imgDropAreaWidget_filesDropped(QStringList& flist);
    void onPatchesExtractedFromImage(bool success, const QString& imageFilePath);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();

    QPointer<ImagePatchSetModel> m_model;   // cleared when the model goes away first
    QGraphicsScene* m_patchScene = nullptr;
    QGraphicsScene* m_imageScene = nullptr;
    QRect m_imageRect;
    const int m_hintPage = 0;
    const int m_imagePage = 1;
    QString m_lastFolder;
};
