/*
 * Shows the outcome of a check as a coloured word next to a round badge. Both slots change the two
 * labels together, and both labels take their colour from resultColor(), so word and badge cannot
 * disagree.
 */
#include "CriteriaPassFailWidget.h"

#include <QHBoxLayout>
#include <QLabel>

CriteriaPassFailWidget::CriteriaPassFailWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CriteriaPassFailForm"));
    setMouseTracking(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    auto* caption = new QLabel(tr("Result"), this);
    caption->setObjectName(QStringLiteral("_analysisPassFailButton"));
    caption->setMinimumSize(180, 24);
    caption->setStyleSheet(QStringLiteral("noneexpandablebutton"));
    _resultsPassFailValLabel = new QLabel(this);
    _resultsPassFailValLabel->setObjectName(QStringLiteral("_resultsPassFailValLabel"));
    _resultsPassFailValLabel->setMinimumSize(80, 28);
    _resultsPassFailValLabel->setTextFormat(Qt::PlainText);
    _resultsPassFailTestLbl = new QLabel(this);
    _resultsPassFailTestLbl->setObjectName(QStringLiteral("_resultsPassFailTestLbl"));
    _resultsPassFailTestLbl->setFixedSize(29, 29);
    layout->addWidget(caption);
    layout->addWidget(_resultsPassFailValLabel);
    layout->addWidget(_resultsPassFailTestLbl);
    layout->addStretch(1);
    // Has to come last, because the slot writes to both result labels without checking that they
    // exist.
    onClearCriteriaResult();
}

QColor CriteriaPassFailWidget::resultColor(bool pass)
{
    // Both stay above 4.5:1 against the page's rgb(80, 80, 80).
    return pass ? QColor(0x7c, 0xe8, 0x7c) : QColor(0xff, 0xb4, 0xb4);
}

QString CriteriaPassFailWidget::resultStyle(bool pass)
{
    // name() gives the colour as #rrggbb, so a pass yields "color: #7ce87c".
    return QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(resultColor(pass).name());
}

void CriteriaPassFailWidget::onSetCriteriaResult(bool pass)
{
    _resultsPassFailValLabel->setText(pass ? tr("PASS") : tr("FAIL"));
    _resultsPassFailValLabel->setStyleSheet(resultStyle(pass));
    // A radius of 14 on the 29 by 29 label turns the square into a disc.
    _resultsPassFailTestLbl->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 14px; }").arg(resultColor(pass).name()));
}

void CriteriaPassFailWidget::onClearCriteriaResult()
{
    _resultsPassFailValLabel->setText(tr("N/A"));
    // The empty sheet drops the colour of the last result; otherwise N/A would still look passed
    // or failed.
    _resultsPassFailValLabel->setStyleSheet(QString());
    _resultsPassFailTestLbl->setStyleSheet(QString());
}
