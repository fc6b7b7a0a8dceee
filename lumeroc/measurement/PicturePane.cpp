/*
 * Shows a subclass's picture in a mirrored frame. The subclass builds its form, hands the frame to
 * setPictureFrame() and supplies picture(); that call must come before the first resize event,
 * which relies on both the frame and its label.
 */
#include "PicturePane.h"

#include "ReflectionContainerWidget.h"

#include <QLabel>
#include <QVBoxLayout>

PicturePane::PicturePane(QWidget* parent)
    : QWidget(parent)
{
}

PicturePane::~PicturePane() = default;

QWidget* PicturePane::addMainWidget(QWidget* pane, const char* layoutName)
{
    auto* outer = new QVBoxLayout(pane);
    if (layoutName)
        outer->setObjectName(QString::fromLatin1(layoutName));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(pane);
    main->setObjectName(QStringLiteral("mainWidget"));
    outer->addWidget(main);
    return main;
}

void PicturePane::setPictureFrame(ReflectionContainerWidget* frame)
{
    m_reflection = frame;
    m_imageLabel = new QLabel(this);
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_reflection->setWidget(m_imageLabel);
}

void PicturePane::resizeEvent(QResizeEvent*)
{
    m_loaded = picture();
    // Scaled from the fresh picture and not from m_scaled, so repeated resizing does not add up
    // losses.
    m_scaled = m_reflection->scaledToFit(m_loaded);
    m_imageLabel->setPixmap(m_scaled);
    m_reflection->updateReflection();
}
