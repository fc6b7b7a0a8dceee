/*
 * Offers the choice of colour-difference formula, observer and illuminant and reports each choice
 * as a signal. Every combo box entry carries its id as item data; the slots send that id, not the
 * row index, so rows can be reordered without touching the receivers. m_filling mutes the slots
 * while the constructor fills the boxes. Only the formula is also kept in a member, and it is sent
 * again whenever the panel is shown.
 */
#include "CriteriaSelectorWidget.h"

#include "FormWidgets.h"
#include "QuorlenSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QMap<int, QString>& CriteriaSelectorWidget::deltaENames()
{
    static const QMap<int, QString> names{{0, QStringLiteral("\u2206E All")},
                                          {1, QStringLiteral("\u2206E 1976")},
                                          {2, QStringLiteral("\u2206E CMC(1:1)")},
                                          {3, QStringLiteral("\u2206E 1994(1:1:1)")},
                                          {4, QStringLiteral("\u2206E 2000(1:1:1)")}};
    return names;
}

CriteriaSelectorWidget::CriteriaSelectorWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CriteriaSelectorForm"));
    setMouseTracking(true);
    auto* layout = formwidgets::tightBox<QVBoxLayout>(this, nullptr);
    _dataAnalysisButton = new QPushButton(tr("Analysis Criteria"), this);
    _dataAnalysisButton->setObjectName(QStringLiteral("_dataAnalysisButton"));
    _dataAnalysisButton->setCheckable(true);
    _dataAnalysisButton->setChecked(true);
    _dataAnalysisButton->setFlat(true);
    _dataAnalysisButton->setStyleSheet(QStringLiteral("expandablebutton"));
    layout->addWidget(_dataAnalysisButton);
    _criteriaWidget = new QWidget(this);
    _criteriaWidget->setObjectName(QStringLiteral("_criteriaWidget"));
    auto* form = new QFormLayout(_criteriaWidget);
    _deltaECbx = new QComboBox(_criteriaWidget);
    _deltaECbx->setObjectName(QStringLiteral("_deltaECbx"));
    _observerComboBox = new QComboBox(_criteriaWidget);
    _observerComboBox->setObjectName(QStringLiteral("_observerComboBox"));
    _illuminantComboBox = new QComboBox(_criteriaWidget);
    _illuminantComboBox->setObjectName(QStringLiteral("_illuminantComboBox"));
    for (QComboBox* box : {_deltaECbx, _observerComboBox, _illuminantComboBox}) {
        box->setMinimumWidth(200);
    }
    form->addRow(QStringLiteral("\u2206E:"), _deltaECbx);
    form->addRow(tr("Observer:"), _observerComboBox);
    form->addRow(tr("Illuminant:"), _illuminantComboBox);
    layout->addWidget(_criteriaWidget);
    layout->addStretch(1);

    // The user's choice of formula is read from the settings only for the Japan Color certification.
    m_filling = true;
    QuorlenSettings* settings = QuorlenSettings::instance();
    if (settings->value(QStringLiteral("Japan Color Certification"), false).toBool()) {
        const QString type = settings->value(QStringLiteral("DeltaE Type"), QStringLiteral("DeltaE 2000")).toString();
        // The first match wins, so "DeltaE 94" gives 3, and a text that names no known formula
        // falls back to 4.
        m_deltaEType = type.contains(QLatin1String("2000")) ? 4
                       : type.contains(QLatin1String("76")) ? 1
                       : type.contains(QLatin1String("94")) ? 3
                       : type.contains(QLatin1String("CMC")) ? 2
                                                             : 4;
    }
    // QMap iterates in key order, so ids 1 to 4 land in rows 0 to 3.
    for (auto it = deltaENames().cbegin(); it != deltaENames().cend(); ++it)
        if (it.key() != 0)
            _deltaECbx->addItem(it.value(), it.key());
    // Looks the row up by id, since the two differ: formula 4 is in row 3.
    _deltaECbx->setCurrentIndex(_deltaECbx->findData(m_deltaEType));
    _observerComboBox->addItem(QStringLiteral("2"), 2);
    _observerComboBox->addItem(QStringLiteral("10"), 10);
    _illuminantComboBox->addItem(QStringLiteral("D50"), 0);
    _illuminantComboBox->addItem(QStringLiteral("D65"), 2);
    m_filling = false;

    // Connected only after filling, because adding the first item already changes a box's current
    // index. The slot names also fit Qt's connectSlotsByName pattern; calling that on this widget
    // would connect them twice and send each choice twice.
    connect(_deltaECbx, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CriteriaSelectorWidget::on__deltaECbx_currentIndexChanged);
    connect(_observerComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CriteriaSelectorWidget::on__observerComboBox_currentIndexChanged);
    connect(_illuminantComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CriteriaSelectorWidget::on__illuminantComboBox_currentIndexChanged);
    connect(_dataAnalysisButton, &QPushButton::clicked, this, &CriteriaSelectorWidget::on__dataAnalysisButton_clicked);
}

void CriteriaSelectorWidget::on__observerComboBox_currentIndexChanged(int index)
{
    // Index -1 means that nothing is selected; its item data would convert to an angle of 0.
    if (index >= 0 && !m_filling)
        emit sgSetObserverAngle(_observerComboBox->itemData(index).toInt());
}

void CriteriaSelectorWidget::on__illuminantComboBox_currentIndexChanged(int index)
{
    // Without the guard, index -1 would be reported as 0, which is the id of D50.
    if (index >= 0 && !m_filling)
        emit sgSetIlluminant(_illuminantComboBox->itemData(index).toInt());
}

void CriteriaSelectorWidget::on__deltaECbx_currentIndexChanged(int index)
{
    if (index < 0 || m_filling)
        return;
    // Stored before the signal goes out, so a receiver that calls deltaEType() already gets the
    // new formula.
    m_deltaEType = _deltaECbx->itemData(index).toInt();
    emit sgSetDeltaEType(m_deltaEType);
}

void CriteriaSelectorWidget::on__dataAnalysisButton_clicked(bool checked)
{
    _criteriaWidget->setVisible(checked);
}

void CriteriaSelectorWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor emits nothing, so this is how a receiver connected later learns the initial
    // formula. Observer and illuminant are not repeated here.
    emit sgSetDeltaEType(m_deltaEType);
}
