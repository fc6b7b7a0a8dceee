#pragma once

#include "TargetView.h"

class HeadsUpHelpWidget;
class QComboBox;

// The first scanner page (step 53): the target type, the scan (button, file dialog or drop; an
// uncompressed TIFF), turning it by 90 degrees, and the four crop marks placed automatically or by
// hand on the shared scene. A crop that passes the target's check turns the step green.
class ScannerLoadTargetView : public TargetView
{
    Q_OBJECT

public:
    explicit ScannerLoadTargetView(QWidget* parent = nullptr);
    ~ScannerLoadTargetView() override;

    // The empty page, steps 53-56 not green (every new scanner workflow).
    void resetPage();
    // Loads a scan of the current target type: a new scanner workflow holding it.
    void loadImage(const QString& path);
    // The local path of a dropped URL text ("file:///..." with escapes, or a plain path); empty
    // when it names no local file.
    static QString droppedPath(const QUrl& url);
    static bool isTiffName(const QString& path);
    int currentTargetType() const { return m_targetType; }

    QComboBox* targetTypeCombo() const { return m_cbTargetType; }
    QLabel* autoCropMessage() const { return m_lblAutoCropMessage; }
    QWidget* messageWidget() const { return m_messageWidget; }

signals:
    // The user asks for the crop page (the step bar has no button for it).
    void sgCropPageRequested();

public slots:
    void on_cbTargetType_activated(int index);
    void on_btnRotateClockwise_clicked();
    void on_btnRotateAntiClockwise_clicked();
    void on_btnAutoCrop_clicked();
    void on_btnManualCrop_clicked();
    void on_btnEraseCrop_clicked();
    void onCropPointAdded();
    void onEraseCropPoints();
    void onResizeImage() override;
    void promptAndLoadImage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The help panel keeps the size of the image area it lies over: the area's own resize, which a
    // page shown again after the window changed size gets after the page's.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    virtual void showHeadsUpHelp();

private:
    void buildForm();
    void fillTargetTypes();
    bool checkCompression();
    void checkResolution();
    void placeCropMarks();
    void showCropFailure(bool failed);
    void rotateImage(int degrees);
    void resetViewTransform();
    bool confirmWorkflowReset();
    void showTargetPicture(int type);

    HeadsUpHelpWidget* m_help = nullptr;
    bool m_helpPending = false;
    int m_showCount = 0;
    int m_targetType = 2;
    QMetaObject::Connection m_cropConnection;

    QComboBox* m_cbTargetType = nullptr;
    QWidget* m_messageWidget = nullptr;
    QLabel* m_lblAutoCropMessage = nullptr;
    QLabel* m_lblImg = nullptr;
    QLabel* m_lblFilename = nullptr;
    class QPushButton* m_btnCropPage = nullptr;
};
