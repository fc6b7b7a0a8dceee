#pragma once

#include <QLabel>

// The label of one ink channel: its letter (lockText) centred and, while the channel is locked, a
// lock picture behind it. Only lockText is drawn, never the QLabel text or pixmap.
class LockLabel : public QLabel
{
public:
    explicit LockLabel(QWidget* parent = nullptr);

    // Shows at the next repaint.
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }
    void setLockText(const QString& text) { m_lockText = text; }
    QString lockText() const { return m_lockText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_lockText;
    bool m_locked = false;
};
