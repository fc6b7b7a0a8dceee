// The program's printer profile of the virtual lab's printer, built through the ICC profile page
// from the 1617-patch chart measured on the lab's printer model (M2): shared by the proof tests.
#pragma once

#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "LightingInfo.h"
#include "MessageBoxes.h"
#include "OBCInfo.h"
#include "PrinterIccProfileModel.h"
#include "PrinterIccProfileView.h"
#include "PrinterLabChart.h"
#include "ProfileSettingsInfo.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace prooftest {

// Builds the profile into folder; its path, empty (with a failed expectation) when the build failed.
inline QString buildVirtualPressProfile(const QString& folder)
{
    QString result;
    [&] {
        WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
        TestChartInfo chart;
        ProfileSettingsInfo settings;
        LightingInfo lighting;
        OBCInfo obc;
        const QList<printerlab::Device> devices = printerlab::cmyk1617();
        printerlab::fillChart(chart, devices, printerlab::measure(devices));
        settings.setDefaults(true);
        settings.setColorSpace(1);
        settings.setInkLimit(300);
        PrinterIccProfileModel model(&chart, &settings, &lighting, &obc);
        PrinterIccProfileView view(&model);
        const lumeroc::test::BoxRecorder boxes{QMessageBox::Yes};
        view.show();
        QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
        view.form().userLevelCheckBox->setChecked(true);
        view.form().profileNameLineEdit->setText(QStringLiteral("Virtual Press"));
        view.form().createProfileButton->click();
        ASSERT_TRUE(model.isProfiling());
        ASSERT_TRUE(finished.wait(600000));
        ASSERT_TRUE(finished.first().at(0).toBool()) << finished.first().at(1).toString().toStdString();
        const QString built = IccProfileModel::userColorFolder() + QStringLiteral("Virtual Press.icm");
        const QString path = QDir(folder).filePath(QStringLiteral("Virtual Press.icm"));
        ASSERT_TRUE(QFile::copy(built, path));
        QFile::remove(built);
        delete WorkFlow::current();
        result = path;
    }();
    return result;
}

} // namespace prooftest
