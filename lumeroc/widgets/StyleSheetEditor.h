#pragma once

#include <QDialog>

namespace Ui {
class StyleSheetEditor;
}

// A tool dialog for trying out the application style sheet while the program runs: it shows the
// sheet in force and applies the edited text to the whole application on request. Nothing is saved.
class StyleSheetEditor : public QDialog
{
    Q_OBJECT

public:
    explicit StyleSheetEditor(QWidget* parent = nullptr);
    ~StyleSheetEditor() override;

    const Ui::StyleSheetEditor& form() const { return *m_form; }

private slots:
    void on_styleSheetCombo_activated(QString styleSheetName);
    void on_styleTextEdit_textChanged();
    void on_applyButton_clicked();

private:
    Ui::StyleSheetEditor* m_form;
};
