// TestChartWrapper: the OBC grey chart: its grey values from the chart's measurements, its generator
// on its fixed page and its image.
#include "TestChartWrapper.h"
#include "TestChartWrapperShared.h"

#include "ColorTypeList.h"
#include "CorvexObcGrayRows.h"
#include "CorvexString.h"
#include "OBCInfo.h"
#include "PatchVec.h"
#include "TestChartInfo.h"

#include <QCoreApplication>
#include <QVector>

using testchartwrapper::kSpectral;
using testchartwrapper::logInfo;
using testchartwrapper::OwnedArray;

// ---------------------------------------------------------------- the OBC grey chart

bool TestChartWrapper::generateOBCGrayValues(TestChartInfo* chart, OBCInfo* obc, QString* reason)
{
    // A null argument fails without a log line and without setting reason.
    if (!chart || !obc)
        return false;
    // The work is done on a copy of the chart's list. PatchVec is given its address, so copy has
    // to outlive patches.
    PatchList_t copy = chart->patchList();
    KvCT::PatchVec patches(&copy);
    // The message is the caller's to show: this runs on the grey chart's worker thread.
    if (!patches.hasTargetWhitePatch(nullptr)) {
        // Only the missing white patch fills reason. The other failures return false with reason
        // untouched, so a caller needs a message of its own for them.
        if (reason)
            *reason = QCoreApplication::translate("TestChartWrapper",
                                                  "Cannot compute OBC from patch data:\n\nWhite patch is missing.");
        return false;
    }
    const KvCT::ColorTypeList spectral(QVector<int>{kSpectral});
    QVector<KvColorRef> targets, m0, m2, standards;
    if (!patches.kvTargets(targets)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting targets."));
        return false;
    }
    // The first argument selects the measurement condition: 0 reads the M0 spectra and 2, further
    // down, the M2 spectra. The chart needs both, since the engine call takes them side by side.
    if (!patches.kvMeasurementsOfTypes(0, spectral, m0)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting M0 spectrals."));
        return false;
    }
    if (!patches.kvMeasurementsOfTypes(2, spectral, m2)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting M2 spectrals."));
        return false;
    }
    // The standard greys depend on the gloss level held by obc, so that level must be set before
    // this method is called.
    PatchList_t grays = obc->standardGrayPatches(obc->glossLevel());
    if (!KvCT::PatchVec(&grays).kvMeasuredValuesAt(0, spectral, standards)) {
        LOG_ERROR(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting standard gray spectrals."));
        return false;
    }
    logInfo(QStringLiteral("Calling KvOpticalBrightenerValuesCreate()"));
    int status = -1;
    OwnedArray greyTargets, measured;
    // One length, copy.size(), covers m0, m2 and targets. Each of the three must therefore hold
    // one colour per patch, in the same order; the standards have a length of their own. The grey
    // targets are the return value, and their measured colours come back through measured.colors.
    greyTargets.colors = KvOpticalBrightenerValuesCreate(m0.constData(), m2.constData(), copy.size(),
                                                         targets.constData(), standards.size(), standards.constData(),
                                                         &greyTargets.count, &measured.colors, &status);
    // The engine reports a single count for both arrays, so measured takes it over from
    // greyTargets, or 0 when no targets came back.
    measured.count = greyTargets.colors ? greyTargets.count : 0;
    logInfo(QStringLiteral("Back from calling KvOpticalBrightenerValuesCreate()"));
    // A success status with no colours also counts as a failure, so obc is never given an empty
    // grey chart.
    if (status != CX_SUCCESS || greyTargets.count < 1 || !greyTargets.colors) {
        LOG_ERROR(QStringLiteral("Error %1 calling KvOpticalBrightenerValuesCreate().").arg(status));
        return false;
    }
    // The new patches are built in a local list, and obc keeps its old ones if either conversion
    // below fails.
    PatchList_t result;
    KvCT::PatchVec made(&result);
    // The order matters: the measured colours are added to the empty list first, then the targets
    // are set on it.
    if (!made.kvAddCombinedMeasurements(measured.colors, measured.count) ||
        !made.kvSetTargets(greyTargets.colors, greyTargets.count))
        return false;
    obc->patches().clear();
    obc->setPatches(result);
    return true;
}

bool TestChartWrapper::createOBCGrayChartGenerator(OBCInfo* obc)
{
    PatchList_t copy = obc ? obc->patchList() : PatchList_t();
    releaseGenerator();
    // This also catches a null obc, which was turned into an empty list above, so obc can be used
    // freely from here on.
    if (copy.isEmpty()) {
        LOG_ERROR(QStringLiteral("No grey patches available"));
        return false;
    }
    QVector<KvColorRef> colors;
    if (!KvCT::PatchVec(&copy).kvTargets(colors)) {
        LOG_ERROR(QStringLiteral("Error converting Patch Info to KvColor Array"));
        return false;
    }
    if (colors.isEmpty()) {
        LOG_ERROR(QStringLiteral("No grey patches available"));
        return false;
    }
    int status = -1;
    m_generator = KvTestChartGeneratorCreate(colors.constData(), colors.size(), &status);
    if (!m_generator || status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error occurred instantiating the test chart generator: %1").arg(status));
        // The engine may report an error and still return a generator; releasing here covers that
        // case too.
        releaseGenerator();
        return false;
    }
    // A text of the chart handed to the generator; a refusal logged (`error` with the status) and
    // no generator left.
    auto setText = [this, &status](auto set, const QString& text, const QString& error) {
        // The string is needed only for the set call and is released before status is looked at,
        // so success and refusal both free it.
        KvUniStringRef value = CorvexString(text).createUniString();
        set(m_generator, value, &status);
        KvUniStringRelease(value);
        if (status == CX_SUCCESS)
            return true;
        LOG_ERROR(error.arg(status));
        releaseGenerator();
        return false;
    };
    if (!setText(KvTestChartGeneratorSetTestChartName, obc->title(),
                 QStringLiteral("Error occurred setting Chart name: %1")))
        return false;
    if (!setText(KvTestChartGeneratorSetCopyrightString,
                 QCoreApplication::translate("TestChartWrapper", "OBC grey chart. Print without colour management."),
                 QStringLiteral("Error occurred setting the copyright text: %1")))
        return false;
    // A generator left half set up would draw the grey chart on a page it does not have.
    if (!configureOBCGrayChartPage(obc->grayChartType())) {
        releaseGenerator();
        return false;
    }
    return true;
}

// Needs an existing generator and does not check for one. Type 0 selects the handheld layout, and
// any other value, negative ones included, the table layout.
bool TestChartWrapper::setOBCLayout(int grayChartType)
{
    int status = -1;
    KvTestChartGeneratorSetInstrumentLayoutType(
        m_generator, grayChartType == 0 ? KV_CHART_LAYOUT_OBC_HANDHELD : KV_CHART_LAYOUT_OBC_TABLE, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting the OBC layout: %1").arg(status));
        return false;
    }
    return true;
}

// Sets layout, orientation, paper format and margins in turn and stops at the first refusal.
// Settings already made stay on the generator, so the caller has to release it on false, as
// createOBCGrayChartGenerator() does.
bool TestChartWrapper::configureOBCGrayChartPage(int grayChartType)
{
    if (!setOBCLayout(grayChartType))
        return false;
    int status = -1;
    KvTestChartGeneratorSetPaperOrientation(m_generator, 0, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting the paper orientation: %1").arg(status));
        return false;
    }
    KvTestChartGeneratorSetPaperFormat(m_generator, 16, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting the paper type: %1").arg(status));
        return false;
    }
    KvTestChartGeneratorSetPrintMargins(m_generator, 0.5, 0.5, 0.5, 0.5, &status);
    if (status != CX_SUCCESS) {
        LOG_ERROR(QStringLiteral("Error setting the print margins: %1").arg(status));
        return false;
    }
    return true;
}

// Drawing the grey chart replaces the wrapper's current generator, so a chart set up earlier must
// be created again before its layout is read or it is drawn.
QPixmap TestChartWrapper::generateOBCChartImage(OBCInfo* obc, int width, int height)
{
    logInfo(QStringLiteral("Starting TestChartWrapper::generateOBCChartImage"));
    if (!createOBCGrayChartGenerator(obc)) {
        LOG_ERROR(QStringLiteral("Error initializing OBC chart"));
        return QPixmap();
    }
    const QPixmap pixmap = render(1, width, height);
    // Only a drawn image logs the finish. A null pixmap goes back to the caller as the sign of
    // failure, as it does when the generator could not be made.
    if (!pixmap.isNull())
        logInfo(QStringLiteral("Finished TestChartWrapper::generateOBCChartImage"));
    return pixmap;
}
