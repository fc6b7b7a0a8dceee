#pragma once

#include <QString>

namespace os {

// The program's well-known folders on the Linux desktop. Paths carry no trailing separator;
// a folder that cannot be determined is an empty string.
class Folders
{
public:
    // The user's application data folder: $XDG_DATA_HOME, else ~/.local/share.
    static QString userDataFolder();

    // The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
    static QString userConfigFolder();

    // The folder shared by every user of the machine: the system folder "/var/lib/lumeroc" when
    // an administrator has created it and it is writable; otherwise the user's data folder.
    static QString commonDataFolder();

    // The system colour folder where ICC profiles are installed: $LUMEROC_COLOR_DIR when set,
    // else the "icc" folder of the user's data folder.
    static QString colorFolder();

    // The folder for temporary files ($TMPDIR, else /tmp).
    static QString tempFolder();

    // The shared system folder consulted by commonDataFolder.
    static const char* systemCommonFolder();

    // The folder of the running program's executable (/proc/self/exe); empty when unknown.
    static QString executableFolder();

    // True when the running program is an installed one: its executable lies in the "bin" folder
    // (or, the daemon, in "lib/lumeroc") of a prefix that holds "share/lumeroc".
    static bool runsInstalled();

    // The folder of the program's own read-only files (reference profiles, help pages, scanner
    // references and targets, preview images): "share/lumeroc" of the prefix when installed,
    // the executable's folder in a build tree.
    static QString programFilesFolder();

    // The data folder (colorimetric tables, the default virtual lab, the display technology
    // table): $LUMEROC_DATA_DIR when set, "share/lumeroc" of the prefix when installed, else
    // buildDataFolder (the data folder of the source tree the build was made from).
    static QString dataFolder(const QString& buildDataFolder);

    // This user's private folder inside the temporary folder ("lumeroc-<uid>"), made with mode
    // 0700 when missing. Empty when it cannot be used safely: not a real folder (a link, a file),
    // owned by another user, or open to others and not ours to close.
    static QString privateTempFolder();
};

} // namespace os
