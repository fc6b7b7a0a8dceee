// CxfWrapper: the calibration standards of CxF documents, the question asked when an imported
// standard differs from the target, and the choice of a document's object type.
#include "CxfWrapper.h"
#include "LogLocation.h"
#include "CxfWrapperShared.h"

#include "Customization.h"

#include "CalibrationNameTables.h"
#include "Cxf3PatchSetFile.h"
#include "CxfEngineString.h"
#include "CxfIO.h"
#include "Exception.h"
#include "ReplaceableFunction.h"
#include "SpectralColorValue.h"

#include <QCoreApplication>

#include <utility>

using cxfwrapper::logError;
using cxfwrapper::logInfo;

namespace {

// The names documents carry for the calibration standards (eDeviceCalibrationStandard), those of the
// device records; "unknown" stands for kCalibrationUnknown. KVGA is the engine's own standard.
const QMap<int, QString>& standardNames()
{
    // Built on the first call and then shared by reference. QMap keeps its entries in ascending
    // key order, so calibrationStandardFromName() tries the names in the order of the enum values,
    // not in the order they are listed here.
    static const QMap<int, QString> names{{kCalibrationUnknown, QStringLiteral("unknown")},
                                          {kCalibrationKVGA, kCalibrationNameKVGA},
                                          {kCalibrationHKDI, kCalibrationNameHKDI},
                                          {kCalibrationKVDI, kCalibrationNameKVDI},
                                          {kCalibrationNIST, kCalibrationNameNIST},
                                          {kCalibrationReference, kCalibrationNameReference}};
    return names;
}

} // namespace

// Records the standard for one object type of an open stream. False means that the engine reported
// an error; a standard this code has no name for is not an error but is written as an unnamed one,
// see kind below.
bool CxfWrapper::setCalibrationStandard(KvStreamHandle stream, const QString& objectType, int standard)
{
    // The table contains the unknown standard and KVGA as well, so both are excluded before the
    // lookup. A number outside the table makes this false too.
    const bool named = standard != kCalibrationUnknown && standard != kCalibrationKVGA &&
                       standardNames().contains(standard);
    // The engine is told 1 for its own standard, 2 for one given by name and 0 for anything else.
    // kCalibrationNIST, for example, gives 2 together with its name, while kCalibrationKVGA gives
    // 1 and a number missing from the table gives 0, both with a null name.
    const int kind = standard == kCalibrationKVGA ? 1 : named ? 2 : 0;
    CxfEngineString group(objectType), name(standardNames().value(standard));
    int status = CX_SUCCESS;
    KvCxf3SetCalibrationStandard(stream, group.get(), kind, kind == 2 ? name.get() : nullptr, &status);
    return status == CX_SUCCESS;
}

namespace {

// The standard recorded for an object type; a document that records none has measurements of an
// unknown standard (empty text). An engine error is raised with the user's text.
QString calibrationStandardText(KvStreamHandle stream, const QString& objectType)
{
    CxfEngineString group(objectType);
    KvUniStringRef name = nullptr;
    int status = CX_SUCCESS;
    KvCxf3GetCalibrationStandard(stream, group.get(), &name, &status);
    // The text is taken over before the engine's string is released, and the release comes before
    // the status check so that the throw below cannot skip it.
    const QString text = CxfIO::engineText(name);
    KvUniStringRelease(name);
    if (status != CX_SUCCESS && status != CX_ID_NOT_FOUND)
        throw Exception(QCoreApplication::translate("CxfWrapper", "Error reading the calibration standard from the "
                                                                  "CxF file.\nError: %1").arg(status));
    return text;
}

} // namespace

// Reads the standard without asking anyone. True also covers a document that records no standard,
// which gives the unknown one; no exception leaves this method.
bool CxfWrapper::readCxfCalibrationStandard(KvStreamHandle stream, const QString& objectType, int& standard,
                                            QString* failure)
{
    // Set before the engine is asked, so a failed read leaves 0, the value
    // confirmCalibrationStandard() treats as no known standard.
    standard = 0;
    try {
        standard = calibrationStandardFromName(calibrationStandardText(stream, objectType));
        return true;
    } catch (const Exception& e) {
        // The reason goes to the caller, whose page decides whether to show it.
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        if (failure)
            *failure = QString::fromUtf8(e.what());
    } catch (...) {
        // The failure text is left as the caller passed it here, so a caller that shows it has to
        // start with a text of its own.
        logError(LOG_HERE, QStringLiteral("Unexpected error processing the CxF calibration standard."));
    }
    return false;
}

// The name is searched for inside the text, ignoring case, so "Unknown standard" is recognised as
// kCalibrationUnknown. Each name in the table must be non-empty, since QString::contains() finds
// an empty one in every text.
int CxfWrapper::calibrationStandardFromName(const QString& name)
{
    // The first standard whose name the text holds, "unknown" first.
    for (auto it = standardNames().constBegin(); it != standardNames().constEnd(); ++it)
        if (name.contains(it.value(), Qt::CaseInsensitive))
            return it.key();
    return kCalibrationUnknown;
}

