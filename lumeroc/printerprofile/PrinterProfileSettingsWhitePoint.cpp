// The printer profile settings page's white point: its source (the current measurement, a custom
// point, a printer profile, a saved measurement), the paper patch and measurement condition it
// comes from, the custom point's sliders and the values the page shows.
#include "PrinterProfileSettingsView.h"
#include "LogLocation.h"

#include "CorvexSDKWrapper.h"
#include "Cxf3MeasurementFile.h"
#include "CGATSWrapper.h"
#include "DravikStyleSliderWidget.h"
#include "Exception.h"
#include "IlluminationConditionWidget.h"
#include "KvShrinkWidget.h"
#include "MainLog.h"
#include "MeasurementConditionNames.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsPaths.h"
#include "ProfilePageSupport.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVector>

namespace {
// A white point value as its label shows it: two decimals in a field of 8.
QString whitePointText(double value) { return QStringLiteral("%1").arg(value, 8, 'f', 2); }

// The white point source runs a moment after its choice, so the combo box has closed first.
constexpr int kSelectionDelayMs = 500;

// What the model said of a paper it could not find (no white patch), told the user.
void tellPaperFailure(const QString& failure)
{
    // An empty text means the model gave no reason. No box opens then, and the caller's failure
    // result is what remains.
    if (!failure.isEmpty())
        showCriticalMessage(QApplication::activeWindow(), QApplication::applicationName(), failure, QMessageBox::Ok);
}
} // namespace

using PrinterProfileSettingsPaths::chooseOpen;
using PrinterProfileSettingsPaths::endsWith;
using PrinterProfileSettingsPaths::localPath;

// Qt sends activated when the user picks an entry, even the one already current, and not for
// setCurrentIndex. Picking the profile entry again therefore opens its dialog again, while the
// code that puts the combo box back starts no source.
void PrinterProfileSettingsView::on__whitePointComboBox_activated(int index)
{
    if (index < 0 || index > 3)
        return;
    // The index is not carried along: the slot reads the combo box again when the timer fires, so
    // the entry current at that moment counts. With the view as the timer's context, a pending
    // call is dropped if the view is destroyed first.
    QTimer::singleShot(kSelectionDelayMs, this, qOverload<>(&PrinterProfileSettingsView::onHandleWhitePointSelection));
}

void PrinterProfileSettingsView::onHandleWhitePointSelection()
{
    onHandleWhitePointSelection(_whitePointComboBox->currentIndex());
}

// Runs the chosen source and brings the combo box into line with its result. The previous type has
// to be read before the source runs, because sources 0 and 1 write their own type into the model.
void PrinterProfileSettingsView::onHandleWhitePointSelection(int index)
{
    const int previous = m_model->whitePointType();
    const int result = selectWhitePointSource(index);
    const auto unable = [] {
        showInformationMessage(QApplication::activeWindow(), QCoreApplication::applicationName(),
                               tr("Unable to extract the white point"), QMessageBox::Ok, QMessageBox::NoButton);
    };
    switch (result) {
    case WhitePointTaken:
        emit sgUpdateWhitePointValues();
        break;
    case WhitePointCancelled:
        // Example: the record holds type 0, the user picks 2 and cancels the dialog. Nothing was
        // written, so the combo box goes back to 0 and the update signal has the old values shown
        // again.
        _whitePointComboBox->setCurrentIndex(previous);
        emit sgUpdateWhitePointValues();
        break;
    // The refusing source has already queued another run, which reads the combo box. Its entry
    // must stay as it is, or the second run would ask for a different source.
    case WhitePointAskAgain:
        break;
    default:
        // There is no way back to the previous entry here, since the model already holds type 0. A
        // chart without readings is an ordinary state at this step, so the box appears only if
        // there were readings to use.
        if (index == 0) {
            if (m_model->testChartInfo() && m_model->testChartInfo()->hasAnyMeasurements())
                unable();
            emit sgUpdateWhitePointValues();
        } else if (index == 2 || index == 3) {
            _whitePointComboBox->setCurrentIndex(previous);
            unable();
            emit sgUpdateWhitePointValues();
        }
        break;
    }
}

