#pragma once

#include <QSplitter>

class QPropertyAnimation;

// The main window's splitter: the first pane's extent can be set in pixels (property "ratio"), and
// animateToSizes moves it there over 800 ms through that property.
class KvSplitter : public QSplitter
{
    Q_OBJECT
    Q_PROPERTY(double ratio READ ratio WRITE setRatio)

public:
    explicit KvSplitter(QWidget* parent = nullptr);
    ~KvSplitter() override;

    double ratio() const { return m_ratio; }
    // The first pane gets the ratio's whole pixels, the second the rest of the extent.
    void setRatio(double ratio);
    virtual void animateToSizes(const QList<int>& sizes);

    QPropertyAnimation* animation() const { return m_animation; }

private:
    double m_ratio = 0.0;
    QPropertyAnimation* m_animation;
};
