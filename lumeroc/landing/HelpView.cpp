#include "HelpView.h"

#include "Customization.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

const int kMaxTopicLength = 128;
// The alias table is a short list of our own; a larger file is no table of ours.
const qint64 kMaxAliasFileBytes = 64 * 1024;

// The search folders with a trailing separator, empty ones left out.
QStringList helpFolders(const QStringList& searchPaths)
{
    QStringList folders;
    for (QString folder : searchPaths) {
        if (folder.isEmpty())
            continue;
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        folders << folder;
    }
    return folders;
}

// The first folder's readable "<key>.htm"; empty when no folder holds one.
QString pageIn(const QStringList& folders, const QString& key)
{
    const QString name = key + QLatin1String(".htm");
    for (const QString& folder : folders) {
        const QFileInfo file(folder + name);
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return QString();
}

} // namespace

const char* const HelpView::kAliasFile = "aliases.txt";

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

QMap<QString, QString> HelpView::readTopicAliases(const QString& path)
{
    QMap<QString, QString> aliases;
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kMaxAliasFileBytes || !file.open(QIODevice::ReadOnly))
        return aliases;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const QStringList sides = line.split(QLatin1Char('='));
        if (sides.size() != 2)
            continue;
        const QString key = sides.at(0).trimmed();
        const QString page = sides.at(1).trimmed();
        if (isValidTopicKey(key) && isValidTopicKey(page))
            aliases.insert(key, page);
    }
    return aliases;
}

QString HelpView::topicFile(const QString& topic) const
{
    if (!isValidTopicKey(topic))
        return QString();
    const QStringList folders = helpFolders(_textEdit->searchPaths());
    const QString own = pageIn(folders, topic);
    if (!own.isEmpty())
        return own;
    // The table of the first folder that holds one (the program keeps it in Help itself).
    for (const QString& folder : folders) {
        const QString table = folder + QLatin1String(kAliasFile);
        if (!QFileInfo(table).isFile())
            continue;
        const QString page = readTopicAliases(table).value(topic);
        return page.isEmpty() ? QString() : pageIn(folders, page);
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
