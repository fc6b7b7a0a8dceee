#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

#include <functional>

#include "ui_ImportDeclareAndConvertDialog.h"

// Asks which instrument calibration standard imported measurements were taken under (declare
// as) and, in import mode, which standard they are to be converted to (import as). The dialog
// converts nothing: the caller reads both choices after OK. Standards are the codes of
// eDeviceCalibrationStandard (0 Unknown ... 5 Reference); -1 is none.
//
// The import-as list offers, for the declared standard, only what the caller's conversion source
// says can be done: the declared standard itself ("(no conversion)") and the standards a
// conversion exists to (the caller's recommended one marked "(recommended)").
class ImportDeclareAndConvertDialog : public QDialog, public Ui::ImportDeclareAndConvertDialog
{
    Q_OBJECT

public:
    // The import-as entries (code to text) offered for a declared standard and a target.
    using ConversionChoices = std::function<QMap<int, QString>(int declared, int target)>;

    // Parented to the application's active window.
    explicit ImportDeclareAndConvertDialog(ConversionChoices choices = {});
    ~ImportDeclareAndConvertDialog() override;

    void setPrompt(const QString& prompt);
    // Mode 1 is import mode (both rows; `itemName` captions the declare row); any other value is
    // declare mode (the declare row alone).
    void setMode(int mode, const QString& itemName);
    void setTargetCalibration(int standard) { m_target = standard; }
    // Selects the standard in the declare list when it holds it, and refreshes the import choices.
    void setDeclaredCalibration(int standard);
    // Fills the declare list in ascending code order; the first entry becomes current.
    void setDeclareChoices(const QMap<int, QString>& choices);
    void setConvertChoices(int index);
    // Fills the import-as list; the target's entry becomes current when it is there.
    void setImportChoices(const QMap<int, QString>& choices);

    int declaredCalibration() const;
    // The declared standard in declare mode, or when the list offers nothing.
    int importCalibration() const;

private slots:
    void on__declareAsCbx_activated(int index);

private:
    ConversionChoices m_choices;
    const QString m_declareCaption;
    const QString m_inputCaption;
    int m_declared = -1;
    int m_target = -1;
    bool m_importMode = false;
};
