#pragma once

#include "KvObject.h"

namespace kv {

// An immutable UTF-8 text.
class KvString : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::String;
    explicit KvString(std::string text) : KvObject(kType), m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }
    bool equals(const KvObject& other) const override;
    std::string describe() const override { return "\"" + m_text + "\""; }
    // A constant text for the characters (one object per distinct text, never freed).
    static KvString* constant(const char* text);

private:
    std::string m_text;
};

} // namespace kv
