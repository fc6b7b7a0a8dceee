// What the files of the main window share at file scope: the state the window keeps for the whole
// process and the helpers more than one of its files uses (defined in MainFrame.cpp).
#pragma once

#include "WorkflowTypes.h"

#include <QString>

class QWidget;

namespace MainFrameShared {

// Setting a widget's style sheet restyles the widget and its whole tree even when the sheet is the
// one it has (the splitter's tree is the window): set it only when it changes.
void restyle(QWidget* widget, const QString& sheet);

extern eWorkflowType s_lastSetUpType;
extern bool s_helpPaneShown;

const char* const kLinkBlack = ":/oxelg2style/LandingPage/Link-icon-black-12x12.png";
const char* const kLinkWhite = ":/oxelg2style/LandingPage/Link-icon-white-12x12.png";


} // namespace MainFrameShared
