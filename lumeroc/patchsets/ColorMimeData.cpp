/*
 * Turns patches into bytes for a drag and such bytes back into colour handles, using the engine's
 * array format both ways. The two functions must keep to the same format and MIME type.
 */
#include "ColorMimeData.h"

#include "ColorValue.h"
#include "Patch.h"

#include <QMimeData>

namespace ColorMimeData {

QString mimeType()
{
    return QStringLiteral("application/x-lumeroc-colors");
}

QMimeData* fromPatches(const PatchList_t& patches)
{
    QVector<KvColorRef> colors;
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* value = nullptr;
        // Lab is looked up only when there is no usable spectral target, so a patch adds one
        // colour at most.
        if ((patch.targetColorValue(KV_CS_SPECTRAL, value) && value) ||
            (patch.targetColorValue(KV_CS_LAB, value) && value)) {
            if (KvColorRef color = value->kvUpdate())
                colors << color;
        }
    }
    if (colors.isEmpty())
        return nullptr;
    int size = 0, status = -1;
    unsigned char* bytes = KvColorArrayCopyData(colors.constData(), colors.size(), &size, &status);
    if (status != CX_SUCCESS || !bytes)
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(mimeType(), QByteArray(reinterpret_cast<const char*>(bytes), size));
    // The byte array above made its own copy, so the engine's buffer can be released here.
    KvColorDataRelease(bytes);
    return mime;
}

int toColors(const QByteArray& data, QVector<KvColorRef>& colors)
{
    if (data.size() > kMaxBytes)
        return CX_BAD_PARAMETER;
    int count = 0, status = -1;
    KvColorRef* array = KvColorArrayCreateWithData(data.constData(), data.size(), &count, &status);
    // A null array with a success status becomes CX_FAILURE, so callers never see success without
    // an array.
    if (status != CX_SUCCESS || !array)
        return status == CX_SUCCESS ? CX_FAILURE : status;
    for (int i = 0; i < count; ++i)
        colors << array[i];
    KvColorArrayRelease(array, 0);   // the array only: the handles now belong to the caller
    return CX_SUCCESS;
}

} // namespace ColorMimeData
