#pragma once

#include "CupsPrinters.h"

#include <QString>

#include <cstdint>
#include <memory>

class CTiffImage;
class QPrinter;
class QWidget;

// One print job on a CUPS queue: the printer and its settings chosen in the print dialog (kept
// between jobs on this object, replaced when another printer is named), then one raw document
// of pages. The settings live on a QPrinter that the dialogs edit.
class CPrintImage
{
public:
    CPrintImage();
    virtual ~CPrintImage();
    CPrintImage(const CPrintImage&) = delete;
    CPrintImage& operator=(const CPrintImage&) = delete;

    // The document name of the next startDoc.
    virtual void setTitle(const QString& title);
    // A positive count offers a page range in the print dialog.
    virtual void setPageCount(int count);
    // 1 accepted, -1 cancelled by the user, 0 failed (no dialog, or no printer chosen).
    virtual int printDialog(bool landscape, const QString& printerName);
    // Always 0; an accepted dialog replaces the stored settings.
    virtual int pageSetupDialog(QWidget* owner, int unused, const QString& printerName);
    // The range of the last accepted print dialog (1-based).
    virtual void pageRange(int& first, int& last) const;
    virtual bool startDoc();
    virtual bool printPage();
    // Ends the document: cancelled when abort is set or a page failed, else handed to the queue.
    // False only when the queue refused a document it was to print.
    virtual bool endDoc(bool abort);

    QString title() const { return m_title; }
    // The printer of the stored settings and the one chosen in the last accepted dialog.
    QString printerName() const { return m_printerName; }
    QString chosenPrinter() const { return m_device; }
    // The stored settings (null until a dialog or a printer name made them).
    const QPrinter* settings() const { return m_settings.get(); }
    // Why the last step of this job failed (the print service's own words where it gave them);
    // empty after a step that went well.
    QString lastError() const { return m_lastError; }

protected:
    void selectPrinter(const QString& name);
    QPrinter& ensureSettings();

    QString m_title = QStringLiteral("Untilted");
    QString m_device;          // the chosen queue; empty until a dialog was accepted
    bool m_failed = false;
    bool m_started = false;
    int m_pageCount = -1;
    int m_firstPage = 0;
    int m_lastPage = 0;
    std::unique_ptr<QPrinter> m_settings;
    QString m_printerName;
    QString m_lastError;
    printing::RawJob m_job;
};

// CMYK chart pages as PostScript passed through to a PostScript queue untouched: each page, a CMYK
// TIFF, becomes a page program (CTiffImage) in a temporary file, which is streamed raw, inside this
// job's own DSC document, to the queue and, when an output file is set, also into that file (or only
// there, in file-only mode). The output file is saved whole when the document ends (the one save):
// what was sent, or the file that was there before.
class CPrintCMYKImage : public CPrintImage
{
public:
    // What one write to the device carries: a count and at most 4096 bytes.
    struct PassThroughBuffer
    {
        std::uint16_t count = 0;
        char data[printing::RawJob::kPiece];
    };

    static QString notPostScriptMessage();

    CPrintCMYKImage();
    ~CPrintCMYKImage() override;

    int printDialog(bool landscape, const QString& printerName) override;
    bool startDoc() override;
    bool printPage() override;
    bool endDoc(bool abort) override;

    // Text sent before and after each page program; null or empty clears it; length -1 up to the
    // terminating zero. False when the copy cannot be made.
    virtual bool setPrefix(const char* text, int length);
    virtual bool setSuffix(const char* text, int length);
    // A caller's page program, never deleted by the job; empty: none.
    virtual bool setPostScriptFile(const QString& path);
    virtual bool printTiffFile(const QString& path);
    virtual bool printTiffMemory(const void* data, std::size_t size);
    virtual void setOutputFile(const QString& path, bool fileOnly);
    virtual bool writePostScriptFile(CTiffImage& image);
    virtual bool passThrough(int escape, const PassThroughBuffer& buffer);

    QString postScriptFile() const { return m_postScriptFile; }
    // Whether the last document was refused, or broke off, because the device takes no PostScript
    // as it is sent (notPostScriptMessage tells the user); set by startDoc and printPage.
    bool notPostScript() const { return m_notPostScript; }
    // The queue's raw stream, for what it was sent in.
    const printing::RawJob& job() const { return m_job; }

private:
    bool sendBytes(const char* data, std::size_t size);
    bool sendText(const QByteArray& text);
    void dropOwnPostScriptFile();
    bool pageIsPostScript();

    QString m_postScriptFile;
    bool m_notPostScript = false;
    QString m_outputPath;
    QByteArray m_output;          // the document sent so far, for the output file
    bool m_writingOutput = false; // a document for the output file is open
    bool m_fileOnly = false;
    bool m_ownsPostScriptFile = false;
    QByteArray m_prefix;
    QByteArray m_suffix;
    bool m_documentOpen = false; // our DSC header is out and the trailer is still to come
    int m_pagesSent = 0;
};
