/*
 * Keeps one gamut boundary extracted from a profile and judges colours against it. setProfile
 * replaces the boundary and sets the active flag, which isOutOfGamut consults before it touches
 * the engine. The object owns the boundary and the profile string until the next setProfile or its
 * own destruction.
 */
#include "GamutChecker.h"

#include "CorvexString.h"
#include "BridgeLog.h"

namespace {

const QString context = QStringLiteral("GamutChecker::isOutOfGamut()");

} // namespace

GamutChecker::GamutChecker() = default;

GamutChecker::~GamutChecker()
{
    KvGamutBoundary3DRelease(m_boundary);
    KvUniStringRelease(m_profileString);
}

bool GamutChecker::setProfile(const QString& profilePath)
{
    // The old boundary goes first and exactly once, whatever becomes of the new one.
    KvGamutBoundary3DRelease(m_boundary);
    m_boundary = nullptr;
    m_active = false;
    KvUniStringRelease(m_profileString);
    m_profileString = nullptr;

    wchar_t* wide = newWideStringFromQString(profilePath);
    int status = CX_FAILURE;
    m_profileString = KvUniStringCreateFromWide(wide, &status);
    // The wide buffer serves only to create the engine string; freeing it before the test keeps
    // the early return from leaking it.
    delete[] wide;
    if (status != CX_SUCCESS || !m_profileString)
        return false;
    m_boundary = KvExtractGamutBoundary3DFromProfile(m_profileString, 3, 0, &status);
    m_active = status == CX_SUCCESS && m_boundary;
    // A boundary that came with a failing status is released too, so the flag and m_boundary agree
    // on every return.
    if (!m_active) {
        KvGamutBoundary3DRelease(m_boundary);
        m_boundary = nullptr;
    }
    return m_active;
}

GamutChecker::Answer GamutChecker::isOutOfGamut(KvColorRef color) const
{
    if (!m_active) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("%1: No active profile.").arg(context));
        return Answer::NotChecked;
    }
    // The engine answers 0 for a colour it cannot place too: only colours it can place are judged.
    int status = CX_FAILURE;
    const int space = KvColorGetColorSpace(color, &status);
    if (status != CX_SUCCESS ||
        (space != KV_CS_LAB && space != KV_CS_LCH && space != KV_CS_XYZ && space != KV_CS_SPECTRAL)) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("%1: Colour not in a colour space that the gamut test takes.").arg(context));
        return Answer::NotChecked;
    }
    return KvColorInGamut(m_boundary, color) ? Answer::InGamut : Answer::OutOfGamut;
}
