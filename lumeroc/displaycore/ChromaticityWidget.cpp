/*
 * Shows a target point, and once set an achieved point and a triangle of primaries, on an xy and a
 * u'v' diagram with text lines below. The setters store their values, then rewrite a label, redraw
 * through updateDiagrams(), or do both. drawDiagram() takes the source image from a cache shared
 * by the whole process, scales it for the container and paints on a copy, at positions that
 * xyToPixel() and uvToPixel() compute. Both radio buttons end in viewButtonToggled(), which keeps
 * the page, the buttons and the signal in step.
 */
#include "ChromaticityWidget.h"

#include "DisplayResources.h"

#include "Customization.h"
#include "DisplayProfileOptionsInfo.h"
#include "ReflectionContainerWidget.h"
#include "UVPrimeColorValue.h"
#include "Utilities.h"
#include "UvPrime.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The caller must pass the item to a layout with addItem(); the layout then owns and deletes it.
QSpacerItem* spacer(int w, int h, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    return new QSpacerItem(w, h, horizontal, vertical);
}

// The returned row has no parent yet: the caller adds it to the layout of parent, which takes it
// over, while the two labels belong to parent from the start. The expanding spacer at the end
// takes the spare width, so icon and text stay together.
QHBoxLayout* legendRow(QWidget* parent, const QString& icon, const QString& text, const char* iconName,
                       const char* textName)
{
    auto* row = new QHBoxLayout;
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(iconName));
    picture->setPixmap(QPixmap(icon));
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(textName));
    row->addWidget(picture);
    row->addWidget(label);
    row->addItem(spacer(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

} // namespace

ChromaticityWidget::ChromaticityWidget(QWidget* parent)
    : QWidget(parent)
{
    // Comes before buildForm(), because the legend icons are loaded there from resource paths, and
    // a QPixmap made from a path that cannot be found is null.
    initDisplayResources();
    buildForm();
    m_xyImageLabel = new QLabel(this);
    m_xyImageLabel->setAlignment(Qt::AlignCenter);
    m_xyContainer->setWidget(m_xyImageLabel);
    m_uvImageLabel = new QLabel(this);
    m_uvImageLabel->setAlignment(Qt::AlignCenter);
    m_uvContainer->setWidget(m_uvImageLabel);
    // This is just the initial state: a later setViewButtonsVisible() overrides it.
    m_btnXYZ->setVisible(Customization::editionSwitchA());
}

void ChromaticityWidget::buildForm()
{
    setObjectName(QStringLiteral("ChromaticityWidget"));
    // The widget is still hidden, so Qt holds the resize event back until it is shown.
    // resizeEvent() therefore does not run before the constructor has made the image labels that
    // updateDiagrams() fills.
    resize(570, 451);
    setWindowTitle(QStringLiteral("Form"));
    auto* verticalLayout2 = new QVBoxLayout(this);
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);

    auto* horizontalLayout5 = new QHBoxLayout;
    auto* diagramArea = new QWidget(this);
    diagramArea->setObjectName(QStringLiteral("widget"));
    auto* verticalLayout3 = new QVBoxLayout(diagramArea);
    verticalLayout3->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout7 = new QHBoxLayout;
    horizontalLayout7->setSpacing(0);
    horizontalLayout7->addItem(spacer(17, 318, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_stackedWidget = new QStackedWidget(diagramArea);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The order matters: xy becomes page 0 and u'v' page 1, the indexes that viewButtonToggled()
    // passes to setCurrentIndex().
    for (bool uv : {false, true}) {
        auto* page = new QWidget(m_stackedWidget);
        page->setObjectName(uv ? QStringLiteral("page_uv") : QStringLiteral("page_xy"));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setSpacing(0);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* container = new ReflectionContainerWidget(page);
        container->setObjectName(uv ? QStringLiteral("reflectionContainerWidgetImageUV")
                                    : QStringLiteral("reflectionContainerWidgetImage"));
        pageLayout->addWidget(container);
        (uv ? m_uvContainer : m_xyContainer) = container;
        m_stackedWidget->addWidget(page);
    }
    horizontalLayout7->addWidget(m_stackedWidget);
    verticalLayout3->addLayout(horizontalLayout7);
    horizontalLayout5->addWidget(diagramArea, 2);

    auto* selectorWidget = new QWidget(this);
    selectorWidget->setObjectName(QStringLiteral("selectorWidget"));
    auto* verticalLayout = new QVBoxLayout(selectorWidget);
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_legendWidget = new QWidget(selectorWidget);
    m_legendWidget->setObjectName(QStringLiteral("legendWidget"));
    auto* verticalLayout6 = new QVBoxLayout(m_legendWidget);
    verticalLayout6->setSpacing(5);
    verticalLayout6->setContentsMargins(0, 0, 0, 0);
    verticalLayout6->addLayout(legendRow(m_legendWidget, QStringLiteral(":/blackReticle.png"), tr("Target"),
                                         "label_4", "label_2"));
    verticalLayout6->addLayout(legendRow(m_legendWidget, QStringLiteral(":/redReticle.png"), tr("Achieved"),
                                         "label_3", "label"));
    verticalLayout->addWidget(m_legendWidget);
    m_btnXYZ = new QRadioButton(tr("xy"), selectorWidget);
    m_btnXYZ->setObjectName(QStringLiteral("btnXYZ"));
    // Checked before the signals are connected at the end of this method, so no slot runs here. A
    // slot would reach updateDiagrams() while the image labels are still null.
    m_btnXYZ->setChecked(true);
    verticalLayout->addWidget(m_btnXYZ);
    m_btnUPrimeVPrime = new QRadioButton(tr("u'v'"), selectorWidget);
    m_btnUPrimeVPrime->setObjectName(QStringLiteral("btnUPrimeVPrime"));
    verticalLayout->addWidget(m_btnUPrimeVPrime);
    verticalLayout->addItem(spacer(20, 235, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout5->addWidget(selectorWidget);
    horizontalLayout5->addItem(spacer(18, 298, QSizePolicy::Fixed, QSizePolicy::Minimum));
    verticalLayout2->addLayout(horizontalLayout5);

    // Builds one centred text line and returns its outer widget, which the show and hide methods
    // work on. The label comes back through the reference parameter, so each call also fills a
    // member such as m_lblLuminance.
    const auto textLine = [this](const char* widgetName, const char* labelName, const QString& placeholder,
                                 QLabel*& label) {
        auto* line = new QWidget(this);
        line->setObjectName(QLatin1String(widgetName));
        auto* row = new QHBoxLayout(line);
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        row->addItem(spacer(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        label = new QLabel(placeholder, line);
        label->setObjectName(QLatin1String(labelName));
        label->setStyleSheet(QStringLiteral("gray_text"));
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
        row->addItem(spacer(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        return line;
    };
    m_lumLabelWidget = textLine("lumLabelWidget", "lblLuminance", tr("Luminance Label - DO NOT TRANSLATE"), m_lblLuminance);
    m_lblLuminance->setLayoutDirection(Qt::RightToLeft);
    verticalLayout2->addWidget(m_lumLabelWidget);
    m_wpLabelWidget = textLine("wpLabelWidget", "lblWhitePoint", tr("WhitePoint Label - DO NOT TRANSLATE"), m_lblWhitePoint);
    verticalLayout2->addWidget(m_wpLabelWidget);

    m_stackedWidget->setCurrentIndex(0);
    connect(m_btnXYZ, &QRadioButton::toggled, this, &ChromaticityWidget::on_btnXYZ_toggled);
    connect(m_btnUPrimeVPrime, &QRadioButton::toggled, this, &ChromaticityWidget::on_btnUPrimeVPrime_toggled);
}

void ChromaticityWidget::setWhitePoint(double x, double y, QColor color)
{
    m_targetX = x;
    m_targetY = y;
    m_targetColor = color;
    // The label goes first: in the u'v' view refreshWhitePointLabel() also converts the target
    // into m_targetUPrime and m_targetVPrime, which the drawing then reads.
    refreshWhitePointLabel();
    updateDiagrams();
}

void ChromaticityWidget::setChromaticity(double x, double y, QColor color)
{
    setWhitePoint(x, y, color);
}

void ChromaticityWidget::setAchievedWhitePoint(double x, double y, QColor color)
{
    // Converted at once whichever view is showing, since both diagrams are redrawn below.
    uvPrimeFromXy(x, y, m_achievedUPrime, m_achievedVPrime);
    m_achievedX = x;
    m_achievedY = y;
    m_achievedColor = color;
    // Nothing in the class clears this flag: after the first call the achieved point and the
    // legend stay, and later calls just move the point.
    m_achievedSet = true;
    updateDiagrams();
}

void ChromaticityWidget::setPrimaries(const double& redX, const double& redY, const double& greenX,
                                      const double& greenY, const double& blueX, const double& blueY)
{
    // Stays set for the life of the widget. Without the flag the default QPointF values would draw
    // a triangle collapsed to the point (0, 0).
    m_primariesSet = true;
    m_redPrimary = QPointF(redX, redY);
    m_greenPrimary = QPointF(greenX, greenY);
    m_bluePrimary = QPointF(blueX, blueY);
    refreshWhitePointLabel();
    updateDiagrams();
}

void ChromaticityWidget::setLuminance(double luminance)
{
    m_lblLuminance->setText(tr("Luminance: ") + QStringLiteral("%1 cd/m").arg(luminance, 0, 'f', 3)
                            + Utilities::sSuperscriptTwo);
}

void ChromaticityWidget::setIlluminanceAndLuminance(double illuminanceLux, double luminance)
{
    // A negative illuminance stands for "none given" and leaves the plain luminance text. Zero is
    // a valid value and still gives the combined text.
    if (illuminanceLux < 0) {
        setLuminance(luminance);
        return;
    }
    // The luminance has six significant digits here but three decimals in setLuminance():
    // 1234.5678 reads 1234.57 here and 1234.568 there.
    m_lblLuminance->setText(tr("Illuminance:  %1 lx  =>  Luminance:  %2 cd/m")
                                .arg(illuminanceLux, 0, 'f', 3)
                                .arg(QString::number(luminance, 'g', 6))
                            + Utilities::sSuperscriptTwo);
}

void ChromaticityWidget::setLuminanceNative()
{
    m_lblLuminance->setText(tr("Luminance:  Native"));
}

void ChromaticityWidget::refreshWhitePointLabel()
{
    QString text = tr("White Point: ");
    // A native white point has no coordinates to show, so this branch replaces the prefix instead
    // of appending to it. Otherwise a target of 0.3127, 0.329 in the xy view reads "x: 0.313  y:
    // 0.329".
    if (DisplayProfileOptionsInfo::instance()->isWhitePointNative()) {
        text = tr("White Point: Native");
    } else if (isUPrimeVPrimeView()) {
        uvPrimeFromXy(m_targetX, m_targetY, m_targetUPrime, m_targetVPrime);
        text += QStringLiteral("u': %1, v': %2").arg(m_targetUPrime, 0, 'f', 3).arg(m_targetVPrime, 0, 'f', 3);
    } else {
        text += QStringLiteral("x: %1  y: %2").arg(m_targetX, 0, 'f', 3).arg(m_targetY, 0, 'f', 3);
    }
    m_lblWhitePoint->setText(text);
}

void ChromaticityWidget::refresh()
{
    updateDiagrams();
}

bool ChromaticityWidget::isUPrimeVPrimeView() const
{
    return m_btnUPrimeVPrime->isChecked();
}

void ChromaticityWidget::setViewButtonsVisible(bool visible)
{
    m_btnXYZ->setVisible(visible);
    m_btnUPrimeVPrime->setVisible(visible);
}

void ChromaticityWidget::hideExtraLabels()
{
    m_lumLabelWidget->hide();
    m_wpLabelWidget->hide();
}

void ChromaticityWidget::hideViewSelectorAndLuminance()
{
    m_btnXYZ->hide();
    m_btnUPrimeVPrime->hide();
    // Hides the label itself, while the other methods hide or show the line around it. A label
    // hidden this way stays hidden even when showLuminanceLabelOnly() shows its line.
    m_lblLuminance->hide();
}

void ChromaticityWidget::showLuminanceLabelOnly()
{
    m_lumLabelWidget->show();
    m_wpLabelWidget->hide();
}

void ChromaticityWidget::showWhitePointLabelOnly()
{
    m_lumLabelWidget->hide();
    m_wpLabelWidget->show();
}

void ChromaticityWidget::applyGradientBackground()
{
    m_uvContainer->setStyleSheet(QStringLiteral(
        "background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, stop:0 rgba(189, 189, 189, 255), "
        "stop:1 rgba(115, 115, 115, 255));"));
}

void ChromaticityWidget::on_btnXYZ_toggled(bool checked)
{
    viewButtonToggled(m_btnXYZ, m_btnUPrimeVPrime, checked);
}

void ChromaticityWidget::on_btnUPrimeVPrime_toggled(bool checked)
{
    viewButtonToggled(m_btnUPrimeVPrime, m_btnXYZ, checked);
}

void ChromaticityWidget::viewButtonToggled(QRadioButton* toggled, QRadioButton* other, bool checked)
{
    // True when the u'v' button went on or the xy button went off. A click on u'v' while xy is on
    // brings both events, xy with false and u'v' with true; both give true here, so they select
    // the same page in either order, and just the second emits the signal.
    const bool uv = (toggled == m_btnUPrimeVPrime) == checked;
    if (checked)
        emit sgShoeSoleViewChanged(uv);
    m_stackedWidget->setCurrentIndex(uv ? 1 : 0);
    // The radio buttons are exclusive: the toggled one is set first.
    const QSignalBlocker a(m_btnXYZ), b(m_btnUPrimeVPrime);
    // With the signals blocked, these calls cannot emit toggled() and enter this method again.
    toggled->setChecked(checked);
    other->setChecked(!checked);
    updateDiagrams();
}

void ChromaticityWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pictures are scaled to the size of their container, so a new size needs new ones.
    updateDiagrams();
}

QString ChromaticityWidget::luminanceText() const
{
    return m_lblLuminance->text();
}

QString ChromaticityWidget::whitePointText() const
{
    return m_lblWhitePoint->text();
}

QPixmap ChromaticityWidget::xyPicture() const
{
    // In Qt 5 pixmap() returns a pointer that is null until the label has been given a picture; an
    // empty QPixmap is returned then.
    return m_xyImageLabel->pixmap() ? *m_xyImageLabel->pixmap() : QPixmap();
}

QPixmap ChromaticityWidget::uvPicture() const
{
    return m_uvImageLabel->pixmap() ? *m_uvImageLabel->pixmap() : QPixmap();
}

namespace {

// The xy and u'v' diagrams' pictures, read once for the run under the lock.
struct DiagramPictures {
    QMutex lock;
    QImage pictures[2];
    bool read[2] = {false, false};
};

QImage diagramPicture(bool uv)
{
    // Allocated once and never deleted, so a thread still reading a picture while the program ends
    // does not meet a destroyed mutex or image.
    static auto* diagrams = new DiagramPictures;
    // Held while the file is decoded: a second thread asking meanwhile waits for the finished
    // picture instead of reading it again.
    QMutexLocker locker(&diagrams->lock);
    const int which = uv ? 1 : 0;
    if (!diagrams->read[which]) {
        initDisplayResources();
        diagrams->pictures[which] = QImage(uv ? QStringLiteral(":/uprimevprime.png") : QStringLiteral(":/ShoeSole.png"));
        // Set even when loading failed, so a null image is kept and not tried again in this run.
        diagrams->read[which] = true;
    }
    return diagrams->pictures[which];
}

} // namespace

void ChromaticityWidget::prepareDiagrams()
{
    // The returned images are dropped; the calls are made to fill the cache. It holds QImage,
    // which may be used off the GUI thread, and the conversion to QPixmap waits for drawDiagram().
    diagramPicture(false);
    diagramPicture(true);
}

QPoint ChromaticityWidget::xyToPixel(double x, double y, const QSize& picture)
{
    // a and c place the origin of the plot, b and d are the lengths of one unit of x and y, all as
    // fractions of the picture. y is subtracted because pixel rows count downwards. Each term is
    // truncated on its own: for 0.3127, 0.329 on 400 by 400 pixels, px is 24 + 116 = 140 and py is
    // 386 - 127 = 259. An unset -1, -1 gives -349, 772, outside the picture.
    const float a = 0.062f, b = 0.93333334f, c = 0.9671875f, d = 0.9670139f;
    const int W = picture.width(), H = picture.height();
    const int px = int(float(W) * a) + int(double(b) * x * W);
    const int py = int(float(H) * c) - int(double(d) * y * H);
    return {px, py};
}

QPointF ChromaticityWidget::uvToPixel(double u, double v, const QSize& picture)
{
    // The constants below are pixels of a 365 by 350 picture, and sx and sy stretch them to the
    // real size. At 730 by 700 both are 2, so u 0.2, v 0.4 becomes (128 * 2, 122.2 * 2) = (256,
    // 244.4).
    const double sx = picture.width() / 365.0, sy = picture.height() / 350.0;
    return {(18 + 550 * u) * sx, (333 - 527 * v) * sy};
}

void ChromaticityWidget::updateDiagrams()
{
    // The legend tells target from achieved, so it appears together with the achieved point.
    m_legendWidget->setVisible(m_achievedSet);
    // Both pages are drawn, also the hidden one, so that xyPicture() and uvPicture() are equally
    // up to date.
    m_xyImageLabel->setPixmap(drawDiagram(false));
    m_uvImageLabel->setPixmap(drawDiagram(true));
}

QPixmap ChromaticityWidget::drawDiagram(bool uv) const
{
    const ReflectionContainerWidget* container = uv ? m_uvContainer : m_xyContainer;
    const QSize area = container->mainWidgetSize();
    // The diagram is scaled once for each size of its place and the markers drawn on a copy: a
    // page that shows many points one after the other (the patch viewer's conditions and
    // illuminants) would otherwise scale both pictures again for every point. Qt scales a picture
    // of this size on its thread pool with the caller waiting on a semaphore on its stack, and Qt
    // 5.15's semaphore can still write to it after the wait has ended (a worker that made the
    // count visible and was then held up clears a flag bit last): a frame that has taken that
    // place since is then damaged. Scaling once per size makes that window rare instead of one
    // per drawn point.
    ScaledDiagram& scaled = m_scaledDiagrams[uv ? 1 : 0];
    if (scaled.area != area || scaled.picture.isNull()) {
        QPixmap picture = QPixmap::fromImage(diagramPicture(uv));
        // With no picture or no room, the source goes back unscaled and without markers. Nothing
        // is cached, so the next call with a usable area scales it then.
        if (picture.isNull() || area.width() <= 0 || area.height() <= 0)
            return picture;
        // Keeping the aspect ratio can leave the result smaller than the area: a 365 by 350
        // picture in 730 by 350 stays 365 by 350. The markers must therefore use the size of the
        // picture, not of the area.
        scaled.picture = picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.area = area;
    }
    QPixmap picture = scaled.picture;   // the painter below draws on a copy of its own
    const QSize size = picture.size();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto marker = [&](double a, double b, const QColor& colour) {
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        if (uv) {
            const QPointF p = uvToPixel(a, b, size);
            // The fraction is cut off after the offset is applied: for p.x() = 126.79 the circle
            // starts at 123, the horizontal stroke runs from 123 to 129 and the vertical one
            // stands at 126.
            const int left = int(p.x() - 3), top = int(p.y() - 3);
            painter.drawEllipse(QRect(left, top, 7, 7));
            painter.drawLine(int(p.x() - 3), int(p.y()), int(p.x() + 3), int(p.y()));
            painter.drawLine(int(p.x()), int(p.y() - 3), int(p.x()), int(p.y() + 3));
        } else {
            const QPoint p = xyToPixel(a, b, size);
            painter.drawEllipse(QRect(p.x() - 3, p.y() - 3, 7, 7));
            painter.drawLine(p.x() - 3, p.y(), p.x() + 3, p.y());
            painter.drawLine(p.x(), p.y() - 3, p.x(), p.y() + 3);
        }
    };
    if (uv)
        marker(m_targetUPrime, m_targetVPrime, m_targetColor);
    else
        marker(m_targetX, m_targetY, m_targetColor);
    // Drawn after the target, so the achieved marker lies on top where the two coincide.
    if (m_achievedSet) {
        if (uv)
            marker(m_achievedUPrime, m_achievedVPrime, m_achievedColor);
        else
            marker(m_achievedX, m_achievedY, m_achievedColor);
    }
    if (m_primariesSet) {
        painter.setPen(QPen(Qt::white, 1));
        const auto corner = [&](const QPointF& c) {
            if (uv) {
                const QPointF p = uvToPixel(c.x(), c.y(), size);
                return QPoint(int(p.x()), int(p.y()));
            }
            return xyToPixel(c.x(), c.y(), size);
        };
        painter.drawLine(corner(m_redPrimary), corner(m_greenPrimary));
        painter.drawLine(corner(m_greenPrimary), corner(m_bluePrimary));
        painter.drawLine(corner(m_bluePrimary), corner(m_redPrimary));
    }
    // Ends painting before the pixmap is returned; a paint device must not be moved or destroyed
    // under an active painter.
    painter.end();
    return picture;
}
