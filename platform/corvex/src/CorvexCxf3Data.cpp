// Measurement sets, calibration standards and the whole-document calls of the CxF3 layer.
#include "CorvexCxf3.h"
#include "CorvexPrinter.h"
#include "Cxf3Document.h"
#include "printer/PrinterObjects.h"

#include <QByteArray>

#include <algorithm>

using namespace corvex;

namespace {

// The entries of a map (none without a map); throws CX_INVALID_HANDLE for a handle that is not live.
const NameValueList* entriesOf(KvNameValueMapRef map)
{
    // Points at the map's own entries, not at a copy. Null stands for "no map given", which
    // callers test before merging.
    return map ? &object(map).entries : nullptr;
}

// Throws CX_INVALID_HANDLE for parameters given by a handle that is not live (none given is fine).
void checkParams(KvProfileParamsRef params)
{
    // The result is not used; the lookup is made for its throw. Callers do this before they change
    // the document, because storeParams looks the handle up only after the groups were replaced.
    if (params)
        object(params);
}

// Adds colours to a group, linked to the measurement set (declared when it is not). When the group has
// as many objects as there are colours and none of them holds a value of the colour's space in that set,
// the values join those objects in order (several measurement sets of one object); otherwise each colour
// becomes a new object after the group's others.
void addToGroup(Cxf3Document& d, const std::u16string& name, std::vector<CxfColor> colors, const std::u16string& set)
{
    CxfGroup& g = d.addGroup(name);
    // Each colour gets the set's id first, replacing any it had. An empty id means that the
    // colours belong to no measurement set, as is done for targets.
    for (CxfColor& c : colors)
        c.measurementId = set;
    // Unlike KvCxf3AddColors, the test looks at space and set together, so one object can hold the
    // same space once per set. With three objects measured in set A, three colours of the same
    // space for set B join them, giving two values each; sending set B again clashes and appends,
    // giving six objects. The decision is made for the whole list before any colour is moved, so a
    // list is never partly joined and partly appended.
    bool join = g.objects.size() == colors.size();
    for (std::size_t i = 0; join && i < colors.size(); ++i)
        for (const CxfColor& existing : g.objects[i].values)
            if (existing.space == colors[i].space && existing.measurementId == set)
                join = false;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // The space is noted before the colour is moved into its object, as colors[i] is not to be
        // read after that.
        g.noteSpace(colors[i].space);
        if (join) {
            g.objects[i].values.push_back(std::move(colors[i]));
        } else {
            CxfObject o;
            o.values.push_back(std::move(colors[i]));
            g.objects.push_back(std::move(o));
        }
    }
    // Colours must not point to a set the document lacks: the condition setters and getters look a
    // set up by id and fail without it. A set already there keeps its conditions.
    if (!set.empty() && !d.measurement(set)) {
        MeasurementSet m;
        m.id = set;
        m.declared = true;
        d.measurements.push_back(m);
    }
}

// Replaces a group's objects by one object per colour.
void setGroup(Cxf3Document& d, const std::u16string& name, std::vector<CxfColor> colors, const std::u16string& set)
{
    CxfGroup& g = d.addGroup(name);
    // Clearing both lists keeps the noted spaces in step with the objects. With 0 objects and at
    // least one colour, addToGroup cannot join, so each colour gets an object of its own. The
    // group's spot names, parameters and calibration are not touched.
    g.objects.clear();
    g.spaces.clear();
    addToGroup(d, name, std::move(colors), set);
}

// Targets with their UV-included (M0) and UV-excluded (M2) measurements, one of each per patch.
struct UvColors {
    // The three lists have the same length, since uvColors reads them with one count; entry i of
    // each belongs to patch i.
    std::vector<CxfColor> targets, m0, m2;
};

UvColors uvColors(const KvColorRef* targets, const KvColorRef* m0, const KvColorRef* m2, int count)
{
    // The lists are converted in the order written, so when several are bad the error names the
    // first. All three are checked before setUvGroups changes anything.
    return {colorList(targets, count), colorList(m0, count), colorList(m2, count)};
}

// The three groups of UV-included and UV-excluded measurements: the targets, "<prefix>UVMeasurement" (M0, no
// filter) and "<prefix>VISMeasurement" (M2, UV cut), each in its own measurement set.
void setUvGroups(Cxf3Document& d, const std::u16string& prefix, const std::u16string& targetGroup, UvColors colors)
{
    // With the prefix "Gray" this gives the groups "GrayUVMeasurement" and "GrayVISMeasurement",
    // with the sets "GrayUVMeasurement_spec" and "GrayVISMeasurement_spec". The unmarshalling
    // calls find the groups by these exact names, so a change here needs the same change there.
    const std::u16string uv = prefix + u"UVMeasurement", vis = prefix + u"VISMeasurement";
    setGroup(d, targetGroup, std::move(colors.targets), u"");
    setGroup(d, uv, std::move(colors.m0), uv + u"_spec");
    setGroup(d, vis, std::move(colors.m2), vis + u"_spec");
    // The lookups cannot return null, because setGroup has just declared both sets through
    // addToGroup. Conditions given earlier to sets of these ids are overwritten.
    d.measurement(uv + u"_spec")->illumination = 0;
    d.measurement(uv + u"_spec")->filterType = 1;
    d.measurement(vis + u"_spec")->illumination = 2;
    d.measurement(vis + u"_spec")->filterType = 2;
}

