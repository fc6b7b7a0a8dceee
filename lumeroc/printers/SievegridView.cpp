/*
 * Shows the chart of a SievegridModel beside a column of options, and lets the user activate a
 * profile, mark out-of-gamut patches, save the chart and print it. A new profile or a changed
 * option goes through the model and comes back as m_chartPixmap, which updateChartDisplay puts on
 * the label. The current step, m_step, decides whether the target picture is drawn over the chart;
 * a successful save or print turns it on, and a new profile turns it off. Resizing fetches the
 * pixmap again at the new size.
 */
#include "SievegridView.h"

#include "FormWidgets.h"
#include "Customization.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "PrinterResources.h"
#include "ReflectionContainerWidget.h"
#include "ReplaceableFunction.h"
#include "SievegridModel.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"
#include "ResourcePictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using ReplaceableSaveDialog = ReplaceableFunction<SievegridView::SaveFileDialog, &SievegridView::setSaveFileDialog>;

// Looks the text up in the context "SievegridForm". The texts passed to tr() in this class belong
// to the context "SievegridView", so moving a string from one to the other loses its translation.
QString formText(const char* text)
{
    return QCoreApplication::translate("SievegridForm", text);
}

// Not formwidgets::imageLine: this page's dividers have the style sheet's "darkline" look.
QFrame* line(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setMinimumHeight(10);
    frame->setStyleSheet(QStringLiteral("darkline"));
    return frame;
}

// Minimum and maximum width are equal, so the fields of all option rows start at the same place.
// The height may grow from 24 to 48 for a text that wraps. The help key is stored as the label's
// "What's This" text.
QLabel* rowLabel(const QString& name, const QString& help, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setMinimumSize(180, 24);
    label->setMaximumSize(180, 48);
    label->setMouseTracking(true);
    label->setWhatsThis(help);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

QPushButton* actionButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setMinimumWidth(100);
    button->setMouseTracking(true);
    button->setStyleSheet(QStringLiteral("mac_btn_single"));
    button->setFlat(true);
    return button;
}

void logInfo(const QString& text)
{
    Logger::instance(Customization::instance()->loggerFileName())->info(text);
}

// The chart could not be saved at path: the user is told so, and why when the save said.
void showSaveFailure(const QString& path, const QString& reason)
{
    const QString text = SievegridView::tr("Unable to save images to %1.").arg(path);
    showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                       withReason(text, reason), QMessageBox::Ok,
                       QMessageBox::NoButton);
}

} // namespace

// The dialog set here is asked by onSaveAsSievegridButtonPressed instead of QFileDialog. It gets
// the same caption, name and filter and must return the chosen path, or an empty string for a
// cancelled choice.
SievegridView::SaveFileDialog SievegridView::setSaveFileDialog(SaveFileDialog dialog)
{
    return ReplaceableSaveDialog::replace(std::move(dialog));
}

SievegridView::SievegridView(SievegridModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    // Comes before the form is built, because the form loads pictures from ":/" paths, which need
    // their resource registered.
    initPrinterResources();
    // Creates the container, buttons and check box that the rest of the constructor uses, so it
    // has to run before them.
    buildForm();
    m_chartLabel = new QLabel(this);
    m_chartLabel->setObjectName(QStringLiteral("sievegridChartLabel"));
    m_chartLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_reflectionContainer->setWidget(m_chartLabel);
    m_chartLabel->installEventFilter(this);
    // The parent is asked for after setWidget, because eventFilter compares against the parent the
    // label has inside the container, not the one it was created with.
    if (QWidget* frame = m_chartLabel->parentWidget())
        frame->installEventFilter(this);
    m_targetPicture = std::make_unique<QPixmap>(QStringLiteral(":/Tintgrid_Shadow_holes.png"));
    // Both buttons stay off until setActiveProfile succeeds, as there is no output chart to save
    // or print before that.
    m_btnPrint->setEnabled(false);
    m_btnSaveAs->setEnabled(false);
    setAcceptDrops(true);
    // The signal is clicked and not toggled, so setting the state of a button or box from code
    // does not run these slots.
    connect(m_outputIntentBtn, &QPushButton::clicked, this, &SievegridView::on__outputIntentBtn_clicked);
    connect(m_outOfGamutCkb, &QCheckBox::clicked, this, &SievegridView::on__outOfGamutCkb_clicked);
    connect(m_btnPrint, &QPushButton::clicked, this, &SievegridView::on__btnPrint_clicked);
    connect(m_btnSaveAs, &QPushButton::clicked, this, &SievegridView::on__btnSaveAs_clicked);
}

