/*
 * Builds an instruction pane for one measuring instrument: a framed picture above a centred,
 * translated text. The two small subclasses at the end differ just in the Design they pass, so
 * layout, names and wording all flow from that struct through the shared constructor. The
 * constructor lays out the widgets, picks the picture (a resource, or one painted here when that
 * fails to load) and then hands the frame to PicturePane. PicturePane can fetch the picture
 * through the picture() override, which returns m_picture.
 */
#include "ChartDeviceInstructions.h"

#include "ReflectionContainerWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The instrument with a sheet, drawn when the picture is not among the resources.
QPixmap drawnPicture(bool table)
{
    // The pixmap starts transparent, so the pane's own background shows around the shapes. Later
    // shapes cover earlier ones, which makes the drawing order matter.
    QPixmap picture(460, 260);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (table) {
        p.setBrush(QColor(70, 74, 80));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(20, 60, 420, 180), 14, 14);   // the table
        p.setBrush(Qt::white);
        p.drawRect(QRectF(70, 90, 300, 130));                   // the chart on it
        // The ink index moves on by one with each row, so colours run in diagonals: row 1, column
        // 3 takes index 0 again. Opacity grows from 90 in column 0 to 230 in column 7. The last
        // patch ends at x 353 and y 208, inside the chart's 370 and 220.
        const QColor inks[4] = {QColor(0, 160, 220), QColor(220, 0, 120), QColor(250, 220, 0), QColor(30, 30, 30)};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 8; ++c) {
                QColor ink = inks[(r + c) % 4];
                ink.setAlpha(90 + 20 * c);
                p.setBrush(ink);
                p.drawRect(QRectF(85 + c * 34, 100 + r * 28, 30, 24));
            }
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(20, 30, 420, 26));                    // the arm
        p.drawRoundedRect(QRectF(230, 20, 70, 110), 12, 12);    // the instrument in it
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 74, 80));
        p.drawRoundedRect(QRectF(40, 120, 380, 110), 16, 16);   // the reader
        p.setBrush(QColor(20, 20, 20));
        p.drawRect(QRectF(70, 126, 320, 10));                    // its feed slot
        // The sheet is painted after the slot and ends at y 132, so it hides the slot's upper 6
        // pixels and seems to enter it.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(90, 20, 280, 112));                    // the sheet going in
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(QRectF(100, 30, 260, 8));                     // the start bar
        // Hues step by 40, with the second row shifted by 20. The highest is 8 * 40 + 20 = 340,
        // still below the limit of 360 that fromHsv accepts.
        for (int c = 0; c < 9; ++c) {
            p.setBrush(QColor::fromHsv(c * 40, 200, 230));
            p.drawRect(QRectF(100 + c * 29, 50, 26, 26));
            p.setBrush(QColor::fromHsv(c * 40 + 20, 150, 180));
            p.drawRect(QRectF(100 + c * 29, 80, 26, 26));
        }
    }
    return picture;
}

} // namespace

ChartDeviceInstructions::ChartDeviceInstructions(const Design& design, QWidget* parent)
    : PicturePane(parent)
{
    // A name that is already set is kept; the form name is just the default.
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(design.formName));
    resize(design.size);
    // Not the spectrophotometer pane's form (SpectrelInstructionWidget.ui), though it begins with the same main
    // widget: here the frame and the text sit in a column of their own, spaced by the design, inside
    // the main widget's layout.
    QWidget* main = addMainWidget(this, "verticalLayout_2");
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setObjectName(QStringLiteral("verticalLayout"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout_6"));
    column->setSpacing(design.spacing);
    mainLayout->addLayout(column);
    auto* inner = new QWidget(main);
    inner->setObjectName(QStringLiteral("widget"));
    inner->setMinimumSize(0, 0);
    if (design.preferredPolicy)
        inner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    auto* frame = new ReflectionContainerWidget(inner);
    frame->setObjectName(QString::fromLatin1(design.containerName));
    frame->setMinimumSize(350, 200);
    innerLayout->addWidget(frame);
    column->addWidget(inner);
    m_text = new QLabel(main);
    m_text->setObjectName(QStringLiteral("secondDisplayInstructionsLabel"));
    m_text->setStyleSheet(QStringLiteral("gray_text"));
    m_text->setScaledContents(false);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    column->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    // The form name doubles as the translation context. It must equal the context given to
    // QT_TRANSLATE_NOOP in the subclass, or the lookup finds nothing and the source text is shown.
    const char* context = design.formName;
    setWindowTitle(QCoreApplication::translate(context, "Form"));
    m_text->setText(QCoreApplication::translate(context, design.text));
    m_picture = QPixmap(QString::fromUtf8(design.picture));
    // A picture that cannot be loaded gives a null pixmap. The form name's prefix then chooses
    // between the table drawing and the reader drawing, so renaming a form can change its picture.
    if (m_picture.isNull())
        m_picture = drawnPicture(QByteArray(design.formName).startsWith("Kelt"));
    // This comes last because picture() returns whatever m_picture holds at the time of the call.
    setPictureFrame(frame);
}

ChartDeviceInstructions::~ChartDeviceInstructions() = default;

QString ChartDeviceInstructions::instructionText() const
{
    return m_text->text();
}

// The braces fill Design by position, so these values must follow the order of its fields. The
// temporary lives until the base constructor returns, and the base keeps no reference to it.
KeltInstructions::KeltInstructions(QWidget* parent)
    : ChartDeviceInstructions({"KeltInstructionWidget", QSize(456, 489), 50, "KeltMeasureReflWidget",
                               "",
                               QT_TRANSLATE_NOOP("KeltInstructionWidget",
                                                 "Place the profiling chart on the Kelt table. \n\nClick the Measure "
                                                 "button once the target is loaded."),
                               false},
                              parent)
{
}

TabroInstructions::TabroInstructions(QWidget* parent)
    : ChartDeviceInstructions({"TabroInstructionWidget", QSize(458, 501), 0, "TabroMeasureReflWidget",
                               "",
                               QT_TRANSLATE_NOOP("TabroInstructionWidget",
                                                 "Click the Measure button and insert the profiling chart."),
                               true},
                              parent)
{
}
