// The C interface of the test chart generator (CorvexChart.h).
#include "CorvexChart.h"

#include "ChartFiles.h"
#include "ChartGenerator.h"
#include "ChartRaster.h"
#include "EngineObjects.h"
#include "PatchSpread.h"

#include <cmath>
#include <locale>
#include <sstream>

using namespace corvex;
using namespace corvex::chart;

namespace {

constexpr int kMaxPatches = 100000;
// Both image limits apply: sides alone would admit 400 million pixels, the pixel limit cuts that
// to 64 million. An image 20000 wide can thus be at most 3200 high.
constexpr int kMaxImageSide = 20000;
constexpr long long kMaxImagePixels = 64LL * 1000 * 1000;
// Text lengths here and for ink names count UTF-16 code units, so a character outside the basic
// plane counts as two.
constexpr std::size_t kMaxTextLength = 1000;
constexpr std::size_t kMaxInkNameLength = 63;

// Returns a copy, so that the generator's settings keep their own text and do not refer to the
// caller's string object.
std::u16string textOf(KvUniStringRef string)
{
    const std::u16string& text = object(string).text;
    if (text.size() > kMaxTextLength)
        failArgument(CX_BAD_PARAMETER, "a text of " + std::to_string(text.size()) + " characters is longer than " +
                                       std::to_string(kMaxTextLength));
    return text;
}

// Both bounds are allowed values. The finite test is needed for NaN, which compares false with
// either bound and would otherwise pass as being in range.
void requireRange(double value, double low, double high, const char* name)
{
    if (!std::isfinite(value) || value < low || value > high)
        failArgument(CX_OUT_OF_RANGE, std::string(name) + " " + numberText(value) + " is outside " + numberText(low) +
                                          "-" + numberText(high));
}

// Common path of the setters: resolve the handle, let body check and store, then call changed(). A
// check that fails inside body leaves before changed(), so bodies validate all their arguments
// before the first assignment; otherwise a refused call would leave half of its settings stored.
// The default for entry is evaluated at the call, so it carries the name of the exported function
// and not of this helper.
template <typename F>
void setting(KvTestChartGeneratorRef generator, int* status, F&& body, const char* entry = __builtin_FUNCTION())
{
    guardedVoid(status, [&] {
        KvTestChartGenerator& g = object(generator);
        body(g);
        g.changed();
    }, entry);
}

// Common path of the getters that return one number; -1 is the result passed to guarded for a call
// that fails. Like setting, it takes the exported function's name through the default argument.
template <typename R, typename F>
R getter(KvTestChartGeneratorRef generator, int* status, F&& body, const char* entry = __builtin_FUNCTION())
{
    return guarded<R>(status, R(-1), [&] { return body(object(generator)); }, entry);
}

// The classic locale keeps the decimal separator a point whatever the program's global locale is,
// since readers parse these values as text. The stream's default precision leaves six significant
// digits: 12.3456789 becomes 12.3457.
std::string number(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << float(value);
    return out.str();
}

} // namespace

extern "C" {

KvTestChartGeneratorRef KvTestChartGeneratorCreate(const KvColorRef* colors, int count, int* status)
{
    return guarded<KvTestChartGeneratorRef>(status, nullptr, [&] {
        requirePointer(colors, "colors");
        // Has to come before colors[0] is read below: a count of at least 1 is what makes the
        // first colour exist.
        if (count < 1 || count > kMaxPatches)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-" +
                                           std::to_string(kMaxPatches));
        auto generator = std::make_unique<KvTestChartGenerator>();
        // The first colour decides the space and the channel number for the whole chart; the loop
        // below holds every other colour to it.
        generator->space = object(colors[0]).space;
        generator->channels = deviceChannels(generator->space);
        if (generator->channels == 0)
            failArgument(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(generator->space) +
                                                     " of the first colour is no device space a chart prints");
        generator->count = count;
        // The casts make the product a std::size_t before it is multiplied out.
        generator->values.reserve(std::size_t(count) * std::size_t(generator->channels));
        for (int i = 0; i < count; ++i) {
            const KvColor& color = object(colors[i]);
            // Checked before the values are read, because the inner loop takes the channel count
            // of the first colour's space for this colour too.
            if (color.space != generator->space)
                failArgument(CX_COLORSPACE_MISMATCH, "colour " + std::to_string(i) +
                                                     " is not in the first colour's space");
            // Values are stored patch after patch without gaps: channel c of patch i is at i *
            // channels + c, so in a four-channel chart patch 2 starts at 8.
            for (int c = 0; c < generator->channels; ++c)
                generator->values.push_back(color.values[std::size_t(c)]);
        }
        generator->changed();
        // Until here the unique_ptr owns the generator, so a colour refused in the loop frees it.
        // The caller then ends the handle's life with KvTestChartGeneratorRelease.
        return newHandle(std::move(generator));
    });
}

