/*
 * Checks a dropped measurement file, passes it to the custom model and shows one warning if any
 * step fails. Failure text is collected first and shown afterwards; an empty text means success.
 */
#include "CustomPatchSetView.h"

#include "CustomPatchSetModel.h"

#include "Customization.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"

#include <QFile>
#include <QFileInfo>

CustomPatchSetView::CustomPatchSetView(CustomPatchSetModel* model, QWidget* parent)
    : GenericPatchSetView(model, parent)
    , m_customModel(model)
{
}

CustomPatchSetView::~CustomPatchSetView() = default;

bool CustomPatchSetView::loadDroppedMeasurement(const QString& path)
{
    QString failure;
    {
        // The inner block ends the wait cursor before the modal warning appears.
        OverrideCursor wait(Qt::WaitCursor);
        QFile file(path);
        // The suffix is tested first and ignores case, so "A.MXF" passes; opening here only proves
        // the file readable, as the model is given the path.
        if (!path.endsWith(QStringLiteral(".mxf"), Qt::CaseInsensitive) || !QFileInfo(path).isFile()
            || !file.open(QIODevice::ReadOnly))
            failure = tr("Unable to open %1 file").arg(path);
        else if (QString why; !m_customModel->loadMeasurementFile(path, &why))
            failure = tr("Invalid measurement file") + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why);
    }
    if (failure.isEmpty())
        return true;
    showWarningMessage(this, Customization::instance()->applicationName(), failure, QMessageBox::Ok, QMessageBox::Ok);
    return false;
}
