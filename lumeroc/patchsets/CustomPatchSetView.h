#pragma once

#include "CustomPatchSetModel.h"
#include "GenericPatchSetView.h"

#include <QPointer>

// The pane of a measurement file taken as a QA reference: the patch grid of the custom model.
class CustomPatchSetView : public GenericPatchSetView
{
    Q_OBJECT

public:
    CustomPatchSetView(CustomPatchSetModel* model, QWidget* parent);
    ~CustomPatchSetView() override;

    // Takes a dropped or imported measurement file (extension ".mxf") under the wait cursor; a
    // warning box titled with the application name when the file cannot be opened or read.
    bool loadDroppedMeasurement(const QString& path);

private:
    QPointer<CustomPatchSetModel> m_customModel;   // cleared when the model goes away first
};
