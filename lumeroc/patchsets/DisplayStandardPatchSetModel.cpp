#include "DisplayStandardPatchSetModel.h"

#include "ColorValue.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "PatchSetResources.h"
#include "PatchVec.h"
#include "SpectralColorValue.h"

#include "Corvex.h"

#include <QFileInfo>

#include <memory>

namespace {

constexpr int kEmissive = 5;

void logError(int line, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(QStringLiteral("DisplayStandardPatchSetModel.cpp:%1").arg(line), message);
}

} // namespace

// Outside the anonymous namespace: the resource's registration function is a global one.
static void registerPatchSetResources()
{
    Q_INIT_RESOURCE(patchsets);
}

const char* const DisplayStandardPatchSetModel::kTintgridResource = ":/text/tintgrid24_spectral.cxf";

DisplayStandardPatchSetModel::DisplayStandardPatchSetModel(CxfWrapper* cxf)
    : m_cxf(cxf ? cxf : CxfWrapper::instance())
{
    static const bool registered = (registerPatchSetResources(), true);
    Q_UNUSED(registered)
}

void DisplayStandardPatchSetModel::resetStandard()
{
    m_type = kTintgrid;
    clearPatches(false);
}

bool DisplayStandardPatchSetModel::loadStandardPatchSet(int type, bool& hasReferences)
{
    m_type = type;
    if (type == kTintgrid || type == kTintgridMini) {
        hasReferences = false;
        return loadTintgridPatchSet();
    }
    hasReferences = true;
    // The printed-chart standards come with their charts and reference printing conditions.
    logError(__LINE__, QStringLiteral("Unsupported standardPatchSetType"));
    return false;
}

bool DisplayStandardPatchSetModel::loadTintgridPatchSet()
{
    initPatchSetResources();
    const QString resource = QString::fromLatin1(kTintgridResource);
    if (m_targetProfilePath.isEmpty() || !QFileInfo::exists(m_targetProfilePath)) {
        logError(__LINE__, QStringLiteral("No display profile active for DisplayName: %1").arg(m_targetProfilePath));
        m_patches.clear();
        return false;
    }
    m_patches.clear();
    KvStreamHandle stream = m_cxf ? m_cxf->openCxfFileStream(resource) : nullptr;
    QVector<KvColorRef> colors;
    if (!stream || !m_cxf->readMeasurementColors(stream, colors)) {
        logError(__LINE__, QStringLiteral("Cannot read the colours of %1").arg(resource));
        if (stream)
            m_cxf->closeCxfStream(stream);
        for (KvColorRef c : colors)
            KvColorRelease(c);
        return false;
    }
    KvCT::PatchVec vec(&m_patches);
    const bool added = vec.kvAddMeasurements(kEmissive, colors.constData(), colors.size());
    for (KvColorRef c : colors)
        KvColorRelease(c);
    m_cxf->closeCxfStream(stream);
    if (!added || m_patches.size() != colors.size()) {
        logError(__LINE__, QStringLiteral("kvAddMeasurements() failed or size mismatch: %1").arg(resource));
        m_patches.clear();
        return false;
    }
    for (KvCT::Patch& patch : m_patches) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* held = nullptr;
        KvCT::SpectralColorValue* spectrum = nullptr;
        QString failure;
        auto lab = std::make_unique<KvCT::LabColorValue>();
        KvCT::ColorValue* device = nullptr;
        if (!patch.measuredColor(kEmissive, measured) || !measured->colorValue(KV_CS_SPECTRAL, held) || !held
            || !held->asSpectral(spectrum) || !spectrum)
            failure = QStringLiteral("Error converting spectral to lab; Spectral not available: %1").arg(resource);
        else if (!spectrum->convertTo(*lab, 1, 0))
            failure = QStringLiteral("Error converting spectral to lab: %1").arg(resource);
        else if (!lab->exportWithProfile(m_targetProfilePath, device) || !device)
            failure = QStringLiteral("Error converting Lab to device: %1; ProfileName: ").arg(resource)
                + m_targetProfilePath;
        if (!failure.isEmpty()) {
            logError(__LINE__, failure);
            m_patches.clear();
            return false;
        }
        if (measured->addColorValue(lab.get()))
            lab.release();
        patch.addTargetColor(device);
    }
    m_name = QStringLiteral("Tintgrid") + QString::fromUtf8("\u00ae") + QStringLiteral(" 24 Patch");
    emit sgPatchesChanged();
    return true;
}
