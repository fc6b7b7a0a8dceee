/*
 * Puts the question in a list whose positions are the condition numbers, so the order of the
 * choices must stay.
 */
#include "MeasurementConditionQuestion.h"

#include <QApplication>
#include <QInputDialog>
#include <QStringList>

int MeasurementConditionQuestion::ask()
{
    const QStringList choices{QObject::tr("M0 (UV Included)"), QObject::tr("M1 (D50)"), QObject::tr("M2 (UV Excluded)")};
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QObject::tr("Measurement Condition"));
    dialog.setLabelText(QObject::tr("In which measurement condition were these data measured?"));
    dialog.setComboBoxItems(choices);
    dialog.setComboBoxEditable(false);
    // The dialog's result is not looked at: Cancel answers from the dialog's text as OK does.
    dialog.exec();
    const int index = choices.indexOf(dialog.textValue());
    return index < 0 ? 0 : index;
}
