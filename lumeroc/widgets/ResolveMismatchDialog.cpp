/*
 * Shows a problem, a remedy and one choice per side, and reports the chosen index of each side.
 * The number of choices stored by loadChoices decides whether a side uses its label or its combo
 * box, and the later calls go by that number. So choices have to be loaded before one can be
 * preselected.
 */
#include "ResolveMismatchDialog.h"

#include "Customization.h"
#include "Logger.h"
#include "WidgetResources.h"

#include <QPushButton>

namespace {
}

ResolveMismatchDialog::ResolveMismatchDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    initWidgetResources();
    m_form.setupUi(this);
    connect(m_form.buttonBox, &QDialogButtonBox::accepted, this, &ResolveMismatchDialog::on_buttonBox_accepted);
    connect(m_form.buttonBox, &QDialogButtonBox::rejected, this, &ResolveMismatchDialog::on_buttonBox_rejected);
    // Hidden rather than removed, so that setCurrentChoice can bring it back. Escape still rejects
    // the dialog.
    m_form.buttonBox->button(QDialogButtonBox::Cancel)->hide();
}

ResolveMismatchDialog::~ResolveMismatchDialog() = default;

void ResolveMismatchDialog::setProblemDescription(const QString& text)
{
    m_form.problemDescription->setText(text);
}

void ResolveMismatchDialog::setChoiceLabel(int side, const QString& caption)
{
    if (side == 1)
        m_form.labelA->setText(caption + ":");
    else if (side == 2)
        m_form.labelB->setText(caption + ":");
}

void ResolveMismatchDialog::loadChoices(int side, const QStringList& choices)
{
    // Checked before the side, so an empty list is logged for any side; what the side showed
    // before stays.
    if (choices.isEmpty()) {
        Logger::instance(Customization::instance()->loggerFileName())
            ->error(LOG_HERE, "ResolveMismatchDialog::loadChoices(): no choices.");
        return;
    }
    if (side != 1 && side != 2)
        return;
    // From here on side is 1 or 2, so testing for 1 alone is enough to pick the widgets and the
    // counter.
    QComboBox* combo = side == 1 ? m_form.multiChoiceA : m_form.multiChoiceB;
    QLabel* single = side == 1 ? m_form.singleChoiceA : m_form.singleChoiceB;
    (side == 1 ? m_countA : m_countB) = choices.size();
    if (choices.size() == 1) {
        single->setText(choices.first());
        single->setVisible(true);
        combo->setVisible(false);
        return;
    }
    for (const QString& choice : choices)
        combo->addItem(choice, QVariant());
    combo->setCurrentIndex(0);
    combo->setVisible(true);
    single->setVisible(false);
}

void ResolveMismatchDialog::setRemedyDescription(const QString& text)
{
    m_form.remedyDescription->setText(text);
}

void ResolveMismatchDialog::setCurrentChoice(int side, int index)
{
    if (side != 1 && side != 2)
        return;
    const int count = side == 1 ? m_countA : m_countB;
    // With three choices index 2 is accepted and 3 ignored. A side with no or one choice has
    // nothing to preselect, so Cancel stays hidden as well.
    if (count < 2 || index >= count)
        return;
    (side == 1 ? m_form.multiChoiceA : m_form.multiChoiceB)->setCurrentIndex(index);
    m_form.buttonBox->button(QDialogButtonBox::Cancel)->show();
}

int ResolveMismatchDialog::currentChoice(int side) const
{
    if (side != 1 && side != 2)
        return -1;
    // A single choice went to the label and not into the combo box, whose index would not stand
    // for it.
    if ((side == 1 ? m_countA : m_countB) == 1)
        return 0;
    return (side == 1 ? m_form.multiChoiceA : m_form.multiChoiceB)->currentIndex();
}

void ResolveMismatchDialog::on_buttonBox_accepted()
{
    done(QDialog::Accepted);
}

void ResolveMismatchDialog::on_buttonBox_rejected()
{
    done(QDialog::Rejected);
}
