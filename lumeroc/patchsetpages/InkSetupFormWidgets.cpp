/*
 * Builds the two parts of the ink section that are alike in both forms, and sets the section's
 * texts. A form first makes _inkSetupWidget and _plusNColorWidget, which serve as parents here,
 * then calls the two builders and places the drop zone itself. retranslateInkSetup comes last,
 * since it writes through label and button pointers that are null until then.
 */
#include "InkSetupFormWidgets.h"

#include "DropAreaWidget.h"
#include "FormWidgets.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LockLabel.h"

#include <QBoxLayout>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

void InkSetupFormWidgets::addExtraInkButtons(QBoxLayout* chips)
{
    // Index i ties a member to its object name, so both arrays keep one order; InkEditor::of takes
    // _5Button to _8Button as inks 1 to 4.
    KvGlossyButton** buttons[] = {&_5Button, &_6Button, &_7Button, &_8Button};
    const char* names[] = {"_5Button", "_6Button", "_7Button", "_8Button"};
    for (int i = 0; i < 4; ++i) {
        auto* b = formwidgets::make<KvGlossyButton>(_inkSetupWidget, names[i], "inksetup");
        b->setFixedSize(45, 45);
        QFont font = b->font();
        font.setPointSize(20);
        b->setFont(font);
        b->setStyleSheet(QStringLiteral("ink_setup_btn"));
        b->setText(QStringLiteral("+"));
        // These go by property name: a misspelt one would still compile and only add a dynamic
        // property.
        b->setProperty("color", QColor(101, 101, 101));
        b->setProperty("useCheck", false);
        b->setProperty("doMouseHover", true);
        chips->addWidget(b);
        *buttons[i] = b;
    }
}

// The children are placed by hand, as colorLabelWidget has no layout: the swatch covers y 10 to
// 100, the picture 12 to 63 and the text 65 to 99, so picture and text share the swatch's area
// without overlapping.
void InkSetupFormWidgets::addDropZone()
{
    using formwidgets::make;
    const char* const dropKey = "dropPlusNColorFromSCM";
    const QString clear = QStringLiteral("background-color: rgba(255, 255, 255, 0);");
    colorLabelWidget = make<QWidget>(_plusNColorWidget, "colorLabelWidget", dropKey);
    colorLabelWidget->setMinimumWidth(90);
    colorLabelWidget->setStyleSheet(clear);
    _colorLabel = make<QLabel>(colorLabelWidget, "_colorLabel", dropKey);
    _colorLabel->setGeometry(0, 10, 90, 90);
    _colorLabel->setFixedSize(90, 90);
    _colorLabel->setAlignment(Qt::AlignCenter);
    _colorLabel->setStyleSheet(clear);
    dropIconLabel = make<QLabel>(colorLabelWidget, "dropIconLabel", dropKey);
    dropIconLabel->setGeometry(0, 12, 90, 51);
    dropIconLabel->setMaximumSize(90, 65);
    dropIconLabel->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/Patches.png")));
    dropIconLabel->setAlignment(Qt::AlignCenter);
    dropIconLabel->setStyleSheet(clear);
    // Made after the swatch and the picture, so it lies above both and covers the whole 90 x 90
    // swatch.
    dropAreaWidget = make<DropAreaWidget>(colorLabelWidget, "dropAreaWidget", dropKey);
    dropAreaWidget->setGeometry(0, 10, 91, 91);
    dropAreaWidget->setStyleSheet(clear + QLatin1Char('\n'));
    dropBoxLabel = make<QLabel>(colorLabelWidget, "dropBoxLabel", dropKey);
    dropBoxLabel->setGeometry(0, 65, 90, 34);
    dropBoxLabel->setMinimumWidth(90);
    QFont tiny = dropBoxLabel->font();
    tiny.setPointSize(9);
    dropBoxLabel->setFont(tiny);
    dropBoxLabel->setStyleSheet(QStringLiteral("tinyfont"));
    dropBoxLabel->setAlignment(Qt::AlignCenter);
    dropBoxLabel->setWordWrap(true);
}

// The C, M, Y and K chips paint LockLabel's own text member, which the page writes, so the label
// texts set here do not appear on them.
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
