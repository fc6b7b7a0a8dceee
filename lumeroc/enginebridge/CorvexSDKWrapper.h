#pragma once

#include "Corvex.h"
#include "BlackCoordinate.h"
#include "CorvexPrinter.h"
#include "DisplayInfo.h"

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The program's one door to the colour engine for everything beyond the plain colour conversions
// of the colour values: profile kind and version queries, profile inspection, editing and
// validation, colour maths, image transforms. A process-wide object; operations make the engine
// objects they need and release them before they return. No exception leaves it: failures give
// false, an empty text or a null handle and a line in the main or display log.
class CorvexSDKWrapper : public QObject
{
    Q_OBJECT

public:
    // Profile kind bits of profileKindFlags.
    enum ProfileKind {
        DisplayKind = 1, PrinterRgbKind = 4, PrinterCmykKind = 8, PrinterCmyk1Kind = 16, PrinterCmyk2Kind = 32,
        PrinterCmyk3Kind = 64, PrinterCmyk4Kind = 128, DeviceLinkKind = 256,
        PrinterKinds = PrinterRgbKind | PrinterCmykKind | PrinterCmyk1Kind | PrinterCmyk2Kind | PrinterCmyk3Kind |
                       PrinterCmyk4Kind
    };

    static CorvexSDKWrapper* instance();
    ~CorvexSDKWrapper() override;

    // The name of an engine status ("CX_SUCCESS", ...); "Unknown Error" for a number without one.
    static QString statusName(const int& code);

    // Colour-space names.
    static void colorSpaceNames();
    static QString colorSpaceName(int colorSpaceCode);

    // Profile kind and version.
    // 0 for a profile of no kind here; when the engine could not read the profile, failure (when
    // given) holds the engine's account of why (BridgeLog::engineFailure).
    int profileKindFlags(const QString& profilePath, QString* failure = nullptr) const;
    QString profileVersion(const QString& profilePath) const;

    // Profile facts and metadata.
    void readProfileMetadata(const QString& profilePath, QMap<QString, QString>& metadata) const;
    bool isCreatedByApplication(const QString& profilePath) const;
    bool isOBCProfile(const QString& profilePath) const;
    static void attachQuorlenMetadata(KvNameValueMapRef map, int& status);
    static void attachOBCPrinterMetadata(KvNameValueMapRef map, int& status);
    static void attachDeviceLinkProfileNames(KvNameValueMapRef map, const QString& source, const QString& destination,
                                             int& status);
    QString profileDescription(const QString& profilePath) const;
    QString profileCopyright(const QString& profilePath) const;
    QDateTime profileCreationTime(const QString& profilePath) const;

    // Profile editing: each opens the file, changes one tag and saves it in place (a failed save
    // keeps the previous file). On failure reason (when given) says why, as the error line does:
    // "<status name>: <the engine's reason>" (the file and the system's cause).
    bool setProfileDescription(const QString& profilePath, const QString& description, QString* reason = nullptr);
    bool setProfileCopyright(const QString& profilePath, const QString& copyright, QString* reason = nullptr);
    bool setProfileMetadataValue(const QString& profilePath, const QString& name, const QString& value,
                                 QString* reason = nullptr);

    // Colour differences of two Lab values (L*, a*, b* the first three elements). deltaE is
    // written only on success.
    bool calculateDeltaE2000(const QVector<double>& lab1, const QVector<double>& lab2, double kL, double kC, double kH,
                             double& deltaE) const;
    bool calculateDeltaE94(const QVector<double>& lab1, const QVector<double>& lab2, double kL, double kC, double kH,
                           double& deltaE) const;
    bool calculateDeltaECMC(const QVector<double>& lab1, const QVector<double>& lab2, double l, double c,
                            double& deltaE) const;
    bool calculateDeltaE76(const QVector<double>& lab1, const QVector<double>& lab2, double& deltaE) const;
    // |dH*ab|, the CIELAB hue difference.
    bool calculateDeltaHab(const QVector<double>& lab1, const QVector<double>& lab2, double& deltaH) const;
    bool getContrastRatio(const QString& profilePath, double& ratio) const;

    // A viewing environment of an illuminant: kind 0 a standard illuminant (standardCode), 1
    // daylight of a temperature (kelvin), 2 a spectrum (a spectral engine colour, which stays the
    // caller's) named name. Null on failure; the caller releases it with
    // KvViewingEnvironmentRelease.
    KvViewingEnvironmentRef createViewingEnvRef(int kind, int standardCode, double kelvin, KvColorRef spectrum,
                                                const QString& name, int& status) const;

    // Profile tags.
    bool hasLuminanceTag(const QString& profilePath) const;
    bool hasChromaticAdaptationTag(const QString& profilePath) const;
    // The profile's luminance ('lumi': X, Y, Z in cd/m2); false, with an error line in the display
    // log, when the tag is missing or unusable. xyz is written only on success.
    bool getProfileLuminanceXYZ(const QString& profilePath, QList<double>& xyz) const;
    // The profile's chromatic adaptation matrix ('chad': nine values, row by row); false, with an
    // error line in the display log, when it cannot be read. matrix is written only on success.
    bool getChromaticAdaptationMatrix(const QString& profilePath, QList<double>& matrix) const;
    // The media white point as Lab D50 (L*, a*, b*); whitePoint is written only on success.
    bool getProfileWhitePoint(const QString& profilePath, QVector<double>& whitePoint) const;
    // Writes the media white point (Lab D50) and saves the profile in place; reason as for the edits.
    bool setProfileWhitePoint(const QString& profilePath, const QVector<double>& whitePoint, QString* reason = nullptr);
    // Appends the Lab colours of a CMYK+N profile's extra inks (three values each).
    bool getExtraColorData(const QString& profilePath, QVector<QVector<double>>& colors) const;