void KvTestChartGeneratorRelease(KvTestChartGeneratorRef generator)
{
    releaseHandle(generator);
}

void KvTestChartGeneratorSetTestChartName(KvTestChartGeneratorRef generator, KvUniStringRef name, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) { g.settings.name = textOf(name); });
}

void KvTestChartGeneratorSetInfoFormat(KvTestChartGeneratorRef generator, KvUniStringRef format, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) { g.settings.infoFormat = textOf(format); });
}

void KvTestChartGeneratorSetCopyrightString(KvTestChartGeneratorRef generator, KvUniStringRef text, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) { g.settings.copyright = textOf(text); });
}

void KvTestChartGeneratorSetInstrumentLayoutType(KvTestChartGeneratorRef generator, int layout, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        // Getters below dereference layoutRules(g.settings.layout) without a null test. They rely
        // on this check letting no unknown layout into the settings.
        if (!layoutRules(layout))
            failArgument(CX_OUT_OF_RANGE, "instrument layout " + std::to_string(layout) + " is no known layout");
        g.settings.layout = layout;
    });
}

void KvTestChartGeneratorSetPaperOrientation(KvTestChartGeneratorRef generator, int orientation, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        if (orientation != 0 && orientation != 1)
            failArgument(CX_OUT_OF_RANGE, "orientation " + std::to_string(orientation) +
                                          " is neither 0 (portrait) nor 1 (landscape)");
        g.settings.orientation = orientation;
    });
}

void KvTestChartGeneratorSetPaperFormat(KvTestChartGeneratorRef generator, int format, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        double w, h;
        // Format 0 stands for the custom page size of KvTestChartGeneratorSetPageDimensions, which
        // has no entry to look up. For other formats w and h are filled only to learn whether the
        // format exists; the sizes themselves are not used here.
        if (format != 0 && !paperSize(format, w, h))
            failArgument(CX_OUT_OF_RANGE, "paper format " + std::to_string(format) + " is no known format");
        g.settings.paperFormat = format;
    });
}

void KvTestChartGeneratorSetPageDimensions(KvTestChartGeneratorRef generator, double width, double height,
                                           int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        // Both sides are checked before either is stored, so a bad height does not leave a new
        // width behind.
        requireRange(width, 5.0, 200.0, "width");
        requireRange(height, 5.0, 200.0, "height");
        // Callers give centimetres, the settings hold millimetres: a width of 21.0 is stored as
        // 210.0.
        g.settings.customWidth = width * 10.0;
        g.settings.customHeight = height * 10.0;
        // Switches to the custom size. Choosing a named format later leaves customWidth and
        // customHeight as they are, so going back to format 0 finds them again.
        g.settings.paperFormat = 0;
    });
}

