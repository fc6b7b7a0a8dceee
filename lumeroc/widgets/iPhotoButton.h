#pragma once

#include <QPixmap>
#include <QWidget>

namespace Ui {
class iPhotoButton;
}

// A flat button of a picture over a short caption (the navigation bar's buttons): the pressed
// picture shows while the left button is down, a release emits sgClicked, and in toggle mode a
// release selects or deselects the button, whose selected look comes from the application style
// sheet ("imgReleased", "txtReleased").
class iPhotoButton : public QWidget
{
    Q_OBJECT

public:
    explicit iPhotoButton(QWidget* parent = nullptr);
    iPhotoButton(QWidget* parent, const QString& normalPicture, const QString& pressedPicture, const QString& caption,
                 bool toggleMode);
    ~iPhotoButton() override;

    void setPressedPicture(const QString& path);
    void setNormalPicture(const QString& path);
    void setCaption(const QString& caption);
    void setToggleMode(bool toggle) { m_toggleMode = toggle; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool toggleMode() const { return m_toggleMode; }

    // As a release of the left button.
    void click();

    const Ui::iPhotoButton& form() const { return *m_form; }

signals:
    void sgClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void release();

    Ui::iPhotoButton* m_form;
    QPixmap m_pressed;
    QPixmap m_normal;
    bool m_toggleMode = false;
    bool m_selected = false;
};
