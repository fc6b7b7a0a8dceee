/*
 * Moves the application style sheet between qApp and a text editor. Opening the dialog or
 * activating a combo entry loads the sheet in force, and Apply sets the edited text on qApp, which
 * restyles the widgets.
 */
#include "StyleSheetEditor.h"

#include "ui_StyleSheetEditor.h"

#include <QApplication>

StyleSheetEditor::StyleSheetEditor(QWidget* parent)
    : QDialog(parent)
    , m_form(new Ui::StyleSheetEditor)
{
    m_form->setupUi(this);
    connect(m_form->styleSheetCombo, qOverload<const QString&>(&QComboBox::activated), this,
            &StyleSheetEditor::on_styleSheetCombo_activated);
    connect(m_form->styleTextEdit, &QTextEdit::textChanged, this, &StyleSheetEditor::on_styleTextEdit_textChanged);
    connect(m_form->applyButton, &QPushButton::clicked, this, &StyleSheetEditor::on_applyButton_clicked);
    m_form->styleTextEdit->setPlainText(qApp->styleSheet());
    m_form->applyButton->setEnabled(true);
}

StyleSheetEditor::~StyleSheetEditor()
{
    // The form object is no QObject, so no parent deletes it; its widgets belong to the dialog.
    delete m_form;
}

void StyleSheetEditor::on_styleSheetCombo_activated(QString)
{
    // The chosen name is not used: any entry reloads the sheet in force, and edits not yet applied
    // are lost.
    m_form->styleTextEdit->setPlainText(qApp->styleSheet());
}

void StyleSheetEditor::on_styleTextEdit_textChanged()
{
}

void StyleSheetEditor::on_applyButton_clicked()
{
    qApp->setStyleSheet(m_form->styleTextEdit->toPlainText());
}
