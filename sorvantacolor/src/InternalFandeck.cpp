#include "InternalFandeck.h"

#include "BlankSwatch.h"
#include "FandeckDatabase.h"
#include "SearchResults.h"
#include "ValueText.h"

#include <uuid/uuid.h>

#include <climits>
#include <cstdint>

namespace sorvanta {

namespace {

// A time-based UUID in its 36-character lower-case form. uuid_generate_time_safe reports -1 when
// no uuidd vouched for uniqueness across processes; the UUID it wrote is still a proper time-based
// one, so it is used either way.
std::string newUniqueName()
{
    uuid_t id;
    (void)uuid_generate_time_safe(id);
    char textForm[37] = {};
    uuid_unparse_lower(id, textForm);
    return textForm;
}

} // namespace

InternalFandeck::InternalFandeck(bool withUniqueName)
{
    if (withUniqueName)
        uniqueName_ = newUniqueName();
}

InternalFandeck::~InternalFandeck() = default;

std::unique_ptr<InternalFandeck> InternalFandeck::load(const char* path, bool loadContents)
{
    auto deck = std::make_unique<InternalFandeck>(false);
    if (path)
        deck->setPath(path);
    FandeckDatabase::loadDeck(*deck, path, loadContents);
    return deck;
}

bool InternalFandeck::GetSpectralDataInfo(int& start, int& end, int& step) const
{
    if (spectralStart_ == spectralEnd_)
        return false;
    start = spectralStart_;
    end = spectralEnd_;
    step = spectralStep_;
    return true;
}

bool InternalFandeck::GetInkBases(std::vector<std::string>& names) const
{
    for (const auto& base : inkBases_)
        names.push_back(base.second);
    return !names.empty();
}

// Numbers are printed from the swatch's own values, so a value that was never set (-1.0) is stored
// as such and reads back unchanged.
std::optional<std::string> InternalFandeck::GetSwatchFieldText(int index, int code) const
{
    if (index < 0 || size_t(index) >= swatches_.size())
        return std::nullopt;
    const InternalSwatch& swatch = *swatches_[size_t(index)];
    auto own = [](const char* value) -> std::optional<std::string> {
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
    double lab[3] = {}, lch[3] = {};
    switch (code) {
    case FieldPageLabel: return own(swatch.GetPageDisplayNumber());
    case FieldBookOrder: return intText(swatch.GetBookOrderNumber());
    case FieldCompany: return own(swatch.GetCompanyName());
    case FieldNumber: return own(swatch.GetNumber());
    case FieldName: return own(swatch.GetName());
    case FieldLabL:
    case FieldLabA:
    case FieldLabB:
        swatch.GetColor(0, 3, lab);
        return realText(lab[code - FieldLabL]);
    case FieldChroma:
    case FieldHue:
        swatch.GetColor(1, 3, lch);
        return realText(lch[code - FieldChroma + 1]);
    case FieldRed: return realText(swatch.red());
    case FieldGreen: return realText(swatch.green());
    case FieldBlue: return realText(swatch.blue());
    case FieldHTML: return own(swatch.GetHTML());
    case FieldRefC:
    case FieldRefM:
    case FieldRefY:
    case FieldRefK:
        return realText(swatch.channel(code - FieldRefC));
    case FieldBridgeL:
    case FieldBridgeA:
    case FieldBridgeB:
    case FieldBridgeRed:
    case FieldBridgeGreen:
    case FieldBridgeBlue: {
        const SwatchBridgeData* bridge = swatch.bridge();
        if (!bridge)
            return std::nullopt;
        const double values[] = {bridge->L, bridge->a, bridge->b, bridge->red, bridge->green, bridge->blue};
        return realText(values[code - FieldBridgeL]);
    }
    case FieldSourceOrigin: return intText(swatch.GetSourceDataOrigin());
    case FieldSourceName: return own(swatch.GetSourceDataName());
    default: return std::nullopt;
    }
}

void InternalFandeck::GetSwatchSpectralData(int index, std::vector<double>& values) const
{
    values = swatches_.at(size_t(index))->GetSpectralData();
}

bool InternalFandeck::GetSwatchBridgeCMYK(int index, std::vector<double>& values) const
{
    return swatches_.at(size_t(index))->GetBridgeCMYK(values);
}

bool InternalFandeck::GetSwatchSourceSpectralRange(int index, int& start, int& end, int& step) const
{
    const InternalSwatch& swatch = *swatches_.at(size_t(index));
    if (!swatch.HasSourceData())
        return false;
    swatch.GetSourceDataSpectralRange(&start, &end, &step);
    return true;
}

bool InternalFandeck::GetSwatchSourceSpectralData(int index, std::vector<double>& values) const
{
    const InternalSwatch& swatch = *swatches_.at(size_t(index));
    if (!swatch.HasSourceData())
        return false;
    values = swatch.GetSourceDataSpectralData();
    return true;
}

void InternalFandeck::GetSwatchFormulation(int index, std::vector<double>& percentages) const
{
    const std::vector<InkFormulationEntry>& entries = swatches_.at(size_t(index))->formulation();
    for (const auto& base : inkBases_) {
        double percentage = 0.0;
        for (const InkFormulationEntry& entry : entries) {
            if (entry.name == base.second) {
                percentage = entry.percentage;
                break;
            }
        }
        percentages.push_back(percentage);
    }
}

bool InternalFandeck::IsAnalogBridge() const
{
    return swatches_.empty() ? referenceValues_ : swatches_.front()->IsAnalogBridge();
}

void InternalFandeck::SetTitle(const char* title)
{
    if (title)
        title_ = title;
    else
        title_.reset();
}

void InternalFandeck::SetSpectralDataInfo(int start, int end, int step)
{
    spectralStart_ = start;
    spectralEnd_ = end;
    spectralStep_ = step;
}

void InternalFandeck::SetUniqueName(const char* name)
{
    if (name)
        uniqueName_ = name;
}

InternalSwatch* InternalFandeck::GetSwatch(unsigned int index) const
{
    return index < swatches_.size() ? swatches_[index].get() : nullptr;
}

InternalSwatch* InternalFandeck::GetSwatchByID(int uniqueId) const
{
    const auto found = byUniqueId_.find(uniqueId);
    return found == byUniqueId_.end() ? nullptr : swatches_[found->second].get();
}

InternalSwatch* InternalFandeck::GetSwatchByBookOrder(int bookOrder) const
{
    const auto found = byBookOrder_.find(bookOrder);
    return found == byBookOrder_.end() ? BlankSwatch::instance() : swatches_[found->second].get();
}

InternalSwatch* InternalFandeck::GetSwatchByPosition(int page, int position) const
{
    if (swatches_.empty())
        return BlankSwatch::instance();
    const int64_t bookOrder = (int64_t(page) - 1) * patchesPerPage_ + position;
    if (bookOrder < INT_MIN || bookOrder > INT_MAX)
        return BlankSwatch::instance();
    return GetSwatchByBookOrder(int(bookOrder));
}

const unsigned char* InternalFandeck::block(const std::vector<unsigned char>& data, int* size)
{
    if (size)
        *size = int(data.size());
    return data.empty() ? nullptr : data.data();
}

void InternalFandeck::setBlock(std::vector<unsigned char>& data, int size, const unsigned char* bytes)
{
    if (size < 0 || (size > 0 && !bytes))
        return;
    data.assign(bytes, bytes + size);
}

void InternalFandeck::setBlockFromDatabase(int which, std::vector<unsigned char> data)
{
    std::vector<unsigned char>* blocks[] = {&verticalCover_, &horizontalCover_, &bridgeProfile_, &sourceImage_};
    if (which >= 0 && which < 4)
        *blocks[which] = std::move(data);
}

void InternalFandeck::ClearBridgeData()
{
    if (path_)
        return;
    bridgeProfile_.clear();
    bridgeProfile_.shrink_to_fit();
    for (auto& swatch : swatches_)
        swatch->ClearBridgeData();
}

bool InternalFandeck::AppendSwatch(InternalSwatch* swatch)
{
    if (!swatch || swatch->owner())
        return false;
    if (swatch == BlankSwatch::instance()) {
        if (nextBookOrder_ < INT_MAX)
            ++nextBookOrder_;
        return true;
    }
    if (swatch->GetBookOrderNumber() == 0) {
        swatch->SetBookOrderNumber(nextBookOrder_);
        if (nextBookOrder_ < INT_MAX)
            ++nextBookOrder_;
    }
    swatch->setOwner(this);
    swatches_.emplace_back(swatch);
    byBookOrder_[swatch->GetBookOrderNumber()] = swatches_.size() - 1;
    return true;
}

void InternalFandeck::index(size_t position)
{
    const InternalSwatch& swatch = *swatches_[position];
    if (swatch.GetUniqueID() != 0)
        byUniqueId_[swatch.GetUniqueID()] = position;
    byBookOrder_[swatch.GetBookOrderNumber()] = position;
}

void InternalFandeck::addLoadedSwatch(std::unique_ptr<InternalSwatch> swatch)
{
    swatch->setOwner(this);
    swatches_.push_back(std::move(swatch));
    index(swatches_.size() - 1);
}

void InternalFandeck::adoptColorIds()
{
    byUniqueId_.clear();
    for (size_t i = 0; i < swatches_.size(); ++i) {
        swatches_[i]->setUniqueId(int(i + 1));
        index(i);
    }
}

void InternalFandeck::SetInkBases(int count, const char* const* names)
{
    if (!validNameList(count, names))
        return;
    inkBases_.clear();
    for (int i = 0; i < count; ++i)
        inkBases_[i] = names[i];
}

std::unique_ptr<InternalFandeck> InternalFandeck::Clone() const
{
    auto copy = std::make_unique<InternalFandeck>(true);
    copy->deckId_ = deckId_;
    copy->title_ = title_;
    copy->spectralStart_ = spectralStart_;
    copy->spectralEnd_ = spectralEnd_;
    copy->spectralStep_ = spectralStep_;
    copy->patchesPerPage_ = patchesPerPage_;
    copy->pageCount_ = pageCount_;
    copy->creationDate_ = creationDate_;
    copy->referenceValues_ = referenceValues_;
    copy->nextBookOrder_ = nextBookOrder_;
    copy->version_ = version_;
    copy->inkBases_ = inkBases_;
    copy->verticalCover_ = verticalCover_;
    copy->horizontalCover_ = horizontalCover_;
    copy->bridgeProfile_ = bridgeProfile_;
    copy->sourceImage_ = sourceImage_;
    for (const auto& swatch : swatches_)
        copy->addLoadedSwatch(std::make_unique<InternalSwatch>(*swatch));
    return copy;
}

bool InternalFandeck::SaveToDatabase(const char* path)
{
    saveError_.clear();
    if (path_) {
        saveError_ = std::string(path ? path : "") + ": the deck already has its file " + *path_;
        return false;
    }
    if (!FandeckDatabase::save(*this, path, &saveError_))
        return false;
    path_ = path;
    adoptColorIds();
    return true;
}

int InternalFandeck::LoadDeckContentsFromDatabase(const char* path)
{
    const char* from = path ? path : GetDeckPath();
    return FandeckDatabase::loadContents(*this, from);
}

SearchResults* InternalFandeck::PerformSearch(const char* text) const
{
    return SearchResults::search(*this, text ? text : "");
}

} // namespace sorvanta
