#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Paints the patch colour of a full-screen page over its whole area (or, with screen protection,
// as a centred rectangle of half the size on black), with an optional caption on top.
class ScreenPatchesPainter : public QWidget
{
public:
    explicit ScreenPatchesPainter(QWidget* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setHalfSize(bool half) { m_halfSize = half; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::black;
    QString m_caption;
    bool m_active = false;
    bool m_halfSize = false;
};
