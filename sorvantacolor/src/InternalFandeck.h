// One colour book in memory: header, four data blocks, ink bases and the swatches it owns, with
// indexes by swatch unique ID and by book order. The database writer reads it as an IDataProvider.
#pragma once

#include "IDataProvider.h"
#include "InternalSwatch.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sorvanta {

class SearchResults;

class InternalFandeck final : public IDataProvider {
public:
    // An empty deck; withUniqueName gives it a new time-based UUID as its unique name.
    explicit InternalFandeck(bool withUniqueName = true);
    ~InternalFandeck() override;
    InternalFandeck(const InternalFandeck&) = delete;
    InternalFandeck& operator=(const InternalFandeck&) = delete;

    // Loads the header (and, with loadContents, the swatches) from a colour-book file opened
    // read-only. The deck's path is set even when nothing could be read.
    static std::unique_ptr<InternalFandeck> load(const char* path, bool loadContents);

    // IDataProvider
    bool GetSpectralDataInfo(int& start, int& end, int& step) const override;
    bool GetInkBases(std::vector<std::string>& names) const override;
    std::optional<std::string> GetSwatchFieldText(int index, int code) const override;
    const char* GetTitle() const override { return title_ ? title_->c_str() : nullptr; }
    const unsigned char* GetVerticalCoverData(int* size) const override { return block(verticalCover_, size); }
    const unsigned char* GetHorizontalCoverData(int* size) const override { return block(horizontalCover_, size); }
    const unsigned char* GetBridgeProfileData(int* size) const override { return block(bridgeProfile_, size); }
    const unsigned char* GetSourceImageData(int* size) const override { return block(sourceImage_, size); }
    int64_t GetCreationDate() const override { return creationDate_; }
    const char* GetUniqueName() const override { return uniqueName_ ? uniqueName_->c_str() : nullptr; }
    int GetMaxPatchPerPage() const override { return patchesPerPage_; }
    int GetSwatchCount() const override { return int(swatches_.size()); }
    void GetSwatchSpectralData(int index, std::vector<double>& values) const override;
    bool GetSwatchBridgeCMYK(int index, std::vector<double>& values) const override;
    bool GetSwatchSourceSpectralRange(int index, int& start, int& end, int& step) const override;
    bool GetSwatchSourceSpectralData(int index, std::vector<double>& values) const override;
    void GetSwatchFormulation(int index, std::vector<double>& percentages) const override;
    bool IsDigitalBridge() const override { return !bridgeProfile_.empty(); }
    bool IsAnalogBridge() const override;

    void SetTitle(const char* title);
    void SetCreationDate(int64_t date) { creationDate_ = date; }
    int GetSpectralDataStart() const { return spectralStart_; }
    int GetSpectralDataEnd() const { return spectralEnd_; }
    int GetSpectralDataStep() const { return spectralStep_; }
    void SetSpectralDataInfo(int start, int end, int step);
    void SetMaxPatchPerPage(int patchesPerPage) { patchesPerPage_ = patchesPerPage; }
    int GetMaxPageValue() const { return pageCount_; }
    const char* GetDeckPath() const { return path_ ? path_->c_str() : nullptr; }
    int GetVersionNumber() const { return version_; }
    void SetUniqueName(const char* name);

    InternalSwatch* GetSwatch(unsigned int index) const;
    InternalSwatch* GetSwatchByID(int uniqueId) const;
    InternalSwatch* GetSwatchByBookOrder(int bookOrder) const;
    InternalSwatch* GetSwatchByPosition(int page, int position) const;

    void SetVerticalCoverData(int size, const unsigned char* data) { setBlock(verticalCover_, size, data); }
    void SetHorizontalCoverData(int size, const unsigned char* data) { setBlock(horizontalCover_, size, data); }
    void SetBridgeProfileData(int size, const unsigned char* data) { setBlock(bridgeProfile_, size, data); }
    void SetSourceImageData(int size, const unsigned char* data) { setBlock(sourceImage_, size, data); }
    void ClearBridgeData();

    // Takes ownership of the swatch and indexes its book order. Refused (false, nothing changes) for
    // a swatch that already belongs to a deck. The blank swatch only reserves a book order.
    bool AppendSwatch(InternalSwatch* swatch);
    void SetInkBases(int count, const char* const* names);
    std::unique_ptr<InternalFandeck> Clone() const;

    // Writes the deck to path whole (FandeckDatabase::save) only when every statement succeeded; the
    // file at path is untouched otherwise, and GetSaveError says why.
    bool SaveToDatabase(const char* path);
    // Why the last save of the deck failed: the file and the cause ("<path>: No space left on
    // device"); empty before any save and after one that succeeded.
    const char* GetSaveError() const { return saveError_.c_str(); }
    // Loads the swatches of a deck loaded without them; a null path means the deck's own path.
    int LoadDeckContentsFromDatabase(const char* path);
    SearchResults* PerformSearch(const char* text) const;

    // For the database reader and writer.
    int deckId() const { return deckId_; }
    void setDeckId(int id) { deckId_ = id; }
    void setPath(const char* path) { path_ = path; }
    void setTitle(const std::string& title) { title_ = title; }
    void setUniqueName(const std::string& name) { uniqueName_ = name; }
    void setVersion(int version) { version_ = version; }
    void setPageCount(int pages) { pageCount_ = pages; }
    void setNextBookOrder(int next) { nextBookOrder_ = next; }
    void setReferenceValues(bool present) { referenceValues_ = present; }
    void addInkBase(int id, const std::string& name) { inkBases_[id] = name; }
    void setBlockFromDatabase(int which, std::vector<unsigned char> data);
    // Appends a swatch read from the database and indexes it by unique ID and book order.
    void addLoadedSwatch(std::unique_ptr<InternalSwatch> swatch);
    // After a save: the swatches are the file's Color rows 1, 2, ... in list order.
    void adoptColorIds();

private:
    static const unsigned char* block(const std::vector<unsigned char>& data, int* size);
    static void setBlock(std::vector<unsigned char>& data, int size, const unsigned char* bytes);
    void index(size_t position);

    int deckId_ = -1;
    std::optional<std::string> title_;
    std::vector<std::unique_ptr<InternalSwatch>> swatches_;
    int spectralStart_ = 0, spectralEnd_ = 0, spectralStep_ = 0;
    int patchesPerPage_ = 7;
    int pageCount_ = 0;
    std::optional<std::string> path_;
    std::string saveError_;
    int64_t creationDate_ = 0;
    std::map<int, std::string> inkBases_;
    std::optional<std::string> uniqueName_;
    bool referenceValues_ = false;
    int nextBookOrder_ = 1;
    int version_ = 0;
    std::map<int, size_t> byUniqueId_;
    std::map<int, size_t> byBookOrder_;
    std::vector<unsigned char> verticalCover_, horizontalCover_, bridgeProfile_, sourceImage_;
};

} // namespace sorvanta
