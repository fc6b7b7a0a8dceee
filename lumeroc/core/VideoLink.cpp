/*
 * Builds a video's web address from a format, the video's name and the user's language, and hands
 * it to Utilities::openUrl(). The constructor takes the format from the settings or the default.
 * openVideo() keeps the address it built, and onVideoRequestFinished() opens that same address or
 * presents a notice over the parent.
 */
#include "VideoLink.h"

#include "Customization.h"
#include "MessageBoxes.h"
#include "Utilities.h"

#include <QSettings>

const char* const kVideoUrlKey = "VideoURL";
const char* const VideoLink::kDefaultFormat =
    "https://videos.lumeroc.org/videos?name=%1&lang=%2&type=%3&product=LMRD";

namespace {
const char* const kPlatform = "linux";
} // namespace

VideoLink* VideoLink::instance(QWidget* parent)
{
    // The first call's parent is kept; a parent passed later has no effect.
    static VideoLink* link = new VideoLink(parent);
    return link;
}

VideoLink::VideoLink(QWidget* parent)
    : m_format(QString::fromLatin1(kDefaultFormat))
    , m_parent(parent)
{
    const QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    // A stored format replaces the default and uses the same places: %1 name, %2 language, %3
    // platform.
    if (settings.contains(kVideoUrlKey))
        m_format = settings.value(kVideoUrlKey).toString();
}

QString VideoLink::videoAddress(const QString& name, const QString& webLanguage) const
{
    const QString full = QString(webLanguage).replace(QLatin1Char('_'), QLatin1Char('-')).toLower();
    const QString shortCode = full.left(2).toUpper();
    // Chinese keeps its full code, as the script matters: "ZH-CHT" becomes "zh-cht". Others shrink
    // to two capitals: "de_DE" gives "DE".
    const QString language = shortCode == QLatin1String("ZH") ? full : shortCode;
    // One call fills all three places in a single pass, so a "%2" inside a name is not replaced in
    // turn.
    return m_format.arg(name, language, QString::fromLatin1(kPlatform));
}

HelperNotices::Notice VideoLink::openVideo(const QString& name)
{
    if (!Utilities::isNetworkAvailable())
        return {kMessageInformation, tr("Error"), notConnectedText()};
    m_videoName = name;
    m_videoAddress = videoAddress(name, Utilities::webLanguageCode());
    // The format may come from the user's settings: Utilities::openUrl opens http(s) only. A browser
    // that cannot be started is what a missing connection looks like from here: the same words,
    // with the address to open.
    Utilities::openUrl(m_videoAddress, notConnectedText());
    // Empty even if no browser starts, since that is told later through HelperNotices.
    return {};
}

QString VideoLink::notConnectedText()
{
    return tr("You are not connected to the internet. To watch the latest Quorlen training videos your computer needs "
              "to be connected to the internet. Training videos can be also found on the Oxel solutions DVD.");
}

void VideoLink::onVideoRequestFinished(bool ok)
{
    if (ok) {
        // Before the first openVideo() the address is empty, and openUrl() refuses it with a log
        // line.
        Utilities::openUrl(m_videoAddress, notConnectedText());
        return;
    }
    HelperNotices::present({kMessageInformation, tr("Error"),
                            tr("There was a problem connecting to Torvane servers. Please try again later. Training "
                               "videos can be also found on the Oxel solutions DVD.")},
                           m_parent);
}

void VideoLink::onVideoCancel()
{
}
