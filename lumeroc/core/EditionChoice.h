#pragma once

#include <QString>
#include <QStringList>

// Which edition profile the program runs with. The display edition (LumerocCustomization) is the
// default; the suite edition is the base profile, which offers every workflow section and
// gives the switches their base answers, with the display measurement step's uniformity-correction
// grid offered besides. The choice is made once, before the
// profile is first asked for: from the command line ("--edition=suite" or "--edition suite"), else
// from the key "Edition" in the display edition's settings (~/.config/Lumeroc/Lumeroc Display.conf).
enum class Edition { Display, Suite };

// The edition named by the command line, else by the settings key; Display when neither names
// one. An unknown name is refused: *error gets a message and Display is answered.
Edition editionFromStartup(const QStringList& arguments, QString* error = nullptr);

// Chooses the edition Customization::instance creates; without effect once it was created.
void chooseEdition(Edition edition);
Edition chosenEdition();
