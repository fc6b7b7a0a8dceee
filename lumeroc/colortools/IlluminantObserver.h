#pragma once

namespace KvCT {

// The illuminant and observer (engine codes; 1 and 0 mark D50 and the 2 degree observer) that the
// CIELAB-based values (Lab and LCh) are relative to.
class IlluminantObserver
{
public:
    IlluminantObserver() = default;
    IlluminantObserver(int illuminant, int observer)
        : m_illuminant(illuminant)
        , m_observer(observer)
    {
    }

    int illuminant() const { return m_illuminant; }
    int observer() const { return m_observer; }
    void setIlluminant(int illuminant) { m_illuminant = illuminant; }
    void setObserver(int observer) { m_observer = observer; }

private:
    int m_illuminant = 1;
    int m_observer = 0;
};

} // namespace KvCT
