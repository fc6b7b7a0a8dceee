// The colour-book file: one SQLite database per fan deck, 17 tables and 9 indexes. Saving makes the
// database in memory in one transaction and saves its bytes through os::saveFile; loading and
// searching read the file's bytes once and open them in memory read-only, so they never create or
// change it, and a book rewritten meanwhile is read as one version or refused.
#pragma once

#include <string>
#include <vector>

namespace sorvanta {

class InternalFandeck;

class FandeckDatabase {
public:
    // Writes deck to path; on any failure the file at path is left as it was, no temporary file
    // remains and reason (when given) names the file and the cause ("<path>: Permission denied").
    static bool save(const InternalFandeck& deck, const char* path, std::string* reason);
    // Fills the deck's header, data blocks, ink bases and reference-values flag from path, and its
    // swatches when loadContents is set. Items that cannot be read keep their defaults.
    static void loadDeck(InternalFandeck& deck, const char* path, bool loadContents);
    // Loads the swatches into a deck that has none. Returns SQLite's result code of the open when
    // it fails, else that of the close (0 on success).
    static int loadContents(InternalFandeck& deck, const char* path);
    // The Color ids whose displayName or number contains text (ASCII case ignored); "%", "_" and
    // "\" in text are plain characters.
    static std::vector<int> search(const char* path, const char* text);
};

} // namespace sorvanta
