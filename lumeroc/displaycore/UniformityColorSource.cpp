/*
 * Turns a requested colour into a painted black or white plus scaling codes for the monitor's
 * uniformity zones. colorToPaint picks the painted colour and calls applyScaling, which switches
 * uniformity off, prepares and reads the zone grid, sends one red, green and blue code per zone,
 * saves, and switches uniformity on. Each hardware result passes through check, which throws on
 * false; applyScaling and setUniformityEnabled catch that, log it and return false. The grid read
 * from the device is shared by all instances.
 */
#include "UniformityColorSource.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "Exception.h"
#include "Logger.h"
#include "Velmire.h"

namespace {

// Filled by applyScaling from the device's answer; both stay 0 until a first read succeeds.
unsigned g_columns = 0;
unsigned g_rows = 0;

const QColor& black()
{
    static const QColor colour(0, 0, 0, 255);
    return colour;
}

const QColor& white()
{
    static const QColor colour(255, 255, 255, 255);
    return colour;
}

void logError(const QMessageLogContext& where, const QString& message)
{
    displayLog()->error(where, message);
}

void check(bool ok, const QString& message)
{
    if (!ok)
        throw Exception(message);
}

unsigned short code(float fraction)
{
    // Truncated toward zero, as the monitor's 13-bit scale takes it; kept within the scale.
    const float clamped = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    // 0.5 gives 4095.5 and so code 4095; 1.2 is first cut to 1.0 and gives 8191.
    return static_cast<unsigned short>(clamped * UniformityColorSource::kFullScale);
}

// The calibration library's facade, on the display it has selected; without one every call fails
// (and the library logs that no display is set).
class FacadeHardware : public UniformityColorSource::Hardware
{
public:
    bool available() override { return Velmire::getInstance() != nullptr; }
    bool setUniformity(bool on) override { return Velmire::getInstance()->setUniformity(on); }
    bool uniformityStart() override { return Velmire::getInstance()->uniformityStart(); }
    bool uniformitySetGridSize(int rows, int columns) override
    {
        return Velmire::getInstance()->uniformitySetGridSize(rows, columns);
    }
    bool uniformityDeviceGridSize(unsigned& columns, unsigned& rows) override
    {
        // The facade takes rows first, this interface columns first. Going through signed locals
        // leaves the caller's values alone on failure and keeps a negative count from becoming a
        // huge unsigned one.
        int r = 0, c = 0;
        if (!Velmire::getInstance()->uniformityDeviceGridSize(r, c) || r < 1 || c < 1)
            return false;
        rows = unsigned(r);
        columns = unsigned(c);
        return true;
    }
    bool uniformitySetScaling(const std::vector<unsigned short>& scaling) override
    {
        return Velmire::getInstance()->uniformitySetScaling(std::vector<std::uint16_t>(scaling.begin(), scaling.end()));
    }
    bool uniformitySave() override { return Velmire::getInstance()->uniformitySave(); }
};

} // namespace

UniformityColorSource::UniformityColorSource()
    : UniformityColorSource(std::make_shared<FacadeHardware>())
{
}

UniformityColorSource::UniformityColorSource(std::shared_ptr<Hardware> hardware)
    : m_hardware(std::move(hardware))
{
}

UniformityColorSource::~UniformityColorSource() = default;

void UniformityColorSource::reset()
{
    m_started = false;
}

void UniformityColorSource::colorToPaint(const QColor& requested, QColor& paint)
{
    // The comparison includes alpha and colour spec, so only an opaque RGB black matches; a
    // half-transparent black is painted white and scaled to 0.
    if (requested == black()) {
        paint = black();
        applyScaling(1.0f, 1.0f, 1.0f);
        return;
    }
    paint = white();
    // QColor(128, 0, 255) gives the codes 4111, 0 and 8191 in each zone.
    applyScaling(float(requested.redF()), float(requested.greenF()), float(requested.blueF()));
}

bool UniformityColorSource::applyScaling(float red, float green, float blue)
{
    try {
        check(m_hardware && m_hardware->available(), QStringLiteral("Velmire failed to get instance."));
        // Any failure after this step returns before the final call that switches uniformity on
        // again.
        check(m_hardware->setUniformity(false), QStringLiteral("setUniformity(false) failed."));
        // The start steps run every time: nothing here sets the started flag, since whether a
        // monitor keeps its grid between scalings is not known.
        if (!m_started) {
            check(m_hardware->uniformityStart(), QStringLiteral("uniformityStart failed."));
            check(m_hardware->uniformitySetGridSize(1, 1), QStringLiteral("uniformitySetGridSize failed."));
            check(m_hardware->uniformityDeviceGridSize(g_columns, g_rows), QStringLiteral("uniformityDeviceGridSize failed."));
        }
        std::vector<unsigned short> scaling;
        const unsigned zones = g_columns * g_rows;
        // Three codes per zone, interleaved: a grid of 2 columns and 1 row takes six entries, red,
        // green, blue, red, green, blue. The count follows the grid the device reports, not the 1
        // by 1 requested.
        scaling.reserve(std::size_t(zones) * 3);
        for (unsigned zone = 0; zone < zones; ++zone) {
            scaling.push_back(code(red));
            scaling.push_back(code(green));
            scaling.push_back(code(blue));
        }
        check(m_hardware->uniformitySetScaling(scaling), QStringLiteral("uniformitySetScaling failed."));
        check(m_hardware->uniformitySave(), QStringLiteral("uniformitySave failed."));
        check(m_hardware->setUniformity(true), QStringLiteral("setUniformity(true) failed."));
        return true;
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

bool UniformityColorSource::setUniformityEnabled(bool on)
{
    try {
        // A null hardware pointer counts as a failed call, so it is logged and returns false too.
        check(m_hardware && m_hardware->setUniformity(on), QStringLiteral("setUniformity(%1) failed.").arg(on ? 1 : 0));
        return true;
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

void UniformityColorSource::deviceGridSize(unsigned& columns, unsigned& rows)
{
    columns = g_columns;
    rows = g_rows;
}
