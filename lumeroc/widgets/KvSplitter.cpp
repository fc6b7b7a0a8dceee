#include "KvSplitter.h"

#include <QCoreApplication>
#include <QPropertyAnimation>

KvSplitter::KvSplitter(QWidget* parent)
    : QSplitter(parent)
    , m_animation(new QPropertyAnimation(this, "ratio", nullptr))
{
    m_animation->setDuration(800);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
}

KvSplitter::~KvSplitter()
{
    m_animation->stop();
    delete m_animation;
}

void KvSplitter::setRatio(double ratio)
{
    m_ratio = ratio;
    const int n = int(ratio);
    const int extent = orientation() == Qt::Horizontal ? width() : height();
    setSizes({n, extent - n});
    updateGeometry();
    update();
    QCoreApplication::processEvents();
}

void KvSplitter::animateToSizes(const QList<int>& sizes)
{
    m_animation->stop();
    const QList<int> current = this->sizes();
    if (current.isEmpty() || sizes.isEmpty())
        return;
    // Doubles, the property's type: integer values would make the animation interpolate nothing.
    m_animation->setStartValue(double(current.first()));
    m_animation->setEndValue(double(sizes.first()));
    m_animation->start(QAbstractAnimation::KeepWhenStopped);
}
