// What the CxF3 writer (Cxf3Writer.cpp) and reader (Cxf3Reader.cpp) share: the names of the
// format's measurement conditions and colour elements, and the tests of colour values both sides
// make (defined in Cxf3Document.cpp).
#pragma once

#include "Cxf3Document.h"

#include <QString>

#include <cstring>
#include <string>
#include <vector>

namespace corvex {
namespace cxf3 {

// The tag collection of an object that holds the user maps of its colours ("<space>:<map>.<key>").
const QString kUserMapTags = QStringLiteral("ColorUserMaps");

QString qs(const std::u16string& s);

// Measurement conditions (ISO 13655) by the engine's illumination and filter codes, and back. The
// format has one illumination for M1; its part goes into the engine's own resources.
QString illuminationName(int illumination);
QString filterName(int filterType);
int illuminationCode(const QString& name);

// The part of M1 that the illumination names of earlier documents stated ("M1_Part1", "M1_Part2").
int m1PartCode(const QString& name);
int filterCode(const QString& name);

// Element names of the colour values the format holds, with their components. The engine writes the
// first seven (and ColorRGB for RGB that sRGB cannot hold); the others it reads.
struct ColorElement {
    int space;
    const char* element;
    std::vector<const char*> components; // in the engine's order of the values
    bool emissive;                        // the element holds emissive values
    std::vector<int> order = {};          // the format's order of the components, when it differs
};

const std::vector<ColorElement>& colorElements();
const ColorElement* elementForSpace(int space);
const ColorElement* elementForName(const char* name);

// An element name compared with the names of the format.
struct Name {
    const char* text;
    bool operator==(const char* other) const { return std::strcmp(text, other) == 0; }
};

bool isCmykPlusN(int space);

// A device RGB channel as the format's whole number (a short integer): the nearest one, at most 32767.
double wholeChannel(double v);
bool isDeviceValue(const CxfColor& c);

} // namespace cxf3
} // namespace corvex
