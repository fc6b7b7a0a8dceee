// Coder speed: encoding and decoding a measurement set of 1000 measurements, each with a 36-band
// spectrum and Lab values and their attributes (a full chart read-out).
#include "TorvaneDevice.h"

#include <benchmark/benchmark.h>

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

void BM_DecodeMeasurementSet(benchmark::State& state)
{
    KvMeasurementSetRef set = makeSet();
    KvDataRef data = KvCoderCopyEncodedDataWithRootObject(set);
    for (auto _ : state) {
        KvTypeRef back = KvCoderCopyDecodedObjectFromData(data);
        benchmark::DoNotOptimize(back);
        KvRelease(back);
    }
    state.counters["block_bytes"] = double(KvDataGetLength(data));
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetBytesProcessed(state.iterations() * int64_t(KvDataGetLength(data)));
    KvRelease(data);
    KvRelease(set);
}
BENCHMARK(BM_DecodeMeasurementSet);

} // namespace

BENCHMARK_MAIN();
