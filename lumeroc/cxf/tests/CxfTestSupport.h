// Helpers of the document tests: a log stream that keeps what it is told, n measured patches, the
// answer to the calibration question, and the check of written documents against the CxF3 core schema.
#pragma once

#include "ColorToolsLogger.h"
#include "Cxf3PatchSetFile.h"
#include "CxfWrapper.h"
#include "DisplayMeasurementInfo.h"
#include "ILogMessageObserver.h"
#include "LogStream.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchList.h"
#include "PatchVec.h"
#include "ProgramOutput.h"
#include "ScopedOverride.h"
#include "SpectralColorValue.h"
#include "TempHome.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

namespace cxftest {

#ifdef LUMEROC_CXF_FIXTURES
// A file of the document tests' fixtures folder.
inline QString fixture(const QString& name)
{
    return QStringLiteral(LUMEROC_CXF_FIXTURES "/") + name;
}
#endif

// A file's bytes; empty when it cannot be read.
using lumeroc::test::fileBytes;

// A text file's contents; empty when it cannot be read.
inline QString fileText(const QString& path)
{
    return QString::fromUtf8(fileBytes(path));
}

class RecordingLog : public ILogMessageObserver
{
public:
    RecordingLog() : stream(QStringLiteral("cxf-test")) { stream.addObserver(this); }
    ~RecordingLog() override { stream.removeObserver(this); }
    void update(const std::string& message) override { lines << QString::fromStdString(message); }
    void statusUpdate(int) override {}
    bool contains(const QString& part) const
    {
        for (const QString& line : lines)
            if (line.contains(part))
                return true;
        return false;
    }

    LogStream stream;
    QStringList lines;
};

// What the documents' log stream (the colour library's stream 0) is told while the object lives.
class DocumentLog : public ILogMessageObserver
{
public:
    DocumentLog()
    {
        KvCT::ColorToolsLogger::setUp();
        KvCT::ColorToolsLogger::stream(0)->addObserver(this);
    }
    ~DocumentLog() override { KvCT::ColorToolsLogger::stream(0)->removeObserver(this); }
    DocumentLog(const DocumentLog&) = delete;
    DocumentLog& operator=(const DocumentLog&) = delete;
    void update(const std::string& message) override { m_text += QString::fromStdString(message); }
    void statusUpdate(int) override {}
    bool contains(const QString& part) const { return m_text.contains(part); }
    std::string text() const { return m_text.toStdString(); }

private:
    QString m_text;
};

// The calibration standard of a patch's spectrum under a condition; -1 without one.
inline int spectrumStandard(const KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectrum = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KV_CS_SPECTRAL, value) ||
        !value->asSpectral(spectrum))
        return -1;
    return spectrum->calibrationStandard();
}

// n CMYK patches measured under the given conditions with 36-band spectra: band b of patch i under
// condition c is base + 0.01 i + conditionStep c, and 0.05 higher in the first 8 bands under M0 when
// brighteners is set.
inline PatchList_t measuredPatches(int n, const QList<int>& conditions, double base, double conditionStep,
                                   bool brighteners)
{
    PatchList_t list;
    for (int i = 0; i < n; ++i) {
        const double v[4] = {double(i), 50.0, 0.0, 10.0};
        KvColorRef c = KvColorCreate(v, 4, KV_CS_CMYK, nullptr, nullptr);
        KvCT::PatchVec(&list).kvAddTargets(&c, 1);
        KvColorRelease(c);
    }
    for (int condition : conditions) {
        QVector<KvColorRef> spectra;
        for (int i = 0; i < n; ++i) {
            double s[36];
            for (int b = 0; b < 36; ++b)
                s[b] = base + 0.01 * i + conditionStep * condition + (brighteners && condition == 0 && b < 8 ? 0.05 : 0.0);
            spectra << KvColorCreate(s, 36, KV_CS_SPECTRAL, nullptr, nullptr);
        }
        KvCT::PatchVec(&list).kvSetMeasurements(condition, spectra.constData(), n);
        for (KvColorRef c : spectra)
            KvColorRelease(c);
    }
    return list;
}