SievegridView::~SievegridView() = default;

// Builds two columns: the controls at a fixed width and the chart area, which takes the remaining
// width. The widgets that other methods need are kept in members; the rest belong to their Qt
// parents, which delete them.
void SievegridView::buildForm()
{
    setObjectName(QStringLiteral("SievegridForm"));
    setWindowTitle(formText("Form"));
    resize(762, 776);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("setuppage"));

    auto* outer = formwidgets::tightBox<QVBoxLayout>(this, "verticalLayout_4");
    auto* columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout_4"));
    columns->setSpacing(0);
    outer->addLayout(columns);

    m_controlWidget = new QWidget(this);
    m_controlWidget->setObjectName(QStringLiteral("_controlWidget"));
    m_controlWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With this width fixed, a wider window gives all its extra room to the chart, whose size
    // fitChart takes from m_colorChartWidget.
    m_controlWidget->setFixedWidth(450);
    m_controlWidget->setMouseTracking(true);
    auto* control = formwidgets::tightBox<QVBoxLayout>(m_controlWidget, "verticalLayout_3");
    control->setContentsMargins(10, 10, 5, 0);

    auto* header = new QHBoxLayout;
    header->setObjectName(QStringLiteral("_hboxLayout1"));
    header->setSpacing(6);
    auto* icon = new QLabel(m_controlWidget);
    icon->setObjectName(QStringLiteral("_sievegridIconImage"));
    icon->setMinimumSize(25, 25);
    icon->setPixmap(QPixmap(QStringLiteral(":/IconSievegrid_mini.png")));
    header->addWidget(icon);
    m_titleLabel = new QLabel(formText("Select a profile..."), m_controlWidget);
    m_titleLabel->setObjectName(QStringLiteral("_titleLabel"));
    // A fixed policy holds the label to its size hint, which depends on the text. The methods that
    // change the title therefore call adjustSize afterwards.
    m_titleLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_titleLabel->setFixedHeight(26);
    m_titleLabel->setStyleSheet(QStringLiteral("headline"));
    header->addWidget(m_titleLabel);
    header->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    control->addLayout(header);
    control->addWidget(line(QStringLiteral("_outputIntentLine"), m_controlWidget));

    auto* optionsRow = new QHBoxLayout;
    optionsRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    optionsRow->setSpacing(0);
    m_outputIntentBtn = new QPushButton(formText("Options"), m_controlWidget);
    m_outputIntentBtn->setObjectName(QStringLiteral("_outputIntentBtn"));
    m_outputIntentBtn->setFixedHeight(22);
    m_outputIntentBtn->setStyleSheet(QStringLiteral("expandablebutton"));
    m_outputIntentBtn->setIcon(formwidgets::foldingIcon());
    m_outputIntentBtn->setCheckable(true);
    // Starts checked to match the options below, which are visible at first. After that,
    // on__outputIntentBtn_clicked shows or hides them by the button's state.
    m_outputIntentBtn->setChecked(true);
    optionsRow->addWidget(m_outputIntentBtn);
    optionsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    control->addLayout(optionsRow);

    m_outputIntentWidget = new QWidget(m_controlWidget);
    m_outputIntentWidget->setObjectName(QStringLiteral("_outputIntentWidget"));
    m_outputIntentWidget->setMouseTracking(true);
    auto* options = formwidgets::tightBox<QVBoxLayout>(m_outputIntentWidget, "verticalLayout");
    // An option's row: its label, then its field (made after the label by `field`).
    auto optionRow = [&](const char* name, const QString& labelName, const QString& key, const QString& text,
                         const std::function<QWidget*()>& field) {
        auto* row = new QHBoxLayout;
        row->setObjectName(QString::fromLatin1(name));
        row->setSpacing(0);
        row->addWidget(rowLabel(labelName, key, text, m_outputIntentWidget));
        row->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        row->addWidget(field());
        row->addItem(new QSpacerItem(13, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
        options->addLayout(row);
    };
    // The function passed in runs during this call, so capturing by reference is enough. It also
    // stores the new label in its member, through which the colour space name is set later.
    optionRow("horizontalLayout", QStringLiteral("_colorSpaceLbl"), QStringLiteral("colorspace"),
              formText("Color space:"), [&] {
                  m_profileColorSpace = new QLabel(formText("N/A"), m_outputIntentWidget);
                  m_profileColorSpace->setObjectName(QStringLiteral("lblProfileColorSpace"));
                  return m_profileColorSpace;
              });
    optionRow("horizontalLayout_5", QStringLiteral("_outOfGamutLbl"), QStringLiteral("enableoutofgamutwarning"),
              formText("Show out-of-gamut indicator:"), [&] {
                  m_outOfGamutCkb = new QCheckBox(m_outputIntentWidget);
                  m_outOfGamutCkb->setObjectName(QStringLiteral("_outOfGamutCkb"));
                  m_outOfGamutCkb->setWhatsThis(QStringLiteral("enableoutofgamutwarning"));
                  return m_outOfGamutCkb;
              });
    control->addWidget(m_outputIntentWidget);
    control->addWidget(line(QStringLiteral("_outputIntentLine_2"), m_controlWidget));
    // Takes up the spare height, which keeps the header and options at the top, also when the
    // options are folded away.
    control->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    columns->addWidget(m_controlWidget);

    m_colorChartWidget = new QWidget(this);
    m_colorChartWidget->setObjectName(QStringLiteral("_colorChartWidget"));
    m_colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* chartColumn = formwidgets::tightBox<QVBoxLayout>(m_colorChartWidget, "verticalLayout_2");
    chartColumn->setContentsMargins(30, 30, 30, 60);
    auto* frame = new QWidget(m_colorChartWidget);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setStyleSheet(QStringLiteral("miniframe"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    frameLayout->setSpacing(20);
    frameLayout->setContentsMargins(20, 20, 20, 20);
    m_reflectionContainer = new ReflectionContainerWidget(frame);
    m_reflectionContainer->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    frameLayout->addWidget(m_reflectionContainer);
    auto* buttonBar = new QWidget(frame);
    buttonBar->setObjectName(QStringLiteral("widget_2"));
    buttonBar->setMaximumHeight(24);
    auto* buttons = formwidgets::tightBox<QHBoxLayout>(buttonBar, "horizontalLayout_3");
    // This spacer and its twin after the second button expand equally and so keep the two buttons
    // in the middle, with a fixed gap of 10 between them.
    buttons->addItem(new QSpacerItem(92, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnPrint = actionButton(QStringLiteral("_btnPrint"), formText("Print..."), buttonBar);
    buttons->addWidget(m_btnPrint);
    buttons->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_btnSaveAs = actionButton(QStringLiteral("_btnSaveAs"), formText("Save As..."), buttonBar);
    buttons->addWidget(m_btnSaveAs);
    buttons->addItem(new QSpacerItem(92, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frameLayout->addWidget(buttonBar);
    chartColumn->addWidget(frame);
    columns->addWidget(m_colorChartWidget);
}

// QLabel gives a null pointer while it has no pixmap, which is turned into a null pixmap here.
QPixmap SievegridView::displayedPixmap() const
{
    const QPixmap* shown = m_chartLabel->pixmap();
    return shown ? *shown : QPixmap();
}

// The model decides whether the profile is taken; the buttons, title and colour space name then
// follow its answer.
void SievegridView::setActiveProfile(const QString& pathName)
{
    OverrideCursor wait(Qt::WaitCursor);
    if (m_model->setActiveProfile(pathName)) {
        // Takes away a target overlay left by an earlier save or print. This redraws the pixmap
        // already held; the new one comes with refreshChart below.
        setProcessStep(ChartPreview);
        m_btnPrint->setEnabled(true);
        m_btnSaveAs->setEnabled(true);
        refreshChart();
        m_profileColorSpace->setText(m_model->profileColorSpaceName());
        m_titleLabel->setText(QFileInfo(pathName).fileName());
        m_titleLabel->adjustSize();
    } else {
        m_btnPrint->setEnabled(false);
        m_btnSaveAs->setEnabled(false);
        m_profileColorSpace->setText(formText("N/A"));
        m_titleLabel->setText(formText("Select a profile..."));
        m_titleLabel->adjustSize();
    }
}

void SievegridView::refreshChart()
{
    // The markers must be set before a pixmap is fetched, because the picture is drawn from the
    // chart that carries them.
    m_model->updateGamutWarning(m_outOfGamut);
    // The width must exceed the 30 that is taken off it. An area of 300 by 600 asks for 270 by
    // 400. Without a usable size, the chart's current page picture is taken as it is.
    if (m_colorChartWidget->width() > 30 && m_colorChartWidget->height() > 0)
        m_chartPixmap = m_model->chartPixmap(m_colorChartWidget->width() - 30, (2 * m_colorChartWidget->height()) / 3);
    else
        m_chartPixmap = m_model->currentChartPixmap();
    updateChartDisplay();
}

// Copies the profile into the assets and then activates it. The activation uses the dropped path,
// not the copy, so it goes ahead even if the copying failed.
void SievegridView::onIccProfileDropped(const QString& path)
{
    QString folder = WorkspaceUtilities::colorDirectory(true);
    const QString before = folder;
    // copyIntoAssets can change the folder it is given, hence the saved value. The asset view is
    // rebuilt only after a successful copy that ended in another folder.
    if (WorkspaceUtilities::copyIntoAssets(folder, path) && folder != before)
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    setActiveProfile(path);
}

void SievegridView::on__outputIntentBtn_clicked(bool checked)
{
    m_outputIntentWidget->setVisible(checked);
}

void SievegridView::on__outOfGamutCkb_clicked(bool checked)
{
    // Kept in a member because refreshChart also runs for a new profile, which then gets its
    // markers according to the same choice.
    m_outOfGamut = checked;
    refreshChart();
}

void SievegridView::onSaveAsSievegridButtonPressed()
{
    const QString caption = tr("Save Tintgrid Chart Image as");
    const QString name = QStringLiteral("NewTintgridChart");
    const QString filter = QStringLiteral("*.tif");
    const QString path = ReplaceableSaveDialog::current() ? ReplaceableSaveDialog::current()(caption, name, filter)
                                      : QFileDialog::getSaveFileName(nullptr, caption, name, filter);
    // An empty path means that the user cancelled, which ends the method without a message or a
    // change of step.
    if (path.isEmpty())
        return;
    OverrideCursor wait(Qt::WaitCursor);
    // Only a chart that was written shows the target over it.
    QString reason;
    // The path is passed on as the dialog returned it. Format 0 is TIFF, in line with the dialog's
    // filter.
    if (m_model->saveChartImage(path, 0, &reason))
        setProcessStep(TargetOverlay);
    else
        showSaveFailure(path, reason);
}

// Saves the chart to a temporary file with the profile embedded, prints that file and removes it.
// The folder object lives until the method returns, so it covers both the save and the print.
void SievegridView::onPrintSievegridButtonPressed()
{
    const int space = m_model->colorSpaceIndex();
    // These are the model's chart indexes, not the engine's codes. Indexes 2 to 5 are refused, and
    // so is -1, the value before any profile was activated.
    if (space != 0 && space != 1) {
        showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                           tr("Only CMYK and RGB are supported for direct printing.\nFor other colorspaces, save a "
                              "TIFF image and print externally."),
                           QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    // A private folder for this job: no other user can put a file where the chart goes.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/oxelchart_XXXXXX"));
    if (!folder.isValid()) {
        logInfo(QStringLiteral("Tintgrid temp file failed to open: '%1'").arg(folder.errorString()));
        return;
    }
    const QString chartFile = QDir::toNativeSeparators(folder.filePath(QStringLiteral("oxelchart.tif")));
    logInfo(QStringLiteral("Tintgrid temp file: '%1'").arg(chartFile));
    OverrideCursor wait(Qt::WaitCursor);
    QString reason;
    if (!m_model->saveChartImage(chartFile, 0, &reason)) {
        // A failed save may still have left a file, for instance when the image was written but
        // the profile could not be embedded. The reason was already fetched, so removing the file
        // does not affect the message.
        QFile::remove(chartFile);
        showSaveFailure(chartFile, reason);
        return;
    }
    PageBoxes::Notes notes;
    const bool printed = m_model->printTestChart(chartFile, notes);
    // Removed whether or not the print succeeded, and before the notes are shown. The print must
    // therefore be done with the file when printTestChart returns.
    QFile::remove(chartFile);
    PageBoxes::showNotes(notes);
    if (printed)
        setProcessStep(TargetOverlay);
}

// Brings the labels in line with the model whenever the page is shown. It can switch the buttons
// off but does not switch them on; that is left to setActiveProfile.
void SievegridView::onShowView()
{
    if (m_model->hasActiveProfile()) {
        m_profileColorSpace->setText(m_model->profileColorSpaceName());
        m_titleLabel->setText(QFileInfo(m_model->profilePath()).fileName());
    } else {
        m_profileColorSpace->setText(formText("N/A"));
        m_titleLabel->setText(formText("Select a profile..."));
        m_btnPrint->setEnabled(false);
        m_btnSaveAs->setEnabled(false);
    }
    m_titleLabel->adjustSize();
    // Both signals are sent at each show, with or without an active profile.
    emit sgEnableWorkflowButton(1, true);
    emit sgEnableWorkflowButton(2, false);
}

// Redraws from the pixmap already held, so a change of step does not make the chart generate its
// page again.
void SievegridView::setProcessStep(eCheckerProcessStep step)
{
    m_step = step;
    updateChartDisplay();
}

void SievegridView::on__btnPrint_clicked()
{
    // The slot can also be called directly, without a click, so it checks for itself that the
    // button is enabled. The save slot below does the same.
    if (m_btnPrint->isEnabled())
        onPrintSievegridButtonPressed();
}

void SievegridView::on__btnSaveAs_clicked()
{
    if (m_btnSaveAs->isEnabled())
        onSaveAsSievegridButtonPressed();
}

bool SievegridView::eventFilter(QObject* watched, QEvent* event)
{
    // The picture frame sizes itself apart from the picture: a new size of the frame fits the
    // chart to it again.
    if (m_chartLabel && watched == m_chartLabel->parentWidget() && event->type() == QEvent::Resize && m_model)
        fitChart();
    // The base class returns false, so the resize event still reaches the frame itself.
    return QObject::eventFilter(watched, event);
}

void SievegridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a model there is no chart to ask for, as fitChart calls the model without testing
    // it.
    if (!m_model)
        return;
    fitChart();
}

void SievegridView::fitChart()
{
    const int w = m_colorChartWidget->width();
    const int h = m_colorChartWidget->height();
    // While the area is too small, the previous pixmap is kept and merely drawn again.
    if (w > 30 && h > 0) {
        // Two thirds of the chart area, no more than the picture frame holds (on a short page the
        // frame's reflection and buttons leave it less): a larger picture is cut at the bottom.
        const QSize frame = m_reflectionContainer->mainWidgetSize();
        // An area 600 high allows 400. If the frame holds only 350, the height is 350; if the
        // frame reports 0, it has no size to go by and 400 stands.
        const int height = frame.height() > 0 ? std::min((2 * h) / 3, frame.height()) : (2 * h) / 3;
        m_chartPixmap = m_model->chartPixmap(w - 30, height);
        // The minimum is set anew on each fit, so it shrinks with a smaller picture as well as
        // growing with a larger one, and the layout cannot squeeze the label below the picture.
        m_chartLabel->setMinimumHeight(m_chartPixmap.height());
        m_chartLabel->setMinimumWidth(m_chartPixmap.width());
    }
    updateChartDisplay();
}

// Puts the chart on the label, with the target over it in the TargetOverlay step. If either
// picture is missing, the plain chart pixmap is shown instead.
void SievegridView::updateChartDisplay()
{
    if (m_step == TargetOverlay && !m_chartPixmap.isNull() && m_targetPicture && !m_targetPicture->isNull()) {
        // The target is painted on a copy. m_chartPixmap stays free of it, so going back to the
        // ChartPreview step needs no new chart.
        QPixmap shown = m_chartPixmap;
        const int W = shown.width(), H = shown.height();
        // The target takes 80 percent of the width and is centred. A chart of 500 by 300 gives a
        // width of 400 and a left edge at 50; a scaled height of 280 puts the top at 10. A height
        // of 320 puts it at -10, and the overhang is clipped.
        const int w80 = int(W * 0.8);
        const QPixmap target = m_targetPicture->scaledToWidth(w80, Qt::FastTransformation);
        QPainter painter(&shown);
        painter.drawPixmap(QRect((W - w80) / 2, (H - target.height()) / 2, target.width(), target.height()), target);
        // Painting has to end before the pixmap is handed to the label, so that the label gets the
        // finished picture.
        painter.end();
        m_chartLabel->setPixmap(shown);
    } else {
        m_chartLabel->setPixmap(m_chartPixmap);
    }
    // Comes after the new pixmap is set in either branch, since the reflection is made from what
    // the container shows.
    m_reflectionContainer->updateReflection();
}

void SievegridView::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only to a widget that accepted the drag. The kind of data is not looked
    // at here; dropEvent sorts out what it can use.
    event->acceptProposedAction();
}

void SievegridView::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty())
        return;
    // Only a local file is taken, by its path (not by cutting the URL's text).
    const QUrl& first = urls.first();
    if (!first.isLocalFile())
        return;
    const QString path = first.toLocalFile();
    // Goes by the file name alone, in any case: "Paper.ICC" is taken and "Paper.icc.zip" is not.
    // Whether the content is a usable profile is settled by the model. Unlike onIccProfileDropped,
    // this does not copy the file into the assets.
    if (path.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
        setActiveProfile(path);
}

void SievegridView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Refreshes the labels at each show, since the model's profile may have changed while the page
    // was hidden.
    if (m_model)
        onShowView();
}
