// The content of a CxF3 stream, and its reading from and writing to CxF3 text.
#pragma once

#include "CorvexCxf3.h"
#include "EngineObjects.h"

#include <QByteArray>

#include <map>
#include <string>
#include <vector>

namespace corvex {

// One colour value as the engine keeps it, without a handle.
struct CxfColor {
    int space = KV_CS_UNKNOWN;
    std::vector<double> values;
    SpectralLayout layout; // spectral values only
    bool emissive = false;
    std::map<std::u16string, NameValueList> userMaps;
    int pending = -1; // while reading: the spectrum's entry among the reader's pending layouts
    std::u16string measurementId; // the colour specification (measurement set) the value belongs to
};

// A measurement set: the colour specification that measured colours refer to, with its conditions.
struct MeasurementSet {
    std::u16string id;
    int illumination = -1; // 0 M0, 1 M1, 2 M2
    int m1Part = 0;        // of an M1 set: 1 or 2 for part 1 or part 2 (ISO 13655); 0 not stated
    int filterType = -1;   // 1 no filter, 2 UV cut
    int typeKind = 0;
    std::u16string type;
    bool declared = false; // declared by this engine (written in its custom resources)
};

// The values of a parameter object (the profile parameters and their sub-objects, flattened by name).
struct ParamsData {
    int kind = 0;
    std::map<std::string, double> numbers;
    std::map<std::string, std::u16string> texts;
    std::map<std::string, std::vector<double>> lists;
    std::map<std::string, std::vector<CxfColor>> colors;
    std::vector<std::u16string> extraNames;
    bool hasAttributes = false;
    NameValueList attributes;

    bool empty() const
    {
        return numbers.empty() && texts.empty() && lists.empty() && colors.empty() && extraNames.empty() &&
               !hasAttributes;
    }
};

struct CxfObject {
    std::u16string name;
    std::vector<CxfColor> values; // at most one per colour space and colour specification
    std::vector<std::u16string> spotNames; // while reading: the names of its extra colorants
    const CxfColor* inSpace(int space) const;
};

struct CxfGroup {
    std::u16string name;
    std::vector<CxfObject> objects;
    std::vector<int> spaces; // the spaces present, in first-appearance order
    bool hasParams = false;
    ParamsData params;
    std::vector<std::u16string> spotNames;
    bool hasCalibration = false;
    int calibrationKind = 0;
    std::u16string calibrationName;
    void noteSpace(int space);
};

struct Cxf3Document {
    std::u16string creator = u"Torvane - Corvex"; // KV_CXF3_CREATOR
    std::u16string application;
    std::u16string applicationVersion;
    std::vector<CxfGroup> groups;
    NameValueList attributes;
    std::vector<ParamsData> params; // document parameters, one per kind
    std::vector<MeasurementSet> measurements;
    // What the last read of a text left out (objects it could not read, values of colour types the
    // engine has no colour values for), one sentence each.
    std::vector<std::u16string> warnings;

