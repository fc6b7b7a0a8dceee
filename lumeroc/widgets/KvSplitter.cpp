#include "KvSplitter.h"

#include <QCoreApplication>
#include <QPropertyAnimation>
#include <QSplitterHandle>
#include <QStyle>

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

void KvSplitter::setStyleKey(const QString& key)
{
    if (key == m_styleKey)
        return;
    m_styleKey = key;
    // A splitter not polished yet takes its rules when it is; the style sheet's polish of this one
    // widget drops the rules it had kept for it. The handles draw through the splitter's rules.
    if (testAttribute(Qt::WA_WState_Polished))
        style()->polish(this);
    for (int i = 0; i < count(); ++i)
        handle(i)->update();
}
