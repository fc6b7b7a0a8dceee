#pragma once

#include <QWidget>

namespace Ui {
class ReflectionWidget;
}

// Paints a mirrored copy of the lower part of a source widget, half opaque at its top edge and
// fading out 40 % of the source's height further down. It follows the source only when repainted.
class ReflectionWidget : public QWidget
{
public:
    explicit ReflectionWidget(QWidget* parent = nullptr);
    ~ReflectionWidget() override;

    void setSourceWidget(QWidget* widget);
    QWidget* sourceWidget() const { return m_source; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_source = nullptr;
    Ui::ReflectionWidget* m_form;
};
