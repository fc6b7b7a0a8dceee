/*
 * Shows a measurement result as two centred lines of text, which the setters format and the text
 * getters read back from the labels, so no numbers are kept.
 */
#include "ChromaticityWidget.h"

#include <QLabel>
#include <QVBoxLayout>

ChromaticityWidget::ChromaticityWidget(QWidget* parent)
    : QWidget(parent), m_luminance(new QLabel(this)), m_whitePoint(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    // This stretch and the one after the loop share the spare height, which keeps the labels in
    // the vertical middle.
    layout->addStretch();
    for (QLabel* label : {m_luminance, m_whitePoint}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch();
}

void ChromaticityWidget::setLuminance(double luminance)
{
    setIlluminanceAndLuminance(-1, luminance);
}

void ChromaticityWidget::setIlluminanceAndLuminance(double lux, double luminance)
{
    // Zero lux counts as a reading and is shown as "0 lx"; just a negative value, as setLuminance
    // passes, selects the short text.
    if (lux < 0)
        m_luminance->setText(tr("Luminance:  %1 cd/m").arg(luminance, 0, 'f', 1) + QChar(0x00B2));
    else
        m_luminance->setText(tr("Illuminance:  %1 lx  =>  Luminance:  %2 cd/m").arg(lux, 0, 'f', 0).arg(luminance, 0, 'f', 1)
                             + QChar(0x00B2));
}

void ChromaticityWidget::setWhitePoint(double x, double y, const QColor& colour)
{
    m_whitePoint->setText(tr("White point:  x %1  y %2").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4));
    Q_UNUSED(colour);
}

QString ChromaticityWidget::luminanceText() const
{
    return m_luminance->text();
}

QString ChromaticityWidget::whitePointText() const
{
    return m_whitePoint->text();
}
