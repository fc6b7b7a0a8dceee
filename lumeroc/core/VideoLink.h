#pragma once

#include "HelperNotices.h"

#include <QObject>
#include <QString>

class QWidget;

// Turns a training video's name into its address on the video site, in the user's language, and
// opens it in the browser. The address format may be replaced by the user's setting "VideoURL";
// whatever the format, only an http or https address is opened.
class VideoLink : public QObject
{
    Q_OBJECT

public:
    static VideoLink* instance(QWidget* parent);

    // Without a network, the information the page that asked shows (titled "Error"); else an empty
    // notice (a browser that does not start is told through HelperNotices).
    HelperNotices::Notice openVideo(const QString& name);
    // The address openVideo opens for the name and a web language code ("de", "ZH-CHT").
    QString videoAddress(const QString& name, const QString& webLanguage) const;

    static const char* const kDefaultFormat;

public slots:
    void onVideoRequestFinished(bool ok);
    void onVideoCancel();

protected:
    explicit VideoLink(QWidget* parent);

private:
    // The box's words when the video cannot be reached.
    static QString notConnectedText();

    QString m_format;
    QString m_videoName;
    QString m_videoAddress;
    QWidget* m_parent;
};

extern const char* const kVideoUrlKey;