void KvTestChartGeneratorSetPrintMargins(KvTestChartGeneratorRef generator, double top, double bottom,
                                         double left, double right, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        for (double margin : {top, bottom, left, right})
            requireRange(margin, 0.0, 10.0, "margin");
        // The margins are measured against the page as it is set at this moment, so a caller who
        // wants another paper size or orientation should set that first.
        const Layout& l = g.tryLayout();
        // Sums are in millimetres. On a page 210 wide, left 8.0 and right 8.0 cm leave 210 - 160 =
        // 50 and pass; a right margin of 8.1 leaves 49 and is refused.
        if (l.pageWidth - (left + right) * 10.0 < 50.0 || l.pageHeight - (top + bottom) * 10.0 < 50.0)
            failArgument(CX_OUT_OF_RANGE, "the margins leave less than 50 mm of the page across or down");
        g.settings.marginTop = top * 10.0;
        g.settings.marginBottom = bottom * 10.0;
        g.settings.marginLeft = left * 10.0;
        g.settings.marginRight = right * 10.0;
    });
}

void KvTestChartGeneratorSetTableReach(KvTestChartGeneratorRef generator, double width, double height, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        // Unlike the page size and the margins, the reach is stored as given, without the factor
        // of ten.
        requireRange(width, 100.0, 2000.0, "width");
        requireRange(height, 100.0, 2000.0, "height");
        g.settings.tableReachWidth = width;
        g.settings.tableReachHeight = height;
    });
}

void KvTestChartGeneratorSetDSCATightMargins(KvTestChartGeneratorRef generator, int tight, int* status)
{
    // Any nonzero value switches this on, as for the barcode below; the compression setter is
    // stricter and takes just 0 or 1.
    setting(generator, status, [&](KvTestChartGenerator& g) { g.settings.tightMargins = tight != 0; });
}

void KvTestChartGeneratorSetDSCABarcode(KvTestChartGeneratorRef generator, int enabled, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) { g.settings.barcode = enabled != 0; });
}

void KvTestChartGeneratorSetPatchWidthPercent(KvTestChartGeneratorRef generator, double percent, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        requireRange(percent, 0.0, 100.0, "percent");
        g.settings.patchWidthPercent = percent;
    });
}

void KvTestChartGeneratorSetPatchHeightPercent(KvTestChartGeneratorRef generator, double percent, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        requireRange(percent, 0.0, 100.0, "percent");
        g.settings.patchHeightPercent = percent;
    });
}

void KvChartGeneratorSetHeaderEdgePercent(KvTestChartGeneratorRef generator, int percent, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        // An integer cannot be NaN or infinite, so plain comparisons do here what requireRange
        // does for the patch percentages.
        if (percent < 0 || percent > 100)
            failArgument(CX_OUT_OF_RANGE, "percent " + std::to_string(percent) + " is outside 0-100");
        g.settings.headerPercent = percent;
    });
}

void KvChartGenerationSetNChannelsColorValues(KvTestChartGeneratorRef generator, const KvUniStringRef* names,
                                              const KvColorRef* colors, int count, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        // A chart without extra inks refuses the call even with count 0. Passing this test also
        // fixes how many entries of names and colors are read below.
        if (count != g.extraInks() || count == 0)
            failArgument(CX_WRONG_NUM_COMP, "count " + std::to_string(count) + " is not the chart's " +
                                            std::to_string(g.extraInks()) + " extra inks");
        CORVEX_REQUIRE_POINTERS(names, colors);
        // Names and colours are gathered in locals and moved into the settings after the last
        // entry has passed. A bad entry in the middle therefore leaves the earlier ink list whole,
        // and the two vectors stay of equal length.
        std::vector<std::u16string> inkNames;
        std::vector<std::array<double, 3>> inkLab;
        for (int i = 0; i < count; ++i) {
            const std::u16string name = object(names[i]).text;
            const KvColor& color = object(colors[i]);
            if (color.space != KV_CS_LAB)
                failArgument(CX_COLORSPACE_MISMATCH, "ink colour " + std::to_string(i) + " is not Lab");
            if (name.empty() || name.size() > kMaxInkNameLength)
                failArgument(CX_BAD_PARAMETER, "ink name " + std::to_string(i) + " is empty or longer than " +
                                               std::to_string(kMaxInkNameLength) + " characters");
            // Cyan, Magenta, Yellow and Black are the process inks; None and All have a special
            // meaning as colorant names in PostScript and PDF. The comparison is exact, so "cyan"
            // in small letters is accepted.
            for (const char16_t* reserved : {u"Cyan", u"Magenta", u"Yellow", u"Black", u"None", u"All"}) {
                if (name == reserved)
                    failArgument(CX_BAD_PARAMETER, "ink name \"" + utf8(name) + "\" is reserved");
            }
            // Compares with the entries already accepted in this call, not with the names stored
            // earlier, so the same list can be set again.
            for (const std::u16string& other : inkNames) {
                if (other == name)
                    failArgument(CX_BAD_PARAMETER, "ink name \"" + utf8(name) + "\" is given twice");
            }
            inkNames.push_back(name);
            inkLab.push_back({{color.values[0], color.values[1], color.values[2]}});
        }
        g.settings.inkNames = std::move(inkNames);
        g.settings.inkLab = std::move(inkLab);
    });
}

