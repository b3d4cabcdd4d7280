// Help requests over the program's own pages, "help\N.html" (UTF-8 HTML) and "help\N.txt" (the
// title line, then the text, code page 1251) in the folder of the help file. Every request is
// recorded.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

enum class HelpStyle { Topic, Popup };

// The contexts the program shows as popups rather than topics.
bool IsPopupHelpContext(std::uint32_t context);

// A popup with an entry shows its text in a message box captioned with its title, in every run.
// Otherwise, with host effects on, the entry's page (the index for a context without one) opens
// in the browser, falling back to the box when nothing opens it; with host effects off the
// recorded answer is returned.
bool ShowHelp(std::string_view helpFile, std::uint32_t context, HelpStyle style);

}  // namespace plat
