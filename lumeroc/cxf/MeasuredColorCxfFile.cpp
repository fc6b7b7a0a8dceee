/*
 * Turns a measured colour into CxF text and saves it, and stores a lighting record's spectrum the
 * same way under a name taken from its attributes. That name becomes part of a path, so
 * applyLightingCustomAttributes uses it only once isPlainMeasurementName has accepted it.
 */
#include "MeasuredColorCxfFile.h"

#include "CxfWrapper.h"
#include "FileUtilities.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"

#include <QDir>
#include <QFileInfo>

bool writeMeasuredColorToCxfFile(const KvCT::MeasuredColorValue& value, const QString& path, QString* reason)
{
    QString text;
    // The serialiser gets a local copy, not the caller's const value.
    KvCT::MeasuredColorValue copy(value);
    if (!CxfWrapper::instance()->serializeAmbientMeasurementToCxf(copy, text) || text.isEmpty())
        return false;
    return FileUtilities::instance()->saveFile(path, text.toUtf8(), reason);
}

bool isPlainMeasurementName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // "Booth 2" passes, while "a/b" and a name holding a tab are refused.
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool applyLightingCustomAttributes(LightingInfo& lighting, const QMap<QString, QString>& attributes,
                                   const QString& folder)
{
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (it.key() != QLatin1String("ViewingIlluminant") || !isPlainMeasurementName(it.value()))
            continue;
        // With folder "lights", the value "Booth" gives lights/Booth.cxf.
        const QString path = QDir(folder).filePath(it.value() + QStringLiteral(".cxf"));
        if (!QFileInfo::exists(path)) {
            KvCT::MeasuredColorValue measured(4, nullptr);
            measured.addColorValue(new KvCT::SpectralColorValue(lighting.spectrum()));
            writeMeasuredColorToCxfFile(measured, path);
        }
        lighting.setName(it.value());
    }
    return true;
}
