/*
 * Adapts the general test chart view to control wedges, with the wedge kind from the QA settings
 * deciding which instruments, file formats and controls are offered. Layout and drawing stay with
 * the chart generator and the base class; the overrides here narrow or correct what the base view
 * does. The instrument box doubles as the list that deviceConnected() checks against, so
 * fillDeviceList() has to run before an instrument can be accepted. Saving goes through a
 * temporary folder, and its pages are then renamed to the wedge's file names.
 */
#include "ControlWedgeView.h"

#include "ChartNames.h"
#include "Customization.h"
#include "KvShrinkWidget.h"
#include "Logger.h"
#include "MainLog.h"
#include "MessageBoxes.h"
#include "ReferenceQASettingsModel.h"
#include "ReflectionContainerWidget.h"
#include "TestChartModel.h"
#include "TestChartWrapper.h"
#include "WorkflowModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString filterOf(int format)
{
    switch (format) {
    case 0: return QCoreApplication::translate("TestChartView", "TIFF Files (*.tif)");
    case 1: return QCoreApplication::translate("TestChartView", "Adobe PDF Files (*.pdf)");
    default: return QCoreApplication::translate("TestChartView", "EPS Files (*.eps)");
    }
}

} // namespace

// `qaModel` may be null: the methods that read the wedge kind then use -1, no wedge.
ControlWedgeView::ControlWedgeView(TestChartModel* model, ReferenceQASettingsModel* qaModel, QWidget* parent)
    : TestChartView(model, parent), m_qaModel(qaModel)
{
    setObjectName(QStringLiteral("_controlWedgeView"));
}

// The order is the order in the instrument box. Kinds without a list of their own, such as -1, get
// all the instruments.
QList<int> ControlWedgeView::deviceChoices(int kind)
{
    switch (kind) {
    case 0: case 1: case 8: case 9: case 10: return {0, 1, 2, 3, 4};
    case 2: case 3: case 4: case 5: case 14: return {8, 7, 6, 5};
    case 11: return {0, 1};
    case 12: case 13: return {2, 3, 4};
    default: return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    }
}

// Kinds 12 to 14 have a list in deviceChoices() but show it locked; so do 6, 7 and no wedge.
bool ControlWedgeView::deviceChoiceEnabled(int kind)
{
    return (kind >= 0 && kind <= 5) || (kind >= 8 && kind <= 11);
}

// Formats are 0 TIFF, 1 PDF and 2 EPS, and the first one listed leads the filters of the save
// dialog. The list also limits what saveTestChartImage() accepts, except for kind 13, which leaves
// before that test.
QList<int> ControlWedgeView::saveFormats(int kind)
{
    switch (kind) {
    case 0: return {1};
    case 1: case 2: return {2, 0, 1};
    case 3: case 4: case 10: case 11: case 12: case 13: return {0, 1};
    case 5: case 14: return {0};
    case 8: return {0, 2};
    case 9: return {2};
    default: return {2};
    }
}

// For two pages "strip.tif" becomes "strip 1.tif" and "strip 2.tif"; a name without a suffix just
// gets the number. Zero or one page keeps the chosen path as it is.
QStringList ControlWedgeView::saveFileNames(int pages, const QString& path)
{
    if (pages <= 1)
        return {path};
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    const QString dot = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
    QStringList names;
    for (int n = 1; n <= pages; ++n)
        names << stem + QStringLiteral(" %1").arg(n) + dot;
    return names;
}

// Orientation 0 is portrait. Only a selected wedge of 72 patches on instrument 2, 4, 6 or 8 gets
// it; everything else is set to 1.
void ControlWedgeView::applyWedgeOrientation()
{
    const int device = m_model->measurementDevice();
    const bool portrait = (device == 2 || device == 4 || device == 6 || device == 8)
                       && m_model->testChartInfo()->controlWedgeSelected()
                       && m_model->testChartInfo()->patchCount() == 72;
    m_model->setPaperOrientation(portrait ? 0 : 1);
}

void ControlWedgeView::showEvent(QShowEvent* event)
{
    // Set before the base class handles the event, so that whatever it lays out already has the
    // right orientation.
    applyWedgeOrientation();
    TestChartView::showEvent(event);
}

