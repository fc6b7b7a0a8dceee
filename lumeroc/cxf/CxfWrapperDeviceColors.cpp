// CxfWrapper: the colours of CxF files and streams as device values of an ICC profile.
#include "CxfWrapper.h"
#include "LogLocation.h"
#include "CxfWrapperShared.h"

#include "ColorValue.h"
#include "CxfEngineString.h"
#include "CxfIO.h"
#include "Exception.h"
#include "LabColorValue.h"
#include "Patch.h"
#include "SpectralColorValue.h"
#include "WavelengthRange.h"

#include <QFile>

#include <algorithm>
#include <memory>

using cxfwrapper::logError;
using cxfwrapper::logInfo;

// Convenience form for a vector; the colours remain the caller's.
bool CxfWrapper::colorsToDeviceFromKvColorRef(const QVector<KvColorRef>& colors, const QString& profilePath,
                                              PatchList_t& patches)
{
    return colorsToDeviceFromKvColorRef(colors.constData(), colors.size(), profilePath, patches);
}

// Appends one patch for each colour that can be brought to device values. Colours that cannot are
// dropped and the result is still true, so the list may grow by fewer than count patches and its
// indices need not match those of the colours.
bool CxfWrapper::colorsToDeviceFromKvColorRef(const KvColorRef* colors, int count, const QString& profilePath,
                                              PatchList_t& patches)
{
    for (int i = 0; i < count; ++i) {
        // The patch owns every value given to it, also when the colour is dropped below.
        KvCT::Patch patch;
        // The try block sits inside the loop so that a failing colour costs only itself.
        try {
            KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(colors[i]);
            if (!value)
                throw Exception(QStringLiteral("Unsupported colorspace %1").arg(KvColorGetColorSpace(colors[i], nullptr)));
            // Handed over before anything below can throw, so the value is freed with the patch.
            patch.addTargetColor(value);
            // Null unless the colour is already Lab; for a spectrum the block below supplies the
            // Lab value.
            auto* lab = dynamic_cast<KvCT::LabColorValue*>(value);
            if (auto* spectral = dynamic_cast<KvCT::SpectralColorValue*>(value)) {
                KvCT::SpectralColorValue standard;
                // The spectrum's own standard is passed as the wanted one, so this step asks for
                // another wavelength range only, not for another calibration.
                if (!spectral->convertToRange(standard, KvCT::WavelengthRange(36, 380, 10), spectral->calibrationStandard()))
                    throw Exception(QStringLiteral("Conversion of spectral to standard range failed."));
                // Held by a smart pointer until the conversion has succeeded, since the throw
                // below would otherwise leak it.
                auto converted = std::make_unique<KvCT::LabColorValue>();
                if (!standard.convertTo(*converted, 1, 0)) // D50, 2 degree observer
                    throw Exception(QStringLiteral("Convert Spectral-to-Lab failed"));
                // The pointer is kept before release() gives the object to the patch; it stays
                // usable because the patch lives until the end of this pass.
                lab = converted.get();
                patch.addTargetColor(converted.release());
            }
            if (!lab)
                throw Exception(QStringLiteral("Unsupported colorspace %1").arg(value->colorSpace()));
            KvCT::ColorValue* device = nullptr;
            // A device value may have been created although the export reports failure, so it is
            // deleted before the throw; deleting a null pointer does nothing.
            if (!lab->exportWithProfile(profilePath, device) || !device) {
                delete device;
                throw Exception(QStringLiteral("Convert Lab-to-device failed"));
            }
            patch.addTargetColor(device);
            // Reached only by complete patches: Lab and device value, or spectrum, Lab and device
            // value.
            patches << patch;
        } catch (const Exception& e) {
            logInfo(QStringLiteral("CxfWrapper::colorsToDeviceFromKvColorRef(): %1; color %2 ignored.")
                        .arg(QString::fromUtf8(e.what()))
                        .arg(i));
        }
    }
    return true;
}

// Success is judged by the list, not by the absence of errors: if the third group fails, the
// patches of the first two stay and the result is true. Patches already in the list on entry count
// as well.
bool CxfWrapper::importCxfColorsToDevice(const QString& profilePath, const QString& cxfPath, PatchList_t& patches)
{
    // Declared outside the try block so that the stream can be closed once, after both handlers.
    KvStreamHandle stream = nullptr;
    try {
        if (!QFile::exists(cxfPath))
            throw Exception(QStringLiteral("%1 -> CxF3 file not found: '%2'").arg(logLocation(LOG_HERE), cxfPath));
        stream = openCxfFileStream(cxfPath);
        if (!stream)
            throw Exception(QStringLiteral("%1 -> Cxf3 stream open failed: '%2'").arg(logLocation(LOG_HERE), cxfPath));
        // Builds the exception without throwing it; each caller throws the result itself.
        auto failed = [&](const char* what, int status) {
            return Exception(QStringLiteral("%1 -> Error %2 %3 Measurement colors from CxF3 file '%4'.")
                                 .arg(logLocation(LOG_HERE))
                                 .arg(status)
                                 .arg(QLatin1String(what), cxfPath));
        };
        KvUniStringRef* groups = nullptr;
        int groupCount = 0, status = CX_SUCCESS;
        KvCxf3GetCorvexColorGroupNames(stream, &groups, &groupCount, &status);
        if (status != CX_SUCCESS)
            throw failed("reading", status);
        QStringList names;
        for (int i = 0; i < groupCount; ++i)
            names << CxfIO::engineText(groups[i]);
        // The names have been copied by now, so the engine's array can go before the loop, whose
        // throws would otherwise skip its release.
        KvCxf3StringArrayRelease(groups, groupCount);
        for (const QString& name : names) {
            CxfEngineString group(name);
            const int* spaces = nullptr;
            int spaceCount = 0;
            KvCxf3GetColorSpacesForGroupID(stream, group.get(), &spaces, &spaceCount, &status);
            if (status != CX_SUCCESS)
                throw failed("reading", status);
            // Spectra, else Lab; a group whose objects do not all carry a spectrum gives its Lab colours
            // rather than failing the whole file.
            QVector<int> candidates;
            // The order of this list is the order of preference. A group offering both spaces
            // gives spectral, Lab, whichever the engine names first.
            for (int space : {KV_CS_SPECTRAL, KV_CS_LAB})
                if (std::find(spaces, spaces + spaceCount, space) != spaces + spaceCount)
                    candidates << space;
            // A group with neither space is passed over without an error.
            if (candidates.isEmpty())
                continue;
            KvColorRef* colors = nullptr;
            int count = 0;
            for (int space : candidates) {
                KvCxf3GetColorsByColorSpace(stream, group.get(), space, &colors, &count, &status);
                // Only a mismatch moves on to the next space; success and other errors end the
                // loop. If the last candidate mismatches too, that status remains and is raised
                // below.
                if (status != CX_COLORSPACE_MISMATCH)
                    break;
            }
            if (status != CX_SUCCESS)
                throw failed("reading", status);
            const bool converted = colorsToDeviceFromKvColorRef(colors, count, profilePath, patches);
            // Released before the result is tested, so that the throw cannot skip it.
            KvColorArrayRelease(colors, count);
            if (!converted)
                throw failed("converting", status);
        }
    } catch (const Exception& e) {
        const QString text = QString::fromUtf8(e.what());
        logError(LOG_HERE, text.isEmpty() ? QStringLiteral("Error reading Measurement colors from CxF3 file.") : text);
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("Unknown error reading Measurement colors from CxF3 file."));
    }
    closeCxfStream(stream);
    return !patches.isEmpty();
}