// Tells confirmCalibrationStandard() whether the measurements could be converted at all. Engine
// errors other than a missing group are thrown, to be caught in checkCalibrationStandard().
bool CxfWrapper::hasSpectralData(KvStreamHandle stream, const QString& objectType)
{
    const int* spaces = nullptr;
    int count = 0, status = CX_SUCCESS;
    CxfEngineString group(objectType);
    KvCxf3GetColorSpacesForGroupID(stream, group.get(), &spaces, &count, &status);
    if (status == CX_COLORGROUP_ID_NOT_FOUND)
        return false;   // no colours of this type
    if (status != CX_SUCCESS)
        throw Exception(QStringLiteral("CxfWrapper::hasSpectralData(): Error reading CxF colors.\nObjectType: %1\n"
                                       "     Error: %2")
                            .arg(objectType)
                            .arg(status));
    // Only the first listed space decides: a group that lists spectra behind another space counts
    // as not spectral. The count is tested first because an empty list has no element to read.
    return count > 0 && spaces[0] == KV_CS_SPECTRAL;
}

namespace {

using ReplaceableCalibrationAnswer =
    ReplaceableFunction<CxfWrapper::CalibrationAnswer, &CxfWrapper::setCalibrationAnswer>;

} // namespace

// Registers the function that confirmCalibrationStandard() puts its question to. The setter's own
// address is a template argument of the holder, which keeps it apart from the holder of the object
// type chooser.
CxfWrapper::CalibrationAnswer CxfWrapper::setCalibrationAnswer(CalibrationAnswer answer)
{
    return ReplaceableCalibrationAnswer::replace(std::move(answer));
}

QMap<int, QString> CxfWrapper::possibleConversions(int declared, int recommended)
{
    CalibrationNameTables tables;
    // value() gives an empty map when the tables have no entry for the declared standard, and the
    // result is then empty as well.
    const QMap<int, QString> all = tables.conversionChoices(declared, recommended).value(declared);
    QMap<int, QString> possible;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        // The declared standard stays in the list without asking the library, because keeping it
        // needs no conversion.
        if (it.key() == declared || KvCT::SpectralColorValue::canConvertCalibration(declared, it.key()))
            possible.insert(it.key(), it.value());
    }
    return possible;
}

namespace {

using ReplaceableObjectTypeChooser =
    ReplaceableFunction<CxfWrapper::ObjectTypeChooser, &CxfWrapper::setObjectTypeChooser>;

} // namespace

CxfWrapper::ObjectTypeChooser CxfWrapper::setObjectTypeChooser(ObjectTypeChooser chooser)
{
    return ReplaceableObjectTypeChooser::replace(std::move(chooser));
}

// Returns one of the offered types or an empty string. Empty covers three cases the caller cannot
// tell apart: nothing was offered, no chooser is registered, or the answer was not among the
// types.
QString CxfWrapper::selectObjectType(const QStringList& types, const QString& title)
{
    if (types.isEmpty())
        return QString();
    // A single offered type is not taken by itself either; without a chooser the list is logged
    // and nothing is selected.
    if (!ReplaceableObjectTypeChooser::current()) {
        logInfo(QStringLiteral("No page asks which object type to read (%1): none is chosen.")
                    .arg(types.join(QStringLiteral(", "))));
        return QString();
    }
    const QString chosen = ReplaceableObjectTypeChooser::current()(types, title);
    // Only one of the types offered counts as an answer.
    return types.contains(chosen) ? chosen : QString();
}

