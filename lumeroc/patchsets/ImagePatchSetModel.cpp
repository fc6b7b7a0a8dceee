/*
 * Makes a patch set from the dominant colours of a picture. loadImage writes a small temporary
 * copy, has the engine extract Lab colours from it, converts them through the target profile and
 * deletes the copy. The path and colour count are remembered so that applyTargetColorProfile can
 * repeat the extraction for another profile; an empty path marks patches that have no picture
 * behind them.
 */
#include "ImagePatchSetModel.h"

#include "ColorValue.h"
#include "CorvexPrinter.h"
#include "CorvexString.h"
#include "Customization.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "Patch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>

#include <vector>

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

// The engine's dominant colours of the picture as patches with one Lab target each.
bool extractColorsFromImage(PatchList_t& patches, const QString& imagePath, int colorCount)
{
    if (KvSetMaximumColorCountForImageExtraction(colorCount) != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Bad number of colors to extract: %1").arg(colorCount));
        return false;
    }
    // Three doubles for each colour, sized by the same count the engine was just given: 5 colours
    // need 15 values.
    std::vector<double> labs(size_t(colorCount) * 3, 0.0);
    CorvexString path(imagePath);
    int status = CX_SUCCESS;
    KvExtractColorsFromImage(path.uniString(), labs.data(), &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("KvExtractColorsFromImage failed. Error Code: %1").arg(status));
        return false;
    }
    // Colour i starts at index 3 * i, so the third colour (i = 2) is read from 6, 7 and 8.
    for (int i = 0; i < colorCount; ++i) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::LabColorValue(labs[size_t(i) * 3], labs[size_t(i) * 3 + 1],
                                                     labs[size_t(i) * 3 + 2], 1, 0));
        patches << patch;
    }
    return true;
}

} // namespace

ImagePatchSetModel::ImagePatchSetModel() = default;
ImagePatchSetModel::~ImagePatchSetModel() = default;

void ImagePatchSetModel::loadImage(const QString& imageFilePath, int colorCount)
{
    // A count of zero or less leaves the current patches alone and sends no signal.
    if (colorCount <= 0)
        return;
    m_imagePath = imageFilePath;
    m_colorCount = colorCount;
    m_name.clear();
    m_patches.clear();
    const QString thumbnail = saveThumbnailImage(imageFilePath);
    const bool extracted = extractImageColors(thumbnail, colorCount);
    // Removed after success and failure alike, since the temporary file does not delete itself.
    if (!thumbnail.isEmpty())
        QFile::remove(thumbnail);
    if (!extracted) {
        logError(LOG_HERE, QStringLiteral("Error extracting colors from image %1").arg(imageFilePath));
        emit sgPatchesExtractedFromImage(false, imageFilePath);
        return;
    }
    // baseName stops at the first dot, so "beach.v2.jpg" names the set "beach".
    m_name = QFileInfo(imageFilePath).baseName();
    emit sgPatchesExtractedFromImage(true, imageFilePath);
    emit sgPatchesChanged();
}

QString ImagePatchSetModel::saveThumbnailImage(const QString& imageFilePath)
{
    QImage picture;
    if (!picture.load(imageFilePath)) {
        logError(LOG_HERE, QStringLiteral("Failed to open image to be saved as thumbnail: %1").arg(imageFilePath));
        return QString();
    }
    // The engine reads TIFF and JPEG pictures only: the thumbnail is an 8-bit RGB TIFF, whatever the
    // picture was. It gets a fresh name of its own in the temporary folder, which others may write
    // to, so that no file planted under a known name is followed or overwritten.
    const QImage thumbnail =
        picture.scaledToHeight(kThumbnailHeight, Qt::FastTransformation).convertToFormat(QImage::Format_RGB888);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/image_temp_XXXXXX.tif"));
    // The file must outlive this object, as the engine opens it by name later. loadImage deletes
    // it on success, the failure branch below does so here.
    file.setAutoRemove(false);
    if (!file.open() || !thumbnail.save(&file, "TIFF")) {
        logError(LOG_HERE, QStringLiteral("Failed to save thumbnail image to %1.").arg(file.fileName()));
        if (!file.fileName().isEmpty())
            file.remove();
        return QString();
    }
    file.close();
    return file.fileName();
}

bool ImagePatchSetModel::extractImageColors(const QString& imagePath, int colorCount)
{
    // The profile is checked before the patches are touched, because without its colour space no
    // Lab value could be converted.
    if (m_targetProfilePath.isEmpty() || KvCT::ColorValue::profileColorSpace(m_targetProfilePath) < 0) {
        logError(LOG_HERE, QStringLiteral("ImagePatchSetModel::extractImageColors(): colorspace is undefined."));
        return false;
    }
    m_patches.clear();
    if (!extractColorsFromImage(m_patches, imagePath, colorCount)) {
        logError(LOG_HERE, QStringLiteral("Unable to extract colors from image: %1").arg(imagePath));
        return false;
    }
    for (KvCT::Patch& patch : m_patches) {
        KvCT::ColorValue* target = nullptr;
        KvCT::LabColorValue* lab = nullptr;
        KvCT::ColorValue* device = nullptr;
        // Swaps the extracted Lab target of each patch for the profile's device value. One failing
        // patch makes the whole extraction fail.
        if (!patch.targetColorValue(KV_CS_LAB, target) || !target || !target->asLab(lab) || !lab
            || !lab->exportWithProfile(m_targetProfilePath, device) || !device || !patch.replaceTargetColor(device)) {
            logError(LOG_HERE, QStringLiteral("Failed to convert LAB values to profile color space. Profiler[ %1 ]")
                                   .arg(m_targetProfilePath));
            return false;
        }
    }
    return true;
}

// Links patches that are already in the model to their picture without extracting again.
void ImagePatchSetModel::restoreImage(QString imageFilePath)
{
    m_imagePath = imageFilePath;
    // Taken from the patches, so a later profile change extracts as many colours as there are now:
    // 12 patches lead to 12 colours.
    m_colorCount = m_patches.size();
    emit sgPatchesExtractedFromImage(true, imageFilePath);
}

void ImagePatchSetModel::setPatchesWithoutImage(const PatchList_t& patches)
{
    // With the path empty, applyTargetColorProfile does nothing, so these patches are not replaced
    // by colours from an earlier picture.
    m_imagePath.clear();
    m_colorCount = 0;
    BasePatchSetModel::setPatches(patches, m_name);
}

// Starts from the picture again, so the Lab colours are converted afresh and not from device
// values of the former profile.
void ImagePatchSetModel::applyTargetColorProfile()
{
    if (!m_imagePath.isEmpty())
        loadImage(m_imagePath, m_colorCount);
}
