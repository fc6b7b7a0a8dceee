// Little CMS profiles with lookup tables, as the engine's tests and benches make them, and the bytes
// of a profile. Header only, on Little CMS alone.
#pragma once

#include <lcms2.h>

#include <initializer_list>
#include <vector>

namespace corvextest {

// The bytes Little CMS saves of a profile.
inline std::vector<unsigned char> profileBytes(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<unsigned char> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

// An empty CMYK output profile of version 2.1 with the Lab PCS and a D50 media white.
inline cmsHPROFILE newCmykTableProfile()
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    return profile;
}

// One table of points^inputs grid points sampled from sampler, written under each of the tags.
inline void writeSampledTable(cmsHPROFILE profile, int points, int inputs, int outputs, cmsSAMPLER16 sampler,
                              void* cargo, std::initializer_list<cmsTagSignature> tags)
{
    cmsPipeline* table = cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), cmsUInt32Number(outputs));
    cmsStage* grid = cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(points), cmsUInt32Number(inputs),
                                            cmsUInt32Number(outputs), nullptr);
    cmsStageSampleCLut16bit(grid, sampler, cargo, 0);
    cmsPipelineInsertStage(table, cmsAT_END, grid);
    for (cmsTagSignature tag : tags)
        cmsWriteTag(profile, tag, table);
    cmsPipelineFree(table);
}

} // namespace corvextest
