// The one shared swatch that stands for an empty position of a book: every query reports nothing and
// every change is ignored. It is made on first request (safely from any thread) and never destroyed.
#pragma once

#include "InternalSwatch.h"

namespace sorvanta {

// Setters do nothing here and getters give fixed answers, so this one object can stand at many
// positions at once. The private constructor and final class leave instance() as the way to get
// it.
class BlankSwatch final : public InternalSwatch {
public:
    // The pointer is shared by everyone who asks and is owned by none of them, so a caller must
    // not delete it or hand it to a unique_ptr.
    static BlankSwatch* instance();

    int GetUniqueID() const override { return 0; }
    void SetNumber(const char*) override {}
    // The text getters answer null, not an empty string, so test the result before building a
    // std::string from it.
    const char* GetNumber() const override { return nullptr; }
    void SetCompanyName(const char*) override {}
    const char* GetCompanyName() const override { return nullptr; }
    void SetName(const char*) override {}
    const char* GetName() const override { return nullptr; }
    void SetPageDisplayNumber(const char*) override {}
    const char* GetPageDisplayNumber() const override { return nullptr; }
    int GetPageNumber() const override { return 0; }
    int GetPageOffsetNumber() const override { return 0; }
    int GetBookOrderNumber() const override { return 0; }
    void SetBookOrderNumber(int) override {}
    // Returns false and leaves the array as it was, so a caller must look at the result before
    // using the values.
    bool GetColor(int, int, double*) const override { return false; }
    void SetColor(int, int, const double*) override {}
    void SetHTML(const char*) override {}
    const char* GetHTML() const override { return nullptr; }
    bool GetBridgeColor(int, int, double*) const override { return false; }
    void SetBridgeColor(int, int, const double*) override {}
    bool GetBridgeCMYK(std::vector<double>&) const override { return false; }
    void SetBridgeCMYK(const std::vector<double>&) override {}
    bool IsDigitalBridge() const override { return false; }
    bool IsAnalogBridge() const override { return false; }
    bool HasSourceData() const override { return false; }
    void ClearBridgeData() override {}
    const std::vector<double>& GetSpectralData() const override { return empty(); }
    void SetSpectralData(int, const double*) override {}
    int GetInkFormulationCount() const override { return 0; }
    bool GetInkFormulation(int, InkFormulationEntry&) const override { return false; }
    void SetInkFormulation(int, const char* const*, const double*) override {}
    int GetSourceDataOrigin() const override { return 0; }
    void SetSourceDataOrigin(int) override {}
    const char* GetSourceDataName() const override { return nullptr; }
    void SetSourceDataName(const char*) override {}
    // Writes 0 through each pointer that is not null. A step of 0 must not be used as a divisor or
    // loop increment.
    void GetSourceDataSpectralRange(int* start, int* end, int* step) const override;
    void SetSourceDataSpectralRange(int, int, int) override {}
    const std::vector<double>& GetSourceDataSpectralData() const override { return empty(); }
    void SetSourceDataSpectralData(int, const double*) override {}

private:
    BlankSwatch() = default;
    // The spectral getters return a reference, so the empty vector has to outlive the call; a
    // function-local static does.
    static const std::vector<double>& empty();
};

} // namespace sorvanta
