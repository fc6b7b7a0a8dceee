#pragma once

#include "CxfIO.h"

// An engine string handle owned for the length of a scope.
class CxfEngineString
{
public:
    explicit CxfEngineString(const QString& text) : m_handle(CxfIO::newEngineString(text)) {}
    ~CxfEngineString() { KvUniStringRelease(m_handle); }
    CxfEngineString(const CxfEngineString&) = delete;
    CxfEngineString& operator=(const CxfEngineString&) = delete;
    KvUniStringRef get() const { return m_handle; }

private:
    KvUniStringRef m_handle;
};