void KvChartGeneratorSetGamutWarning(KvTestChartGeneratorRef generator, const int* markers, int count, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        // Null with count 0 removes the markers. The return leaves just this lambda, so setting
        // still calls changed(). A non-null pointer with count 0 falls through to the next test
        // and is refused, because a chart has at least one patch.
        if (count == 0 && !markers) {
            g.settings.gamutMarkers.clear();
            return;
        }
        if (!markers || count != g.count)
            failArgument(CX_BAD_PARAMETER, "markers is null or count " + std::to_string(count) +
                                           " is not the chart's " + std::to_string(g.count) + " patches");
        // All markers are checked before any is stored, so a bad one leaves the previous set in
        // place.
        for (int i = 0; i < count; ++i) {
            if (markers[i] < 0 || markers[i] > 2)
                failArgument(CX_OUT_OF_RANGE, "marker " + std::to_string(i) + " is " + std::to_string(markers[i]) +
                                              ", outside 0-2");
        }
        // Copies the array; the caller may free or change its own afterwards.
        g.settings.gamutMarkers.assign(markers, markers + count);
    });
}

void KvTestChartGeneratorSetImageCompression(KvTestChartGeneratorRef generator, int lzw, int* status)
{
    setting(generator, status, [&](KvTestChartGenerator& g) {
        if (lzw != 0 && lzw != 1)
            failArgument(CX_OUT_OF_RANGE, "lzw " + std::to_string(lzw) + " is neither 0 nor 1");
        g.settings.lzw = lzw == 1;
    });
}

double KvTestChartGeneratorGetPatchWidthAbsolute(KvTestChartGeneratorRef generator, int* status)
{
    // Layout lengths are in millimetres and the interface reports centimetres: a patch 8 mm wide
    // is returned as 0.8. The other lengths returned by the getters below are divided by ten for
    // the same reason.
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.layout().patchWidth / 10.0; });
}

double KvTestChartGeneratorGetPatchHeightAbsolute(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.layout().patchHeight / 10.0; });
}

double KvTestChartGeneratorGetPatchWidthPercent(KvTestChartGeneratorRef generator, int* status)
{
    // Returns the percentage as it was set, without working out a layout; the absolute size is
    // what depends on the page.
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.settings.patchWidthPercent; });
}

double KvTestChartGeneratorGetPatchHeightPercent(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.settings.patchHeightPercent; });
}

double KvTestChartGeneratorGetMinimalPatchWidth(KvTestChartGeneratorRef generator, int* status)
{
    // The smallest and largest patch sizes come from the rules of the chosen instrument layout, so
    // they follow a change of layout type and not of paper or margins.
    return getter<double>(generator, status,
                          [](KvTestChartGenerator& g) { return layoutRules(g.settings.layout)->minWidth / 10.0; });
}