// Stores the parameters in the document and adds their own attributes to the document's. Calls
// that also take a map merge it after this, so the parameters' attributes are already in place by
// then.
void storeParams(Cxf3Document& d, KvProfileParamsRef params)
{
    if (!params)
        return;
    const ParamsData& p = object(params).data;
    d.setParams(p);
    if (p.hasAttributes)
        mergeEntries(d.attributes, p.attributes);
}

// Finds a set for reading or changing and never creates one: an unknown id is an error, so a
// condition cannot be set before the set was added by KvCxf3AddMeasurementCondition or by colours
// linked to it.
MeasurementSet& set(KvCxf3Stream& s, KvUniStringRef id)
{
    MeasurementSet* m = s.document.measurement(textOf(id));
    if (!m)
        fail(CX_ID_NOT_FOUND, "the document has no measurement set \"" + utf8(textOf(id)) + "\"");
    return *m;
}

// One known condition of a measurement set; CX_ID_NOT_FOUND when it is not known.
int setValue(KvStreamHandle stream, KvUniStringRef id, int MeasurementSet::*member, int* out, int* status,
             const char* entry = __builtin_FUNCTION())
{
    // The member pointer selects the field, so one body serves several getters. A negative value
    // stands for "not known"; the setters for illumination and filter type store what they are
    // given, so passing -1 there makes the value unknown again.
    return guarded<int>(status, 0, [&] {
        requirePointer(out, "out");
        const MeasurementSet& m = set(object(stream), id);
        if (m.*member < 0)
            fail(CX_ID_NOT_FOUND, "measurement set \"" + utf8(textOf(id)) + "\" does not give that value");
        *out = m.*member;
        return 1;
    }, entry);
}

// Whether the stream's document has the group with an object in it.
bool present(KvCxf3Stream& s, const std::u16string& group)
{
    // A group that exists without objects counts as absent, for instance one made only for spot
    // names or a calibration.
    const CxfGroup* g = s.document.group(group);
    return g && !g->objects.empty();
}

// Colours of a group lent to the caller: they stay the stream's.
KvColorRef* lend(KvCxf3Stream& s, const std::u16string& group, int* count)
{
    const CxfGroup* g = s.document.group(group);
    if (!g || g->objects.empty())
        fail(CX_COLORGROUP_ID_NOT_FOUND, "the document has no colour group \"" + utf8(group) + "\" with objects");
    // Each object gives exactly one colour, its first value, so index i in the array is object i
    // of the group. The comparisons of target and measurement counts rely on this.
    std::vector<const CxfColor*> list;
    for (const CxfObject& o : g->objects) {
        if (o.values.empty())
            fail(CX_CXF_NO_DATA, "an object of colour group \"" + utf8(group) + "\" holds no colour");
        list.push_back(&o.values.front());
    }
    KvColorRef* array = newColorArray(list);
    // The array is entered in the stream's list, which is what makes it the stream's: the caller
    // must not release it, unlike the arrays from KvCxf3GetColors. When a later step of the same
    // call fails, an array already lent stays in that list.
    s.arrays.emplace_back(array, int(list.size()));
    *count = int(list.size());
    return array;
}

} // namespace

extern "C" {

void KvCxf3AddMeasurementCondition(KvStreamHandle stream, KvUniStringRef id, int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        const std::u16string& name = textOf(id);
        if (name.empty())
            failArgument(CX_BAD_PARAMETER, "the measurement set's id is empty");
        // Adding an id the document already has is a success that changes nothing, so conditions
        // set earlier are kept.
        if (!s.document.measurement(name)) {
            MeasurementSet m;
            m.id = name;
            m.declared = true;
            s.document.measurements.push_back(m);
        }
    });
}

int KvCxf3AddMeasuredColors(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef id, const KvColorRef* colors,
                            int count, KvUniStringRef* message, int* status)
{
    return explained<int>(status, message, 0, "measured colours not added", [&] {
        KvCxf3Stream& s = object(stream);
        const std::u16string& name = textOf(group);
        const std::u16string& set = textOf(id);
        // An empty set id has to be refused here, because addToGroup would take it to mean colours
        // without a set.
        if (name.empty() || set.empty())
            failArgument(CX_BAD_PARAMETER, "the group name or the measurement set's id is empty");
        // The colours are read and checked before the group is touched, so one bad colour leaves
        // the document as it was.
        std::vector<CxfColor> list = colorList(colors, count);
        addToGroup(s.document, name, std::move(list), set);
        return 1;
    });
}

void KvCxf3SetMeasurementIllumination(KvStreamHandle stream, KvUniStringRef id, int illumination, int* status)
{
    // Stored as given, without a range check. The set must exist already, or the call fails with
    // CX_ID_NOT_FOUND.
    guardedVoid(status, [&] { set(object(stream), id).illumination = illumination; });
}

