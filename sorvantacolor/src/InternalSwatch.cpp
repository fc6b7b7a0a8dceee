#include "InternalSwatch.h"

namespace sorvanta {

namespace {

// A count of values with its array: negative counts and missing arrays are refused.
bool validValues(int count, const void* values)
{
    return count >= 0 && (count == 0 || values != nullptr);
}

} // namespace

bool validNameList(int count, const char* const* names)
{
    if (!validValues(count, names))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!names[i])
            return false;
    }
    return true;
}

InternalSwatch::InternalSwatch(const InternalSwatch& other)
    : uniqueId_(other.uniqueId_), number_(other.number_), name_(other.name_), company_(other.company_),
      pageLabel_(other.pageLabel_), red_(other.red_), green_(other.green_), blue_(other.blue_), L_(other.L_),
      a_(other.a_), b_(other.b_), C_(other.C_), h_(other.h_), html_(other.html_), spectral_(other.spectral_),
      bookOrder_(other.bookOrder_), pageNumber_(other.pageNumber_), pagePosition_(other.pagePosition_),
      channels_(other.channels_),
      bridge_(other.bridge_ ? std::make_unique<SwatchBridgeData>(*other.bridge_) : nullptr),
      formulation_(other.formulation_),
      source_(other.source_ ? std::make_unique<SwatchSourceData>(*other.source_) : nullptr)
{
}

const char* InternalSwatch::text(const std::optional<std::string>& value)
{
    return value ? value->c_str() : nullptr;
}

void InternalSwatch::keep(std::optional<std::string>& field, const char* value)
{
    if (value)
        field = value;
}

int InternalSwatch::GetUniqueID() const { return uniqueId_; }

void InternalSwatch::SetNumber(const char* value) { keep(number_, value); }
const char* InternalSwatch::GetNumber() const { return text(number_); }

void InternalSwatch::SetCompanyName(const char* value) { keep(company_, value); }
const char* InternalSwatch::GetCompanyName() const { return text(company_); }

void InternalSwatch::SetName(const char* value) { keep(name_, value); }
const char* InternalSwatch::GetName() const { return text(name_); }

void InternalSwatch::SetPageDisplayNumber(const char* value) { keep(pageLabel_, value); }
const char* InternalSwatch::GetPageDisplayNumber() const { return text(pageLabel_); }

int InternalSwatch::GetPageNumber() const { return pageNumber_; }
int InternalSwatch::GetPageOffsetNumber() const { return pagePosition_; }
int InternalSwatch::GetBookOrderNumber() const { return bookOrder_; }
void InternalSwatch::SetBookOrderNumber(int bookOrder) { bookOrder_ = bookOrder; }

bool InternalSwatch::GetColor(int space, int count, double* values) const
{
    if (space < 0 || space > 7 || !values)
        return false;
    switch (space) {
    case 0:
    case 1:
    case 2:
        if (count < 3)
            return false;
        if (space == 0) {
            values[0] = L_; values[1] = a_; values[2] = b_;
        } else if (space == 1) {
            values[0] = L_; values[1] = C_; values[2] = h_;
        } else {
            values[0] = red_; values[1] = green_; values[2] = blue_;
        }
        return true;
    default:
        if (count < space + 1)
            return false;
        for (int i = 0; i <= space; ++i) {
            if (channels_[size_t(i)] == -1.0)
                return false;
            values[i] = channels_[size_t(i)];
        }
        return true;
    }
}

void InternalSwatch::SetColor(int space, int count, const double* values)
{
    if (space < 0 || space > 7 || !values)
        return;
    switch (space) {
    case 0:
        if (count == 3) {
            L_ = values[0]; a_ = values[1]; b_ = values[2];
        }
        return;
    case 1:
        if (count >= 3) {
            L_ = values[0]; C_ = values[1]; h_ = values[2];
        }
        return;
    case 2:
        if (count >= 3) {
            red_ = values[0]; green_ = values[1]; blue_ = values[2];
        }
        return;
    default:
        if (count >= space + 1) {
            for (int i = 0; i <= space; ++i)
                channels_[size_t(i)] = values[i];
        }
        return;
    }
}

void InternalSwatch::SetHTML(const char* value) { keep(html_, value); }
const char* InternalSwatch::GetHTML() const { return text(html_); }

bool InternalSwatch::GetBridgeColor(int space, int count, double* values) const
{
    if (!bridge_ || space < 0 || space > 7 || !values)
        return false;
    switch (space) {
    case 0:
        if (count < 3 || bridge_->L == -1.0)
            return false;
        values[0] = bridge_->L; values[1] = bridge_->a; values[2] = bridge_->b;
        return true;
    case 1:
        return false;
    case 2:
        if (count < 3 || bridge_->red == -1.0)
            return false;
        values[0] = bridge_->red; values[1] = bridge_->green; values[2] = bridge_->blue;
        return true;
    default:
        if (count < space + 1 || bridge_->channels.size() < size_t(space + 1))
            return false;
        for (int i = 0; i <= space; ++i)
            values[i] = bridge_->channels[size_t(i)];
        return true;
    }
}

