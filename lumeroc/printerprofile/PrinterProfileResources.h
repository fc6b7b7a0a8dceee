#pragma once

// Registers the OBC page's pictures (":/oxelg2style/..."); idempotent.
void initPrinterProfileResources();
