// One colour of a colour book: texts, colour values, spectral values, bridge colours, formulation,
// place in the book and source data. BlankSwatch overrides every operation to stand for an empty
// position.
#pragma once

#include "SwatchRecords.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sorvanta {

// A list of `count` names, as ink bases and formulations take it: refused when the count is
// negative, or the array or one of its names is missing.
bool validNameList(int count, const char* const* names);

class InternalSwatch {
public:
    InternalSwatch() = default;
    // A deep copy of every item, unique ID included; the copy belongs to no deck.
    InternalSwatch(const InternalSwatch& other);
    InternalSwatch& operator=(const InternalSwatch&) = delete;
    virtual ~InternalSwatch() = default;

    virtual int GetUniqueID() const;
    virtual void SetNumber(const char* text);
    virtual const char* GetNumber() const;
    virtual void SetCompanyName(const char* text);
    virtual const char* GetCompanyName() const;
    virtual void SetName(const char* text);
    virtual const char* GetName() const;
    virtual void SetPageDisplayNumber(const char* text);
    virtual const char* GetPageDisplayNumber() const;
    virtual int GetPageNumber() const;
    virtual int GetPageOffsetNumber() const;
    virtual int GetBookOrderNumber() const;
    virtual void SetBookOrderNumber(int bookOrder);
    virtual bool GetColor(int space, int count, double* values) const;
    virtual void SetColor(int space, int count, const double* values);
    virtual void SetHTML(const char* text);
    virtual const char* GetHTML() const;
    virtual bool GetBridgeColor(int space, int count, double* values) const;
    virtual void SetBridgeColor(int space, int count, const double* values);
    virtual bool GetBridgeCMYK(std::vector<double>& values) const;
    virtual void SetBridgeCMYK(const std::vector<double>& values);
    virtual bool IsDigitalBridge() const;
    virtual bool IsAnalogBridge() const;
    virtual bool HasSourceData() const;
    virtual void ClearBridgeData();
    virtual const std::vector<double>& GetSpectralData() const;
    virtual void SetSpectralData(int count, const double* values);
    virtual int GetInkFormulationCount() const;
    virtual bool GetInkFormulation(int index, InkFormulationEntry& entry) const;
    virtual void SetInkFormulation(int count, const char* const* names, const double* percentages);
    virtual int GetSourceDataOrigin() const;
    virtual void SetSourceDataOrigin(int origin);
    virtual const char* GetSourceDataName() const;
    virtual void SetSourceDataName(const char* text);
    virtual void GetSourceDataSpectralRange(int* start, int* end, int* step) const;
    virtual void SetSourceDataSpectralRange(int start, int end, int step);
    virtual const std::vector<double>& GetSourceDataSpectralData() const;
    virtual void SetSourceDataSpectralData(int count, const double* values);

    // For the deck and the database reader: the items no public setter reaches.
    void setUniqueId(int id) { uniqueId_ = id; }
    void setPlace(int page, int position) { pageNumber_ = page; pagePosition_ = position; }
    void setLab(std::optional<double> L, std::optional<double> a, std::optional<double> b);
    void setChroma(std::optional<double> C, std::optional<double> h);
    void setChannel(int index, double value) { channels_[size_t(index)] = value; }
    double channel(int index) const { return channels_[size_t(index)]; }
    // The bridge and source records, created when absent.
    SwatchBridgeData& bridgeRecord();
    SwatchSourceData& sourceRecord();
    const SwatchBridgeData* bridge() const { return bridge_.get(); }
    const std::vector<InkFormulationEntry>& formulation() const { return formulation_; }
    void appendFormulation(const InkFormulationEntry& entry) { formulation_.push_back(entry); }
    double red() const { return red_; }
    double green() const { return green_; }
    double blue() const { return blue_; }

    // The deck that owns the swatch (set when appended or loaded), or null.
    const void* owner() const { return owner_; }
    void setOwner(const void* deck) { owner_ = deck; }

private:
    static const char* text(const std::optional<std::string>& value);
    // A text field set from the caller's text: a null text leaves the field as it was.
    static void keep(std::optional<std::string>& field, const char* value);

    int uniqueId_ = 0;
    std::optional<std::string> number_, name_, company_, pageLabel_;
    double red_ = 0.0, green_ = 0.0, blue_ = 0.0;
    double L_ = 0.0, a_ = 0.0, b_ = 0.0;
    double C_ = 0.0, h_ = 0.0;
    std::optional<std::string> html_;
    std::vector<double> spectral_;
    int bookOrder_ = 0;
    int pageNumber_ = -1;
    int pagePosition_ = -1;
    std::array<double, 8> channels_{{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0}};
    std::unique_ptr<SwatchBridgeData> bridge_;
    std::vector<InkFormulationEntry> formulation_;
    std::unique_ptr<SwatchSourceData> source_;
    const void* owner_ = nullptr;
};

} // namespace sorvanta
