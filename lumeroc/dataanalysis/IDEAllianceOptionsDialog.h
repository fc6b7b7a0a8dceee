#pragma once

#include "IDEAllianceOptionsInfo.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// The job information of a G7 quality report: company, location, client, program, print process and
// substrate, each picked from a name list kept in the workflow settings (added to and removed from
// here, written at once), the date of printing and a description.
class IDEAllianceOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    IDEAllianceOptionsDialog(const IDEAllianceOptionsInfo& info, QWidget* parent = nullptr);
    ~IDEAllianceOptionsDialog() override;

    IDEAllianceOptionsInfo& info() { return m_info; }

    // The name input of the add buttons (title, label); tests install their own. An empty answer is a
    // cancel. Answers the one it replaced.
    using NameInput = std::function<QString(QWidget* parent, const QString& title, const QString& label)>;
    static NameInput setNameInput(NameInput input);

private slots:
    void on_btnCompanyPlus_clicked();
    void on_btnCompanyMinus_clicked();
    void onUpdateCompanyNameComboBox();
    void on_btnLocationPlus_clicked();
    void on_btnLocationMinus_clicked();
    void onUpdateLocationComboBox();
    void on_btnClientPlus_clicked();
    void on_btnClientMinus_clicked();
    void onUpdateClientComboBox();
    void on_btnBrandPlus_clicked();
    void on_btnBrandMinus_clicked();
    void onUpdateBrandComboBox();
    void on_btnJobIDPlus_clicked();
    void on_btnJobIDMinus_clicked();
    void onUpdateJobIDComboBox();
    void on_btnSubstratePlus_clicked();
    void on_btnSubstrateMinus_clicked();
    void onUpdateSubstrateComboBox();
    void on_dateEditPrintedOn_dateChanged(const QDate& date);
    void on_lineEditDescription_editingFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void add(int group);
    void remove(int group);
    void refresh(int group);

    IDEAllianceOptionsInfo m_info;
    struct GroupWidgets {
        QComboBox* list = nullptr;
        QPushButton* plus = nullptr;
        QPushButton* minus = nullptr;
    };
    GroupWidgets m_groups[6];
    QDateEdit* m_date = nullptr;
    QLineEdit* m_description = nullptr;
};
