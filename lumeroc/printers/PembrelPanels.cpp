/*
 * Builds the instruction and calibration panels from one shared widget tree and keeps their
 * pictures fitted to the frame. PembrelPanel creates the frame, the text label and the picture
 * label under the names in its Form; the derived constructors then supply text and pictures.
 * PembrelCalibration also composes its picture from dial, target and arrow images whenever
 * setDialPositions is called.
 */
#include "PembrelPanels.h"

#include "FormWidgets.h"
#include "PrinterPictures.h"
#include "ReflectionContainerWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// Text and picture stay empty here, since they differ between the panels. Derived constructors may
// use m_text, m_picture and m_frame at once, because this constructor has finished before their
// bodies run.
PembrelPanel::PembrelPanel(const Form& form, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(form.name));
    resize(form.size);
    auto* outer = formwidgets::tightBox<QVBoxLayout>(this, "verticalLayout_2");
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("mainWidget"));
    main->setStyleSheet(QStringLiteral("setuppage"));
    outer->addWidget(main);
    auto* mainLayout = formwidgets::tightBox<QVBoxLayout>(main, "verticalLayout");
    auto* inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout_6"));
    inner->setSpacing(0);
    mainLayout->addLayout(inner);
    auto* holder = new QWidget(main);
    holder->setObjectName(QString::fromLatin1(form.frameHolder));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setObjectName(QString::fromLatin1(form.frameLayout));
    m_frame = new ReflectionContainerWidget(holder);
    m_frame->setObjectName(QString::fromLatin1(form.frame));
    m_frame->setMinimumSize(350, 200);
    holderLayout->addWidget(m_frame);
    inner->addWidget(holder);
    m_text = new QLabel(main);
    m_text->setObjectName(QString::fromLatin1(form.text));
    m_text->setStyleSheet(QStringLiteral("gray_text"));
    m_text->setScaledContents(false);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    inner->addWidget(m_text);
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    setWindowTitle(QCoreApplication::translate(form.name, "Form"));
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_frame->setWidget(m_picture);
}

// The reflection is updated after the label has its new pixmap, since it is drawn from what the
// frame shows. The scaled pixmap is returned for callers that want to keep it.
QPixmap PembrelPanel::showScaled(const QPixmap& picture)
{
    const QPixmap scaled = m_frame->scaledToFit(picture);
    m_picture->setPixmap(scaled);
    m_frame->updateReflection();
    return scaled;
}

PembrelInstructions::PembrelInstructions(QWidget* parent)
    : PembrelPanel({"PembrelInstructionWidget", QSize(460, 497), "widget_5", "verticalLayout_23",
                    "pembrelMeasureReflWidget", "secondDisplayInstructionsLabel"},
                   parent)
{
    m_text->setText(QCoreApplication::translate(
        "PembrelInstructionWidget",
        "Please make sure the test chart is dry before starting.\n\nUse the clip to hold the paper on the clipboard.\n\n"
        "Center the top row of test chart under the ruler. \n\nPosition the Spectrel over the white patch on either "
        "side of the first row. Click and hold the measure button on the device until you hear a beep. Slide the "
        "device across the row and release the measure button once you are on the opposite white patch. If you hear "
        "multiple beeps, repeat the operation otherwise move to the next row."));
    m_source = QPixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
    // A pixmap loaded from an absent resource is null and raises no error, so the drawn picture
    // takes its place here.
    if (m_source.isNull())
        m_source = QPixmap::fromImage(pembrelReadingPicture());
}

void PembrelInstructions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Scales from the source picture each time and not from the last result, so repeated resizing
    // does not add up losses in quality.
    m_scaled = showScaled(m_source);
}

PembrelCalibration::PembrelCalibration(QWidget* parent)
    : PembrelPanel({"PembrelCalibrationWidget", QSize(422, 508), "widget", "verticalLayout_3", "pembrelCalReflWidget",
                    "lblInstructions"},
                   parent)
{
    m_text->setText(QCoreApplication::translate(
        "PembrelCalibrationWidget",
        "Please position your device on the white calibration plate and push the measurement button on the device or "
        "the Calibrate button below. This process may take a few seconds."));
    // The index is the dial position, 0 to 3, for both the dial and the target pictures. The three
    // arrows below are indexed by m_arrow instead. All are made once and reused by
    // setDialPositions.
    for (int i = 0; i < 4; ++i) {
        m_dials[i] = pembrelDialPicture(i);
        m_targets[i] = pembrelTargetPicture(i);
    }
    for (int i = 0; i < 3; ++i)
        m_arrows[i] = pembrelArrowPicture(i);
}

// A position outside 0 to 3 keeps the picture last used, while the choice of text and arrow goes
// by the values passed in. With required 0, current 3 gives arrow 0 and current 1 gives arrow 1;
// with required 1, current 0 gives arrow 2. When both are 0 or both are 1, no arrow is drawn.
void PembrelCalibration::setDialPositions(int current, int required)
{
    if (current >= 0 && current <= 3)
        m_currentDial = current;
    if (required >= 0 && required <= 3)
        m_currentTarget = required;
    // Reset on each call, so that an arrow from an earlier position does not stay once the dial is
    // right.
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
    // Drawn on a deep copy, so the stored dial picture stays free of target and arrow for the next
    // call. The order sets the layers: dial at the bottom, then target, then arrow.
    QImage composed = m_dials[m_currentDial].copy();
    QPainter p(&composed);
    p.drawImage(0, 0, m_targets[m_currentTarget]);
    if (m_arrow >= 0)
        p.drawImage(0, 0, m_arrows[m_arrow]);
    // Painting has to end before the image is turned into a pixmap and shown.
    p.end();
    m_picture->setPixmap(QPixmap::fromImage(composed));
    m_frame->updateReflection();
}

QPixmap PembrelCalibration::shownPicture() const
{
    // The label returns a null pointer as long as it has no pixmap; callers then get an empty
    // pixmap.
    return m_picture->pixmap() ? *m_picture->pixmap() : QPixmap();
}

void PembrelCalibration::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showScaled(QPixmap::fromImage(m_dials[m_currentDial]));
}
