#pragma once
// A profile's name-value metadata, in the form its version allows. Version 4 profiles keep it in the
// 'meta' tag, of the dictionary type; version 2 has no dictionary type, so its profiles keep the same
// entries in the private tag 'LMmd' of the text type (7-bit ASCII, one "name=value" line an entry,
// every byte of the UTF-8 text outside printable ASCII, and '%' and '=', written as %XX). Readers take
// either form from a profile of any version.
#include "EngineObjects.h"

#include <lcms2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvex {

constexpr cmsTagSignature kVersion2MetadataTag = cmsTagSignature(0x4C4D6D64); // 'LMmd'

// The raw bytes of a tag; empty when the profile lacks it (or it is larger than a profile may be).
std::vector<std::uint8_t> profileRawTag(cmsHPROFILE profile, cmsTagSignature signature);
// A wchar_t copy of UTF-16 text (UTF-32 on Linux) for Little CMS's wide-character calls; a lone
// surrogate becomes U+FFFD.
std::wstring wideText(const std::u16string& text);

// The entries of either form (none when the profile has neither); throws EngineError (CX_ICC_ERROR)
// for a tag that does not read as its form, every offset and count checked.
NameValueList readProfileMetadata(cmsHPROFILE profile);
// Replaces the profile's metadata with entries in the form of its version, removing the other form;
// false when Little CMS refuses the tag. Nothing is written for no entries.
bool writeProfileMetadata(cmsHPROFILE profile, const NameValueList& entries);

} // namespace corvex