double KvTestChartGeneratorGetMaximumPatchWidth(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status,
                          [](KvTestChartGenerator& g) { return layoutRules(g.settings.layout)->maxWidth / 10.0; });
}

double KvTestChartGeneratorGetMinimalPatchHeight(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status,
                          [](KvTestChartGenerator& g) { return layoutRules(g.settings.layout)->minHeight / 10.0; });
}

double KvTestChartGeneratorGetMaximumPatchHeight(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status,
                          [](KvTestChartGenerator& g) { return layoutRules(g.settings.layout)->maxHeight / 10.0; });
}

int KvChartGeneratorGetHeaderEdgePercent(KvTestChartGeneratorRef generator, int* status)
{
    return getter<int>(generator, status, [](KvTestChartGenerator& g) { return g.settings.headerPercent; });
}

double KvTestChartGeneratorGetHeaderEdgeAbsolute(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.layout().header / 10.0; });
}

double KvTestChartGeneratorGetMinimumHeaderEdgeSize(KvTestChartGeneratorRef generator, int* status)
{
    // Header limits are read from the computed layout, whereas the patch size limits above come
    // straight from the instrument's rules.
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.layout().headerMin / 10.0; });
}

double KvTestChartGeneratorGetMaximumHeaderEdgeSize(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.layout().headerMax / 10.0; });
}

int KvTestChartGeneratorGetNumberOfPages(KvTestChartGeneratorRef generator, int* status)
{
    return getter<int>(generator, status, [](KvTestChartGenerator& g) { return g.layout().pages; });
}

int KvTestChartGeneratorGetStripCount(KvTestChartGeneratorRef generator, int* status)
{
    return getter<int>(generator, status, [](KvTestChartGenerator& g) { return g.layout().strips; });
}

double KvTestChartGeneratorGetPrintablePaperWidth(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status, [](KvTestChartGenerator& g) {
        const Layout& l = g.tryLayout();
        // Page less both side margins, then to centimetres: a 210 mm page with margins of 10 mm
        // each gives (210 - 10 - 10) / 10 = 19.
        return (l.pageWidth - g.settings.marginLeft - g.settings.marginRight) / 10.0;
    });
}

double KvTestChartGeneratorGetPrintablePaperHeight(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status, [](KvTestChartGenerator& g) {
        const Layout& l = g.tryLayout();
        return (l.pageHeight - g.settings.marginTop - g.settings.marginBottom) / 10.0;
    });
}

double KvTestChartGeneratorGetAbsolutePaperWidth(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.tryLayout().pageWidth / 10.0; });
}

double KvTestChartGeneratorGetAbsolutePaperHeight(KvTestChartGeneratorRef generator, int* status)
{
    return getter<double>(generator, status, [](KvTestChartGenerator& g) { return g.tryLayout().pageHeight / 10.0; });
}

int KvTestChartGeneratorGetPaperOrientation(KvTestChartGeneratorRef generator, int* status)
{
    return getter<int>(generator, status, [](KvTestChartGenerator& g) { return g.settings.orientation; });
}

int KvTestChartGeneratorGetDimensionsUnit(KvTestChartGeneratorRef generator, int* status)
{
    // The answer does not depend on the generator, yet the call still resolves the handle like
    // every other getter.
    return getter<int>(generator, status, [](KvTestChartGenerator&) { return 0; });
}

void KvTestChartGeneratorGetPrintMargins(KvTestChartGeneratorRef generator, double* top, double* bottom,
                                         double* left, double* right, int* status)
{
    guardedVoid(status, [&] {
        const KvTestChartGenerator& g = object(generator);
        // All four pointers are checked before the first write, so a call with a null one changes
        // none of the caller's variables.
        CORVEX_REQUIRE_POINTERS(top, bottom, left, right);
        *top = g.settings.marginTop / 10.0;
        *bottom = g.settings.marginBottom / 10.0;
        *left = g.settings.marginLeft / 10.0;
        *right = g.settings.marginRight / 10.0;
    });
}

