/*
 * Builds a small dialog from a word-wrapped message, a support link and an OK button. The button
 * box closes the dialog, while a click on the link goes through the slot to Utilities::openUrl and
 * leaves the dialog open.
 */
#include "LutsErrorView.h"

#include "Customization.h"
#include "Utilities.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

LutsErrorView::LutsErrorView(QWidget* parent, const QString& message)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LutsErrorForm"));
    resize(303, 137);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(7);
    m_message = new QLabel(message, this);
    m_message->setObjectName(QStringLiteral("lblMsg"));
    m_message->setWordWrap(true);
    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("lblUrl"));
    m_link->setStyleSheet(QStringLiteral("font: italic;"));
    // Stated explicitly so that the anchor is handled as a link without relying on the label's
    // format detection.
    m_link->setTextFormat(Qt::RichText);
    const QString url = Customization::instance()->supportUrl();
    // The address sits inside a quoted attribute, so it is escaped first: "a=1&b=2" is written as
    // "a=1&amp;b=2" and a quote cannot end the attribute early.
    m_link->setText(tr("Please click <a href=\"%1\"><span style=\"text-decoration: underline; color:#0000ff;\">here"
                       "</span></a> for more information.")
                        .arg(url.toHtmlEscaped()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_message);
    layout->addWidget(m_link);
    layout->addSpacerItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // By default a QLabel does not open external links itself but emits linkActivated, so without
    // this connection a click would do nothing.
    connect(m_link, &QLabel::linkActivated, this, &LutsErrorView::on_lblUrl_linkActivated);
    setWindowTitle(Customization::instance()->applicationName());
}

QString LutsErrorView::message() const
{
    return m_message->text();
}

// Returns the markup including the anchor, not just the words the user sees.
QString LutsErrorView::linkText() const
{
    return m_link->text();
}

// The name fits Qt's pattern for automatic connection to the object "lblUrl", but the constructor
// connects it by hand; adding connectSlotsByName would make one click open the link twice.
void LutsErrorView::on_lblUrl_linkActivated(const QString& link)
{
    Utilities::openUrl(link);
}
