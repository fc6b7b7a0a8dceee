/*
 * Works out the edition at startup and keeps the chosen one for the rest of the run.
 * editionFromStartup only reads: it looks through the arguments, then at the stored setting, and
 * returns its answer without keeping it. The caller has to pass that answer to chooseEdition
 * before chosenEdition can report it. The shared state is one plain variable without a lock.
 */
#include "EditionChoice.h"

#include <QSettings>

namespace {

Edition s_edition = Edition::Display;

// "display" or "suite" (any case); false for anything else.
bool editionNamed(const QString& name, Edition& edition)
{
    // " Suite " counts as "suite". On an unknown name edition is left untouched, so the caller's
    // preset Display stands.
    const QString lower = name.trimmed().toLower();
    if (lower == QLatin1String("display"))
        edition = Edition::Display;
    else if (lower == QLatin1String("suite"))
        edition = Edition::Suite;
    else
        return false;
    return true;
}

} // namespace

Edition editionFromStartup(const QStringList& arguments, QString* error)
{
    const QString option = QStringLiteral("--edition");
    // Index 0 is the program's own name. The first option with a value decides, even when its name
    // is wrong; a bare "--edition" at the very end has no value and is passed over.
    for (int i = 1; i < arguments.size(); ++i) {
        QString name;
        if (arguments.at(i).startsWith(option + QLatin1Char('=')))
            name = arguments.at(i).mid(option.size() + 1);
        else if (arguments.at(i) == option && i + 1 < arguments.size())
            name = arguments.at(i + 1);
        else
            continue;
        Edition edition = Edition::Display;
        if (editionNamed(name, edition))
            return edition;
        if (error)
            *error = QStringLiteral("Unknown edition '%1' (display or suite).").arg(name.left(64));
        return Edition::Display;
    }
    // The settings of the display edition, the one that starts when nothing is chosen.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lumeroc"),
                       QStringLiteral("Lumeroc Display"));
    const QString stored = settings.value(QStringLiteral("Edition")).toString();
    Edition edition = Edition::Display;
    // editionNamed stands before the test of error, so a stored "suite" is taken even when the
    // caller passes no error. A missing key reads as empty and gives Display without a message.
    if (!stored.isEmpty() && !editionNamed(stored, edition) && error)
        *error = QStringLiteral("Unknown edition '%1' in the settings (display or suite).").arg(stored.left(64));
    return edition;
}

void chooseEdition(Edition edition)
{
    s_edition = edition;
}

Edition chosenEdition()
{
    return s_edition;
}
