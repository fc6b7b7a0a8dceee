/*
 * Manages the values one colour has in different spaces. Copies are deep, made through
 * ColorValue::clone, and lookups hand out pointers that the list still owns.
 */
#include "Color.h"

#include "ColorToolsLogger.h"
#include "ColorValue.h"

namespace KvCT {

Color::Color(const Color& other)
    : OwningList<ColorValue>()
{
    // The base starts empty and is filled with clones; sharing the pointers would give two lists
    // ownership of the same values.
    appendCopies(other);
}

Color& Color::operator=(const Color& other)
{
    // Without this test, assigning a colour to itself would clear the values it is about to copy.
    if (this != &other) {
        clear();
        appendCopies(other);
    }
    return *this;
}

void Color::appendCopies(const Color& other)
{
    for (const ColorValue* value : other) {
        if (ColorValue* copy = value->clone())
            QVector<ColorValue*>::append(copy);
        else
            KVCT_LOG_ERROR(QString("Color::appendCopies(): a value of colorspace %1 could not be copied; it is left "
                                   "out.")
                               .arg(value->colorSpace()));
    }
}

bool Color::append(ColorValue* value)
{
    if (!value)
        return false;
    QVector<ColorValue*>::append(value);
    return true;
}

Color& Color::setColorValue(const ColorValue* value)
{
    if (value)
        replaceColorValue(value->clone());
    return *this;
}

bool Color::replaceColorValue(ColorValue* value)
{
    return replaceOrAppend(value, [value](const ColorValue* held) { return held->colorSpace() == value->colorSpace(); });
}

bool Color::colorValue(int colorSpace, ColorValue*& out) const
{
    return findFirst([colorSpace](const ColorValue* value) { return value->colorSpace() == colorSpace; }, out);
}

bool Color::first(ColorValue*& out) const
{
    out = isEmpty() ? nullptr : QVector<ColorValue*>::first();
    return out != nullptr;
}

bool Color::findColorValue(const ColorTypeList& types, ColorValue*& out) const
{
    // Each held value is tested against the whole type list, so the order of the held values
    // decides, not the order of the codes.
    return findFirst([&types](const ColorValue* value) { return types.contains(value); }, out);
}

void Color::setOwner(Patch* owner)
{
    for (ColorValue* value : *this)
        value->setOwner(owner);
}

void Color::clearDisplayColors()
{
    for (ColorValue* value : *this)
        value->clearDisplayColors();
}

QColor& Color::displayRGB(int colorSpace, int screen)
{
    if (isEmpty()) {
        // A reference has to be returned even without values; this static object stays valid until
        // the process ends.
        static QColor* white = new QColor(255, 255, 255);
        KVCT_LOG_ERROR("Color::displayRGB(): No color values.");
        return *white;
    }
    ColorValue* value = nullptr;
    // When the space is not held, the first value stands in for it, so the colour shown may come
    // from another space.
    if (!colorValue(colorSpace, value))
        value = QVector<ColorValue*>::first();
    return value->displayRGB(screen);
}

} // namespace KvCT
