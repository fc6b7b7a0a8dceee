// The hits of one search of a fan deck. A database search yields swatch unique IDs (Color ids), an
// in-memory search list positions; either is turned back into the deck's swatch when asked for.
#pragma once

#include <vector>

namespace sorvanta {

class InternalFandeck;
class InternalSwatch;

class SearchResults {
public:
    // Swatches whose name or number contains text, ignoring the case of ASCII letters: in the
    // deck's file when it has one (opened read-only), else in memory. Never null.
    static SearchResults* search(const InternalFandeck& deck, const char* text);

    int count() const { return int(hits_.size()); }
    // Null when index is not below the count or the hit is no longer found in the deck.
    InternalSwatch* swatch(unsigned int index) const;

private:
    SearchResults(const InternalFandeck& deck, bool byPosition) : deck_(deck), byPosition_(byPosition) {}

    const InternalFandeck& deck_;
    bool byPosition_;
    std::vector<int> hits_;
};

} // namespace sorvanta
