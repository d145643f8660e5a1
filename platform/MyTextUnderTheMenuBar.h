#pragma once
// The menu bar taking the keyboard (Alt, or Alt with a menu's letter) leaves a text's selection as it was, as a
// menu popping up does: Qt's text widgets drop their selection when the menu bar takes the keys, and Cut, Copy and
// Delete chosen from the keyboard would then have nothing to act on. Main thread only.

namespace MyTextUnderTheMenuBar {

// Watches the application's text widgets from now on; once is enough.
void install();

} // namespace MyTextUnderTheMenuBar
