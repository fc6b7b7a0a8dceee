#pragma once

#include "BasePatchSetModel.h"

// The patches of an image: the engine's dominant colours of an 80-pixel-high thumbnail of the
// picture (a TIFF of a fresh name in the temporary folder;
// the engine reads TIFF), each a Lab target (D50, 2 degree) followed by the same colour in the target profile's
// space. A model that holds a picture extracts again whenever the target profile changes.
class ImagePatchSetModel : public BasePatchSetModel
{
    Q_OBJECT

public:
    static constexpr int kColorCount = 20;
    static constexpr int kThumbnailHeight = 80;

    ImagePatchSetModel();
    ~ImagePatchSetModel() override;

    // Nothing for a count of 0 or less; else the picture's colours replace the patches
    // (sgPatchesExtractedFromImage, then sgPatchesChanged on success).
    void loadImage(const QString& imageFilePath, int colorCount);
    // The thumbnail's path (a new file in the temporary folder), or empty (logged).
    QString saveThumbnailImage(const QString& imageFilePath);
    bool extractImageColors(const QString& imagePath, int colorCount);
    // Declares the current patches as taken from the picture; reads nothing.
    void restoreImage(QString imageFilePath);
    // Replaces the patches (keeping the name) and forgets the picture.
    virtual void setPatchesWithoutImage(const PatchList_t& patches);
    // The list of another source (the page's record) with the picture forgotten; the name stays.
    void replacePatches(const PatchList_t& patches) { setPatchesWithoutImage(patches); }
    void setImageFile(const QString& imageFilePath) { restoreImage(imageFilePath); }
    QString imageFile() const { return m_imagePath; }
    int colorCount() const { return m_colorCount; }

    void applyTargetColorProfile() override;

signals:
    void sgPatchesExtractedFromImage(const bool success, const QString& imageFilePath);

private:
    QString m_imagePath;
    int m_colorCount = 0;
};
