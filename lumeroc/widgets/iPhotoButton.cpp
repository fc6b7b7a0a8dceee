/*
 * Turns mouse events into picture changes, a selection state and one signal. A left press only
 * swaps the picture; release() restores it, updates the selection and then emits sgClicked, and
 * mouse release, double click and click() all go through it.
 */
#include "iPhotoButton.h"

#include "ui_iPhotoButton.h"

#include "FadeWhenDisabled.h"

#include <QMouseEvent>

// Both pictures start as null pixmaps and the labels keep the texts of the form until the setters
// are called.
iPhotoButton::iPhotoButton(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::iPhotoButton)
    , m_pressed(QString())
    , m_normal(QString())
{
    m_form->setupUi(this);
}

iPhotoButton::iPhotoButton(QWidget* parent, const QString& normalPicture, const QString& pressedPicture,
                           const QString& caption, bool toggleMode)
    : QWidget(parent)
    , m_form(new Ui::iPhotoButton)
    , m_pressed(pressedPicture)
    , m_normal(normalPicture)
    , m_toggleMode(toggleMode)
{
    m_form->setupUi(this);
    m_form->lblTxt->setText(caption);
    m_selected = false;
    m_form->lblImg->setPixmap(m_normal);
    m_form->lblImg->setStyleSheet(QString());
    m_form->lblTxt->setStyleSheet(QStringLiteral("font: 10px;"));
    FadeWhenDisabled::install(this);
}

iPhotoButton::~iPhotoButton()
{
    delete m_form;
}

void iPhotoButton::setPressedPicture(const QString& path)
{
    m_pressed = QPixmap(path);
}

void iPhotoButton::setNormalPicture(const QString& path)
{
    m_normal = QPixmap(path);
    m_form->lblImg->setPixmap(m_normal);
}

void iPhotoButton::setCaption(const QString& caption)
{
    m_form->lblTxt->setText(caption);
}

void iPhotoButton::setSelected(bool selected)
{
    // Only deselecting changes the look. Selecting sets the flag alone, so the next release in
    // toggle mode deselects the button.
    if (!selected) {
        m_form->lblTxt->setStyleSheet(QStringLiteral("font: 9px;"));
        m_form->lblImg->setStyleSheet(QString());
    }
    m_selected = selected;
}

void iPhotoButton::click()
{
    release();
}

void iPhotoButton::release()
{
    m_form->lblImg->setPixmap(m_normal);
    // Without toggle mode the else branch runs each time, so a release also clears a selection
    // made through setSelected().
    if (m_toggleMode && !m_selected) {
        m_form->lblImg->setStyleSheet(QStringLiteral("imgReleased"));
        m_form->lblTxt->setStyleSheet(QStringLiteral("txtReleased"));
        m_selected = true;
    } else {
        m_form->lblImg->setStyleSheet(QString());
        m_form->lblTxt->setStyleSheet(QStringLiteral("font: 10px;"));
        m_selected = false;
    }
    // Emitted last, so that a connected slot already reads the new isSelected().
    emit sgClicked();
}

void iPhotoButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_form->lblImg->setPixmap(m_pressed);
}

void iPhotoButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release();
}

// Qt sends press, release, double click, release for a double click. Handling the third event here
// as a release makes three sgClicked in all, and a toggle button that was unselected ends up
// selected.
void iPhotoButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release();
}
