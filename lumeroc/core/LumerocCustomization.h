/*
 * Answers the base profile's questions for the display edition by overriding its virtual methods.
 * Most answers are constants written here; a few depend on the display name, the help topic or the
 * base class and are worked out when asked. The constructor sets the names through the base class.
 * The override on each answer makes the compiler reject one whose signature no longer matches the
 * base, which would otherwise silently stop taking effect.
 */
#pragma once

#include "Customization.h"

// The edition this build delivers: a display-profiling product. It offers the display workflows and
// the load-calibration entry, hides the projector, printer, scanner and tools sections, and carries
// its own names, update feed, image folder and translation prefix.
class LumerocCustomization : public Customization
{
    Q_OBJECT

public:
    LumerocCustomization();

    bool showsCalibrationMatrixChoice(const QString& displayName) const override;
    bool showsApplicationHelpSection() const override { return false; }
    bool offersUniformityCorrection() const override { return false; }
    // The one switch here that is not constant: it is the opposite of the base class's
    // isMonitorBoundEdition.
    bool showsContrastRatioControls() const override { return !isMonitorBoundEdition(); }
    bool showsAmbientLightControl() const override { return false; }
    bool showsFlareCorrection() const override { return false; }
    bool offersProfileReminder() const override { return false; }
    int ddcProgressSteps() const override { return 12; }
    bool offersDodMode() const override { return false; }
    bool offersDisplayProfiling() const override { return true; }
    bool offersEasyDisplayProfiling() const override { return true; }
    // The projector answers are separate switches: turning this one on does not turn on the easy
    // variant or expand the section.
    bool offersProjectorProfiling() const override { return false; }
    bool isProjectorSectionExpanded() const override { return false; }
    bool offersEasyProjectorProfiling() const override { return false; }
    // The easy, RGB, CMYK and quality answers below are separate overrides that also say false;
    // bringing printers back means going through each of them.
    bool offersPrinterWorkflows() const override { return false; }
    bool offersEasyPrinterProfiling() const override { return false; }
    bool offersScannerProfiling() const override { return false; }
    bool offersEasyScannerProfiling() const override { return false; }
    bool offersTools() const override { return false; }
    bool offersLoadCalibration() const override { return true; }
    bool offersRgbPrinterWorkflows() const override { return false; }
    bool offersCmykPrinterWorkflows() const override { return false; }
    bool offersPrinterQuality() const override { return false; }
    bool offersDeviceLink() const override { return false; }
    QString styleResourcePrefix() const override { return QStringLiteral(":/Lumeroc/"); }
    QString landingResourcePrefix() const override { return QStringLiteral(":/Lumeroc/"); }
    // Unlike the two prefixes above, this one does not point into ":/Lumeroc/". All three end with
    // a slash.
    QString workflowButtonResourcePrefix() const override { return QStringLiteral(":/oxelg2style/workflowbuttons/"); }
    QString supportUrl() const override;
    bool isHelpTopicAvailable(const QString& topic) const override;
    // Separate from offersProfileReminder above, so a change to one does not carry over to the
    // other.
    bool showsProfileReminderControls() const override { return false; }
    // The underscore is part of the prefix.
    QString translationFilePrefix() const override { return QStringLiteral("Lumeroc_"); }
    int splashMessageColor() const override { return 3; }
    bool offersThirdCalibrationPreset() const override { return false; }
    bool offersTintgridClassicMiniReference() const override { return true; }
    int firstCopyrightYear() const override { return 2017; }
};
