#pragma once

#include <QDialog>
#include <QVector>

#include <functional>

class GamutListHost;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPalette;

namespace Ui {
class EditProfileListForm;
}

// The list of profiles compared in the gamut view: four slots, each tied to the page's colour
// button and the palette colours of its index; a row per taken slot with a Show check box and the
// file name. New profiles take the lowest free slot.
class EditProfileList : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = 4;
    // Asks for a profile to add: parent, caption, start folder, filter; empty when cancelled.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    EditProfileList(GamutListHost* profileView, QWidget* parent = nullptr);
    ~EditProfileList() override;

    int firstFreeSlot() const;
    bool slotTaken(int slot) const;
    void addProfileRow(int slot, const QString& fileName, bool shown);
    int rowOfSlot(int slot) const;
    int slotOfRow(int row) const;
    void removeAllRows();
    void resetSlots();
    // The Show check box of a slot, or null.
    QCheckBox* showCheckBox(int slot) const;

    // Replaces the open-file dialog (tests); answers the chooser it replaced, an empty one meaning
    // the standard dialog.
    static FileChooser setFileChooser(FileChooser chooser);
    // The folder Add starts in; throws Exception("Unable to get color directory.") when the system
    // names none.
    static QString colorDirectory();

    // Connected to each row's Show check box when the row is built.
    void on_displayCheckBox_clicked(bool checked);

public slots:
    void on__btnDeleteGamut_clicked();
    void on__btnAddGamut_clicked();

private:
    void setupTable();
    void initSlots();
    void clearSlots();
    void deleteSlotWidgets(int slot);
    void addGamut();

    Ui::EditProfileListForm* ui;
    GamutListHost* _profileView;
    QVector<bool> _freeSlots;
    QVector<QCheckBox*> _showCheckBoxes;
    QVector<QLabel*> _nameLabels;
    QVector<QWidget*> _checkBoxContainers;
    QVector<QHBoxLayout*> _checkBoxLayouts;
    QVector<QPalette*> _checkBoxPalettes;
};
