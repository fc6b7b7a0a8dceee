#pragma once

#include <QMap>
#include <QString>

class LightingInfo;

namespace KvCT {
class MeasuredColorValue;
}

// Stores one measured colour (an ambient-light or illuminant measurement) as a CxF3 document in a file.
// The file is written whole or not at all (a temporary file beside it that replaces it only when every
// byte was written, through the one save of a user's file); true when it was. A value the serialiser
// refuses leaves the file untouched; no folders are created. When the file cannot be saved reason
// (when given) names it and the system's cause.
bool writeMeasuredColorToCxfFile(const KvCT::MeasuredColorValue& value, const QString& path,
                                 QString* reason = nullptr);

// Whether a name read from a document may name a saved illuminant measurement file (name + ".cxf") in
// its folder: not empty, no folder separators, no "." or ".." and no control characters.
bool isPlainMeasurementName(const QString& name);

// The lighting record's attribute form: for a "ViewingIlluminant" entry whose value is a plain name, the
// record's spectrum is stored as folder/name.cxf unless that file exists, and the record takes the name.
// Other entries, and names that are not plain, change nothing. Returns true.
bool applyLightingCustomAttributes(LightingInfo& lighting, const QMap<QString, QString>& attributes,
                                   const QString& folder);
