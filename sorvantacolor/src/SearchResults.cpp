#include "SearchResults.h"

#include "FandeckDatabase.h"
#include "InternalFandeck.h"

#include <string>

namespace sorvanta {

namespace {

// Upper case for ASCII letters only, byte by byte (other bytes, UTF-8 included, stay as they are).
std::string upper(const char* text)
{
    std::string out = text ? text : "";
    for (char& c : out) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 'a' && byte <= 'z')
            c = static_cast<char>(byte - 'a' + 'A');
    }
    return out;
}

} // namespace

SearchResults* SearchResults::search(const InternalFandeck& deck, const char* text)
{
    if (deck.GetDeckPath()) {
        auto* results = new SearchResults(deck, false);
        results->hits_ = FandeckDatabase::search(deck.GetDeckPath(), text);
        return results;
    }
    auto* results = new SearchResults(deck, true);
    const std::string wanted = upper(text);
    for (int i = 0; i < deck.GetSwatchCount(); ++i) {
        const InternalSwatch* swatch = deck.GetSwatch(unsigned(i));
        if (upper(swatch->GetName()).find(wanted) != std::string::npos
            || upper(swatch->GetNumber()).find(wanted) != std::string::npos)
            results->hits_.push_back(i);
    }
    return results;
}

InternalSwatch* SearchResults::swatch(unsigned int index) const
{
    if (index >= hits_.size())
        return nullptr;
    const int hit = hits_[index];
    return byPosition_ ? deck_.GetSwatch(unsigned(hit)) : deck_.GetSwatchByID(hit);
}

} // namespace sorvanta