void ControlWedgeView::fillDeviceList()
{
    QComboBox* box = m_form.deviceTypeComboBox;
    box->clear();
    const int kind = m_qaModel ? m_qaModel->controlWedgeType() : -1;
    const QMap<int, QString> names = measurementDevicesForWorkflow(WorkflowPrinterQA);
    // An instrument that the printer QA workflow has no name for is left out, so the box can be
    // shorter than the kind's list.
    for (int device : deviceChoices(kind))
        if (names.contains(device))
            box->addItem(names.value(device));
    // The current instrument is looked up in the running workflow's names and matched by text.
    // Without a match the box keeps its first entry, which Qt selects when an empty box is filled.
    const QString current = measurementDevicesForWorkflow(WorkflowModel::currentWorkflowType()).value(m_currentDevice);
    const int index = box->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!current.isEmpty() && index >= 0)
        box->setCurrentIndex(index);
}

void ControlWedgeView::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    const int type = deviceTypeOf(controller);
    const QMap<int, QString> names = measurementDevicesForWorkflow(WorkflowPrinterQA);
    bool offered = false;
    for (int i = 0; i < m_form.deviceTypeComboBox->count() && !offered; ++i) {
        // The box holds only texts, so each entry is turned back into its instrument number
        // through the same name table that filled it.
        if (names.key(m_form.deviceTypeComboBox->itemText(i), 0) == type) {
            m_model->setMeasurementDevice(type);
            m_currentDevice = type;
            offered = true;
        }
    }
    // An instrument the wedge kind does not offer is ignored.
    if (!offered)
        return;
    if (type != -1 && !m_connectedDevices.contains(type))
        m_connectedDevices << type;
    // A hidden view has taken over the instrument by now but does no redraw here.
    if (isVisible())
        onUpdateView();
}

// 0 means there is no generator yet; callers treat that like a single page.
int ControlWedgeView::printedPages() const
{
    TestChartWrapper* generator = m_model->generator();
    return generator && generator->hasGenerator() ? generator->numberOfPages() : 0;
}

void ControlWedgeView::drawPage()
{
    // The preview is the page the chart generator prints (and "Save as..." writes) for the chosen
    // instrument: the arrangement the Measurement step reads the wedge in.
    m_model->rebuildGenerator();
    const int kind = m_qaModel ? m_qaModel->controlWedgeType() : -1;
    m_form.deviceTypeComboBox->setEnabled(deviceChoiceEnabled(kind));
    if (!m_previewLabel)
        return;
    if (kind >= 0 && kind <= 14 && kind != 6 && kind != 7 && m_model->hasPatches()) {
        TestChartView::drawPage();
        return;
    }
    // Without a known wedge or patches the old picture is cleared, and the reflection is refreshed
    // so that it does not keep showing it.
    m_previewLabel->setPixmap(QPixmap());
    m_form._reflectionContainerWidget->updateReflection();
}

void ControlWedgeView::onUpdateView()
{
    // The base class goes first because the settings below must override the states it gives the
    // same controls.
    TestChartView::onUpdateView();
    const bool pages = printedPages() > 1;
    m_form.pageBackButton->setVisible(pages);
    m_form.pageForwardButton->setVisible(pages);
    m_form._pageLabel->setText(m_model->testChartInfo()->titleString());
    // Every wedge prints, previews and saves as the chart generator lays it out.
    const int kind = m_qaModel ? m_qaModel->controlWedgeType() : -1;
    const bool named = kind >= 0 && kind <= 14 && kind != 6 && kind != 7;
    m_form._btnPrint->setVisible(true);
    m_form._btnPrint->setEnabled(m_model->hasPatches());
    // Printing needs only patches, but saving also needs a known kind, as saveTestChartImage()
    // refuses the others.
    m_form._btnSaveAs->setEnabled(named && m_model->hasPatches());
    // The wedge fixes its patch size: the size warnings of a free chart do not apply.
    for (QWidget* w : {static_cast<QWidget*>(m_form._patchWidthWarningIcon), static_cast<QWidget*>(m_form._patchWidthWarningLabel),
                       static_cast<QWidget*>(m_form._patchHeightWarningIcon),
                       static_cast<QWidget*>(m_form._patchHeightWarningLabel)})
        w->hide();
    const QList<QWidget*> fixedByWedge{m_form.paperFormatComboBox, m_form.paperSizeWidget, m_form.label_10,
                                       m_form.pageOrientationWidget, m_form.marginsWidget,
                                       m_form.patchLayoutDefaultCheckBox, m_form.patchLayoutWidget,
                                       m_form.lblLegacyCharts, m_form.chbLegacyCharts};
    for (QWidget* w : fixedByWedge)
        if (w)
            w->setEnabled(false);
}

