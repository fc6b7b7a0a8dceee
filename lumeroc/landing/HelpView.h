#pragma once

#include "ui_HelpViewForm.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

// The help pane: shows the page of one topic key, the file "<key>.htm" from the program's Help
// folder (the user's language, then "en", then Help itself), with the product name and the
// "<monitor>" placeholder filled in from the edition profile. A key without a page of its own may
// share another key's page through the alias table, "aliases.txt" in the Help folder beside the
// pages (kAliasFile; the build copies it there with them).
class HelpView : public QWidget, public Ui::HelpViewForm
{
    // Its texts are translated under its own name.
    Q_DECLARE_TR_FUNCTIONS(HelpView)

public:
    explicit HelpView(QWidget* parent = nullptr);
    ~HelpView() override;

    void showTopic(const QString& topic);

    // Whether a topic key may name a help file: file-name characters only (letters, digits, blank,
    // "_", "-", "+", "(", ")" and single dots), never a folder separator or "..", at most 128
    // characters.
    static bool isValidTopicKey(const QString& topic);
    // The help file of a valid key: the first of the browser's search folders that holds
    // "<key>.htm" as a readable file; failing that, the same for the page the alias table gives
    // the key; empty when none does.
    QString topicFile(const QString& topic) const;

    // The alias table's name in a help folder: lines "key = page" (both valid topic keys; the page
    // is named without ".htm"), "#" opens a comment line.
    static const char* const kAliasFile;
    // The table of one alias file: key -> page; lines that are not "key = page" of two valid keys
    // are passed over, and an unreadable or missing file gives an empty table.
    static QMap<QString, QString> readTopicAliases(const QString& file);
};
