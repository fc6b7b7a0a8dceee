// The engine's TIFF saves (a picture saved, an image converted into a profile, a profile embedded)
// under the faults of a save: a read-only folder, the disk full halfway, a kill halfway. The image
// stands whole or not at all, and the reason names the file and the system's cause.
#include "CorvexPrinter.h"
#include "EngineTestSupport.h"
#include "SaveFaults.h"
#include "TestProfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

using namespace corvextest;

namespace {

using Image = Owned<KvCorvexImage, KvCorvexImageRelease>;

// An RGB picture of width by height with a ramp in every channel and the profile embedded.
Image rampImage(unsigned width, unsigned height, const std::vector<unsigned char>& icc)
{
    int status = -1;
    Image image(KvCorvexImageCreateAndSetup(width, height, 3, KV_CS_RGB, 0, &status));
    EXPECT_EQ(CX_SUCCESS, status);
    unsigned char* data = KvCorvexImageGetData(image.get(), &status);
    for (unsigned i = 0; i < width * height * 3; ++i)
        data[i] = (unsigned char)(i * 37 % 251);
    KvCorvexImageSetICCProfile(image.get(), icc.data(), unsigned(icc.size()), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return image;
}

TEST(ImageSaveFaults, EveryTiffSaveOfTheEngineIsWholeOrNoneWithTheReason)
{
    TestProfiles profiles;
    const Image picture = rampImage(96, 64, TestProfiles::read(profiles.srgb()));
    const std::string input = profiles.path("picture.tif");
    {
        int status = -1;
        const String path = string(input);
        KvCorvexImageSaveAsTiff(picture.get(), path.get(), &status);
        ASSERT_EQ(CX_SUCCESS, status) << KvLastErrorReason();
    }
    const String source = string(input), display = string(profiles.display()), srgb = string(profiles.srgb());
    const struct {
        const char* name;
        std::function<void(KvUniStringRef target, int* status)> save;
    } saves[] = {
        {"saved", [&](KvUniStringRef target, int* status) { KvCorvexImageSaveAsTiff(picture.get(), target, status); }},
        {"transformed", [&](KvUniStringRef target, int* status) { KvImageTransform(source.get(), display.get(), target, status); }},
        {"embedded", [&](KvUniStringRef target, int* status) { KvImageEmbedProfile(source.get(), srgb.get(), target, status); }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        const std::string folder = profiles.path(save.name);
        ASSERT_EQ(0, ::mkdir(folder.c_str(), 0755));
        const std::string target = folder + "/image.tif";
        lumeroc::test::expectSaveSurvivesFaults(target, "an older image", [&](std::string& message) {
            int status = -1;
            const String path = string(target);
            save.save(path.get(), &status);
            message = KvLastErrorReason();
            return status == CX_SUCCESS;
        });
    }
}

} // namespace
