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
    onClearCriteriaResult();
}

void CriteriaPassFailWidget::onSetCriteriaResult(bool pass)
{
    _resultsPassFailValLabel->setText(pass ? tr("PASS") : tr("FAIL"));
    _resultsPassFailValLabel->setStyleSheet(pass ? QStringLiteral("QLabel { color: #1a8f1a; font-weight: bold; }")
                                                 : QStringLiteral("QLabel { color: #c01818; font-weight: bold; }"));
    _resultsPassFailTestLbl->setStyleSheet(pass ? QStringLiteral("QLabel { background: #1a8f1a; border-radius: 14px; }")
                                                : QStringLiteral("QLabel { background: #c01818; border-radius: 14px; }"));
}

void CriteriaPassFailWidget::onClearCriteriaResult()
{
    _resultsPassFailValLabel->setText(tr("N/A"));
    _resultsPassFailValLabel->setStyleSheet(QString());
    _resultsPassFailTestLbl->setStyleSheet(QString());
}
