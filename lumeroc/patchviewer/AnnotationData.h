#pragma once

#include <QColor>
#include <QObject>

// The highlight of one cell of the measurement-detail table.
class AnnotationData : public QObject
{
    Q_OBJECT

public:
    void setColor(const QColor& color)
    {
        m_color = color;
        m_colored = true;
    }
    void clear() { m_colored = false; }
    bool hasColor() const { return m_colored; }
    QColor color() const { return m_color; }

private:
    bool m_colored = false;
    QColor m_color;
};

Q_DECLARE_METATYPE(AnnotationData*)
