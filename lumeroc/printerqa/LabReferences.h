#pragma once

#include <QString>
#include <QStringList>

// The lab reference conditions the build prints (see data/printerqa/README.md): where they are, and
// putting them into the workspace's CMYK reference folder, where the reference page lists them.
class LabReferences
{
public:
    // The folder with the built documents: $LUMEROC_DATA_DIR/printerqa, the installed
    // share/lumeroc/printerqa beside the program, or the build's own folder; empty when none holds one.
    static QString folder();
    // Copies each built document the reference folder lacks (a file of that name is never
    // replaced); returns the names copied.
    static QStringList installInto(const QString& referenceFolder);
};