void KvCxf3SetMeasurementFilterType(KvStreamHandle stream, KvUniStringRef id, int filterType, int* status)
{
    guardedVoid(status, [&] { set(object(stream), id).filterType = filterType; });
}

void KvCxf3SetMeasurementM1Part(KvStreamHandle stream, KvUniStringRef id, int part, int* status)
{
    guardedVoid(status, [&] {
        // Part 0 means "no M1 part": it is accepted here, and KvCxf3GetMeasurementM1Part then
        // reports that there is none.
        if (part < 0 || part > 2)
            failArgument(CX_BAD_PARAMETER, "part " + std::to_string(part) + " is outside 0-2");
        set(object(stream), id).m1Part = part;
    });
}

void KvCxf3SetMeasurementType(KvStreamHandle stream, KvUniStringRef id, int kind, KvUniStringRef type, int* status)
{
    guardedVoid(status, [&] {
        MeasurementSet& m = set(object(stream), id);
        m.typeKind = kind;
        // Without a type the text is cleared rather than kept, so a name from an earlier call does
        // not remain beside the new kind.
        m.type = type ? textOf(type) : std::u16string();
    });
}

int KvCxf3GetMeasurementIllumination(KvStreamHandle stream, KvUniStringRef id, int* illumination, int* status)
{
    // The failure is recorded under this function's name, because the default entry argument of
    // setValue is evaluated at this call.
    return setValue(stream, id, &MeasurementSet::illumination, illumination, status);
}

int KvCxf3GetMeasurementFilterType(KvStreamHandle stream, KvUniStringRef id, int* filterType, int* status)
{
    return setValue(stream, id, &MeasurementSet::filterType, filterType, status);
}

int KvCxf3GetMeasurementM1Part(KvStreamHandle stream, KvUniStringRef id, int* part, int* status)
{
    return guarded<int>(status, 0, [&] {
        requirePointer(part, "part");
        const MeasurementSet& m = set(object(stream), id);
        // Here 0, not a negative value, means that nothing is set, so this getter has its own test
        // instead of using setValue.
        if (m.m1Part == 0)
            fail(CX_ID_NOT_FOUND, "measurement set \"" + utf8(textOf(id)) + "\" has no M1 part");
        *part = m.m1Part;
        return 1;
    });
}

int KvCxf3GetMeasurementID(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef* id, int* status)
{
    return guarded<int>(status, 0, [&] {
        requirePointer(id, "id");
        KvCxf3Stream& s = object(stream);
        // The first pass accepts only ids that the document has a measurement set for. If an
        // object's device value carries the id "dev", which no set has, and its spectrum carries
        // "A", which one has, the answer is "A" although "dev" comes first. If "dev" is the only
        // id, the second pass returns it.
        const CxfGroup& g = s.existingGroup(textOf(group));
        // A set with measuring conditions first (the device values of an object have their own
        // specification), then any specification.
        for (int pass = 0; pass < 2; ++pass)
            for (const CxfObject& o : g.objects)
                for (const CxfColor& c : o.values)
                    if (!c.measurementId.empty() && (pass == 1 || s.document.measurement(c.measurementId))) {
                        *id = cxfString(c.measurementId);
                        // Leaves the lambda, and with it all four nested levels, at the first
                        // match.
                        return 1;
                    }
        fail(CX_ID_NOT_FOUND, "no colour of group \"" + utf8(g.name) + "\" belongs to a measurement set");
    });
}

int KvCxf3GetColorGroupForMeasurement(KvStreamHandle stream, KvUniStringRef id, KvUniStringRef* group, int* status)
{
    return guarded<int>(status, 0, [&] {
        requirePointer(group, "group");
        // The groups are searched in the document's order and the first with a matching colour
        // wins, even if others hold colours of the same set. An empty id matches colours that
        // belong to no set.
        const std::u16string& set = textOf(id);
        for (const CxfGroup& g : object(stream).document.groups)
            for (const CxfObject& o : g.objects)
                for (const CxfColor& c : o.values)
                    if (c.measurementId == set) {
                        *group = cxfString(g.name);
                        return 1;
                    }
        fail(CX_NO_COLORGROUP_FOR_COLORSPEC, "no colour group holds a colour of measurement set \"" + utf8(set) + "\"");
    });
}

int KvCxf3GetColorsByMeasurementID(KvStreamHandle stream, KvUniStringRef id, KvColorRef** colors, int* count,
                                   int* status)
{
    return guarded<int>(status, 0, [&] {
        CORVEX_REQUIRE_POINTERS(colors, count);
        const std::u16string& set = textOf(id);
        // Collects from all groups, with one entry per matching colour rather than per object: an
        // object with two values in the set gives two entries. The pointers lead into the document
        // and are good only until it changes; newColorArray makes the caller's own colours from
        // them.
        std::vector<const CxfColor*> list;
        for (const CxfGroup& g : object(stream).document.groups)
            for (const CxfObject& o : g.objects)
                for (const CxfColor& c : o.values)
                    if (c.measurementId == set)
                        list.push_back(&c);
        if (list.empty())
            fail(CX_COLORSPEC_ID_NOT_FOUND, "no colour belongs to measurement set \"" + utf8(set) + "\"");
        *colors = newColorArray(list);
        *count = int(list.size());
        return 1;
    });
}

