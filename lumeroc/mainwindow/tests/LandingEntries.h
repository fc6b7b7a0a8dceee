// Entries of the landing page that the window tests which open the main window in their own process
// take the same way: Printer > Quality on a wedge, Tools > Data Analysis on two data sets. Such a
// window is the display edition's, which lists neither to a user: the entry is pressed where it is.
// Header only.
#pragma once

#include "AssetTreeView.h"
#include "AssetView.h"
#include "DemoWorkflowButton.h"
#include "MainFrame.h"
#include "PatchWedgeView.h"
#include "WorkflowModel.h"

#include <QComboBox>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace lumeroc::test {

// Printer > Quality from the landing page: a CMYK printer chosen in the selector as a user picks it
// (printer QA is offered then), the entry pressed, and on the Control Wedge step the wedge of type
// `wedge` chosen as the list sends it.
inline void openPrinterQA(MainFrame& window, int wedge)
{
    window.form().cbColorSpace->setCurrentIndex(ChartColorSpaceCMYK);
    emit window.form().cbColorSpace->activated(ChartColorSpaceCMYK);
    QTest::mouseClick(window.form().btnPrinterQA, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterQA);
    QComboBox* chooser = window.patchWedgeView()->wedgeChooser();
    const int index = chooser->findData(wedge);
    ASSERT_GE(index, 0) << "wedge " << wedge;
    chooser->setCurrentIndex(index);
    emit chooser->activated(index);
}

// Tools > Data Analysis from the landing page, the files `first` and `second` loaded into its data
// sets A and B as the asset tree's entries load them.
inline void openDataAnalysis(MainFrame& window, const QString& first, const QString& second)
{
    QTest::mouseClick(window.form().btnDataAnalysis, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDataAnalysis);
    auto* tree = qobject_cast<AssetTreeView*>(window.form()._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    emit tree->sgLoadInDataSetAPage(first);
    emit tree->sgLoadInDataSetBPage(second);
}

} // namespace lumeroc::test