int KvTestChartGeneratorGetNumberPatchRows(KvTestChartGeneratorRef generator, int* status)
{
    return getter<int>(generator, status, [](KvTestChartGenerator& g) { return g.layout().rows; });
}

int KvTestChartGeneratorGetNumberPatchColumns(KvTestChartGeneratorRef generator, int* status)
{
    return getter<int>(generator, status, [](KvTestChartGenerator& g) { return g.layout().columns; });
}

int KvTestChartGeneratorGetMaximumNumberPatchRows(KvTestChartGeneratorRef generator, int* status)
{
    return getter<int>(generator, status, [](KvTestChartGenerator& g) { return g.layout().maxRows; });
}

void KvTestChartGeneratorGetPatchPlacement(KvTestChartGeneratorRef generator, int index, int* page, double* x,
                                           double* y, double* width, double* height, int* status)
{
    guardedVoid(status, [&] {
        const KvTestChartGenerator& g = object(generator);
        // Patch indexes start at 0 and follow the order of the colours given to
        // KvTestChartGeneratorCreate.
        if (index < 0 || index >= g.count)
            failArgument(CX_OUT_OF_RANGE, "patch index " + std::to_string(index) + " is outside 0-" +
                                          std::to_string(g.count - 1));
        // The casts give the int and double pointers one common type, which a braced list in a
        // range-for needs. As with the margins, nothing is written until every pointer has passed.
        for (const void* out : {static_cast<const void*>(page), static_cast<const void*>(x),
                                static_cast<const void*>(y), static_cast<const void*>(width),
                                static_cast<const void*>(height)})
            requirePointer(out, "out");
        // The generator fills locals in millimetres; the outputs are then set in centimetres.
        int p = 0;
        Rect r;
        g.placement(index, p, r);
        *page = p;
        *x = r.x / 10.0;
        *y = r.y / 10.0;
        *width = r.w / 10.0;
        *height = r.h / 10.0;
    });
}

void KvTestChartGeneratorGetPatchCell(KvTestChartGeneratorRef generator, int index, int* page, int* row,
                                      int* column, int* status)
{
    guardedVoid(status, [&] {
        const KvTestChartGenerator& g = object(generator);
        if (index < 0 || index >= g.count)
            failArgument(CX_OUT_OF_RANGE, "patch index " + std::to_string(index) + " is outside 0-" +
                                          std::to_string(g.count - 1));
        for (const void* out : {static_cast<const void*>(page), static_cast<const void*>(row),
                                static_cast<const void*>(column)})
            requirePointer(out, "out");
        // Same scheme as the placement above, but it reports the patch's grid position instead of
        // its rectangle, so no unit conversion follows.
        int p = 0, r = 0, c = 0;
        g.cell(index, p, r, c);
        *page = p;
        *row = r;
        *column = c;
    });
}

KvNameValueMapRef KvChartGenerationGetTabroTestChartInfo(KvTestChartGeneratorRef generator, int* status)
{
    return guarded<KvNameValueMapRef>(status, nullptr, [&] {
        const KvTestChartGenerator& g = object(generator);
        // Tested before the layout is asked for, so a chart for another kind of instrument gets
        // this error first.
        if (!layoutRules(g.settings.layout)->chartReader)
            failArgument(CX_INVALID_TABRO_TARGET, "the chart's instrument layout has no chart reader information");
        const Layout& l = g.layout();
        auto map = std::make_unique<KvNameValueMap>();
        // Entries are appended in the order of the calls below, and both key and value are stored
        // as UTF-16 text.
        auto add = [&](const char* key, const std::string& value) { map->entries.emplace_back(utf16(key), utf16(value)); };
        add("NumberOfRows", std::to_string(l.rows));
        add("NumberOfColumns", std::to_string(l.columns));
        // Lengths in this map stay in millimetres, unlike those of the getters.
        add("ChartSizeX", number(l.chartWidth));
        // The bar spans all patch columns: 20 columns of 8 mm patches give 160.
        add("BarSizeX", number(l.columns * l.patchWidth));
        add("BarSizeY", number(kReaderBarHeight));
        add("DistancePaperEdgeToBar", number(kReaderEdgeToBar));
        // Half a patch height is added because the distance runs to the middle of the first patch
        // row, not to its upper edge.
        add("DistanceBarToFirstLine", number(kReaderBarToPatches + l.patchHeight / 2));
        // At each side the chart width is shortened by the marker-to-patch distance less half a
        // marker width. With made-up sizes of 200, 12 and 4 mm this gives 200 - 2 * (12 - 2) =
        // 180.
        add("MarkerDistance", number(l.chartWidth - 2 * (kReaderMarkerPatchDistance - kReaderMarkerWidth / 2)));
        add("PatchSizeX", number(l.patchWidth));
        add("PatchSizeY", number(l.patchHeight));
        add("MarkerPatchDistance", number(kReaderMarkerPatchDistance));
        return newHandle(std::move(map));
    });
}