    // A screen colour of a Lab value (D50, 2 degrees) through the current display's profile (sRGB
    // when the display has none): the device values cut to integers, alpha 255. An invalid colour
    // when the conversion fails.
    static QColor labToColor(double L, double a, double b);
    // The same through the shipped sRGB reference profile, whatever the display's profile.
    static QColor labToSrgbColor(double L, double a, double b);

    // Whether a dropped profile may be used: created by this program (and an OBC profile in the OBC
    // workflow), with CxF data when it is a printer profile, in the colour space of the chart in a
    // printer workflow. colorSpace: 0 RGB, 1 CMYK, 2-5 CMYK+1..4, -1 none. A rejection gives in
    // warning the text of the warning box the page shows (PageBoxes::acceptDroppedProfile); after
    // one, the next rejections within 2000 ms give none (a drop that several views handle shows one
    // box), but every call checks. warning is empty when the profile is accepted.
    bool validateProfile(const QString& profilePath, int colorSpace, int workflowType, QString& warning);
    void disableProfileErrorDialogs();
    bool profileErrorDialogsEnabled() const { return m_profileErrorDialogsEnabled; }

    // The attached displays (display log); empty on failure. Displays the engine lists without a
    // name are called "Display 1", "Display 2", ... anew on each call.
    QList<DisplayInfo> getDisplayList();
    // The display technology of a listed display (display name, hardware identifier): the device
    // records' calibration-matrix selector, which lives above this layer and installs itself here.
    // Without one the technology stays empty. Answers the selector it replaced.
    using MatrixSelector = std::function<QString(const QString& displayName, const QString& hardwareId)>;
    static MatrixSelector setMatrixSelector(MatrixSelector selector);
    int displayCount() { return getDisplayList().size(); }
    // Display matching through the engine (the reference profile, the displays' profiles, the
    // folder the matched profiles go to): true when the engine made the match.
    bool matchDisplays(const QString& reference, const QStringList& displays, const QString& folder);

    // Spectral measures of the engine; `status` receives the name of the engine's status. The
    // correlated colour temperature of a reflectance (of the D50 light it reflects) or of an
    // emission spectrum (-1 when the values make no spectrum), and the illuminance (lux) of a
    // spectral irradiance. The spectra are in the engine's default layout for their count.
    double colorTemperatureFromReflectance(const QList<double>& spectrum, QString& status);
    double colorTemperatureFromEmission(const QList<double>& spectrum, QString& status);
    double luxFromSpectrum(const QList<double>& spectrum, QString& status);

    // The display's current profile, kept while a new one is built.
    void cacheBeforeProfile(int monitorIndex);
    void removeCachedBeforeProfile();
    static QString cachedBeforeProfilePath();
    static QString profileFileExtension();

    // Converts an image file from its embedded profile into the profile, writes it to outputPath
    // and answers it; a null pixmap on failure.
    QPixmap transformImage(const QString& imagePath, const QString& outputPath, const QString& profilePath);

    // Print preview of the printer profile settings: the sample picture (at most 1000 pixels on its
    // longer side; it must embed an ICC profile) and the composite and ink preview transforms made for
    // it from the preview profiles. False, with a log line, when the picture or a transform fails.
    bool loadPrintPreviewImage(const QString& imagePath);
    // Releases the preview transforms; the picture stays.
    void releasePrintPreview();
    // The sample picture's width and height; empty when none is loaded.
    QSize printPreviewImageSize() const;
    // The sample picture and its transforms while loaded (null otherwise); they stay the bridge's.
    KvCorvexImageRef printPreviewImage() const { return m_previewImage; }
    KvPrintPreviewTransformRef printPreviewTransformCmyk() const { return m_previewTransformCmyk; }
    KvPrintPreviewTransformRef printPreviewTransformLab() const { return m_previewTransformLab; }

    // The engine's preset black curve blackCurveType (0-8) from blackStart (L) to maximumBlack (K, percent),
    // as (K, L) points; empty, with an error line, when the engine gives none.
    static QList<BlackCoordinate> presetBlackCurve(int maximumBlack, double blackStart, int blackCurveType);
    // K of the black curve (k over l, count points) at positionCount positions; the engine's status.
    static int blackCurveInterpolation(const double* kValues, const double* lValues, int count,
                                       const double* positions, double* results, int positionCount);

public slots:
    void onEnableProfileErrorDialogs();

private:
    CorvexSDKWrapper();

    QString defaultDisplayName(const QString& name);

    KvCorvexImageRef m_previewImage = nullptr;
    KvPrintPreviewTransformRef m_previewTransformCmyk = nullptr;
    KvPrintPreviewTransformRef m_previewTransformLab = nullptr;

    bool m_profileErrorDialogsEnabled = true;
    int m_unnamedDisplayCount = 0;
    static QMap<int, QString> colorSpaceNameMap;
};
