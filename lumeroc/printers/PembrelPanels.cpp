#include "PembrelPanels.h"

#include "PrinterPictures.h"
#include "ReflectionContainerWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The form both panels share: page widget, picture frame, grey text, spacer.
void buildForm(QWidget* panel, const char* formName, const QSize& size, const char* frameHolder,
               const char* frameLayout, const char* frameName, const char* textName, ReflectionContainerWidget** frame,
               QLabel** text)
{
    panel->setObjectName(QString::fromLatin1(formName));
    panel->resize(size);
    auto* outer = new QVBoxLayout(panel);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(panel);
    main->setObjectName(QStringLiteral("mainWidget"));
    main->setStyleSheet(QStringLiteral("setuppage"));
    outer->addWidget(main);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setObjectName(QStringLiteral("verticalLayout"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout_6"));
    inner->setSpacing(0);
    mainLayout->addLayout(inner);
    auto* holder = new QWidget(main);
    holder->setObjectName(QString::fromLatin1(frameHolder));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setObjectName(QString::fromLatin1(frameLayout));
    *frame = new ReflectionContainerWidget(holder);
    (*frame)->setObjectName(QString::fromLatin1(frameName));
    (*frame)->setMinimumSize(350, 200);
    holderLayout->addWidget(*frame);
    inner->addWidget(holder);
    *text = new QLabel(main);
    (*text)->setObjectName(QString::fromLatin1(textName));
    (*text)->setStyleSheet(QStringLiteral("gray_text"));
    (*text)->setScaledContents(false);
    (*text)->setAlignment(Qt::AlignCenter);
    (*text)->setWordWrap(true);
    inner->addWidget(*text);
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    panel->setWindowTitle(QCoreApplication::translate(formName, "Form"));
}

} // namespace

PembrelInstructions::PembrelInstructions(QWidget* parent) : QWidget(parent)
{
    buildForm(this, "PembrelInstructionWidget", QSize(460, 497), "widget_5", "verticalLayout_23",
              "pembrelMeasureReflWidget", "secondDisplayInstructionsLabel", &m_frame, &m_text);
    m_text->setText(QCoreApplication::translate(
        "PembrelInstructionWidget",
        "Please make sure the test chart is dry before starting.\n\nUse the clip to hold the paper on the clipboard.\n\n"
        "Center the top row of test chart under the ruler. \n\nPosition the Spectrel over the white patch on either "
        "side of the first row. Click and hold the measure button on the device until you hear a beep. Slide the "
        "device across the row and release the measure button once you are on the opposite white patch. If you hear "
        "multiple beeps, repeat the operation otherwise move to the next row."));
    m_source = QPixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
    if (m_source.isNull())
        m_source = QPixmap::fromImage(pembrelReadingPicture());
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_frame->setWidget(m_picture);
}

void PembrelInstructions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scaled = m_frame->scaledToFit(m_source);
    m_picture->setPixmap(m_scaled);
    m_frame->updateReflection();
}

PembrelCalibration::PembrelCalibration(QWidget* parent) : QWidget(parent)
{
    buildForm(this, "PembrelCalibrationWidget", QSize(422, 508), "widget", "verticalLayout_3", "pembrelCalReflWidget",
              "lblInstructions", &m_frame, &m_text);
    m_text->setText(QCoreApplication::translate(
        "PembrelCalibrationWidget",
        "Please position your device on the white calibration plate and push the measurement button on the device or "
        "the Calibrate button below. This process may take a few seconds."));
    for (int i = 0; i < 4; ++i) {
        m_dials[i] = pembrelDialPicture(i);
        m_targets[i] = pembrelTargetPicture(i);
    }
    for (int i = 0; i < 3; ++i)
        m_arrows[i] = pembrelArrowPicture(i);
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_frame->setWidget(m_picture);
}

void PembrelCalibration::setDialPositions(int current, int required)
{
    if (current >= 0 && current <= 3)
        m_currentDial = current;
    if (required >= 0 && required <= 3)
        m_currentTarget = required;
    m_arrow = -1;
    if (required == 0 && current == 0) {
        m_text->setText(QCoreApplication::translate(
            "PembrelCalibrationWidget", "Press Calibrate button to calibrate. The process may take a few seconds."));
    } else if (required == 0) {
        m_arrow = current == 2 || current == 3 ? 0 : 1;
        m_text->setText(QCoreApplication::translate("PembrelCalibrationWidget",
                                                    "Please turn the device dial into the indicated calibrate position."));
    } else if (required == 1 && current != 1) {
        m_arrow = 2;
        m_text->setText(QCoreApplication::translate(
            "PembrelCalibrationWidget",
            "Device is calibrated, but not ready to measure. Turn the device dial to the indicated measure position "
            "to proceed."));
    }
    QImage composed = m_dials[m_currentDial].copy();
    QPainter p(&composed);
    p.drawImage(0, 0, m_targets[m_currentTarget]);
    if (m_arrow >= 0)
        p.drawImage(0, 0, m_arrows[m_arrow]);
    p.end();
    m_picture->setPixmap(QPixmap::fromImage(composed));
    m_frame->updateReflection();
}

QPixmap PembrelCalibration::shownPicture() const
{
    return m_picture->pixmap() ? *m_picture->pixmap() : QPixmap();
}

void PembrelCalibration::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QPixmap scaled = m_frame->scaledToFit(QPixmap::fromImage(m_dials[m_currentDial]));
    m_picture->setPixmap(scaled);
    m_frame->updateReflection();
}
