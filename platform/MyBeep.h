#pragma once
// The system beep, through a seam that tests replace to count beeps.
#include <functional>

void MyBeep();
// Replaces what MyBeep does; an empty function goes back to QApplication::beep.
void MySetBeepHandler(std::function<void()> handler);
