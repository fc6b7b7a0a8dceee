#include "InkSetupFormWidgets.h"

#include "LockLabel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

void InkSetupFormWidgets::retranslateInkSetup()
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InkSetupFormWidgets", text); };
    _inkSetupLabel->setText(tr("Printer color setup"));
    lblR->setText(tr("R"));
    lblG->setText(tr("G"));
    lblB->setText(tr("B"));
    lblC->setText(tr("C"));
    lblM->setText(tr("M"));
    lblY->setText(tr("Y"));
    lblK->setText(tr("K"));
    _colorLabel->setText(QString());
    dropIconLabel->setText(QString());
    dropBoxLabel->setText(tr("Drop color from SORVANTA\u00ae Color Manager"));
    label_2->setText(tr("Name:"));
    label_14->setText(tr("L:"));
    label_15->setText(tr("a:"));
    label_3->setText(tr("b:"));
    _applyButton->setText(tr("Apply"));
    _cancelButton->setText(tr("Cancel"));
}
