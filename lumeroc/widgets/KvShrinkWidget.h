#pragma once

#include <QPoint>
#include <QWidget>

// A panel that folds away to zero height and unfolds to the largest size it has had, at the last
// position seen; it can paint an illustration scaled over its whole area.
class KvShrinkWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KvShrinkWidget(QWidget* parent = nullptr);

    void expand();
    void collapse();
    void setImage(const QString& path) { m_imagePath = path; }
    void setShowImage(bool show) { m_showImage = show; }
    void hideLater();
    void showLater();

    QSize storedSize() const { return QSize(m_storedWidth, m_storedHeight); }

public slots:
    void onHide();
    void onShow();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_storedPosition;
    int m_hideDelay = 600;
    int m_storedWidth = 0;
    int m_storedHeight = 0;
    QString m_imagePath;
    bool m_showImage = false;
};
