// What the database writer reads of a fan deck. index is a swatch's list position, below the count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorvanta {

// Items of a swatch as text (GetSwatchFieldText).
enum SwatchFieldCode {
    FieldPageLabel = 0, FieldBookOrder, FieldCompany, FieldNumber, FieldName,
    FieldLabL, FieldLabA, FieldLabB, FieldChroma, FieldHue,
    FieldRed, FieldGreen, FieldBlue, FieldHTML,
    FieldRefC, FieldRefM, FieldRefY, FieldRefK,
    FieldBridgeL, FieldBridgeA, FieldBridgeB, FieldBridgeRed, FieldBridgeGreen, FieldBridgeBlue,
    FieldSourceOrigin, FieldSourceName
};

class IDataProvider {
public:
    virtual ~IDataProvider() = default;

    virtual bool GetSpectralDataInfo(int& start, int& end, int& step) const = 0;
    virtual bool GetInkBases(std::vector<std::string>& names) const = 0;
    // The item as its own text or printed number; no value (NULL in the database) for a text that
    // was never set, for bridge items of a swatch without bridge record and for unknown codes.
    virtual std::optional<std::string> GetSwatchFieldText(int index, int code) const = 0;
    virtual const char* GetTitle() const = 0;
    virtual const unsigned char* GetVerticalCoverData(int* size) const = 0;
    virtual const unsigned char* GetHorizontalCoverData(int* size) const = 0;
    virtual const unsigned char* GetBridgeProfileData(int* size) const = 0;
    virtual const unsigned char* GetSourceImageData(int* size) const = 0;
    virtual int64_t GetCreationDate() const = 0;
    virtual const char* GetUniqueName() const = 0;
    virtual int GetMaxPatchPerPage() const = 0;
    virtual int GetSwatchCount() const = 0;
    virtual void GetSwatchSpectralData(int index, std::vector<double>& values) const = 0;
    virtual bool GetSwatchBridgeCMYK(int index, std::vector<double>& values) const = 0;
    virtual bool GetSwatchSourceSpectralRange(int index, int& start, int& end, int& step) const = 0;
    virtual bool GetSwatchSourceSpectralData(int index, std::vector<double>& values) const = 0;
    virtual void GetSwatchFormulation(int index, std::vector<double>& percentages) const = 0;
    virtual bool IsDigitalBridge() const = 0;
    virtual bool IsAnalogBridge() const = 0;
};

} // namespace sorvanta