QString ControlWedgeView::getSaveAsFilters()
{
    const int kind = m_qaModel ? m_qaModel->controlWedgeType() : -1;
    QStringList filters;
    for (int format : saveFormats(kind))
        filters << filterOf(format);
    return filters.join(QLatin1Char('\n'));
}

bool ControlWedgeView::saveTestChartImage(QString saveFileName, int fileFormat, QString* reason)
{
    auto say = [reason](const QString& why) {
        if (reason)
            *reason = why;
    };
    // Cleared at the start, so a false result with an empty reason means that no cause was given:
    // the format is not offered, the chart could not be built or the user declined to over-write.
    say(QString());
    const int kind = m_qaModel ? m_qaModel->controlWedgeType() : -1;
    // Kind 13 is saved by the base class alone; the format test, the page names and the temporary
    // folder below do not apply to it.
    if (kind == 13)
        return TestChartView::saveTestChartImage(saveFileName, fileFormat, reason);
    if (kind < 0 || kind > 14 || kind == 6 || kind == 7) {
        const QString unknown = QStringLiteral("Unknown control wedge type %1.").arg(kind);
        mainLog()->error(LOG_HERE, unknown);
        say(unknown);
        return false;
    }
    // The file gets the format its name asks for, and only one the kind offers.
    if (!saveFormats(kind).contains(fileFormat))
        return false;
    if (!m_model->rebuildGenerator())
        return false;
    const QStringList files = saveFileNames(printedPages(), saveFileName);
    // The dialog asked for the chosen name; the files of other pages are not replaced unasked.
    QStringList existing;
    // With one page the list is just the chosen name and nothing is asked. With several, the
    // chosen name is not among the numbered ones, so each that exists is reported.
    for (const QString& f : files)
        if (f != saveFileName && QFileInfo::exists(f))
            existing << QFileInfo(f).fileName();
    if (!existing.isEmpty()
        && showQuestionMessage(this, Customization::instance()->applicationName(),
                               tr("%1 already exists; over-write?").arg(existing.join(QStringLiteral(", "))),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    // The generator names its pages its own way: they are saved (each whole, through the one save)
    // in a folder beside the target first and then put in place under the wedge's names, so that a
    // failed save leaves the files that were there. A failure names the wedge's file, not the folder's.
    QTemporaryDir scratch(QFileInfo(saveFileName).absolutePath() + QStringLiteral("/.wedge-XXXXXX"));
    // The folder lies beside the target so that the later rename stays within one file system,
    // where std::rename can work. QTemporaryDir deletes it with its contents on every return.
    if (!scratch.isValid()) {
        say(saveFileName + QStringLiteral(": ") + scratch.errorString());
        return false;
    }
    const QString suffix = QFileInfo(saveFileName).suffix();
    const QString base = scratch.filePath(QStringLiteral("wedge")) + (suffix.isEmpty() ? QString() : "." + suffix);
    QString why;
    const int written = m_model->saveChartImages(base, fileFormat, &why);
    // Must give the names that saveChartImages() used for its pages, in page order, because
    // made.at(i) is later moved to files.at(i).
    const QStringList made = files.size() > 1 ? TestChartView::pageFileNames(base, files.size()) : QStringList{base};
    // Nothing has been moved yet, so when a page is missing the target files are still untouched.
    if (written != files.size()) {
        // "<page in the folder>: <cause>" becomes "<the wedge's file>: <cause>".
        for (int i = 0; i < made.size(); ++i)
            if (why.startsWith(made.at(i) + QStringLiteral(": ")))
                why = files.at(i) + why.mid(made.at(i).size());
        say(why);
        return false;
    }
    for (int i = 0; i < files.size(); ++i) {
        // On POSIX systems std::rename replaces an existing file, which QFile::rename refuses to
        // do. The encoded names are temporaries that live until the call has returned, so the
        // pointers stay valid.
        if (std::rename(QFile::encodeName(made.at(i)).constData(), QFile::encodeName(files.at(i)).constData()) != 0) {
            say(files.at(i) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    mainLog()->info(QStringLiteral("Saved control wedge: ") + files.join(QStringLiteral(", ")));
    return true;
}
