#pragma once

#include <QSplitter>

class QPropertyAnimation;

// The main window's splitter: the first pane's extent can be set in pixels (property "ratio"), and
// animateToSizes moves it there over 800 ms through that property.
//
// Its style key ("splitterHorWorkflow", "splitterHorAssets") is what the application style sheet
// colours the handle by: the rules match it as the splitter's "styleSheet" attribute, which the
// property of that name answers with the key. A change of key polishes the splitter and repaints its
// handles, and nothing else: set as the splitter's own style sheet it would repolish every widget the
// splitter holds, the whole window, at each change.
class KvSplitter : public QSplitter
{
    Q_OBJECT
    Q_PROPERTY(double ratio READ ratio WRITE setRatio)
    Q_PROPERTY(QString styleSheet READ styleKey)

public:
    explicit KvSplitter(QWidget* parent = nullptr);
    ~KvSplitter() override;

    double ratio() const { return m_ratio; }
    // The first pane gets the ratio's whole pixels, the second the rest of the extent.
    void setRatio(double ratio);
    virtual void animateToSizes(const QList<int>& sizes);

    QPropertyAnimation* animation() const { return m_animation; }

    QString styleKey() const { return m_styleKey; }
    void setStyleKey(const QString& key);

private:
    double m_ratio = 0.0;
    QString m_styleKey;
    QPropertyAnimation* m_animation;
};
