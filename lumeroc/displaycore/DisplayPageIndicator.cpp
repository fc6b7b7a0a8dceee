/*
 * Builds the instruction panel of the full-screen pages and the helpers that give those pages
 * their black look. The constructor lays out fixed slots for banner, title, picture, page content
 * and buttons; pages then fill the slots through the setters and call showOnScreen. Button clicks
 * are only passed on as signals, so changing the page is left to whoever connects to them. Colours
 * are set both in the palette and by style sheet, because a style sheet of the program can
 * override the palette.
 */
#include "DisplayPageIndicator.h"

#include "DisplayMeasurePatchesUtility.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void whiteText(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

} // namespace

QLabel* indicatorTextLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    whiteText(label);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

void addCentred(QBoxLayout* column, QWidget* widget)
{
    // Equal stretches share the spare room: with 600 spare pixels and nothing else in the column,
    // 300 go above the widget and 300 below.
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

QPalette blackPalette(const QPalette& base)
{
    QPalette palette(base);
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    return palette;
}

void paintPageBlack(QWidget* page)
{
    // The name is read once, here: a page named "patchPage" gets "#patchPage { background-color:
    // black; }". Set the name before this call, and do not change it afterwards, or the rule no
    // longer matches. The selector also keeps the black background from spreading to child
    // widgets.
    page->setStyleSheet(QStringLiteral("#%1 { background-color: black; }").arg(page->objectName()));
    // A plain QWidget subclass does not draw a style sheet background without this attribute.
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setAutoFillBackground(true);
    QPalette black = page->palette();
    black.setColor(QPalette::Window, Qt::black);
    page->setPalette(black);
}

DisplayPageIndicator::DisplayPageIndicator(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("displayPageIndicator"));
    // The width is the banner's 282 pixels plus the layout's margins of 10 on each side.
    setFixedWidth(302);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(48, 48, 48));
    setPalette(palette);
    setStyleSheet(QStringLiteral("#displayPageIndicator { background-color: rgb(48, 48, 48); }"));

    m_banner = new QLabel(this);
    m_banner->setFixedSize(282, 34);
    m_title = indicatorTextLabel(QString(), this);
    m_title->setObjectName(QStringLiteral("indicatorTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_title->setFont(bold);
    m_image = new QLabel(this);
    m_image->setAlignment(Qt::AlignCenter);
    m_previous = new QPushButton(tr("Previous"), this);
    m_previous->setObjectName(QStringLiteral("previousButton"));
    m_next = new QPushButton(tr("Next"), this);
    m_next->setObjectName(QStringLiteral("nextButton"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(m_banner);
    layout->addWidget(m_title);
    layout->addWidget(m_image);
    // An empty layout holds the place between picture and buttons, so widgets added later line up
    // there in call order and the buttons stay at the bottom.
    m_content = new QVBoxLayout;
    m_content->setSpacing(6);
    layout->addLayout(m_content);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addStretch(1);
    buttons->addWidget(m_next);
    layout->addLayout(buttons);

    connect(m_previous, &QPushButton::clicked, this, &DisplayPageIndicator::sgPreviousPageClicked);
    connect(m_next, &QPushButton::clicked, this, &DisplayPageIndicator::sgNextPageClicked);
}

void DisplayPageIndicator::setTaskBanner(const QPixmap& banner)
{
    m_banner->setPixmap(banner);
}

void DisplayPageIndicator::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString DisplayPageIndicator::title() const
{
    return m_title->text();
}

void DisplayPageIndicator::setImage(const QPixmap& image)
{
    m_image->setPixmap(image);
    // Hiding the label for a null picture lets the layout close the gap it would leave.
    m_image->setVisible(!image.isNull());
}

void DisplayPageIndicator::addWidget(QWidget* widget)
{
    m_content->addWidget(widget);
}

QLabel* DisplayPageIndicator::addTextLabel(const char* name, bool hidden)
{
    QLabel* label = indicatorTextLabel(QString(), this);
    label->setObjectName(QLatin1String(name));
    // An explicitly hidden child stays hidden when the panel is shown, so the page has to show
    // this label itself.
    if (hidden)
        label->hide();
    addWidget(label);
    return label;
}

void DisplayPageIndicator::setPreviousEnabled(bool enabled)
{
    m_previous->setEnabled(enabled);
}

void DisplayPageIndicator::setNextEnabled(bool enabled)
{
    m_next->setEnabled(enabled);
}

void DisplayPageIndicator::setNextVisible(bool visible)
{
    m_next->setVisible(visible);
}

void DisplayPageIndicator::showOnScreen(int displayIndex)
{
    show();
    adjustSize();
    DisplayMeasurePatchesUtility::instance()->placeIndicatorWindow(this, displayIndex, true);
    // Raising puts the panel above sibling widgets that the page created after it.
    raise();
}
