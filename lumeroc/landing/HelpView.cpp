#include "HelpView.h"

#include "Customization.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

const int kMaxTopicLength = 128;

} // namespace

HelpView::HelpView(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
    setupUi(this);
    setObjectName(QStringLiteral("_helpView"));
    QStringList paths;
    Customization::instance()->helpSearchPaths(paths);
    _textEdit->setSearchPaths(paths);
}

HelpView::~HelpView() = default;

bool HelpView::isValidTopicKey(const QString& topic)
{
    if (topic.isEmpty() || topic.size() > kMaxTopicLength || topic.startsWith(QLatin1Char('.'))
        || topic.contains(QLatin1String("..")))
        return false;
    for (const QChar c : topic) {
        const bool allowed = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('_')
                          || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('(')
                          || c == QLatin1Char(')') || c == QLatin1Char('.');
        if (!allowed)
            return false;
    }
    return true;
}

QString HelpView::topicFile(const QString& topic) const
{
    if (!isValidTopicKey(topic))
        return QString();
    const QString name = topic + QLatin1String(".htm");
    for (QString folder : _textEdit->searchPaths()) {
        if (folder.isEmpty())
            continue;
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        const QFileInfo file(folder + name);
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return QString();
}

void HelpView::showTopic(const QString& topic)
{
    if (topic.isEmpty())
        return;
    if (!Customization::instance()->isHelpTopicAvailable(topic))
        return;

    // The key names a file: it is looked up only in the help folders, never as a path of its own
    // (the browser alone would also try the working folder and follow "/" and "..").
    const QString file = topicFile(topic);
    if (file.isEmpty()) {
        _textEdit->setPlainText(tr("Topic '%1' not found.").arg(topic));
        return;
    }
    _textEdit->setSource(QUrl::fromLocalFile(file));
    if (_textEdit->document()->isEmpty()) {
        _textEdit->setPlainText(tr("Topic '%1' not found.").arg(topic));
        return;
    }

    QString html = _textEdit->toHtml();
    html.replace(QLatin1String("Quorlen"), Customization::instance()->applicationName(), Qt::CaseInsensitive);
    const QString monitor = Customization::instance()->isMonitorBoundEdition()
                              ? Customization::instance()->organizationName()
                              : QString();
    // Written as text the placeholder comes back escaped; as a tag the parser has already dropped it.
    html.replace(QLatin1String("<monitor>"), monitor, Qt::CaseInsensitive);
    html.replace(QLatin1String("&lt;monitor&gt;"), monitor.toHtmlEscaped(), Qt::CaseInsensitive);
    _textEdit->setHtml(html);
}
