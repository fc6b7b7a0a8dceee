#pragma once

#include <QList>
#include <QObject>
#include <QString>

class LinkProfileReader;

// Turns a CMYK-output device-link profile into the partner printer's PostScript colour-mode download:
// sent to the printer it stores the link's transform as "init/late/<name>.ps" in the printer's file
// system, runs it there and adds a colour mode of that name. Errors go to "DastrinLog.txt".
//
// The printer file name is the output file's complete base name, so it must be a plain name
// ([A-Za-z0-9._-], 1 to 63 characters): any other name is refused and nothing is written. The
// start-job password of the printer's persistent job is the setting "PartnerPrinterStartJobPassword"
// (digits only, 0 when not set); it is never logged.
class VCDUtil : public QObject
{
public:
    static VCDUtil* instance();

    // Saves the download for the link as outputPath (FileUtilities::saveFile). False when the link, the
    // name or the password cannot be used (said in the log only) or the file cannot be saved: then
    // reason (when given) names the file and the system's cause, for the page to show; it is empty
    // for the other refusals.
    bool writeVCDFile(const QString& linkPath, const QString& outputPath, QString* reason = nullptr);
    // Fills the template for the link; false (text unchanged) when the name, the password or the link's
    // tables cannot be used.
    bool fillTemplate(QString& text, const QString& outputPath, LinkProfileReader& reader);

    // One 32-bit word (8 lower-case hex digits) per entry of channels values (0..1, the first channel
    // in the highest byte); a new hex string after every 24 entries, the last one left open for the
    // template's ">". Empty for a channel count outside 1..4.
    static QString renderTableText(const QList<double>& values, int channels);
    // One bracketed array per channel of the interleaved samples (channel i at i, i + m, ...), each
    // value in %g form, a line end after every 24 values. Empty for a channel count below 1.
    static QString encodeTableText(const QList<double>& values, int channels);
    // The job that takes the colour mode `name` and its file "init/late/<name>.ps" off the printer again
    // (in the printer's persistent job, as the download entered it); empty for a name that is not
    // plain or a password setting that is not a number.
    static QString removalText(const QString& name);
    // Whether a printer file name can go into the template unquoted.
    static bool isPlainName(const QString& name);
    // The password setting when it is digits only, else empty.
    static QString startJobPassword();

private:
    VCDUtil() = default;
};
