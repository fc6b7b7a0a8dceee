#pragma once

#include "PrinterProfileSettingsModel.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReflectionContainerWidget;

// The print preview of the profile settings page, for a CMYK workflow (hidden in any other colour
// space): how a standard image (the files of the program's preview-images folder) or a TIFF of the
// user's (loaded or dropped on the drop page) would print with the settings being edited, all inks
// together or one at a time. The choice is remembered in the workflow settings
// ("LastPrintPreviewImageTypeCustom", "LastPrintPreviewStandardImageName",
// "LastPrintPreviewCustomImageName") and restored when the panel is built (the picture itself is
// read when the panel first shows); Reset forgets the custom image.
class PrintPreviewPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PrintPreviewPanel(PrinterProfileSettingsModel* model, QWidget* parent = nullptr);

    QLabel* previewLabel() const { return m_previewLabel; }
    QComboBox* imageBox() const { return m_images; }
    QStackedWidget* imageStack() const { return m_imageStack; }
    QWidget* customImagePage() const { return m_customPage; }
    int previewChannel() const { return m_channel; }

public slots:
    // Renders the preview of the current settings (CMYK only); while the panel is not on screen it
    // is rendered when the panel shows.
    void onRefreshPreviewImage();
    void updateImage(const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void fillPreviewImages();
    void restorePictureChoice();
    void loadRestoredPicture();
    void onImageActivated(int index);
    void onLoadImage();
    void onResetImage();
    void onDrop(class QDropEvent* event);
    void storePreviewImageChoice(bool custom, const QString& path);
    void setChannelButtonsEnabled(bool enable);
    void followColorSpace();
    void fitPreview();
    QString standardImagePath(int index) const;
    void cannotLoad(const QString& why);

    QPointer<PrinterProfileSettingsModel> m_model;   // cleared when the model goes away first
    QPixmap m_previewPixmap;
    bool m_previewStale = false;   // settings changed while the panel was not on screen
    bool m_pictureLoaded = false;   // the restored choice's picture read (on the first show)
    bool m_restoredCustom = false;
    QString m_restoredPath;   // the picture the stored choice names, or the first standard one
    int m_channel = 0;
    QComboBox* m_images = nullptr;
    QButtonGroup* m_channels = nullptr;
    QStackedWidget* m_imageStack = nullptr;
    QWidget* m_standardPage = nullptr;
    QWidget* m_customPage = nullptr;
    ReflectionContainerWidget* m_reflection = nullptr;
    QLabel* m_previewLabel = nullptr;
    QWidget* m_loadReset = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_reset = nullptr;
};
