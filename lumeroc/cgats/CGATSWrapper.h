#pragma once

#include "CGATSFile.h"

#include <QMap>

#include <functional>

// The front door through which pages save charts as CGATS and load CGATS files into charts, and the
// store of the user's CGATS export options ("CGATS_OPTIONS").
class CGATSWrapper : public QObject
{
public:
    CGATSWrapper();
    ~CGATSWrapper() override;

    bool saveWithOptions(const QString& path, TestChartInfo* chart, const QString& fileType);
    int load(const QString& path, TestChartInfo* chart);
    void saveOptions(const CGATSOptionsInfo& options);
    void loadOptions(CGATSOptionsInfo& options);
    CGATSFile* createFile(const CGATSOptionsInfo& options);
    int detectVersion(const QString& path);
    // True after a save the user cancelled in the options dialog (nothing was written).
    bool cancelled() const { return m_cancelled; }
    // After a failed saveWithOptions: why, naming the file and the system's cause when the file
    // itself could not be saved ("" when the chart gave nothing to save).
    QString saveError() const { return m_saveError; }
    CGATSFile* heldFile() const { return file; }

    static QMap<int, QString> exportFileTypes(bool labAllowed, bool spectralAllowed);

    // Lets the user choose what a custom export holds, starting from `options`; false when the user
    // cancelled. From the application's start, the pages' options dialog (PageBoxes::editCgatsOptions).
    using OptionsEditor = std::function<bool(TestChartInfo* chart, CGATSOptionsInfo& options)>;
    // Answers the editor it replaced.
    static OptionsEditor setOptionsEditor(OptionsEditor editor);
    static bool hasOptionsEditor();
    // Lets the user edit the options of a custom export through the installed editor; false on
    // Cancel, and without an editor (one log line: nothing is exported). saveWithOptions without
    // an editor writes no custom export either: it is no cancel, and saveError() says why.
    static bool editOptions(TestChartInfo* chart, CGATSOptionsInfo& options);

private:
    CGATSFile* file = nullptr;
    bool m_cancelled = false;
    QString m_saveError;
};
