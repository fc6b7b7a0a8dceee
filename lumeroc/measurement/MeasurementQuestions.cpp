/*
 * Puts the user's answers between the steps of a model operation: the model reports what it needs,
 * a modal box asks or tells, and the model then acts on the reply.
 */
#include "MeasurementQuestions.h"

#include "Customization.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "WorkFlow.h"

#include <QApplication>

namespace {

bool askOkCancel(const QString& title, const QString& text)
{
    const OverrideCursor arrow(Qt::ArrowCursor);
    // Any reply other than Ok counts as a refusal.
    return showWarningMessage(QApplication::activeWindow(), title, text, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Ok) == QMessageBox::Ok;
}

} // namespace

namespace measurementquestions {

void tellCgatsNotice(MeasurementModel::CgatsLoadResult result, const QString& text)
{
    if (text.isEmpty())
        return;
    if (result == MeasurementModel::CgatsNotOpened) {
        // With no current workflow the error still appears, in a box without a title.
        if (WorkFlow* workflow = WorkFlow::current())
            workflow->showCritical(text);
        else
            showCriticalMessage(QApplication::activeWindow(), QString(), text, QMessageBox::Ok);
        return;
    }
    showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(), text,
                       QMessageBox::Ok, QMessageBox::Ok);
}

bool switchToKvgaCalibration(MeasurementModel& model)
{
    // The question comes up only if measurements would be lost; a refusal returns before the model
    // is switched.
    if (model.kvgaSwitchClearsMeasurements()
        && !askOkCancel(Customization::instance()->applicationName(), MeasurementModel::kvgaSwitchQuestion()))
        return false;
    model.switchToKvgaCalibration();
    return true;
}

MeasurementModel::CgatsLoadResult loadCgatsFile(MeasurementModel& model, const QString& path)
{
    const MeasurementModel::CgatsLoadResult result = model.loadCgatsFile(path);
    // Shown before the question below, so a load still awaiting its answer gives its notice first.
    tellCgatsNotice(result, model.cgatsNotice());
    if (result != MeasurementModel::CgatsNeedsColorSetupChange)
        return result;
    // A refusal goes to the model too, which decides the final result either way.
    return model.finishCgatsLoad(askOkCancel(MeasurementModel::colorSetupQuestionTitle(), model.colorSetupQuestion()));
}

} // namespace measurementquestions
