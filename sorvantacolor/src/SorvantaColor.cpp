// The exported C interface: each function forwards to one operation of the deck, swatch or search
// results behind the opaque handle.
#include "SorvantaColor.h"

#include "BlankSwatch.h"
#include "InternalFandeck.h"
#include "InternalSwatch.h"
#include "SearchResults.h"

using sorvanta::BlankSwatch;
using sorvanta::InkFormulationEntry;
using sorvanta::InternalFandeck;
using sorvanta::InternalSwatch;
using sorvanta::SearchResults;

namespace {

InternalFandeck* D(SvFandeck* deck) { return reinterpret_cast<InternalFandeck*>(deck); }
SvFandeck* H(InternalFandeck* deck) { return reinterpret_cast<SvFandeck*>(deck); }
InternalSwatch* S(SvSwatch* swatch) { return reinterpret_cast<InternalSwatch*>(swatch); }
SvSwatch* H(InternalSwatch* swatch) { return reinterpret_cast<SvSwatch*>(swatch); }
SearchResults* R(SvSearchResults* results) { return reinterpret_cast<SearchResults*>(results); }
SvBool B(bool value) { return value ? 1 : 0; }

double valueAt(const std::vector<double>& values, unsigned int index)
{
    return index < values.size() ? values[index] : 0.0;
}

} // namespace

