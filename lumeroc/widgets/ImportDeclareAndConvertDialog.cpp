/*
 * The two combo boxes are linked: a change of the declared standard goes through
 * setConvertChoices, which asks the caller's callback for the possible conversions and refills the
 * import-as list. Entries carry their calibration code as item data, which the getters read back.
 * The target is read only while the import-as list is being filled, so it must be set before the
 * calls that fill it.
 */
#include "ImportDeclareAndConvertDialog.h"
#include "WidgetResources.h"

#include <QApplication>

ImportDeclareAndConvertDialog::ImportDeclareAndConvertDialog(ConversionChoices choices)
    : QDialog(QApplication::activeWindow(), Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , m_choices(std::move(choices))
    , m_declareCaption(tr("Declare as calibration:"))
    , m_inputCaption(tr("%1:"))
{
    initWidgetResources();
    setupUi(this);
    // activated fires only when the user picks an entry, so the setters that move the selection in
    // code refresh the import-as list themselves.
    connect(_declareAsCbx, qOverload<int>(&QComboBox::activated), this,
            &ImportDeclareAndConvertDialog::on__declareAsCbx_activated);
    _promptLbl->clear();
    _inputLbl->setText(m_inputCaption);
}

ImportDeclareAndConvertDialog::~ImportDeclareAndConvertDialog() = default;

void ImportDeclareAndConvertDialog::setPrompt(const QString& prompt)
{
    _promptLbl->setText(prompt);
}

void ImportDeclareAndConvertDialog::setMode(int mode, const QString& itemName)
{
    m_importMode = mode == 1;
    _importAsLbl->setVisible(m_importMode);
    _importAsCbx->setVisible(m_importMode);
    if (m_importMode) {
        _inputLbl->setText(m_inputCaption.arg(itemName));
        setWindowTitle(tr("Import and Convert Measurements"));
    } else {
        _inputLbl->setText(m_declareCaption);
        setWindowTitle(tr("Declare and Convert Measurements"));
    }
}

void ImportDeclareAndConvertDialog::setDeclaredCalibration(int standard)
{
    // Kept even when the list lacks this standard; declaredCalibration returns it only while the
    // list has no current entry.
    m_declared = standard;
    const int index = _declareAsCbx->findData(standard);
    if (index < 0)
        return;
    _declareAsCbx->setCurrentIndex(index);
    setConvertChoices(index);
}

void ImportDeclareAndConvertDialog::setDeclareChoices(const QMap<int, QString>& choices)
{
    _declareAsCbx->clear();
    for (auto it = choices.constBegin(); it != choices.constEnd(); ++it)
        _declareAsCbx->addItem(it.value(), it.key());
    // The first entry added to an empty combo box becomes current, hence index 0. With no choices
    // its data is invalid and the import-as list ends up empty.
    setConvertChoices(0);
}

void ImportDeclareAndConvertDialog::setConvertChoices(int index)
{
    const QVariant code = _declareAsCbx->itemData(index);
    // -1 stands for no entry; the callback is then not asked, nor when it is empty.
    const int from = code.isValid() ? code.toInt() : -1;
    setImportChoices(m_choices && from >= 0 ? m_choices(from, m_target) : QMap<int, QString>());
}

void ImportDeclareAndConvertDialog::setImportChoices(const QMap<int, QString>& choices)
{
    _importAsCbx->clear();
    for (auto it = choices.constBegin(); it != choices.constEnd(); ++it)
        _importAsCbx->addItem(it.value(), it.key());
    // When the target is not offered, the first entry stays current.
    const int target = _importAsCbx->findData(m_target);
    if (target >= 0)
        _importAsCbx->setCurrentIndex(target);
}

int ImportDeclareAndConvertDialog::declaredCalibration() const
{
    const QVariant code = _declareAsCbx->currentData();
    return code.isValid() ? code.toInt() : m_declared;
}

int ImportDeclareAndConvertDialog::importCalibration() const
{
    const QVariant code = _importAsCbx->currentData();
    return m_importMode && code.isValid() ? code.toInt() : declaredCalibration();
}

void ImportDeclareAndConvertDialog::on__declareAsCbx_activated(int index)
{
    setConvertChoices(index);
}
