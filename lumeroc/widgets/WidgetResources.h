#pragma once

// Registers the pictures of the shared widgets (lumeroc/resources/widgets.qrc), once per process.
// The widgets that show them call it before loading any; a static library's resource data is kept
// in the program only through such a call.
void initWidgetResources();