extern "C" {

SvFandeck* SvFandeckCreate(const char* path, SvBool loadContents)
{
    std::unique_ptr<InternalFandeck> deck = InternalFandeck::load(path, loadContents != 0);
    if (loadContents && deck->GetSwatchCount() == 0)
        return nullptr;
    return H(deck.release());
}

SvFandeck* SvFandeckCreateEmpty(void) { return H(new InternalFandeck(true)); }
void SvFandeckDestroy(SvFandeck* deck) { delete D(deck); }
SvFandeck* SvFandeckClone(SvFandeck* deck) { return H(D(deck)->Clone().release()); }
int SvFandeckLoadDeckContentsFromDatabase(SvFandeck* deck, const char* path)
{
    return D(deck)->LoadDeckContentsFromDatabase(path);
}
SvBool SvFandeckSaveToDatabase(SvFandeck* deck, const char* path) { return B(D(deck)->SaveToDatabase(path)); }
const char* SvFandeckGetSaveError(SvFandeck* deck) { return D(deck)->GetSaveError(); }
const char* SvFandeckGetDeckPath(SvFandeck* deck) { return D(deck)->GetDeckPath(); }
int SvFandeckGetVersionNumber(SvFandeck* deck) { return D(deck)->GetVersionNumber(); }
const char* SvFandeckGetUniqueName(SvFandeck* deck) { return D(deck)->GetUniqueName(); }
const char* SvFandeckGetTitle(SvFandeck* deck) { return D(deck)->GetTitle(); }
void SvFandeckSetTitle(SvFandeck* deck, const char* title) { D(deck)->SetTitle(title); }
SvDate SvFandeckGetCreationDate(SvFandeck* deck) { return D(deck)->GetCreationDate(); }
void SvFandeckSetCreationDate(SvFandeck* deck, SvDate date) { D(deck)->SetCreationDate(date); }
int SvFandeckGetSpectralDataStart(SvFandeck* deck) { return D(deck)->GetSpectralDataStart(); }
int SvFandeckGetSpectralDataEnd(SvFandeck* deck) { return D(deck)->GetSpectralDataEnd(); }
int SvFandeckGetSpectralDataStep(SvFandeck* deck) { return D(deck)->GetSpectralDataStep(); }
void SvFandeckSetSpectralDataInfo(SvFandeck* deck, int start, int end, int step)
{
    D(deck)->SetSpectralDataInfo(start, end, step);
}
int SvFandeckGetMaxPatchPerPage(SvFandeck* deck) { return D(deck)->GetMaxPatchPerPage(); }
void SvFandeckSetMaxPatchPerPage(SvFandeck* deck, int patchesPerPage) { D(deck)->SetMaxPatchPerPage(patchesPerPage); }
int SvFandeckGetMaxPageValue(SvFandeck* deck) { return D(deck)->GetMaxPageValue(); }
int SvFandeckGetSwatchCount(SvFandeck* deck) { return D(deck)->GetSwatchCount(); }
SvSwatch* SvFandeckGetSwatch(SvFandeck* deck, unsigned int index) { return H(D(deck)->GetSwatch(index)); }
SvSwatch* SvFandeckGetSwatchByID(SvFandeck* deck, int uniqueId) { return H(D(deck)->GetSwatchByID(uniqueId)); }
SvSwatch* SvFandeckGetSwatchByBookOrder(SvFandeck* deck, int bookOrder)
{
    return H(D(deck)->GetSwatchByBookOrder(bookOrder));
}
SvSwatch* SvFandeckGetSwatchByPosition(SvFandeck* deck, int page, int position)
{
    return H(D(deck)->GetSwatchByPosition(page, position));
}
void SvFandeckAppendSwatch(SvFandeck* deck, SvSwatch* swatch) { D(deck)->AppendSwatch(S(swatch)); }
void SvFandeckSetInkBases(SvFandeck* deck, int count, const char* const* names) { D(deck)->SetInkBases(count, names); }
const unsigned char* SvFandeckGetVerticalCoverData(SvFandeck* deck, int* size)
{
    return D(deck)->GetVerticalCoverData(size);
}
void SvFandeckSetVerticalCoverData(SvFandeck* deck, int size, const unsigned char* data)
{
    D(deck)->SetVerticalCoverData(size, data);
}
const unsigned char* SvFandeckGetHorizontalCoverData(SvFandeck* deck, int* size)
{
    return D(deck)->GetHorizontalCoverData(size);
}
void SvFandeckSetHorizontalCoverData(SvFandeck* deck, int size, const unsigned char* data)
{
    D(deck)->SetHorizontalCoverData(size, data);
}
const unsigned char* SvFandeckGetBridgeProfileData(SvFandeck* deck, int* size)
{
    return D(deck)->GetBridgeProfileData(size);
}
void SvFandeckSetBridgeProfileData(SvFandeck* deck, int size, const unsigned char* data)
{
    D(deck)->SetBridgeProfileData(size, data);
}
const unsigned char* SvFandeckGetSourceImageData(SvFandeck* deck, int* size)
{
    return D(deck)->GetSourceImageData(size);
}
void SvFandeckSetSourceImageData(SvFandeck* deck, int size, const unsigned char* data)
{
    D(deck)->SetSourceImageData(size, data);
}
void SvFandeckClearBridgeData(SvFandeck* deck) { D(deck)->ClearBridgeData(); }
SvBool SvFandeckIsDigitalBridge(SvFandeck* deck) { return B(D(deck)->IsDigitalBridge()); }
SvBool SvFandeckIsAnalogBridge(SvFandeck* deck) { return B(D(deck)->IsAnalogBridge()); }
SvSearchResults* SvFandeckPerformSearch(SvFandeck* deck, const char* text)
{
    return reinterpret_cast<SvSearchResults*>(D(deck)->PerformSearch(text));
}

int SvSearchResultsGetCount(SvSearchResults* results) { return R(results)->count(); }
SvSwatch* SvSearchResultsGetSwatch(SvSearchResults* results, unsigned int index)
{
    return H(R(results)->swatch(index));
}
void SvSearchResultsRelease(SvSearchResults* results) { delete R(results); }

SvSwatch* SvSwatchCreate(void) { return H(new InternalSwatch); }

// The blank swatch and swatches that belong to a deck are not the caller's to destroy.
void SvSwatchDestroy(SvSwatch* swatch)
{
    InternalSwatch* s = S(swatch);
    if (!s || s == BlankSwatch::instance() || s->owner())
        return;
    delete s;
}

SvSwatch* SvSwatchGetBlankSwatch(void) { return H(BlankSwatch::instance()); }
int SvSwatchGetUniqueID(SvSwatch* swatch) { return S(swatch)->GetUniqueID(); }
void SvSwatchSetNumber(SvSwatch* swatch, const char* number) { S(swatch)->SetNumber(number); }
const char* SvSwatchGetNumber(SvSwatch* swatch) { return S(swatch)->GetNumber(); }
void SvSwatchSetCompanyName(SvSwatch* swatch, const char* company) { S(swatch)->SetCompanyName(company); }
const char* SvSwatchGetCompanyName(SvSwatch* swatch) { return S(swatch)->GetCompanyName(); }
void SvSwatchSetName(SvSwatch* swatch, const char* name) { S(swatch)->SetName(name); }
const char* SvSwatchGetName(SvSwatch* swatch) { return S(swatch)->GetName(); }
void SvSwatchSetPageDisplayNumber(SvSwatch* swatch, const char* pageLabel)
{
    S(swatch)->SetPageDisplayNumber(pageLabel);
}
const char* SvSwatchGetPageDisplayNumber(SvSwatch* swatch) { return S(swatch)->GetPageDisplayNumber(); }
int SvSwatchGetPageNumber(SvSwatch* swatch) { return S(swatch)->GetPageNumber(); }
int SvSwatchGetPageOffsetNumber(SvSwatch* swatch) { return S(swatch)->GetPageOffsetNumber(); }
int SvSwatchGetBookOrderNumber(SvSwatch* swatch) { return S(swatch)->GetBookOrderNumber(); }
void SvSwatchSetBookOrderNumber(SvSwatch* swatch, int bookOrder) { S(swatch)->SetBookOrderNumber(bookOrder); }
SvBool SvSwatchGetColor(SvSwatch* swatch, int space, int count, double* values)
{
    return B(S(swatch)->GetColor(space, count, values));
}
void SvSwatchSetColor(SvSwatch* swatch, int space, int count, const double* values)
{
    S(swatch)->SetColor(space, count, values);
}
void SvSwatchSetHTML(SvSwatch* swatch, const char* html) { S(swatch)->SetHTML(html); }
const char* SvSwatchGetHTML(SvSwatch* swatch) { return S(swatch)->GetHTML(); }
int SvSwatchGetSpectralDataCount(SvSwatch* swatch) { return int(S(swatch)->GetSpectralData().size()); }
double SvSwatchGetSpectralData(SvSwatch* swatch, unsigned int index)
{
    return valueAt(S(swatch)->GetSpectralData(), index);
}
void SvSwatchSetSpectralData(SvSwatch* swatch, int count, const double* values)
{
    S(swatch)->SetSpectralData(count, values);
}
SvBool SvSwatchIsDigitalBridge(SvSwatch* swatch) { return B(S(swatch)->IsDigitalBridge()); }
SvBool SvSwatchIsAnalogBridge(SvSwatch* swatch) { return B(S(swatch)->IsAnalogBridge()); }
SvBool SvSwatchHasSourceData(SvSwatch* swatch) { return B(S(swatch)->HasSourceData()); }
SvBool SvSwatchGetBridgeColor(SvSwatch* swatch, int space, int count, double* values)
{
    return B(S(swatch)->GetBridgeColor(space, count, values));
}
void SvSwatchSetBridgeColor(SvSwatch* swatch, int space, int count, const double* values)
{
    S(swatch)->SetBridgeColor(space, count, values);
}
void SvSwatchSetInkFormulation(SvSwatch* swatch, int count, const char* const* names, const double* percentages)
{
    S(swatch)->SetInkFormulation(count, names, percentages);
}
int SvSwatchGetInkFormulationCount(SvSwatch* swatch) { return S(swatch)->GetInkFormulationCount(); }
void SvSwatchGetInkFormulation(SvSwatch* swatch, int index, const char** name, double* percentage)
{
    const InternalSwatch* s = S(swatch);
    InkFormulationEntry entry;
    const bool found = s->GetInkFormulation(index, entry);
    if (name)
        *name = found ? s->formulation()[size_t(index)].name.c_str() : nullptr;
    if (percentage)
        *percentage = found ? entry.percentage : 0.0;
}
int SvSwatchGetSourceDataOrigin(SvSwatch* swatch) { return S(swatch)->GetSourceDataOrigin(); }
void SvSwatchSetSourceDataOrigin(SvSwatch* swatch, int origin) { S(swatch)->SetSourceDataOrigin(origin); }
const char* SvSwatchGetSourceDataName(SvSwatch* swatch) { return S(swatch)->GetSourceDataName(); }
void SvSwatchSetSourceDataName(SvSwatch* swatch, const char* name) { S(swatch)->SetSourceDataName(name); }
void SvSwatchGetSourceDataSpectralRange(SvSwatch* swatch, int* start, int* end, int* step)
{
    S(swatch)->GetSourceDataSpectralRange(start, end, step);
}
void SvSwatchSetSourceDataSpectralRange(SvSwatch* swatch, int start, int end, int step)
{
    S(swatch)->SetSourceDataSpectralRange(start, end, step);
}
int SvSwatchGetSourceDataSpectralDataCount(SvSwatch* swatch)
{
    return int(S(swatch)->GetSourceDataSpectralData().size());
}
double SvSwatchGetSourceDataSpectralData(SvSwatch* swatch, unsigned int index)
{
    return valueAt(S(swatch)->GetSourceDataSpectralData(), index);
}
void SvSwatchSetSourceDataSpectralData(SvSwatch* swatch, int count, const double* values)
{
    S(swatch)->SetSourceDataSpectralData(count, values);
}

void SuperSneakyUniqueNameSetter(SvFandeck* deck, const char* name) { D(deck)->SetUniqueName(name); }

} // extern "C"
