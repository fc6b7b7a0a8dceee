#pragma once

#include "TargetView.h"

#include <QPoint>

#include <functional>

// The reference page (step 54): the reference data the target's patches are paired with (file,
// target type, description, date), a pick of another file for the type, and a close-up of the scan
// around the place of the target's name. Green while a reference is loaded.
class ScannerReferenceView : public TargetView
{
    Q_OBJECT

public:
    explicit ScannerReferenceView(QWidget* parent = nullptr);

    // Remembers the picked file of the type (types 0-15) and gives the type to the reference model.
    static void rememberReferenceFile(int targetType, const QString& path);
    // Replaces the file dialog of the load button (tests): answers the chosen path, empty when
    // cancelled; answers the one it replaced.
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                                              const QString& filter)>;
    static FileChooser setFileChooser(FileChooser chooser);
    // Whether reference data are loaded for the current workflow's target.
    static bool referencePresent();

    QLabel* fileNameLabel() const { return m_lblFileName; }
    QLabel* targetTypeLabel() const { return m_lblTargetType; }
    QLabel* dateLabel() const { return m_lblDate; }

public slots:
    void on_btnSelectReference_clicked();
    QPoint getFocusRectangleOrigin();
    void onUpdateView();
    void onResizeImage() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class QPushButton* m_btnSelect = nullptr;
    QLabel* m_lblFileName = nullptr;
    QLabel* m_lblTargetType = nullptr;
    QLabel* m_lblTargetName = nullptr;
    QLabel* m_lblCalibration = nullptr;
    QLabel* m_lblDate = nullptr;
};