void KvCxf3GetMeasurementIDs(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef** ids, int* count,
                             int* status)
{
    guardedVoid(status, [&] {
        CORVEX_REQUIRE_POINTERS(ids, count);
        const CxfGroup& g = object(stream).existingGroup(textOf(group));
        // Each id is listed once, in the order of first appearance. Colours without a set add an
        // empty id: colours with "", "A", "" and "B" give "", "A" and "B".
        std::vector<std::u16string> list;
        for (const CxfObject& o : g.objects)
            for (const CxfColor& c : o.values)
                if (std::find(list.begin(), list.end(), c.measurementId) == list.end())
                    list.push_back(c.measurementId);
        *ids = newStringArray(list);
        *count = int(list.size());
    });
}

void KvCxf3GetColorsInSpaceForMeasurement(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef id,
                                          int colorSpace, KvColorRef** colors, int* count, int* status)
{
    guardedVoid(status, [&] {
        CORVEX_REQUIRE_POINTERS(colors, count);
        KvCxf3Stream& s = object(stream);
        const CxfGroup& g = s.existingGroup(textOf(group));
        const std::u16string& set = textOf(id);
        std::vector<const CxfColor*> list;
        list.reserve(g.objects.size());
        // Each object is skipped, refused or taken. In a group of six objects, three measured in
        // set A and three in set B, asking for A skips the last three and returns three colours.
        // An object that is in A but lacks the wanted space fails the call, since leaving it out
        // would shift the patches after it.
        for (const CxfObject& o : g.objects) {
            const CxfColor* found = nullptr;
            bool inSet = false;
            for (const CxfColor& c : o.values) {
                // Noted over all of the object's values, apart from the space, so that "in the set
                // but in another space" can be told from "not in the set".
                inSet = inSet || c.measurementId == set;
                if (!found && c.space == colorSpace && c.measurementId == set)
                    found = &c;
            }
            if (!inSet)
                continue; // an object of another set (one object per patch and set)
            if (!found)
                fail(CX_COLORSPACE_MISMATCH, "an object of group \"" + utf8(g.name) +
                                             "\" has no colour in colour space " + std::to_string(colorSpace) +
                                             " of measurement set \"" + utf8(set) + "\"");
            list.push_back(found);
        }
        // An empty list has two causes with a status of their own: a group without objects, and a
        // group whose objects all belong to other sets.
        if (list.empty())
            fail(g.objects.empty() ? CX_CXF_NO_DATA : CX_COLORSPEC_ID_NOT_FOUND,
                 g.objects.empty() ? "group \"" + utf8(g.name) + "\" holds no objects"
                                   : "no object of group \"" + utf8(g.name) + "\" has a colour of measurement set \"" +
                                         utf8(set) + "\"");
        *colors = newColorArray(list);
        *count = int(list.size());
    });
}

void KvCxf3GetColorsByColorSpace(KvStreamHandle stream, KvUniStringRef group, int colorSpace, KvColorRef** colors,
                                 int* count, int* status)
{
    // No set id is passed on, so objects are chosen by colour space alone;
    // KvCxf3GetColorsInSpaceForMeasurement is the call that also looks at the set.
    KvCxf3GetColorsInSpace(stream, group, colorSpace, colors, count, status);
}

void KvCxf3SetCalibrationStandard(KvStreamHandle stream, KvUniStringRef group, int kind, KvUniStringRef name,
                                  int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        // The kind and a missing name are refused before addGroup, so such a call does not create
        // the group.
        if (kind < 0 || kind > 2)
            failArgument(CX_BAD_PARAMETER, "kind " + std::to_string(kind) + " is outside 0-2");
        if (kind == 2 && !name)
            failArgument(CX_INVALID_PTR, "name is a null pointer, which kind 2 needs");
        CxfGroup& g = s.document.addGroup(textOf(group));
        g.hasCalibration = true;
        g.calibrationKind = kind;
        // Only kind 2 has a name of its own. For kinds 0 and 1 a name is ignored, and one stored
        // earlier is cleared.
        g.calibrationName = kind == 2 ? textOf(name) : std::u16string();
    });
}

void KvCxf3GetCalibrationStandard(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef* name, int* status)
{
    guardedVoid(status, [&] {
        requirePointer(name, "name");
        // Uses the plain lookup, so that a missing group and a group without a calibration give
        // the same status.
        const CxfGroup* g = object(stream).document.group(textOf(group));
        if (!g || !g->hasCalibration)
            fail(CX_ID_NOT_FOUND, "the document has no calibration of group \"" + utf8(textOf(group)) + "\"");
        // Kind 2 returns the stored name, kind 1 the fixed name KVGA, and kind 0 "unknown", so a
        // stored calibration always has an answer.
        if (g->calibrationKind == 2)
            *name = cxfString(g->calibrationName);
        else
            *name = cxfString(g->calibrationKind == 1 ? u"KVGA" : u"unknown");
    });
}

