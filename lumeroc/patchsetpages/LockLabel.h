#pragma once

#include <QLabel>
#include <QString>

// A colour chip that can show a lock: it paints its own text (not the label's) centred, over the
// lock picture while locked. The page writes the two members and repaints.
class LockLabel : public QLabel
{
public:
    explicit LockLabel(QWidget* parent = nullptr);
    ~LockLabel() override;

    QString text;
    bool locked = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
