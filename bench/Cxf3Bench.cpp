// Speed of the CxF3 layer: write and read of a measurement document of 3000 patches with 36-band
// spectra in M0 and M2, plus their device targets and document attributes. The read runs side by side
// with a plain libxml2 parse of the same text into a tree, the yardstick of a reader of XML: the
// engine's read (parse, values and their colours) is to take at most 1/0.6 of that time. The same for a
// document of many entities.
#include "CorvexCxf3.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr int kPatches = 3000;

KvStreamHandle measurementStream()
{
    int status = 0;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    KvUniStringRef app = KvUniStringCreateWithUTF8("Quorlen", &status);
    KvUniStringRef version = KvUniStringCreateWithUTF8("1.1.0", &status);
    KvCxf3SetAppVersion(stream, app, version, &status);
    KvUniStringRelease(app);
    KvUniStringRelease(version);
    std::vector<KvColorRef> targets, m0, m2;
    std::vector<double> spectrum(36);
    for (int i = 0; i < kPatches; ++i) {
        double cmyk[4] = {double(i % 101), double((i * 7) % 101), double((i * 13) % 101), double((i * 3) % 101)};
        targets.push_back(KvColorCreate(cmyk, 4, KV_CS_CMYK, nullptr, &status));
        for (int b = 0; b < 36; ++b)
            spectrum[std::size_t(b)] = 0.05 + 0.9 * std::fabs(std::sin(0.01 * i + 0.2 * b));
        m2.push_back(KvColorCreate(spectrum.data(), 36, KV_CS_SPECTRAL, nullptr, &status));
        for (int b = 0; b < 8; ++b)
            spectrum[std::size_t(b)] *= 1.08; // brighteners raise the short wavelengths under M0
        m0.push_back(KvColorCreate(spectrum.data(), 36, KV_CS_SPECTRAL, nullptr, &status));
    }
    auto add = [&](const char* name, const std::vector<KvColorRef>& colors) {
        KvUniStringRef group = KvUniStringCreateWithUTF8(name, &status);
        KvCxf3AddColors(stream, group, colors.data(), int(colors.size()), nullptr, nullptr, &status);
        KvUniStringRelease(group);
        for (KvColorRef c : colors)
            KvColorRelease(c);
    };
    add("Target", targets);
    add("M0_0_spec", m0);
    add("M2_0_spec", m2);
    KvNameValueMapRef map = KvNameValueMapCreate(&status);
    for (int i = 0; i < 51; ++i) {
        std::string key = "Key" + std::to_string(i);
        KvUniStringRef k = KvUniStringCreateWithUTF8(key.c_str(), &status);
        KvUniStringRef v = KvUniStringCreateWithUTF8("value", &status);
        KvNameValueMapAddValue(map, k, v, &status);
        KvUniStringRelease(k);
        KvUniStringRelease(v);
    }
    KvCxf3AddCustomAttributes(stream, map, &status);
    KvNameValueMapRelease(map);
    return stream;
}

// The measurement document as the engine writes it.
std::string measurementText()
{
    KvStreamHandle stream = measurementStream();
    char* text = nullptr;
    int length = 0, status = 0;
    KvCxf3WriteStream(stream, &text, &length, &status);
    KvCxf3CloseStream(stream, nullptr);
    std::string out(text, std::size_t(length));
    KvUniCStringRelease(text);
    return out;
}

void BM_WriteMeasurementDocument(benchmark::State& state)
{
    KvStreamHandle stream = measurementStream();
    std::size_t bytes = 0;
    for (auto _ : state) {
        char* text = nullptr;
        int length = 0, status = 0;
        KvCxf3WriteStream(stream, &text, &length, &status);
        bytes = std::size_t(length);
        KvUniCStringRelease(text);
    }
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    KvCxf3CloseStream(stream, nullptr);
}
BENCHMARK(BM_WriteMeasurementDocument)->Unit(benchmark::kMillisecond);

// One read of a text by the engine: parsed, and the colours of the named groups taken and released.
void readDocument(benchmark::State& state, const std::string& text, std::initializer_list<const char*> groups,
                  const char* refusal)
{
    int status = 0;
    KvStreamHandle read = KvCxf3OpenStream(&status);
    KvCxf3ReadStream(read, text.c_str(), &status);
    if (status != CX_SUCCESS)
        state.SkipWithError(refusal);
    for (const char* name : groups) {
        KvUniStringRef group = KvUniStringCreateWithUTF8(name, &status);
        KvColorRef* colors = nullptr;
        int count = 0;
        KvCxf3GetColors(read, group, &colors, &count, &status);
        KvColorArrayRelease(colors, count);
        KvUniStringRelease(group);
    }
    KvCxf3CloseStream(read, nullptr);
}

void BM_ReadMeasurementDocument(benchmark::State& state)
{
    const std::string text = measurementText();
    for (auto _ : state)
        readDocument(state, text, {"M0_0_spec", "M2_0_spec"}, "the document did not read back");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadMeasurementDocument)->Unit(benchmark::kMillisecond);

// A text parsed into a libxml2 tree and freed, nothing else.
void parseWithLibXml2(benchmark::State& state, const std::string& text)
{
    xmlInitParser();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(text.data(), int(text.size()), "document.cxf", "UTF-8", XML_PARSE_NONET);
        if (!doc)
            state.SkipWithError("libxml2 did not parse the document");
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_LibXml2ParseMeasurementDocument(benchmark::State& state)
{
    parseWithLibXml2(state, measurementText());
}
BENCHMARK(BM_LibXml2ParseMeasurementDocument)->Unit(benchmark::kMillisecond);

// A document of about 5 MB whose attribute values are mostly entities: 4000 objects named with 200
// "&amp;" each and one with 100,000, as a hostile or a careless writer makes them. The engine's read is
// to take at most 1/0.6 of the plain libxml2 parse of the same text.
std::string entityText()
{
    std::string amps200;
    for (int i = 0; i < 200; ++i)
        amps200 += "&amp;";
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cc:CxF "
                       "xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources><cc:ObjectCollection>";
    auto object = [&](const std::string& name, int i) {
        text += "<cc:Object ObjectType=\"Target\" Name=\"" + name + std::to_string(i) +
                "\"><cc:ColorValues><cc:ColorCIELab><cc:L>" + std::to_string(i % 100) +
                "</cc:L><cc:A>1.5</cc:A><cc:B>-2.25</cc:B></cc:ColorCIELab></cc:ColorValues></cc:Object>";
    };
    for (int i = 0; i < 4000; ++i)
        object(amps200, i);
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += "&amp;";
    object(many, 4000);
    return text + "</cc:ObjectCollection></cc:Resources></cc:CxF>";
}

void BM_ReadEntityDocument(benchmark::State& state)
{
    const std::string text = entityText();
    for (auto _ : state)
        readDocument(state, text, {"Target"}, "the document did not read");
    state.counters["bytes"] = double(text.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadEntityDocument)->Unit(benchmark::kMillisecond);

void BM_LibXml2ParseEntityDocument(benchmark::State& state)
{
    parseWithLibXml2(state, entityText());
}
BENCHMARK(BM_LibXml2ParseEntityDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
