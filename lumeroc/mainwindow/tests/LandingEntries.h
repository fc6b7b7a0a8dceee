// Entries of the landing page that the window tests which open the main window in their own process
// take the same way: Printer > Quality on a wedge. Such a window is the display edition's, which
// does not list it to a user: the entry is pressed where it is.
// Header only.
#pragma once

#include "DemoWorkflowButton.h"
#include "MainFrame.h"
#include "PatchWedgeView.h"
#include "WorkflowModel.h"

#include <QComboBox>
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

} // namespace lumeroc::test
