/*
 * Renders another widget into a pixmap, fades it with an alpha gradient and paints it upside down.
 * The work is repeated on every paint event and nothing is cached, so a repaint picks up the
 * source's current look.
 */
#include "ReflectionWidget.h"

#include "ui_ReflectionWidget.h"

#include <QEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

ReflectionWidget::ReflectionWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::ReflectionWidget)
{
    m_form->setupUi(this);
}

ReflectionWidget::~ReflectionWidget()
{
    delete m_form;
}

void ReflectionWidget::setSourceWidget(QWidget* widget)
{
    // The source is not owned; with null, paintEvent draws nothing.
    m_source = widget;
    repaint();
}

void ReflectionWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}

void ReflectionWidget::paintEvent(QPaintEvent*)
{
    if (!m_source)
        return;
    const QRect source = m_source->rect();
    if (source.isEmpty())
        return;
    QPixmap pixmap(source.size());
    pixmap.fill(Qt::transparent);
    m_source->render(&pixmap, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);

    // Only the alpha matters under DestinationIn. For a source 100 high, rows down to 60 become
    // transparent and row 100 keeps about half its opacity.
    QLinearGradient gradient(source.topLeft(), source.bottomLeft());
    gradient.setColorAt(0.6, QColor(255, 0, 255, 0));
    gradient.setColorAt(1.0, QColor(0, 255, 0, 128));

    QImage image(source.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter imagePainter(&image);
    // A new QImage holds undefined pixels. Source mode overwrites them, whereas transparent
    // painted with SourceOver would leave them as they are.
    imagePainter.setCompositionMode(QPainter::CompositionMode_Source);
    imagePainter.fillRect(image.rect(), Qt::transparent);
    imagePainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    imagePainter.drawImage(0, 0, pixmap.toImage());
    imagePainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    imagePainter.fillRect(source, gradient);
    imagePainter.end();

    QPainter painter(this);
    // Maps y to height - y: row 100 lands at the top edge, row 60 at 40.
    painter.scale(1, -1);
    painter.translate(0, -source.height());
    painter.drawImage(source, image);
}