int KvCxf3AddData(KvStreamHandle stream, int count, const KvColorRef* measurements, const KvColorRef* targets,
                  KvProfileParamsRef params, KvUniStringRef* message, int /*flags*/, int* status)
{
    return explained<int>(status, message, 0, "patch data not added", [&] {
        KvCxf3Stream& s = object(stream);
        std::vector<CxfColor> t = colorList(targets, count);
        // Measurements are optional, and a null pointer leaves this list empty. The "Measurement"
        // group is then not replaced, so one from an earlier call stays beside the new targets.
        std::vector<CxfColor> m;
        if (measurements)
            m = colorList(measurements, count);
        // The last check before the document changes; from the next line on, the old targets are
        // gone.
        checkParams(params);
        setGroup(s.document, u"Target", std::move(t), u"");
        if (!m.empty())
            setGroup(s.document, u"Measurement", std::move(m), u"Measurement_spec");
        storeParams(s.document, params);
        return 1;
    });
}

int KvCxf3AddMeasurementDataWithCustomAttributes(KvStreamHandle stream, int count, const KvColorRef* measurements,
                                                 const KvColorRef* targets, KvProfileParamsRef params,
                                                 KvNameValueMapRef map, KvUniStringRef* message, int* status)
{
    return explained<int>(status, message, 0, "measurement data not added", [&] {
        KvCxf3Stream& s = object(stream);
        std::vector<CxfColor> t = colorList(targets, count);
        // Here the measurements are required, unlike in KvCxf3AddData: colorList refuses a null
        // pointer.
        std::vector<CxfColor> m = colorList(measurements, count);
        const NameValueList* entries = entriesOf(map);
        checkParams(params);
        setGroup(s.document, u"Target", std::move(t), u"");
        setGroup(s.document, u"Measurement", std::move(m), u"Measurement_spec");
        // The set exists because setGroup has just declared it. This call also marks it with
        // illumination 2, which KvCxf3AddData does not do.
        if (MeasurementSet* set = s.document.measurement(u"Measurement_spec"))
            set->illumination = 2;
        storeParams(s.document, params);
        if (entries)
            mergeEntries(s.document.attributes, *entries);
        return 1;
    });
}

int KvCxf3AddUvInclUvExclData(KvStreamHandle stream, int count, const KvColorRef* targets, const KvColorRef* m0,
                              const KvColorRef* m2, KvProfileParamsRef params, KvNameValueMapRef map,
                              KvUniStringRef* message, int* status)
{
    return explained<int>(status, message, 0, "UV-included and UV-excluded data not added", [&] {
        KvCxf3Stream& s = object(stream);
        // The colours, the map and the parameters are all looked up before setUvGroups replaces
        // the first group, so a bad handle in any of them leaves the stream's groups as they were.
        UvColors colors = uvColors(targets, m0, m2, count);
        const NameValueList* entries = entriesOf(map);
        checkParams(params);
        setUvGroups(s.document, u"", u"Target", std::move(colors));
        storeParams(s.document, params);
        if (entries)
            mergeEntries(s.document.attributes, *entries);
        return 1;
    });
}

int KvCxf3AddOBCData(KvStreamHandle stream, int count, const KvColorRef* targets, const KvColorRef* m0,
                     const KvColorRef* m2, int grayCount, const KvColorRef* grayTargets, const KvColorRef* grayM0,
                     const KvColorRef* grayM2, KvProfileParamsRef params, KvNameValueMapRef map,
                     KvUniStringRef* message, int* status)
{
    return explained<int>(status, message, 0, "OBC data not added", [&] {
        KvCxf3Stream& s = object(stream);
        // The chart and the gray patches have separate counts, so they may differ in length, but
        // within each the targets, M0 and M2 lists share one count.
        UvColors chart = uvColors(targets, m0, m2, count);
        UvColors gray = uvColors(grayTargets, grayM0, grayM2, grayCount);
        const NameValueList* entries = entriesOf(map);
        checkParams(params);
        // Built aside: the stream changes only when everything was taken.
        Cxf3Document d = s.document;
        setUvGroups(d, u"", u"Target", std::move(chart));
        // The prefix keeps the gray groups and their sets apart from those of the chart, which has
        // an empty prefix.
        setUvGroups(d, u"Gray", u"GrayTarget", std::move(gray));
        storeParams(d, params);
        if (entries)
            mergeEntries(d.attributes, *entries);
        s.document = std::move(d);
        return 1;
    });
}

