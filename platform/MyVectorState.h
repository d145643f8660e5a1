#pragma once
// Some code that Qt runs (widget painting, platform start-up) leaves the upper halves of the CPU's vector registers
// in use. Until they are cleared every SSE instruction pays a transition penalty, which makes the maths of the
// main thread (sin, cos, atan2...) about twenty times slower. Clearing them costs one instruction: the program
// does it before each event it dispatches, the test and benchmark mains after creating the application.
void MyClearVectorUpperState();
