#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class ReflectionContainerWidget;

// A pane of an instrument's page that shows one picture in a mirrored frame: on every resize the
// picture (picture(), asked afresh each time) is scaled to fit the frame and its reflection redrawn.
class PicturePane : public QWidget
{
public:
    explicit PicturePane(QWidget* parent);
    ~PicturePane() override;

    // The main widget ("mainWidget") of a pane without a layout, filling it through a layout with
    // neither spacing nor margins, named `layoutName` (unnamed when null). The panes' forms begin so.
    static QWidget* addMainWidget(QWidget* pane, const char* layoutName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    virtual QPixmap picture() = 0;
    // The frame the picture is shown in; its picture label is made here and set into it.
    void setPictureFrame(ReflectionContainerWidget* frame);

    ReflectionContainerWidget* m_reflection = nullptr;

private:
    QPixmap m_loaded;
    QPixmap m_scaled;
    QLabel* m_imageLabel = nullptr;
};