KvTestChartImageRef KvTestChartImageCreate(KvTestChartGeneratorRef generator, int page, int width, int height,
                                           int* status)
{
    return guarded<KvTestChartImageRef>(status, nullptr, [&] {
        const KvTestChartGenerator& g = object(generator);
        // Sides are tested before the product, so zero and negative sizes never reach the
        // multiplication.
        if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide
            || (long long)width * height > kMaxImagePixels)
            failArgument(CX_OUT_OF_RANGE, "image size " + std::to_string(width) + " x " + std::to_string(height) +
                                          " is outside 1-" + std::to_string(kMaxImageSide) + " a side or " +
                                          std::to_string(kMaxImagePixels) + " pixels");
        // Pages count from 1 here, while patch indexes count from 0. The upper bound comes from
        // the current layout, so it can move when a setting changes.
        if (page < 1 || page > g.layout().pages)
            failArgument(CX_OUT_OF_RANGE, "page " + std::to_string(page) + " is outside 1-" +
                                          std::to_string(g.layout().pages));
        Raster raster;
        raster.width = width;
        raster.height = height;
        raster.channels = 3;
        // drawPage expects a buffer that already has its full size. Rows are packed at width * 3
        // bytes with no padding, which KvTestChartImageGetPixels relies on for bytesPerLine. The
        // largest image takes 192 million bytes.
        raster.data.resize(std::size_t(width) * std::size_t(height) * 3);
        // The preview flag asks for RGB whatever inks the chart uses, which is why three channels
        // are right even for a CMYK chart.
        drawPage(g, page, raster, true);
        auto image = std::make_unique<KvTestChartImage>();
        image->width = width;
        image->height = height;
        // Moved rather than copied, since the buffer can be large; raster must not be used for
        // pixels after this.
        image->pixels = std::move(raster.data);
        return newHandle(std::move(image));
    });
}

void KvTestChartImageRelease(KvTestChartImageRef image)
{
    releaseHandle(image);
}

const unsigned char* KvTestChartImageGetPixels(KvTestChartImageRef image, int* width, int* height,
                                               int* bytesPerLine, int* status)
{
    return guarded<const unsigned char*>(status, nullptr, [&] {
        const KvTestChartImage& i = object(image);
        CORVEX_REQUIRE_POINTERS(width, height, bytesPerLine);
        *width = i.width;
        *height = i.height;
        *bytesPerLine = i.width * 3;
        // Points into the image's own buffer: the caller must not free it, nor use it after
        // releasing the image.
        return i.pixels.data();
    });
}

int KvTestChartSaveBitmapFilesAs(KvTestChartGeneratorRef generator, KvUniStringRef path, int format, int* status)
{
    // A failed call passes 0 to guarded as its result, not the -1 of the getters. The format
    // number is handed on as it is; this function does not check it.
    return guarded<int>(status, 0, [&] { return saveChart(object(generator), pathOf(path), format); });
}

} // extern "C"