// A refused change (unknown space, LCh, too few values) changes nothing: it neither creates the
// bridge record nor empties its channel values.
void InternalSwatch::SetBridgeColor(int space, int count, const double* values)
{
    if (space < 0 || space > 7 || space == 1 || !values)
        return;
    if (space == 0) {
        if (count != 3)
            return;
        SwatchBridgeData& record = bridgeRecord();
        record.L = values[0]; record.a = values[1]; record.b = values[2];
    } else if (space == 2) {
        if (count < 3)
            return;
        SwatchBridgeData& record = bridgeRecord();
        record.red = values[0]; record.green = values[1]; record.blue = values[2];
    } else {
        if (count < space + 1)
            return;
        bridgeRecord().channels.assign(values, values + space + 1);
    }
}

bool InternalSwatch::GetBridgeCMYK(std::vector<double>& values) const
{
    if (!bridge_)
        return false;
    values = bridge_->channels;
    return true;
}

void InternalSwatch::SetBridgeCMYK(const std::vector<double>& values)
{
    bridgeRecord().channels = values;
}

bool InternalSwatch::IsDigitalBridge() const { return bridge_ != nullptr; }
bool InternalSwatch::IsAnalogBridge() const { return channels_[0] != -1.0; }
bool InternalSwatch::HasSourceData() const { return source_ != nullptr; }
void InternalSwatch::ClearBridgeData() { bridge_.reset(); }

const std::vector<double>& InternalSwatch::GetSpectralData() const { return spectral_; }

void InternalSwatch::SetSpectralData(int count, const double* values)
{
    if (!validValues(count, values))
        return;
    spectral_.assign(values, values + count);
}

int InternalSwatch::GetInkFormulationCount() const { return int(formulation_.size()); }

bool InternalSwatch::GetInkFormulation(int index, InkFormulationEntry& entry) const
{
    if (index < 0 || size_t(index) >= formulation_.size())
        return false;
    entry = formulation_[size_t(index)];
    return true;
}

void InternalSwatch::SetInkFormulation(int count, const char* const* names, const double* percentages)
{
    if (!validNameList(count, names) || !validValues(count, percentages))
        return;
    formulation_.clear();
    for (int i = 0; i < count; ++i)
        formulation_.push_back({names[i], percentages[i]});
}

int InternalSwatch::GetSourceDataOrigin() const { return source_ ? source_->origin : 0; }
void InternalSwatch::SetSourceDataOrigin(int origin) { sourceRecord().origin = origin; }

const char* InternalSwatch::GetSourceDataName() const { return source_ ? text(source_->name) : nullptr; }

void InternalSwatch::SetSourceDataName(const char* value)
{
    SwatchSourceData& record = sourceRecord();
    if (value)
        record.name = value;
    else
        record.name.reset();
}

void InternalSwatch::GetSourceDataSpectralRange(int* start, int* end, int* step) const
{
    if (start)
        *start = source_ ? source_->start : 0;
    if (end)
        *end = source_ ? source_->end : 0;
    if (step)
        *step = source_ ? source_->step : 0;
}

void InternalSwatch::SetSourceDataSpectralRange(int start, int end, int step)
{
    SwatchSourceData& record = sourceRecord();
    record.start = start;
    record.end = end;
    record.step = step;
}

const std::vector<double>& InternalSwatch::GetSourceDataSpectralData() const
{
    static const std::vector<double> none;
    return source_ ? source_->values : none;
}

void InternalSwatch::SetSourceDataSpectralData(int count, const double* values)
{
    if (!validValues(count, values))
        return;
    sourceRecord().values.assign(values, values + count);
}

void InternalSwatch::setLab(std::optional<double> L, std::optional<double> a, std::optional<double> b)
{
    if (L)
        L_ = *L;
    if (a)
        a_ = *a;
    if (b)
        b_ = *b;
}

void InternalSwatch::setChroma(std::optional<double> C, std::optional<double> h)
{
    if (C)
        C_ = *C;
    if (h)
        h_ = *h;
}

SwatchBridgeData& InternalSwatch::bridgeRecord()
{
    if (!bridge_)
        bridge_ = std::make_unique<SwatchBridgeData>();
    return *bridge_;
}

SwatchSourceData& InternalSwatch::sourceRecord()
{
    if (!source_)
        source_ = std::make_unique<SwatchSourceData>();
    return *source_;
}

} // namespace sorvanta