// Adds n patches to a display run's patch kind: RGB targets (and Lab and spectral ones when asked) and,
// for the first `measured` of them, an emissive XYZ reading. Patch i of kind k has its own values.
inline void addDisplayPatches(DisplayMeasurementInfo& store, int kind, int n, int measured, bool lab, bool spectral)
{
    auto color = [](int space, const QVector<double>& v) {
        return KvColorCreate(v.constData(), v.size(), space, nullptr, nullptr);
    };
    PatchList_t patches;
    KvCT::PatchVec vec(&patches);
    for (int i = 0; i < n; ++i) {
        KvColorRef rgb = color(KV_CS_RGB, {255.0 - 40 * i, 10.0 * kind, 20.0 * i});
        vec.kvAddTargets(&rgb, 1);
        KvColorRelease(rgb);
    }
    auto setTargets = [&](int space, auto value) {
        QVector<KvColorRef> colors;
        for (int i = 0; i < n; ++i)
            colors << color(space, value(i));
        EXPECT_TRUE(vec.kvSetTargets(colors.constData(), n));
        for (KvColorRef c : colors)
            KvColorRelease(c);
    };
    if (lab)
        setTargets(KV_CS_LAB, [&](int i) { return QVector<double>{50.0 + i, -20.0 + kind, 30.0 - i}; });
    if (spectral)
        setTargets(KV_CS_SPECTRAL, [&](int i) { return QVector<double>(36, 0.1 + 0.02 * i); });
    for (int i = 0; i < measured; ++i) {
        KvColorRef xyz = color(KV_CS_XYZ, {30.0 + i + kind, 40.0 + i, 50.0 + 2 * i});
        patches[i].addMeasuredColor(DisplayMeasurementInfo::kEmissive, KvCT::ColorValue::colorValueFactory(xyz));
        KvColorRelease(xyz);
    }
    store.setMeasurements(kind, patches);
}

// The calibration question answered by a test for as long as the object lives. Outside of it (the test
// program installs this from the start) a question fails the test and is cancelled, rather than
// opening a message box that nobody closes.
class CalibrationAnswer : public lumeroc::test::ScopedOverride<CxfWrapper::CalibrationAnswer>
{
public:
    explicit CalibrationAnswer(CxfWrapper::CalibrationAnswer answer)
        : ScopedOverride(&CxfWrapper::setCalibrationAnswer, std::move(answer))
    {
    }

    // The answer the application installed when it started (the pages' import dialog), for a test
    // that answers the dialog itself.
    static CxfWrapper::CalibrationAnswer pages();

    static bool unexpected(const CxfWrapper::CalibrationQuestion& posed, int&, int&)
    {
        ADD_FAILURE() << "unexpected calibration question: " << posed.message.toStdString();
        return false;
    }
};

// What xmllint says against the CxF3 core schema about the documents: empty when every one is valid.
QString schemaErrors(const QStringList& paths);

// A test in its own temporary home. When it ends, every document the colour engine wrote there (the
// files that carry its creator stamp), and every text handed to checkDocument, must be valid CxF3 core.
class DocumentTest : public lumeroc::test::TempHomeTest
{
protected:
    void TearDown() override;
    // A CxF text that did not go to a file, checked with the written ones.
    void checkDocument(const QString& text);
    // A file the test damaged on purpose.
    void damaged(const QString& path) { m_damaged << path; }
    // Writes a damaged document's bytes to path (replacing what was there) and marks it damaged;
    // false when the file cannot be written.
    bool writeDamaged(const QString& path, const QByteArray& bytes);

private:
    QSet<QString> m_damaged;
    int m_texts = 0;
};

} // namespace cxftest
