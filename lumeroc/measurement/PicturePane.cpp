#include "PicturePane.h"

#include "ReflectionContainerWidget.h"

#include <QLabel>

PicturePane::PicturePane(QWidget* parent)
    : QWidget(parent)
{
}

PicturePane::~PicturePane() = default;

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
    m_scaled = m_reflection->scaledToFit(m_loaded);
    m_imageLabel->setPixmap(m_scaled);
    m_reflection->updateReflection();
}
