#pragma once

#include "ui_HelpViewForm.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// The help pane: shows the page of one topic key, the file "<key>.htm" from the program's Help
// folder (the user's language, then "en", then Help itself), with the product name and the
// "<monitor>" placeholder filled in from the edition profile.
class HelpView : public QWidget, public Ui::HelpViewForm
{
public:
    explicit HelpView(QWidget* parent = nullptr);
    ~HelpView() override;

    void showTopic(const QString& topic);

    // Whether a topic key may name a help file: file-name characters only (letters, digits, blank,
    // "_", "-", "+", "(", ")" and single dots), never a folder separator or "..", at most 128
    // characters.
    static bool isValidTopicKey(const QString& topic);
    // The help file of a valid key: the first of the browser's search folders that holds
    // "<key>.htm" as a readable file; empty when none does.
    QString topicFile(const QString& topic) const;
};
