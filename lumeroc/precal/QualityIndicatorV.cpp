/*
 * Builds a single level bar with a title, two exchangeable pictures and three marks that tell
 * which way to adjust. setQualityLevel passes the level to the bar, which stores it, and emits one
 * signal per mark; the constructor has wired these to the labels' setVisible. The pictures arrive
 * the same way, through setIndicatorImages and two pixmap signals. hide clears the bar's thumb
 * before the widget disappears.
 */
#include "QualityIndicatorV.h"

#include "PrecalResources.h"
#include "QualityIndicator_IndicatorV.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

QualityIndicatorV::QualityIndicatorV(QWidget* parent)
    : QWidget(parent)
{
    initPrecalResources();
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    auto* title = new QLabel(tr("Quality Indicator"), this);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, Qt::gray);
    title->setPalette(palette);
    grid->addWidget(title, 0, 1, 1, 3, Qt::AlignHCenter);

    auto* upper = new QLabel(this);
    auto* lower = new QLabel(this);
    upper->setObjectName(QStringLiteral("upperImage"));
    lower->setObjectName(QStringLiteral("lowerImage"));
    grid->addWidget(upper, 1, 0);
    grid->addWidget(lower, 3, 0);

    m_down = new QLabel(this);
    m_down->setObjectName(QStringLiteral("downArrow"));
    m_down->setPixmap(QPixmap(QStringLiteral(":/Arrow1_Down.png")));
    m_ok = new QLabel(this);
    m_ok->setObjectName(QStringLiteral("okMark"));
    m_ok->setPixmap(QPixmap(QStringLiteral(":/OK2.png")));
    m_ok->setMargin(3);
    m_up = new QLabel(this);
    m_up->setObjectName(QStringLiteral("upArrow"));
    m_up->setPixmap(QPixmap(QStringLiteral(":/Arrow1_UP.png")));
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(m_down, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_ok, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_up, 3, 1, Qt::AlignRight | Qt::AlignVCenter);

    m_bar = new QualityIndicator_IndicatorV(this);
    grid->addWidget(m_bar, 1, 2, 3, 1);
    // The bar took the height of its background picture in its own constructor, so the height is
    // already final here.
    setMinimumHeight(m_bar->height());
    setFixedWidth(280);

    connect(this, &QualityIndicatorV::upVisible, m_up, &QLabel::setVisible);
    connect(this, &QualityIndicatorV::downVisible, m_down, &QLabel::setVisible);
    connect(this, &QualityIndicatorV::okVisible, m_ok, &QLabel::setVisible);
    connect(this, &QualityIndicatorV::setUpperPixmap, upper, &QLabel::setPixmap);
    connect(this, &QualityIndicatorV::setLowerPixmap, lower, &QLabel::setPixmap);
    // Explicitly hidden marks stay hidden when the widget is shown; this needs the connections
    // above to be in place.
    emit upVisible(false);
    emit downVisible(false);
    emit okVisible(false);
    connect(this, &QualityIndicatorV::clearIndicator, m_bar, &QualityIndicator_IndicatorV::clearIndicator);
}

double QualityIndicatorV::qualityLevel() const
{
    return m_bar->qualityLevel();
}

int QualityIndicatorV::visibleMark() const
{
    if (!m_up->isHidden())
        return -1;
    if (!m_down->isHidden())
        return 1;
    if (!m_ok->isHidden())
        return 0;
    return 2;
}

void QualityIndicatorV::setQualityLevel(double level)
{
    m_bar->setQualityLevel(level);
    // The three conditions exclude each other, and both limits belong to OK: 0.1 shows the OK
    // mark, 0.11 the down arrow with the thumb a little above the middle.
    emit upVisible(level < -0.1);
    emit downVisible(level > 0.1);
    emit okVisible(level >= -0.1 && level <= 0.1);
}

void QualityIndicatorV::setIndicatorImages(QString upper, QString lower)
{
    // A path that cannot be loaded gives a null pixmap, which leaves that label without a picture.
    emit setUpperPixmap(QPixmap(upper));
    emit setLowerPixmap(QPixmap(lower));
}

void QualityIndicatorV::hide()
{
    emit clearIndicator();
    QWidget::hide();
}