// Settles which standard the measurements come from and which they shall have, asking only if the
// rules below leave it open. When it returns false, target and source are still the values passed
// in.
bool CxfWrapper::confirmCalibrationStandard(int& target, int& source, bool spectral, bool anchor, eWorkflowType type)
{
    CalibrationNameTables tables;
    QMap<int, QString> names = *tables.calibrationStandardNames(1);
    // For an anchor the measurements set the standard: a known source becomes the target without a
    // question. Entry 0 is removed first, otherwise a source of 0 would be found in the list and
    // accepted as a standard.
    if (anchor) {
        names.remove(0);
        if (names.contains(source)) {
            target = source;
            return true;
        }
    }
    // Both tests are ranges over the enum, so the order of its values matters: a workflow type
    // placed between these bounds is treated as a display workflow.
    if ((type >= WorkflowDisplayProfile && type <= WorkflowEasyProjectorProfile) ||
        (type >= WorkflowDisplayQA && type <= WorkflowProjectorQA)) {
        target = 6; // display measurements keep their values
        return true;
    }
    QString word = QCoreApplication::translate("CxfWrapper", "measurement file");
    if (anchor && type == WorkflowPrinterProfileOptimization)
        word = QCoreApplication::translate("CxfWrapper", "profile");
    else if (anchor && type == WorkflowPrinterQA)
        word = QCoreApplication::translate("CxfWrapper", "reference measurement");
    QString message = QCoreApplication::translate("CxfWrapper", "%1 recommends measurements that are calibrated to "
                                                                "the %2 standard here. ")
                          .arg(Customization::instance()->applicationName(), names.value(target));
    message += source != 0
        ? QCoreApplication::translate("CxfWrapper", "The %1 you want to import uses a different standard.").arg(word)
        : QCoreApplication::translate("CxfWrapper", "The %1 you want to import does not use a known standard.").arg(word);
    // Past this point, colours without spectra have a source of 0, which the texts and the answer
    // handling below rely on.
    if (!spectral && source != 0) {
        target = source; // nothing to convert: the measurements keep their standard
        return true;
    }
    const QString hint = QCoreApplication::translate("CxfWrapper", "\n\nIf you know the calibration, you can declare it here.");
    // What may be declared: every standard while the file names none, otherwise its own.
    QMap<int, QString> declarable = names;
    if (source != 0) {
        declarable.clear();
        // A standard without a name in the list is shown by its number.
        declarable.insert(source, names.value(source, QString::number(source)));
    }
    // Conversion is offered only where one exists: spectra are never relabelled unchanged.
    bool convertible = false;
    if (spectral) {
        // One convertible candidate is enough. With target 1 and a source of 0, entry 1 itself is
        // skipped and the others are tried until the library can convert one of them to 1.
        for (auto it = declarable.constBegin(); it != declarable.constEnd() && !convertible; ++it)
            convertible = it.key() != target && KvCT::SpectralColorValue::canConvertCalibration(it.key(), target);
    }
    if (!spectral) {
        // This replaces the text collected so far instead of extending it, so the recommendation
        // is not shown for colours that cannot be converted anyway.
        message = QCoreApplication::translate("CxfWrapper", "The %1 you want to import cannot be converted to another "
                                                            "standard because spectral data is not available.").arg(word);
        message += hint;
    } else {
        if (!convertible) {
            message += QCoreApplication::translate("CxfWrapper", "\n\nNo conversion to the %1 standard is known for "
                                                                 "these measurements: they are imported unchanged "
                                                                 "and keep %2.")
                           .arg(names.value(target),
                                source != 0 ? QCoreApplication::translate("CxfWrapper", "their own standard (%1)")
                                                  .arg(names.value(source, QString::number(source)))
                                            : QCoreApplication::translate("CxfWrapper", "the standard you declare"));
        }
        if (source == 0)
            message += hint;
    }
    // The answer is written to copies, so a declined question cannot alter the caller's values.
    int answeredTarget = target, answeredSource = source;
    if (!ReplaceableCalibrationAnswer::current()) {
        // As a question without anyone to answer it: declined, and the import stops.
        logInfo(QStringLiteral("No page asks the calibration question, which counts as declined: %1").arg(message));
        return false;
    }
    const bool accepted =
        ReplaceableCalibrationAnswer::current()({message, convertible, word, declarable}, answeredTarget, answeredSource);
    if (accepted) {
        // With target 1 and a source of 0, suppose 3 is declared and 1 is kept as target. If the
        // library converts 3 to 1, the result is source 3 and target 1; if not, both become 3 and
        // the later conversion has nothing to do.
        source = answeredSource;
        // A target the measurements cannot be converted to leaves them in their own standard.
        target = convertible && KvCT::SpectralColorValue::canConvertCalibration(answeredSource, answeredTarget)
            ? answeredTarget
            : answeredSource;
    }
    return accepted;
}

// Has three outcomes: true when the standards are settled, false when reading failed, and an
// exception with code 1 when the question was declined. Callers must therefore free their engine
// objects in destructors, as deSerializeMeasurementsFromCxf() does.
bool CxfWrapper::checkCalibrationStandard(KvStreamHandle stream, const QString& objectType, int& target, int& source,
                                          bool anchor, eWorkflowType type, QString* failure)
{
    try {
        source = calibrationStandardFromName(calibrationStandardText(stream, objectType));
        // Without an anchor the caller's target is overwritten: a -1 passed in becomes 1 here.
        // With an anchor the passed value stays and is what the source is compared with.
        if (!anchor)
            target = 1;
        if (source == target)
            return true;
        // Code 1 marks the declined question, and the handler below recognises it by that number
        // alone. A question that no registered function can answer ends here too.
        if (!confirmCalibrationStandard(target, source, hasSpectralData(stream, objectType), anchor, type))
            throw Exception(QStringLiteral("User canceled command."), 1);
        return true;
    } catch (const Exception& e) {
        if (e.code() == 1) {
            logError(LOG_HERE, QString::fromUtf8(e.what()));
            throw;
        }
        // The reason goes to the caller, whose page shows it.
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        if (failure)
            *failure = QString::fromUtf8(e.what());
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("Unexpected error processing the CxF calibration standard."));
    }
    return false;
}
