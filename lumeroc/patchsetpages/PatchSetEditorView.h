#pragma once

#include "ChartColorSpaces.h"
#include "DropAreaWidget.h"
#include "ui_PatchSetEditorForm.h"
#include "PatchSetEditorModel.h"
#include "PlusNColorInfo.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class KvGlossyButton;

namespace KvCT {
class Patch;
}

// The page of the stand-alone Patch Set Editor (workflow type 26, step 58): the editor's patches
// as a table (a swatch and the device values of each patch), typed values, Add, Delete, Move, Clear
// and Tab, the printer colour space, the extra inks of CMYK+N printers (PatchSetEditorViewInks.cpp)
// and the files loaded and saved through the main window's Import and Save, drops and the asset
// tree. The list is emptied only when the workflow starts (startEditing), after asking when it
// holds edits that were not saved, and when the user picks another colour space.
class PatchSetEditorView : public QWidget
{
    Q_OBJECT

public:
    explicit PatchSetEditorView(PatchSetEditorModel* model, QWidget* parent = nullptr);
    ~PatchSetEditorView() override;

    const Ui::PatchSetEditorForm& form() const { return m_ui; }
    PatchSetEditorModel* model() const { return m_model; }
    int currentInk() const { return m_currentInk; }
    bool hasUnsavedEdits() const { return m_unsaved; }

    // The workflow starts: the page takes the current colour space and an empty list. Edits that
    // were not saved are kept when the user says so.
    void startEditing();

    // The file dialogs (title, folder, filter list; the chosen filter is written back). Tests
    // install their own; each answers the one it replaced.
    using FileDialog = std::function<QString(QWidget*, const QString& title, const QString& folder,
                                             const QString& filters, QString* selectedFilter)>;
    static FileDialog setOpenFileDialog(FileDialog dialog);
    static FileDialog setSaveFileDialog(FileDialog dialog);

signals:
    void sgRebuildAssetView(eWorkflowType type);
    void sgEnableSaveButton(bool enable);
    void sgUpdateMetaInfo(QString text);

public slots:
    void onUpdateView();
    void onPatchSetDropped(QString patchSetPath, QString strSelected = QString());
    void onProfileDropped(QString profilePath);
    void onImportButtonPressed(eWorkflowStep step);
    void onSaveButtonPressed(eWorkflowStep step);
    void onLoadInPatchSetEditorPage(QString fullFileName);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on__applyButton_clicked();
    void on__cancelButton_clicked();
    void on__LSlider_dataChanged(float value);
    void on__ASlider_dataChanged(float value);
    void on__BSlider_dataChanged(float value);
    void on__btnMoveUp_clicked();
    void on__btnMoveDown_clicked();
    void on__btnDeletePatch_clicked();
    void on__btnAddPatch_clicked();
    void on__btnClearPatches_clicked();
    void on_cbColorSpace_activated(int index);
    void onCellChanged(int row, int column);
    void onCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void onColorSpaceChanged(TestChartColorSpace colorSpace);
    void on_dropAreaWidget_colorsDropped(KvColorVec_t& colors);

private:
    void rebuildTable(bool reset);
    void fillRow(int row, const KvCT::Patch& patch);
    void fillAllRows();
    void setSwatch(int row, const QColor& color);
    void updateMoveButtons(int row);
    void setRowHeaderWidth();
    void connectTable(bool on);
    void storeCore();
    void swapRows(int upper);
    // The current row one place up (step -1) or down (1), the move buttons updated.
    void moveCurrentRow(int step);
    int channelCount() const;

    // The extra inks (PatchSetEditorViewInks.cpp).
    KvGlossyButton* inkButton(int index) const;
    void setUpInkControls(TestChartColorSpace colorSpace);
    void setInkButtons(const QList<PlusNColor>& inks);
    void selectInk(int index, bool storeFirst);
    void openInkButton(int index);
    // The ink buttons open their inks (connected here, not by object name).
    void connectInkButtons();
    void applyInk(bool refill);
    void storeInk(const PlusNColor& ink);

    Ui::PatchSetEditorForm m_ui;
    QPointer<PatchSetEditorModel> m_model;   // cleared when the model goes away first
    int m_currentInk = 0;
    bool m_unsaved = false;
    bool m_tableConnected = false;
};