    CxfGroup* group(const std::u16string& name);
    CxfGroup& addGroup(const std::u16string& name); // the group, made when missing
    void setParams(const ParamsData& p);             // replaces parameters of the same kind
    MeasurementSet* measurement(const std::u16string& id);
};

// Merges entries into list (a later value for a name replaces the earlier one).
void mergeEntries(NameValueList& list, const NameValueList& entries);

// Throws EngineError when the format cannot hold the colour: CX_COLORSPACE_NOTSUPPORTED for a colour
// space it has no element for, CX_SPECTRAL_PARAMS_MISMATCH for a spectrum whose layout does not fit its
// values or starts below 360 nm or above 1100 nm, CX_BAD_VALUE for a value outside the format's range
// (L* or C* below 0, XYZ, Y or RGB below 0, x or y outside 0-1, CMYK outside 0-100, a number that is not finite).
void checkWritable(const CxfColor& c);

// CxF3 text of a document (UTF-8, no byte-order mark). Throws EngineError for a colour the format
// cannot hold.
QByteArray writeCxf3(const Cxf3Document& document);
// Parses CxF3 text; throws EngineError with the status described in CorvexCxf3.h.
Cxf3Document readCxf3(const QByteArray& text);
// Only the version strings; throws EngineError when the text is not a CxF3 document.
void readCxf3Version(const QByteArray& text, std::u16string& creator, std::u16string& application,
                     std::u16string& applicationVersion);

// Helpers of the CxF3 and parameter calls.
KvUniStringRef cxfString(std::u16string text);
const std::u16string& textOf(KvUniStringRef string);
CxfColor toCxfColor(KvColorRef handle);
KvColorRef fromCxfColor(const CxfColor& c);
// An array of new colour handles (KvColorArrayRelease releases it).
KvColorRef* newColorArray(const std::vector<const CxfColor*>& colors);
// A malloc'ed array of new strings (KvCxf3StringArrayRelease); null for none.
KvUniStringRef* newStringArray(const std::vector<std::u16string>& texts);
char* newCString(const QByteArray& bytes);
// The colours as the engine keeps them: CX_BAD_PARAMETER for no colours, CX_INVALID_PTR for no array,
// CX_BAD_VALUE and the other refusals of checkWritable for a colour the format cannot hold.
std::vector<CxfColor> colorList(const KvColorRef* colors, int count);
// Tells a failing status in *message (when one is asked for) as "<what>: <status name>", and the
// reason of the failure (KvLastErrorReason) in brackets after it when it has one of its own.
void setFailureMessage(KvUniStringRef* message, int status, const char* what);

// A call that also explains a refusal in *message: body's status goes to *status, and a failing one
// is told in *message, which names what was not done.
template <typename R, typename F>
R explained(int* status, KvUniStringRef* message, R fallback, const char* what, F&& body,
            const char* entry = __builtin_FUNCTION())
{
    int local = CX_SUCCESS;
    R result = guarded<R>(&local, fallback, std::forward<F>(body), entry);
    setStatus(status, local);
    setFailureMessage(message, local, what);
    return result;
}

} // namespace corvex

// The objects behind the CxF3 and parameter handles.
struct KvCxf3Stream {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::Cxf3Stream;
    corvex::Cxf3Document document;
    std::vector<int> spaces; // the array handed out by KvCxf3GetColorSpacesForGroupID
    std::vector<std::pair<KvColorRef*, int>> arrays; // colour arrays the stream lends to its callers
    std::string text; // the text last parsed
    // The document's group of that name; CX_COLORGROUP_ID_NOT_FOUND when it has none.
    corvex::CxfGroup& existingGroup(const std::u16string& name)
    {
        corvex::CxfGroup* g = document.group(name);
        if (!g)
            corvex::fail(CX_COLORGROUP_ID_NOT_FOUND, "the document has no colour group \"" + corvex::utf8(name) + "\"");
        return *g;
    }
    // Parses a new text; what the stream lent before is released. A text that does not parse leaves
    // the stream as it was (readCxf3 throws).
    void reread(const char* utf8)
    {
        corvex::Cxf3Document read = corvex::readCxf3(QByteArray(utf8));
        releaseArrays();
        document = std::move(read);
        text = utf8;
    }
    void releaseArrays()
    {
        for (auto& a : arrays)
            KvColorArrayRelease(a.first, a.second);
        arrays.clear();
    }
    ~KvCxf3Stream() { releaseArrays(); }
};

struct KvProfileParams {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::ProfileParams;
    corvex::ParamsData data;
};

struct KvInkLimit {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::InkLimit;
    int colorSpace = KV_CS_CMYK;
    int total = 300;
};

namespace corvex {

// Copies a curve's points (x and y, as many of each) into the caller's arrays.
inline void copyPoints(const std::vector<double>& x, const std::vector<double>& y, double* xOut, double* yOut)
{
    for (std::size_t i = 0; i < x.size(); ++i) {
        xOut[i] = x[i];
        yOut[i] = y[i];
    }
}

} // namespace corvex

struct KvBlackGeneration {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::BlackGeneration;
    bool useMaximumBlack = false;
    bool useIntelligentBlack = true;
    double width = 50;
    int curveType = 0;
    std::vector<double> k, l;
};

struct KvInkGeneration {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::InkGeneration;
    double neutralAmount = 50;
    double hueLikeness = 50;
    bool preserveGamut = true;
    std::vector<double> fractions, percentages;
};
