// Coder speed: encoding and decoding a measurement set of 1000 measurements, each with a 36-band
// spectrum and Lab values and their attributes (a full chart read-out).
#include "TorvaneDevice.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

KvMeasurementSetRef makeSet()
{
    KvMeasurementSetRef set = KvMeasurementSetCreate();
    KvStringRef spectralName = KvConstStringCreateWithCString("Spectral");
    KvStringRef labName = KvConstStringCreateWithCString("Lab");
    for (int i = 0; i < 1000; ++i) {
        KvMeasurementRef m = KvMeasurementCreate(kKvDeviceModeScanningReflectance);
        KvMeasurementColorRef spectral = KvMeasurementColorCreate(spectralName);
        double values[36];
        for (int band = 0; band < 36; ++band)
            values[band] = 0.05 + 0.9 * ((i * 37 + band * 11) % 100) / 100.0;
        KvMeasurementColorSetDoubleValues(spectral, values, 36);
        KvMeasurementColorSetAttribute(spectral, KvConstStringCreateWithCString("Range"), KvConstStringCreateWithCString("380,730"));
        KvStringRef row = KvStringCreateWithInt(i / 30), column = KvStringCreateWithInt(i % 30);
        KvMeasurementColorSetAttribute(spectral, KvConstStringCreateWithCString("Row"), row);
        KvMeasurementColorSetAttribute(spectral, KvConstStringCreateWithCString("Column"), column);
        KvMeasurementColorSetAttribute(spectral, kKvDeviceAttributeIllumination, kKvDeviceIlluminationM1);
        KvRelease(row);
        KvRelease(column);
        KvMeasurementAddColor(m, spectral);
        KvMeasurementColorRef lab = KvMeasurementColorCreate(labName);
        double l[3] = {50.0 + i % 50, -20.0 + i % 40, 10.0 - i % 20};
        KvMeasurementColorSetDoubleValues(lab, l, 3);
        KvMeasurementAddColor(m, lab);
        KvMeasurementSetAddMeasurement(set, m);
        KvRelease(spectral);
        KvRelease(lab);
        KvRelease(m);
    }
    return set;
}

void BM_EncodeMeasurementSet(benchmark::State& state)
{
    KvMeasurementSetRef set = makeSet();
    size_t bytes = 0;
    for (auto _ : state) {
        KvDataRef data = KvCoderCopyEncodedDataWithRootObject(set);
        bytes = KvDataGetLength(data);
        benchmark::DoNotOptimize(data);
        KvRelease(data);
    }
    state.counters["block_bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    KvRelease(set);
}
BENCHMARK(BM_EncodeMeasurementSet);

// Decodes the block once per iteration.
void decodeEach(benchmark::State& state, KvDataRef data)
{
    for (auto _ : state) {
        KvTypeRef back = KvCoderCopyDecodedObjectFromData(data);
        benchmark::DoNotOptimize(back);
        KvRelease(back);
    }
    state.counters["block_bytes"] = double(KvDataGetLength(data));
}

void BM_DecodeMeasurementSet(benchmark::State& state)
{
    KvMeasurementSetRef set = makeSet();
    KvDataRef data = KvCoderCopyEncodedDataWithRootObject(set);
    decodeEach(state, data);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetBytesProcessed(state.iterations() * int64_t(KvDataGetLength(data)));
    KvRelease(data);
    KvRelease(set);
}
BENCHMARK(BM_DecodeMeasurementSet);

// Decoding a dictionary of n keys, the shape of a command's arguments: the figures for 1,250 to
// 80,000 keys side by side. The time per key stays within a small factor across the range (memory
// and cache effects only); when each key searched the ones before it, 80,000 keys took over a
// minute.
void BM_DecodeLargeDictionary(benchmark::State& state)
{
    KvDictionaryRef dictionary = KvDictionaryCreate();
    for (int64_t i = 0; i < state.range(0); ++i) {
        const std::string key = "argument" + std::to_string(i);
        KvDictionarySetObjectForCKey(dictionary, key.c_str(), KvConstStringCreateWithCString("x"));
    }
    KvDataRef data = KvCoderCopyEncodedDataWithRootObject(dictionary);
    decodeEach(state, data);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    KvRelease(data);
    KvRelease(dictionary);
}
BENCHMARK(BM_DecodeLargeDictionary)->Arg(1250)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