int KvOBCDataUnMarshalFromCxf3(KvStreamHandle stream, const char* utf8, int* count, KvColorRef** targets,
                               KvColorRef** m0, KvColorRef** m2, int* grayCount, KvColorRef** grayTargets,
                               KvColorRef** grayM0, KvColorRef** grayM2, KvNameValueMapRef map,
                               KvUniStringRef* message, int* status)
{
    return explained<int>(status, message, 0, "OBC data not read", [&] {
        KvCxf3Stream& s = object(stream);
        requirePointer(utf8, "utf8");
        // All outputs and the map are checked before reread, so a missing one is reported while
        // the stream still has its former document.
        CORVEX_REQUIRE_POINTERS(count, targets, m0, m2, grayCount, grayTargets, grayM0, grayM2);
        KvNameValueMap* m = map ? &object(map) : nullptr;
        s.reread(utf8);
        // One list of targets with its two measurement lists, all of one count.
        struct Lists {
            int count = 0;
            KvColorRef* lists[3] = {nullptr, nullptr, nullptr};
        };
        // Lends three groups and requires equal counts. The first list, the targets, sets the
        // count: with 24 targets and 23 UV measurements the call fails at the second list. The
        // parameter is a reference to an array of exactly three names, so a list of another length
        // does not compile.
        const auto take = [&](const char16_t* const (&names)[3]) {
            Lists l;
            for (int i = 0; i < 3; ++i) {
                int n = 0;
                l.lists[i] = lend(s, names[i], &n);
                if (i == 0)
                    l.count = n;
                else if (n != l.count)
                    fail(CX_CXF_MARSHAL_DATA_SIZE_MISMATCH, "colour group \"" + corvex::utf8(names[i]) + "\" holds " +
                                                            std::to_string(n) + " colours, the first of its lists " +
                                                            std::to_string(l.count));
            }
            return l;
        };
        static const char16_t* const chartNames[3] = {u"Target", u"UVMeasurement", u"VISMeasurement"};
        static const char16_t* const grayNames[3] = {u"GrayTarget", u"GrayUVMeasurement", u"GrayVISMeasurement"};
        // The map and the outputs are written only after both triples were taken. A missing gray
        // group therefore leaves the caller's variables unset, although the chart was already
        // lent.
        const Lists chart = take(chartNames);
        const Lists gray = take(grayNames);
        if (m)
            mergeEntries(m->entries, s.document.attributes);
        *count = chart.count;
        *targets = chart.lists[0];
        *m0 = chart.lists[1];
        *m2 = chart.lists[2];
        *grayCount = gray.count;
        *grayTargets = gray.lists[0];
        *grayM0 = gray.lists[1];
        *grayM2 = gray.lists[2];
        return 1;
    });
}

KvUniStringRef KvPrinterQAWorkflowMarshalToCxf3(int wedgeCount, const KvColorRef* wedgeTargets,
                                               const KvColorRef* wedgeM2, int referenceCount,
                                               const KvColorRef* referenceTargets, const KvColorRef* referenceM2,
                                               KvNameValueMapRef map, KvUniStringRef* message, int* status)
{
    return explained<KvUniStringRef>(status, message, nullptr, "printer QA workflow not written", [&] {
        // A negative count is an error while 0 means "leave this set out", so the two have to be
        // told apart before addSet runs.
        if (wedgeCount < 0 || referenceCount < 0)
            failArgument(CX_BAD_PARAMETER, "wedgeCount " + std::to_string(wedgeCount) + " or referenceCount " +
                                           std::to_string(referenceCount) + " is negative");
        const NameValueList* entries = entriesOf(map);
        // The document is local and no stream takes part, so a failure leaves nothing behind but
        // the message and the status.
        Cxf3Document d;
        // A set of count 0 is left out; its measurements are optional (a set not measured yet).
        const auto addSet = [&](const std::u16string& targetGroup, const std::u16string& measuredGroup, int count,
                                const KvColorRef* targets, const KvColorRef* m2) {
            // This return is needed because colorList refuses a count of 0. With both counts 0 the
            // text still gets written, without any groups.
            if (count == 0)
                return;
            setGroup(d, targetGroup, colorList(targets, count), u"");
            if (m2) {
                const std::u16string set = measuredGroup + u"_spec";
                setGroup(d, measuredGroup, colorList(m2, count), set);
                // Both lookups find the set that setGroup declared on the line before. These are
                // the same two values that setUvGroups gives its UV-excluded set.
                d.measurement(set)->illumination = 2;
                d.measurement(set)->filterType = 2;
            }
        };
        addSet(u"ControlWedgeTarget", u"ControlWedgeMeasurement", wedgeCount, wedgeTargets, wedgeM2);
        addSet(u"ReferenceTarget", u"ReferenceMeasurement", referenceCount, referenceTargets, referenceM2);
        if (entries)
            mergeEntries(d.attributes, *entries);
        // The document's UTF-8 bytes become a UTF-16 string, whose handle the caller has to
        // release.
        return cxfString(utf16(writeCxf3(d).toStdString()));
    });
}

