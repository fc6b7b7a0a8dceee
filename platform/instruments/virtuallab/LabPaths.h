#pragma once

#include <QString>

namespace virtuallab {

// Where the virtual lab finds its files.
class LabPaths
{
public:
    // The data folder: $LUMEROC_DATA_DIR when set, else the data folder of the build.
    static QString dataFolder();

    // The lab file in use: $LUMEROC_VIRTUAL_LAB when set, else "virtuallab/default-lab.json" of
    // the data folder.
    static QString labFile();

    // The paper tray used when the lab file names none: "lumeroc/virtuallab/paper-tray" in the
    // user's data folder ($XDG_DATA_HOME, else ~/.local/share).
    static QString defaultPaperTray();
};

} // namespace virtuallab
