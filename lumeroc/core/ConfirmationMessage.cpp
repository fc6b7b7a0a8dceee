/*
 * Shows a message box whose answer can be kept in the user's native settings, with the message
 * text as the key. exec() looks there first and returns a stored answer without opening the box.
 * Otherwise a button click or done() leads to rememberAnswer(), which decides whether the answer
 * is stored. The constructors create the check box, but it gets its place in the grid only in
 * resizeEvent().
 */
#include "ConfirmationMessage.h"

#include "Customization.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSettings>

namespace {
QSettings answers()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, Customization::instance()->organizationName(),
                     Customization::instance()->applicationName());
}
} // namespace

ConfirmationMessage::ConfirmationMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                                         const QString& checkBoxText, QMessageBox::StandardButtons buttons,
                                         QWidget* parent)
    : QuorlenDialog(icon, title, text, parent, buttons, QString(), QString(),
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_key(text)
{
    addCheckBox(checkBoxText);
}

// Only `text` forms the key: two messages that differ just in `informativeText` share one stored
// answer, and a reworded or translated text asks again.
ConfirmationMessage::ConfirmationMessage(const QString& text, const QString& informativeText, QWidget* parent,
                                         QMessageBox::StandardButtons buttons)
    : QuorlenDialog(text, informativeText, parent, buttons, QString(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_key(text)
{
    addCheckBox(QMessageBox::tr("Do not show again."));
}

void ConfirmationMessage::addCheckBox(const QString& text)
{
    // A button click ends the box without passing through done(): remember the answer here.
    connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* button) { rememberAnswer(button, standardButton(button)); });
    m_checkBox = new QCheckBox(this);
    m_checkBox->setText(text);
    QPalette palette = m_checkBox->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_checkBox->setPalette(palette);
}

int ConfirmationMessage::storedAnswer() const
{
    // -1 means no answer yet, so it can't serve as an answer itself; Yes, for instance, is kept as
    // 16384.
    return answers().value(m_key, -1).toInt();
}

void ConfirmationMessage::storeAnswer(int answer)
{
    answers().setValue(m_key, answer);
}

int ConfirmationMessage::exec()
{
    const int stored = storedAnswer();
    if (stored != -1)
        return stored;
    return QDialog::exec();
}

void ConfirmationMessage::rememberAnswer(QAbstractButton* clicked, int result)
{
    auto* box = findChild<QDialogButtonBox*>();
    // Without a clicked button the role counts as reject, so ending the box that way stores
    // nothing even when ticked. No has a role of its own, so a ticked No is kept just as Yes is.
    const QDialogButtonBox::ButtonRole role =
        box && clicked ? box->buttonRole(clicked) : QDialogButtonBox::RejectRole;
    if (m_checkBox->isChecked() && role != QDialogButtonBox::RejectRole)
        storeAnswer(result);
}

void ConfirmationMessage::done(int result)
{
    rememberAnswer(clickedButton(), result);
    QDialog::done(result);
}

void ConfirmationMessage::resizeEvent(QResizeEvent*)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* box = findChild<QDialogButtonBox*>();
    if (!grid || !box)
        return;
    const int index = grid->indexOf(box);
    if (index < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Already placed: the check box shares the button box's row, left of the buttons.
    const int checkIndex = grid->indexOf(m_checkBox);
    // The move below can resize the box and bring control back here; without this test the row
    // would slip one further down each time.
    if (checkIndex >= 0) {
        int checkRow = 0, checkColumn = 0, checkRowSpan = 0, checkColumnSpan = 0;
        grid->getItemPosition(checkIndex, &checkRow, &checkColumn, &checkRowSpan, &checkColumnSpan);
        if (checkRow == row)
            return;
    }
    // takeAt() hands over the layout item, not the widget, so deleting it leaves the button box
    // alive. A button box in row 2 moves to row 3, and the check box joins it there from column 0.
    delete grid->takeAt(index);
    grid->addWidget(box, row + 1, column, rowSpan, columnSpan);
    grid->removeWidget(m_checkBox);
    grid->addWidget(m_checkBox, row + 1, 0, rowSpan, grid->columnCount(), Qt::AlignLeft | Qt::AlignVCenter);
    // The two share the row: the buttons start right of the check box whatever the style's layout.
    box->setContentsMargins(m_checkBox->sizeHint().width() + 12, 0, 0, 0);
}
