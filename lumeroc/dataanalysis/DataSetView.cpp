#include "DataSetView.h"

#include "DataAnalysisModel.h"
#include "IlluminationConditionWidget.h"
#include "QuorlenSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DataSetView::DataSetView(DataAnalysisModel* model, int set, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_set(set)
{
    setObjectName(set == 1 ? QStringLiteral("DataSetAView") : QStringLiteral("DataSetBView"));
    setStyleSheet(QStringLiteral("setuppage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    _titleLabel = new QLabel(set == 1 ? tr("Data Set A (measurement)") : tr("Data Set B (reference)"), this);
    _titleLabel->setObjectName(QStringLiteral("_titleLabel"));
    _titleLabel->setStyleSheet(QStringLiteral("headline"));
    QFont big = _titleLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    _titleLabel->setFont(big);
    layout->addWidget(_titleLabel);
    auto* hint = new QLabel(tr("Load a measurement file (CxF3 or CGATS), or drag one from the asset tree onto this step."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    _loadButton = new QPushButton(tr("Load Data Set..."), this);
    _loadButton->setObjectName(QStringLiteral("_loadButton"));
    _clearButton = new QPushButton(tr("Clear"), this);
    _clearButton->setObjectName(QStringLiteral("_clearButton"));
    _loadButton->setStyleSheet(QStringLiteral("btn_workflow"));
    _clearButton->setStyleSheet(QStringLiteral("btn_workflow"));
    buttons->addWidget(_loadButton);
    buttons->addWidget(_clearButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    _nameLabel = new QLabel(this);
    _nameLabel->setObjectName(QStringLiteral("_nameLabel"));
    _nameLabel->setTextFormat(Qt::PlainText);
    _nameLabel->setStyleSheet(QStringLiteral("datalabel"));
    _countLabel = new QLabel(this);
    _countLabel->setObjectName(QStringLiteral("_countLabel"));
    _countLabel->setTextFormat(Qt::PlainText);
    _conditionWidget = new IlluminationConditionWidget(this);
    _messageLabel = new QLabel(this);
    _messageLabel->setObjectName(QStringLiteral("_messageLabel"));
    _messageLabel->setTextFormat(Qt::PlainText);
    _messageLabel->setWordWrap(true);
    _messageLabel->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    layout->addWidget(_nameLabel);
    layout->addWidget(_countLabel);
    layout->addWidget(_conditionWidget);
    layout->addWidget(_messageLabel);
    layout->addStretch(1);

    connect(_loadButton, &QPushButton::clicked, this, &DataSetView::onLoadClicked);
    connect(_clearButton, &QPushButton::clicked, this, [this] {
        _messageLabel->clear();
        if (m_set == 1)
            m_model->clearDataSetA();
        else
            m_model->clearDataSetB();
    });
    connect(_conditionWidget, &IlluminationConditionWidget::sgActiveIllumination, this, &DataSetView::onConditionChosen);
    connect(m_model, set == 1 ? &DataAnalysisModel::sgUpdateDataSetA : &DataAnalysisModel::sgUpdateDataSetB, this,
            &DataSetView::onModelUpdated);
    onModelUpdated();
}

bool DataSetView::loadFile(const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_model->loadFile(path, m_set);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        _messageLabel->setText(tr("The data set was not loaded: %1").arg(m_model->errorText()));
        return false;
    }
    _messageLabel->clear();
    emit sgDataSetLoaded(m_set);
    return true;
}

void DataSetView::onLoadClicked()
{
    QuorlenSettings* settings = QuorlenSettings::instance();
    const QString folder = settings->value(QStringLiteral("DataComparePath"), QDir::homePath()).toString();
    const QString path = QFileDialog::getOpenFileName(
        this, m_set == 1 ? tr("Load Data Set A") : tr("Load Data Set B"), folder,
        DataAnalysisModel::fileDialogFilter());
    if (path.isEmpty())
        return;
    loadFile(path);
}

void DataSetView::onDataSetDropped(const QString& path)
{
    loadFile(path);
}

void DataSetView::onModelUpdated()
{
    const PatchList_t& patches = m_set == 1 ? m_model->getDataSetA() : m_model->getDataSetB();
    const QString name = m_set == 1 ? m_model->getDataSetAName() : m_model->getDataSetBName();
    _nameLabel->setText(name.isEmpty() ? tr("No data set loaded.") : QFileInfo(name).fileName());
    _nameLabel->setToolTip(name);
    _countLabel->setText(patches.isEmpty() ? QString() : tr("%n patch(es)", nullptr, patches.size()));
    QList<int> choices;
    if (!patches.isEmpty() && m_model->getIlluminationChoices(m_set, choices)) {
        _conditionWidget->setMeasurementConditionChoices(choices);
        _conditionWidget->setMeasurementConditionSelection(m_model->getSelectedMeasurementCondition(m_set));
        _conditionWidget->show();
    } else {
        _conditionWidget->reset();
    }
}

void DataSetView::onConditionChosen(int condition)
{
    m_model->setSelectedMeasurementCondition(m_set, condition);
}
