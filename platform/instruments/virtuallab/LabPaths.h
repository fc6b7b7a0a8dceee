#pragma once

#include <QString>

namespace virtuallab {

// Where the virtual lab finds its files.
class LabPaths
{
public:
    // The data folder: $LUMEROC_DATA_DIR when set, share/lumeroc when installed, else the data
    // folder of the build (os::Folders::dataFolder).
    static QString dataFolder();

    // The lab file in use: $LUMEROC_VIRTUAL_LAB when set, else "virtuallab/default-lab.json" of
    // the data folder.
    static QString labFile();

    // The paper tray used when the lab file names none: "lumeroc/virtuallab/paper-tray" in the
    // user's data folder ($XDG_DATA_HOME, else ~/.local/share).
    static QString defaultPaperTray();

    // Where a lab keeps what its operator changes (the instruments' hands files, the capture
    // devices' storage) when the lab file names no place: beside the lab file, except for a lab
    // of the data folder (the shipped one, perhaps inside a checkout or a read-only install),
    // whose state goes to "lumeroc/virtuallab" in the user's data folder.
    static QString stateFolder(const QString& labFolder);
};

} // namespace virtuallab