// Each source returns a WhitePointResult and leaves the redraw to its caller. On WhitePointTaken
// both the point and its type are in the model.
int PrinterProfileSettingsView::selectWhitePointSource(int type)
{
    switch (type) {
    case 0:
        return loadWhitePointFromCurrentMeasurement();
    case 1:
        return useCustomWhitePoint();
    case 2:
        return loadWhitePointFromProfile();
    case 3:
        return loadWhitePointFromSavedMeasurement();
    default:
        return WhitePointFailed;
    }
}

int PrinterProfileSettingsView::loadWhitePointFromCurrentMeasurement()
{
    // The type is set before the paper is looked for, so it stays 0 even if the chart has no
    // usable paper yet. onMeasurementFileLoaded relies on this to try again when a chart arrives.
    m_model->setWhitePointType(0);
    KvCT::Patch paper;
    int condition = -1;
    double lab[3] = {0.0, 0.0, 0.0};
    QString failure;
    // The condition starts at -1 and is filled in by chartPaperWhite, so whitePointOf must come
    // second. The patch and the stored point change only after both have succeeded.
    if (!m_model->chartPaperWhite(paper, condition, &failure) || !m_model->whitePointOf(paper, condition, lab)) {
        tellPaperFailure(failure);
        return WhitePointFailed;
    }
    m_whitePatch = paper;
    m_useWhitePointFromFile = false;
    m_model->setWhitePoint(lab[0], lab[1], lab[2]);
    return WhitePointTaken;
}

int PrinterProfileSettingsView::useCustomWhitePoint()
{
    // The custom point starts from wherever the three sliders stand, not from the point of the
    // source used before. This source has no failure result.
    m_model->setWhitePoint(_LSlider->data(), _ASlider->data(), _BSlider->data());
    m_model->setWhitePointType(1);
    return WhitePointTaken;
}

int PrinterProfileSettingsView::loadWhitePointFromProfile()
{
    const QString path =
        chooseOpen(this, tr("Select printer profile"), WorkspaceUtilities::colorDirectory(true),
                   tr("ICC Profiles (*%1 *%2)").arg(QStringLiteral(".icm"), QStringLiteral(".icc")));
    if (path.isEmpty())
        return WhitePointCancelled;
    return takeWhitePointFromProfile(localPath(path));
}

int PrinterProfileSettingsView::takeWhitePointFromProfile(const QString& path)
{
    // isFile is false for a folder as well as for a missing file. The labels turn to dashes before
    // the failure is returned.
    if (!QFileInfo(path).isFile()) {
        clearWhitePointValues();
        return WhitePointFailed;
    }
    // Only a printer profile (or a device link) carries a media white point for a print.
    if (CorvexSDKWrapper::instance()->profileKindFlags(path) < CorvexSDKWrapper::PrinterRgbKind) {
        showInformationMessage(QApplication::activeWindow(), QCoreApplication::applicationName(),
                               tr("Only printer profiles may be used for white point extraction."), QMessageBox::Ok,
                               QMessageBox::NoButton);
        // The retry is queued instead of called, so this call can first return and tell its caller
        // to leave the combo box alone. The file dialog then opens again after the delay.
        QTimer::singleShot(kSelectionDelayMs, this,
                           qOverload<>(&PrinterProfileSettingsView::onHandleWhitePointSelection));
        return WhitePointAskAgain;
    }
    // Three values are read below by index, so a shorter vector counts as a failure even if the
    // call itself succeeded.
    QVector<double> white;
    if (!CorvexSDKWrapper::instance()->getProfileWhitePoint(path, white) || white.size() < 3)
        return WhitePointFailed;
    // m_whitePatch is left alone: for type 2 the page shows the numbers in the record and computes
    // nothing from a patch.
    m_model->setWhitePoint(white[0], white[1], white[2]);
    m_model->setWhitePointType(2);
    return WhitePointTaken;
}

int PrinterProfileSettingsView::loadWhitePointFromSavedMeasurement()
{
    const QString path = chooseOpen(this, tr("Select measurement"),
                                    WorkspaceUtilities::measurementsFolder(WorkflowModel::currentColorSpace()),
                                    tr("Measurement files (*%1);; CGATS files (*%2)")
                                        .arg(QStringLiteral(".mxf"), QStringLiteral(".txt")));
    if (path.isEmpty())
        return WhitePointCancelled;
    return takeWhitePointFromMeasurement(localPath(path));
}