int KvPrinterQAWorkflowUnMarshalFromCxf3(KvStreamHandle stream, const char* utf8, int* wedgeCount,
                                         KvColorRef** wedgeTargets, KvColorRef** wedgeM2, int* referenceCount,
                                         KvColorRef** referenceTargets, KvColorRef** referenceM2,
                                         KvNameValueMapRef map, KvUniStringRef* message, int* status)
{
    return explained<int>(status, message, 0, "printer QA workflow not read", [&] {
        KvCxf3Stream& s = object(stream);
        requirePointer(utf8, "utf8");
        CORVEX_REQUIRE_POINTERS(wedgeCount, wedgeTargets, wedgeM2, referenceCount, referenceTargets, referenceM2);
        KvNameValueMap* m = map ? &object(map) : nullptr;
        s.reread(utf8);
        // The wedge is required; the reference and both measurement lists are optional, but a
        // measurement list holds one colour per target.
        if (!present(s, u"ControlWedgeTarget"))
            fail(CX_COLORGROUP_ID_NOT_FOUND, "the document has no colour group \"ControlWedgeTarget\"");
        // The defaults describe a set that is absent: count 0 and null lists. They reach the
        // caller unchanged for a document without a reference.
        struct Set {
            int count = 0;
            KvColorRef* targets = nullptr;
            KvColorRef* m2 = nullptr;
        };
        // Measurements are read only when their targets are present; without targets a measured
        // group is passed over without an error. Targets alone give a null m2, which tells the
        // caller that the set was not measured.
        const auto take = [&](const std::u16string& targetGroup, const std::u16string& measuredGroup) {
            Set set;
            if (!present(s, targetGroup))
                return set;
            set.targets = lend(s, targetGroup, &set.count);
            if (present(s, measuredGroup)) {
                int n = 0;
                set.m2 = lend(s, measuredGroup, &n);
                if (n != set.count)
                    fail(CX_CXF_MARSHAL_DATA_SIZE_MISMATCH, "colour group \"" + corvex::utf8(measuredGroup) +
                                                            "\" holds " + std::to_string(n) +
                                                            " colours, its targets \"" + corvex::utf8(targetGroup) +
                                                            "\" " + std::to_string(set.count));
            }
            return set;
        };
        const Set wedge = take(u"ControlWedgeTarget", u"ControlWedgeMeasurement");
        const Set reference = take(u"ReferenceTarget", u"ReferenceMeasurement");
        // Merged after both sets were taken, so a count mismatch does not leave the document's
        // attributes in the caller's map.
        if (m)
            mergeEntries(m->entries, s.document.attributes);
        *wedgeCount = wedge.count;
        *wedgeTargets = wedge.targets;
        *wedgeM2 = wedge.m2;
        *referenceCount = reference.count;
        *referenceTargets = reference.targets;
        *referenceM2 = reference.m2;
        return 1;
    });
}

int KvPatchDataWithCustomAttributesUnmarshalFromCxf3(KvStreamHandle stream, const char* utf8, KvColorRef** targets,
                                                     int* count, int* extra, KvNameValueMapRef map,
                                                     KvUniStringRef* message, int* status)
{
    return explained<int>(status, message, 0, "patch data not read", [&] {
        KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(utf8, targets, count);
        KvNameValueMap* m = map ? &object(map) : nullptr;
        s.reread(utf8);
        // Lent into locals first, so that the caller's variables are written only once nothing can
        // fail any more.
        int n = 0;
        KvColorRef* t = lend(s, u"Target", &n);
        if (m)
            mergeEntries(m->entries, s.document.attributes);
        *targets = t;
        *count = n;
        // The output is optional and always becomes 0.
        if (extra)
            *extra = 0;
        return 1;
    });
}

int KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(KvStreamHandle stream, const char* utf8,
                                                          KvColorRef** measurements, KvColorRef** targets, int* count,
                                                          int /*flags*/, KvNameValueMapRef map, KvUniStringRef* message,
                                                          int* status)
{
    return explained<int>(status, message, 0, "measurement data not read", [&] {
        KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(utf8, measurements, targets, count);
        KvNameValueMap* m = map ? &object(map) : nullptr;
        s.reread(utf8);
        int nt = 0, nm = 0;
        // Both groups are required here: lend fails when either is missing or empty, unlike in
        // KvDataUnmarshalFromCxf3, where each may be absent.
        KvColorRef* t = lend(s, u"Target", &nt);
        KvColorRef* meas = lend(s, u"Measurement", &nm);
        if (nt != nm)
            fail(CX_CXF_MARSHAL_DATA_SIZE_MISMATCH, "colour group \"Measurement\" holds " + std::to_string(nm) +
                                                    " colours, its targets \"Target\" " + std::to_string(nt));
        if (m)
            mergeEntries(m->entries, s.document.attributes);
        *targets = t;
        *measurements = meas;
        *count = nt;
        return 1;
    });
}

