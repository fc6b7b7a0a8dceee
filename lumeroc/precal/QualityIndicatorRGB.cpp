/*
 * Builds a widget with a level bar for each of red, green and blue, and a down arrow, an OK mark
 * and an up arrow beside each bar. The level setters go through setLevel, which hands the number
 * to the bar and then emits three signals that the constructor has wired to the marks' setVisible,
 * so one of the three shows. The levels live in the bars; the verdict lives only in the marks' own
 * hidden state, which visibleMark reads back.
 */
#include "QualityIndicatorRGB.h"

#include "PrecalResources.h"
#include "QualityIndicator_IndicatorV.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

QLabel* coloured(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The colour goes into a copy of the palette, which is then set on the label; QLabel draws its
    // text in the WindowText role.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

QualityIndicatorRGB::QualityIndicatorRGB(QWidget* parent)
    : QWidget(parent)
{
    // Must come before the pixmaps below: a ":/" path loads nothing until its resource is
    // registered.
    initPrecalResources();
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->addWidget(coloured(tr("Quality Indicator"), Qt::gray, this), 0, 2, 1, 5);
    auto* legend = new QLabel(this);
    legend->setPixmap(QPixmap(QStringLiteral(":/RGB.png")));
    grid->addWidget(legend, 1, 0);
    const QString letters[3] = {tr("R"), tr("G"), tr("B")};
    const QColor colours[3] = {Qt::red, Qt::green, Qt::blue};
    const char* names[3] = {"red", "green", "blue"};
    for (int c = 0; c < 3; ++c) {
        // Each channel takes two grid columns after the legend: marks in 1, 3 and 5, bars in 2, 4
        // and 6. A bar spans rows 1 to 3, beside its three marks.
        const int column = 1 + 2 * c;
        m_down[c] = new QLabel(this);
        m_down[c]->setPixmap(QPixmap(QStringLiteral(":/Arrow1_Down.png")));
        m_down[c]->setObjectName(QStringLiteral("%1DownArrow").arg(QLatin1String(names[c])));
        m_ok[c] = new QLabel(this);
        m_ok[c]->setPixmap(QPixmap(QStringLiteral(":/OK2.png")));
        m_ok[c]->setMargin(3);
        m_ok[c]->setObjectName(QStringLiteral("%1OkMark").arg(QLatin1String(names[c])));
        m_up[c] = new QLabel(this);
        m_up[c]->setPixmap(QPixmap(QStringLiteral(":/Arrow1_UP.png")));
        m_up[c]->setObjectName(QStringLiteral("%1UpArrow").arg(QLatin1String(names[c])));
        auto* line = new QFrame(this);
        line->setFrameStyle(QFrame::HLine);
        if (c == 0)
            grid->addWidget(line, 2, 0, 1, 2);
        else
            grid->addWidget(line, 2, column);
        grid->addWidget(m_down[c], 1, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_ok[c], 2, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_up[c], 3, column, Qt::AlignRight | Qt::AlignVCenter);
        m_bars[c] = new QualityIndicator_IndicatorV(this);
        grid->addWidget(m_bars[c], 1, column + 1, 3, 1);
        grid->addWidget(coloured(letters[c], colours[c], this), 5, column + 1, Qt::AlignHCenter);
        connect(this, &QualityIndicatorRGB::clearIndicator, m_bars[c], &QualityIndicator_IndicatorV::clearIndicator);
    }
    connect(this, &QualityIndicatorRGB::rUpVisible, m_up[0], &QLabel::setVisible);
    connect(this, &QualityIndicatorRGB::rDownVisible, m_down[0], &QLabel::setVisible);
    connect(this, &QualityIndicatorRGB::rOkVisible, m_ok[0], &QLabel::setVisible);
    connect(this, &QualityIndicatorRGB::gUpVisible, m_up[1], &QLabel::setVisible);
    connect(this, &QualityIndicatorRGB::gDownVisible, m_down[1], &QLabel::setVisible);
    connect(this, &QualityIndicatorRGB::gOkVisible, m_ok[1], &QLabel::setVisible);
    connect(this, &QualityIndicatorRGB::bUpVisible, m_up[2], &QLabel::setVisible);
    connect(this, &QualityIndicatorRGB::bDownVisible, m_down[2], &QLabel::setVisible);
    connect(this, &QualityIndicatorRGB::bOkVisible, m_ok[2], &QLabel::setVisible);
    using Signal = void (QualityIndicatorRGB::*)(bool);
    const Signal marks[] = {&QualityIndicatorRGB::rUpVisible, &QualityIndicatorRGB::rDownVisible,
                            &QualityIndicatorRGB::gUpVisible, &QualityIndicatorRGB::gDownVisible,
                            &QualityIndicatorRGB::bUpVisible, &QualityIndicatorRGB::bDownVisible,
                            &QualityIndicatorRGB::rOkVisible, &QualityIndicatorRGB::gOkVisible,
                            &QualityIndicatorRGB::bOkVisible};
    // Hides the nine marks explicitly, through the connections made above. A child that was not
    // explicitly hidden appears together with its parent, so without this all marks would show
    // before the first level.
    for (Signal signal : marks)
        emit(this->*signal)(false);
}

// channel must be 0 to 2, as it indexes m_bars before the switch. The limits themselves count as
// OK: 0.02 shows the OK mark, 0.05 the down arrow, -0.05 the up arrow.
void QualityIndicatorRGB::setLevel(int channel, double level)
{
    // The level is passed on even when it equals the bar's: after hide the thumb must come back.
    m_bars[channel]->setQualityLevel(level);
    update();
    const bool up = level < -0.02;
    const bool down = level > 0.02;
    const bool ok = !up && !down;
    switch (channel) {
    case 0:
        emit rUpVisible(up);
        emit rDownVisible(down);
        emit rOkVisible(ok);
        break;
    case 1:
        emit gUpVisible(up);
        emit gDownVisible(down);
        emit gOkVisible(ok);
        break;
    default:
        emit bUpVisible(up);
        emit bDownVisible(down);
        emit bOkVisible(ok);
        break;
    }
}

void QualityIndicatorRGB::setRedLevel(double level)
{
    setLevel(0, level);
}

void QualityIndicatorRGB::setGreenLevel(double level)
{
    setLevel(1, level);
}

void QualityIndicatorRGB::setBlueLevel(double level)
{
    setLevel(2, level);
}

double QualityIndicatorRGB::redLevel() const
{
    return m_bars[0]->qualityLevel();
}

double QualityIndicatorRGB::greenLevel() const
{
    return m_bars[1]->qualityLevel();
}

double QualityIndicatorRGB::blueLevel() const
{
    return m_bars[2]->qualityLevel();
}

int QualityIndicatorRGB::visibleMark(int channel) const
{
    // isHidden looks at the label's own state and not at its parents', so the answer also holds
    // while the page is off screen, where isVisible would be false for every mark.
    if (!m_up[channel]->isHidden())
        return -1;
    if (!m_down[channel]->isHidden())
        return 1;
    if (!m_ok[channel]->isHidden())
        return 0;
    return 2;
}

void QualityIndicatorRGB::hide()
{
    // Only the thumbs are cleared: the marks keep their last state, and visibleMark still reports
    // it.
    emit clearIndicator();
    QWidget::hide();
}