int PrinterProfileSettingsView::takeWhitePointFromMeasurement(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return WhitePointFailed;
    TestChartInfo chart;
    {
        OverrideCursor wait(Qt::WaitCursor);
        // Both readers fill the same chart, and what follows does not depend on the format. An
        // Exception thrown while reading becomes an ordinary failed result, which the callers
        // report to the user.
        try {
            if (endsWith(path, ".txt")) {
                CGATSWrapper cgats;
                if (cgats.load(path, &chart) != 0) {
                    mainLog()->error(LOG_HERE,
                                     QStringLiteral("PrinterProfileSettingsView::loadWhitePointFromSavedMeasurement() "
                                                    "Error opening CGATS file: %1")
                                         .arg(path));
                    return WhitePointFailed;
                }
            } else if (endsWith(path, ".mxf")) {
                int version = 0;
                QString unreadable;
                // The unique_ptr owns the opened document, so each return below releases it. It
                // may be null, which is why it is tested before load.
                std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openForRead(path, version, unreadable));
                if (!unreadable.isEmpty()) {
                    // The reader's message (the file, why) is the page's one box.
                    tellPaperFailure(unreadable);
                    return WhitePointFailed;
                }
                if (!document || !document->load(chart, int(WorkflowModel::currentWorkflowType()))) {
                    mainLog()->error(LOG_HERE,
                                     QStringLiteral("PrinterProfileSettingsView::loadWhitePointFromSavedMeasurement(): "
                                                    "CxF load() failed."));
                    return WhitePointFailed;
                }
            } else {
                // The dialog's filters offer the two endings handled above, but a chooser may
                // return any path. Another ending ends here before anything is stored.
                return WhitePointFailed;
            }
        } catch (const Exception&) {
            return WhitePointFailed;
        }
    }
    QList<int> conditions;
    chart.measurementConditionsOfFirstPatch(conditions);
    if (conditions.isEmpty() || chart.patches().isEmpty()) {
        WorkFlow::getInstance()->showCritical(QStringLiteral("No measurements found. \n\n%1").arg(path));
        return WhitePointFailed;
    }
    // The paper: the patches without ink, their readings averaged (in the OBC workflow its M0 and M2
    // corrected by the grey standards, which gives the one condition offered, M2).
    int condition = conditions.first();
    // paperWhite takes the condition by reference and may change it. The value it leaves, not
    // necessarily the first in the list, is used for the computation, the selection and
    // m_whitePointCondition.
    KvCT::Patch white;
    double lab[3] = {0.0, 0.0, 0.0};
    QString failure;
    if (!m_model->paperWhite(chart.patches(), white, condition, &failure) || !m_model->whitePointOf(white, condition, lab)) {
        tellPaperFailure(failure);
        return WhitePointFailed;
    }
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC)
        conditions = {condition};
    _illuminationWidget->show();
    // For type 3 the choices are filled here and not in onUpdateWhitePointValues, which refills
    // them for type 0 only. The choices go in before the selection that refers to them.
    _illuminationWidget->setMeasurementConditionChoices(conditions);
    _illuminationWidget->setMeasurementConditionSelection(condition);
    // The patch is kept, not just its Lab values, so that showWhitePointFromPatch can compute the
    // point again when the condition or the viewing light changes. The cleared flag makes it use
    // the patch rather than the record.
    m_whitePatch = white;
    m_whitePointCondition = condition;
    m_useWhitePointFromFile = false;
    m_model->setWhitePoint(lab[0], lab[1], lab[2]);
    m_model->setWhitePointType(3);
    return WhitePointTaken;
}

// Runs the record's current type again, so the user can choose another file without touching the
// combo box. After a failure the earlier point and type stay in the record for types 2 and 3, the
// ones this button is shown for.
void PrinterProfileSettingsView::on__loadWhitePointButton_clicked()
{
    const int type = m_model->whitePointType();
    const int result = selectWhitePointSource(type);
    if (result == WhitePointFailed)
        showInformationMessage(QApplication::activeWindow(), QCoreApplication::applicationName(),
                               tr("Unable to extract the white point"), QMessageBox::Ok, QMessageBox::NoButton);
    else if (result == WhitePointCancelled)
        _whitePointComboBox->setCurrentIndex(type);
    else
        emit sgUpdateWhitePointValues();
}

