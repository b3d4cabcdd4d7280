// What start-up installs so the title runtime can draw articles: the picture procedures for
// "PICT" and the factory of embedded windows. Shutdown takes them away again.
#pragma once

namespace lexo {

// Picture procedures, the embedded-window factory with its class table (QREWRBT registered).
void InstallTopicDisplayGlue();
// Restores the runtime's defaults and destroys the hidden probe window.
void RemoveTopicDisplayGlue();

}  // namespace lexo
