#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class ReflectionContainerWidget;

// The hand-held spectrophotometer's instruction pane on the measurement form's instructions page:
// the instrument reading a chart (mirrored) and how to read a row.
class SpectrelInstructions : public QWidget
{
public:
    explicit SpectrelInstructions(QWidget* parent = nullptr);
    ~SpectrelInstructions() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_loaded;
    QPixmap m_scaled;
    QLabel* m_imageLabel = nullptr;
    ReflectionContainerWidget* m_reflection = nullptr;
};
