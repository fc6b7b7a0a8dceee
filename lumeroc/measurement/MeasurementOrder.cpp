#include "MeasurementOrder.h"

#include "Customization.h"
#include "Logger.h"

#include <algorithm>
#include <cmath>

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, message);
}

QString number(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

double rgbDistance(const QColor& a, const QColor& b)
{
    const double dr = a.red() - b.red();
    const double dg = a.green() - b.green();
    const double db = a.blue() - b.blue();
    return std::sqrt(dr * dr + dg * dg + db * db);
}

double measureOrderLimit(double tolerance, bool rgbChart)
{
    // 384 x tolerance: 230.4 for the RGB default of 0.6. The non-RGB default of 1.5 would give
    // 576, beyond any sRGB distance (at most about 441.7), so a CMYK row read in the wrong place was
    // never refused and overwrote the row the user had framed. The non-RGB tolerance keeps its key
    // and default and is scaled so that the default allows a mean of 64 per patch: a printed row
    // read where it belongs stays well under it (the device targets' sRGB and the print differ by
    // some 25 on average), a neighbouring row is far over it (about 115).
    const double limit = rgbChart ? 384.0 * tolerance : (128.0 / 3.0) * tolerance;
    return std::max(0.0, limit);
}

MeasureOrder checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured, double tolerance)
{
    return checkMeasurementOrder(targets, measured, tolerance, 384.0 * tolerance);
}

double measureOrderPatchLimit(double tolerance, bool rgbChart)
{
    // On charts of device colours a saturated patch read in its place can be further from its
    // target's sRGB than the row's mean limit (a solid or an overprint of the printer's inks: some
    // 90 on the control wedges), so one patch alone refuses a row only at twice the mean limit.
    const double limit = rgbChart ? 384.0 * tolerance : (256.0 / 3.0) * tolerance;
    return std::max(0.0, limit);
}

double orderMeanDistance(const QList<QColor>& targets, const QList<QColor>& measured, MeasureOrder order)
{
    const int n = targets.size();
    const int m = measured.size();
    if (n == 0 || order == MeasureOrder_Invalid)
        return -1;
    const bool shifted = order == MeasureOrder_ForwardShifted || order == MeasureOrder_BackwardShifted;
    if (m != (shifted ? n + 1 : n))
        return -1;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        int k = i;
        switch (order) {
        case MeasureOrder_Backward: k = n - 1 - i; break;
        case MeasureOrder_ForwardShifted: k = i + 1; break;
        case MeasureOrder_BackwardShifted: k = n - i; break;
        default: break;
        }
        sum += rgbDistance(targets.at(i), measured.at(k));
    }
    return sum / n;
}

MeasureOrder checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured, double tolerance,
                                   double limit)
{
    return checkMeasurementOrder(targets, measured, tolerance, limit, limit);
}

MeasureOrder checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured, double /*tolerance*/,
                                   double limit, double meanLimit)
{
    const int n = targets.size();
    const int m = measured.size();
    if (m != n && m != n + 1) {
        logError(LOG_HERE, QStringLiteral("Data set does not match."));
        return MeasureOrder_Invalid;
    }
    const bool extra = m == n + 1;
    if (n < 2)
        return MeasureOrder_Forward;
    double F = 0, B = 0, FS = 0, BS = 0, L = 0;
    for (int i = 0; i < n; ++i) {
        const int k = n - 1 - i;
        const double dF = rgbDistance(targets.at(i), measured.at(i));
        F += dF;
        double dFS = 0, dBS = 0;
        if (extra) {
            dFS = rgbDistance(targets.at(i), measured.at(i + 1));
            FS += dFS;
        }
        const double dB = rgbDistance(targets.at(i), measured.at(k));
        B += dB;
        if (extra) {
            dBS = rgbDistance(targets.at(i), measured.at(k + 1));
            BS += dBS;
        }
        if (extra && dFS > limit && dBS > limit) {
            logError(LOG_HERE, QStringLiteral("MeasureOrder_Invalid at PatchIndex[%1]: deltaForward_shifted:[%2] - "
                                    "deltaBackward_shifted[%3] - magicNumber[%4]")
                         .arg(i)
                         .arg(number(dFS), number(dBS), number(limit)));
            return MeasureOrder_Invalid;
        }
        if (!extra && dF > limit && dB > limit) {
            logError(LOG_HERE, QStringLiteral("MeasureOrder_Invalid at PatchIndex[%1]: deltaForward:[%2] - deltaBackward[%3] - "
                                    "magicNumber[%4]")
                         .arg(i)
                         .arg(number(dF), number(dB), number(limit)));
            return MeasureOrder_Invalid;
        }
        L += meanLimit;
    }
    if (F > L && B > L) {
        if (!extra) {
            logError(LOG_HERE, QStringLiteral("MeasureOrder_Invalid: deltaForward_sum:[%1] - deltaBackward_sum[%2] - "
                                    "list_overLimit_sum[%3]")
                         .arg(number(F), number(B), number(L)));
            return MeasureOrder_Invalid;
        }
        if (FS > L && BS > L) {
            logError(LOG_HERE, QStringLiteral("MeasureOrder_Invalid: deltaForwardShift_sum:[%1] - deltaBackwardShift_sum[%2] - "
                                    "list_overLimit_sum[%3]")
                         .arg(number(FS), number(BS), number(L)));
            return MeasureOrder_Invalid;
        }
    }
    if (!extra)
        return B < F ? MeasureOrder_Backward : MeasureOrder_Forward;
    if (F <= B && F <= BS && F <= FS)
        return MeasureOrder_Forward;
    if (B <= F && B <= BS && B <= FS)
        return MeasureOrder_Backward;
    if (FS <= F && FS <= BS && FS <= B)
        return MeasureOrder_ForwardShifted;
    return MeasureOrder_BackwardShifted;
}