// Writes the point but not the type: the page shows the sliders for type 1, which the record then
// already holds. setCurrentIndex sends no activated signal, so no source is started.
void PrinterProfileSettingsView::customWhitePointMoved()
{
    m_model->setWhitePoint(_LSlider->data(), _ASlider->data(), _BSlider->data());
    _whitePointComboBox->setCurrentIndex(1);
    _loadWhitePointButton->hide();
}

// The argument is ignored because the model takes the point as a whole. Moving one slider reads
// all three.
void PrinterProfileSettingsView::on__LSlider_dataChanged(float) { customWhitePointMoved(); }
void PrinterProfileSettingsView::on__ASlider_dataChanged(float) { customWhitePointMoved(); }
void PrinterProfileSettingsView::on__BSlider_dataChanged(float) { customWhitePointMoved(); }

void PrinterProfileSettingsView::onMeasurementFileLoaded()
{
    // A custom point or one taken from a file is not replaced by a new chart. The type test comes
    // first, since the load would otherwise set the type to 0.
    if (m_model->whitePointType() == 0 && loadWhitePointFromCurrentMeasurement() == WhitePointTaken)
        onUpdateWhitePointValues();
}

void PrinterProfileSettingsView::onUpdateWhitePointCondition(int condition)
{
    // showMeasurementWhitePoint reads this for type 3. Type 0 uses the condition that
    // chartPaperWhite returns.
    m_whitePointCondition = condition;
    onUpdateWhitePointValues();
}

void PrinterProfileSettingsView::showWhitePointWidget(bool open)
{
    if (open && m_model->whitePointType() != 0)
        _whitePointWidget->expand();
    else
        _whitePointWidget->collapse();
}

// Redraws the white point rows from the record. This can also write: for types 0 and 3 the point
// may be computed again from the paper patch and stored, while types 1 and 2 are shown as they
// are.
void PrinterProfileSettingsView::onUpdateWhitePointValues()
{
    const ProfileSettingsInfo* s = m_model->settings();
    const int type = s->profileWhitePointType();
    _whitePointComboBox->setCurrentIndex(type >= 0 && type <= 3 ? type : -1);
    showWhitePointWidget(type != 0);
    switch (type) {
    case 0: {
        TestChartInfo* chart = m_model->testChartInfo();
        QList<int> conditions;
        if (chart)
            chart->measurementConditionsOfFirstPatch(conditions);
        _illuminationWidget->setMeasurementConditionChoices(conditions);
        // -1 stands for no condition chosen yet. The chart then gets its first one, and a choice
        // already made is kept.
        if (chart && chart->selectedMeasurementCondition() == -1 && !conditions.isEmpty())
            chart->setSelectedMeasurementCondition(conditions.first());
        m_useWhitePointFromFile = !chart || !chart->hasAnyMeasurements();
        if (chart)
            _illuminationWidget->setMeasurementConditionSelection(chart->selectedMeasurementCondition());
        showDefaultWhitePoint(m_useWhitePointFromFile);
        break;
    }
    case 1: {
        // Without the blockers a change signal could write a half-updated point. With 95, 0, -2 in
        // the record and the sliders at 90, 1, 3, a signal after the first setData would store 95,
        // 1, 3, and the recorded a and b would be lost before they are read.
        const QSignalBlocker blockL(_LSlider), blockA(_ASlider), blockB(_BSlider);
        _LSlider->setData(float(s->profileWhitePointL()));
        _ASlider->setData(float(s->profileWhitePointA()));
        _BSlider->setData(float(s->profileWhitePointB()));
        _illuminationWidget->hide();
        break;
    }
    case 2:
        showWhitePointValues(s->profileWhitePointL(), s->profileWhitePointA(), s->profileWhitePointB());
        _illuminationWidget->hide();
        break;
    case 3:
        showMeasurementWhitePoint(m_useWhitePointFromFile);
        break;
    default:
        _illuminationWidget->hide();
        break;
    }
    const bool reload = type == 2 || type == 3;
    _loadWhitePointButton->setVisible(reload);
    // Types 2 and 3 come from a file that can be chosen again, so their button is shown and the
    // combo box gives up 17 pixels of width.
    _whitePointComboBox->setFixedSize(reload ? 215 : 232, 22);
    showWhitePointSliders(type == 1);
    // Comes last, once the rows above have been shown or hidden.
    fitPreviewAndCurve();
}