int KvDataUnmarshalFromCxf3(KvStreamHandle stream, const char* utf8, KvColorRef** measurements, KvColorRef** inks,
                            int* count, KvProfileParamsRef* params, KvUniStringRef* message,
                            KvCxf3ProcessFileParamsRef processParams, int* status)
{
    return explained<int>(status, message, 0, "workflow data not read", [&] {
        KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(utf8, measurements, inks, count, params);
        // The group chosen in the process parameters takes the place of "Measurement"; an empty
        // choice keeps the default. It is looked up before reread, so a bad handle is reported
        // before the stream's document is replaced.
        std::u16string measured = u"Measurement";
        if (processParams && !object(processParams).selectedGroup.empty())
            measured = object(processParams).selectedGroup;
        s.reread(utf8);
        int nt = 0, nm = 0;
        // Either group may be missing, and its list is then null. The counts are compared only
        // when both are there, and the reported count is the targets' if there are any, else the
        // measurements'. A document with 24 measurements and no "Target" gives null inks and count
        // 24; one with neither gives two null lists and count 0, still a success.
        KvColorRef* t = present(s, u"Target") ? lend(s, u"Target", &nt) : nullptr;
        KvColorRef* m = present(s, measured) ? lend(s, measured, &nm) : nullptr;
        if (t && m && nt != nm)
            fail(CX_CXF_MARSHAL_DATA_SIZE_MISMATCH, "colour group \"" + corvex::utf8(measured) + "\" holds " +
                                                    std::to_string(nm) + " colours, its targets \"Target\" " +
                                                    std::to_string(nt));
        std::unique_ptr<KvProfileParams> p;
        // Takes the first printer parameters and skips other kinds. Having none is not an error:
        // *params is then null.
        for (const ParamsData& stored : s.document.params)
            if (stored.kind == KV_PARAMS_PRINTER) {
                p = std::make_unique<KvProfileParams>();
                p->data = stored;
                break;
            }
        if (p && !s.document.attributes.empty()) {
            // The document's attributes go into the copy made above, so the caller finds them with
            // the parameters while the stream's document stays as it was read.
            mergeEntries(p->data.attributes, s.document.attributes);
            p->data.hasAttributes = true;
        }
        // The handle is made last, after the steps that can fail, and belongs to the caller, while
        // the two colour arrays stay the stream's.
        KvProfileParamsRef handle = p ? newHandle(std::move(p)) : nullptr;
        *measurements = m;
        *inks = t;
        *count = t ? nt : nm;
        *params = handle;
        return 1;
    });
}

KvUniStringRef KvMarshalProfileParamsToCxf3(KvProfileParamsRef params, KvUniStringRef* message, int* status)
{
    return explained<KvUniStringRef>(status, message, nullptr, "parameters not written", [&] {
        // A fresh document with only these parameters, so the text carries nothing from any
        // stream.
        Cxf3Document d;
        d.params.push_back(object(params).data);
        return cxfString(utf16(writeCxf3(d).toStdString()));
    });
}

KvProfileParamsRef KvUnmarshalProfileParamsFromCxf3(KvStreamHandle stream, const char* utf8, KvUniStringRef* message,
                                                    int* status)
{
    return explained<KvProfileParamsRef>(status, message, nullptr, "parameters not read", [&] {
        KvCxf3Stream& s = object(stream);
        requirePointer(utf8, "utf8");
        s.reread(utf8);
        // Any kind of parameters will do: the first stored entry is returned, and the caller has
        // to look at its kind. Further entries stay in the stream and can be had by kind with
        // KvCxf3GetProfileParams.
        if (s.document.params.empty())
            fail(CX_CXF_NO_DATA, "the document holds no parameters");
        auto p = std::make_unique<KvProfileParams>();
        p->data = s.document.params.front();
        return newHandle(std::move(p));
    });
}

KvStreamHandle KvCxf3ProfileOpenStream(KvUniStringRef path, int* status)
{
    return guarded<KvStreamHandle>(status, nullptr, [&] {
        // The inner call gets a status of its own. Its failure is thrown again with its reason, so
        // that this call stops and reports the same status instead of going on with an unusable
        // string.
        int local = CX_SUCCESS;
        KvUniStringRef text = KvProfileGetCxfDataBuffer(path, &local);
        if (local != CX_SUCCESS)
            fail(local, KvLastErrorReason());
        // The text is copied out before the handle is released, as textOf only refers into the
        // string object.
        std::string utf8 = corvex::utf8(textOf(text));
        KvUniStringRelease(text);
        // Held by a unique_ptr until newHandle takes it, so a text that cannot be parsed leaves no
        // half-made stream behind.
        auto s = std::make_unique<KvCxf3Stream>();
        s->document = readCxf3(QByteArray::fromStdString(utf8));
        // Kept beside the parsed document because KvCxf3ProfileGetCxfData returns this text.
        s->text = utf8;
        return newHandle(std::move(s));
    });
}

int KvCxf3ProfileGetVersionInfo(KvStreamHandle stream, KvUniStringRef* creator, KvUniStringRef* application,
                                KvUniStringRef* applicationVersion, int* status)
{
    return guarded<int>(status, 0, [&] {
        const KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(creator, application, applicationVersion);
        // All three strings are made before any output is set, so the caller never sees only some
        // of them filled.
        KvUniStringRef c = cxfString(s.document.creator);
        KvUniStringRef a = cxfString(s.document.application);
        KvUniStringRef v = cxfString(s.document.applicationVersion);
        *creator = c;
        *application = a;
        *applicationVersion = v;
        return 1;
    });
}

KvUniStringRef KvCxf3ProfileGetCxfData(KvStreamHandle stream, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        const KvCxf3Stream& s = object(stream);
        // Returns the stored text, not a new writing of the document: colours or attributes added
        // to the stream since do not show in it. KvCxf3WriteStream writes the document as it is
        // now. A stream that was only opened has no text and fails here.
        if (s.text.empty())
            fail(CX_CXF_NO_DATA, "the stream has parsed no CxF3 text");
        return cxfString(utf16(s.text));
    });
}

} // extern "C"
