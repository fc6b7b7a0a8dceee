#pragma once

#include <QIcon>
#include <QString>

// Adds a picture file to an icon for one mode and state, as QIcon::addFile does. A built-in
// picture (":/...") comes through the program's pixmap cache, so that the pages, which build the
// same few button icons again and again, decode each built-in file once; anything else is read as
// QIcon::addFile reads it. A file that cannot be read adds nothing.
void addPicture(QIcon& icon, const QString& file, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off);
