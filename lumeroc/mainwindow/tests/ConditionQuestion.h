// The printer QA windows' answer to the measurement-condition mismatch question. Header only.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStringList>

namespace lumeroc::test {

// The measurement-condition mismatch question answered as a user does: the same condition on both
// sides (the first one both offer), then OK; what was chosen goes to `chosen`.
inline void chooseCommonCondition(QDialog& dialog, QStringList* chosen)
{
    QList<QComboBox*> boxes;
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->isVisibleTo(&dialog) && box->count() > 0)
            boxes << box;
    QStringList common;
    for (QComboBox* box : boxes) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        if (box == boxes.first()) {
            common = items;
        } else {
            QStringList both;
            for (const QString& item : common)
                if (items.contains(item))
                    both << item;
            common = both;
        }
    }
    common.sort();
    if (!common.isEmpty()) {
        for (QComboBox* box : boxes)
            box->setCurrentIndex(box->findText(common.first()));
        *chosen << common.first();
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons && buttons->button(QDialogButtonBox::Ok))
        buttons->button(QDialogButtonBox::Ok)->click();
    else
        dialog.accept();
}

} // namespace lumeroc::test
