#pragma once

#include "ColorTypeList.h"
#include "OwningList.h"

#include <QColor>

namespace KvCT {

class ColorValue;
class Patch;

// The owning list of one colour's values in several colour spaces.
class Color : public OwningList<ColorValue>
{
public:
    Color() = default;
    Color(const Color& other);
    Color& operator=(const Color& other);

    // Appends a clone of each value; a value that cannot be cloned is left out with an error logged.
    void appendCopies(const Color& other);
    // Takes the value over; false for null.
    bool append(ColorValue* value);
    // Stores a clone, replacing the value of the same colour space; the caller keeps the value.
    Color& setColorValue(const ColorValue* value);
    // The same with the value itself (taken over); false for null.
    bool replaceColorValue(ColorValue* value);
    bool colorValue(int colorSpace, ColorValue*& out) const;
    using QVector<ColorValue*>::first;
    bool first(ColorValue*& out) const;
    bool findColorValue(const ColorTypeList& types, ColorValue*& out) const;
    void setOwner(Patch* owner);
    void clearDisplayColors();
    QColor& displayRGB(int colorSpace, int screen);
};

} // namespace KvCT