void PrinterProfileSettingsView::showDefaultWhitePoint(bool fromFile)
{
    KvCT::Patch paper;
    int condition = -1;
    // The chart's paper (in the OBC workflow corrected by the grey standards), as measured now.
    KvCT::MeasuredColorValue* measured = nullptr;
    QString failure;
    // The order matters: chartPaperWhite supplies the condition that measuredColor looks up. The
    // reading itself is not used, only the fact that the paper has one in that condition.
    if (!m_model->chartPaperWhite(paper, condition, &failure) || !paper.measuredColor(condition, measured) || !measured) {
        tellPaperFailure(failure);
        clearWhitePointValues();
        return;
    }
    // Must be stored before the next call, which takes the paper from the member and not from a
    // parameter.
    m_whitePatch = paper;
    showWhitePointFromPatch(fromFile, condition);
}

void PrinterProfileSettingsView::showMeasurementWhitePoint(bool fromFile)
{
    if (m_whitePatch.measurementCount() > 0)
        showWhitePointFromPatch(fromFile, m_whitePointCondition);
    else
        clearWhitePointValues();
}

// Shows either the record's point as it stands or one computed from m_whitePatch. If neither gives
// a valid point, the labels show dashes.
void PrinterProfileSettingsView::showWhitePointFromPatch(bool fromFile, int condition)
{
    double lab[3] = {0.0, 0.0, 0.0};
    bool valid = false;
    if (fromFile) {
        const ProfileSettingsInfo* s = m_model->settings();
        lab[0] = s->profileWhitePointL();
        lab[1] = s->profileWhitePointA();
        lab[2] = s->profileWhitePointB();
        // For example 95, 0, -2 passes, while an L of -1 opens the message and ends in dashes. The
        // record is not changed either way.
        valid = lab[0] >= 0 && lab[1] >= -120 && lab[2] >= -120;
        if (!valid)
            WorkFlow::getInstance()->showCritical(
                QStringLiteral("White point loaded from settings is not valid. \n\nL = %1, a = %2, b = %3")
                    .arg(lab[0])
                    .arg(lab[1])
                    .arg(lab[2]));
        _illuminationWidget->hide();
    } else if (m_whitePatch.measurementCount() > 0) {
        // The paper as seen under the viewing light now: the white point follows the light.
        valid = m_model->whitePointOf(m_whitePatch, condition, lab);
        if (valid) {
            // Stored only when the computation succeeded, so a condition that gives no point
            // leaves the last good one in the record.
            m_model->setWhitePoint(lab[0], lab[1], lab[2]);
            _illuminationWidget->show();
        } else {
            WorkFlow::getInstance()->showCritical(
                QStringLiteral("Could not compute white point for measurement condition %1.")
                    .arg(KvCT::MeasurementConditionNames::instance()->names(1).value(condition)));
        }
    }
    if (valid)
        showWhitePointValues(lab[0], lab[1], lab[2]);
    else
        clearWhitePointValues();
}

void PrinterProfileSettingsView::showWhitePointValues(double l, double a, double b)
{
    // The field is padded on the left: 95.5 becomes three spaces and 95.50.
    _Llabel->setText(whitePointText(l));
    _Alabel->setText(whitePointText(a));
    _Blabel->setText(whitePointText(b));
}

void PrinterProfileSettingsView::clearWhitePointValues()
{
    // With no point to show there is no condition to choose either. Only the display is cleared;
    // the record keeps its values.
    _illuminationWidget->hide();
    for (QLabel* l : {_Llabel, _Alabel, _Blabel})
        l->setText(QStringLiteral("-"));
}

void PrinterProfileSettingsView::showWhitePointSliders(bool show)
{
    for (DravikStyleSliderWidget* s : {_LSlider, _ASlider, _BSlider})
        s->setVisible(show);
    for (QLabel* l : {_Llabel, _Alabel, _Blabel})
        l->setVisible(!show);
}
