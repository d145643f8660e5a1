// Leaks inside Qt that this program cannot reach, left out of LeakSanitizer's report (read only when the program is
// built with AddressSanitizer):
// - QPdfView's constructor grabs a flick gesture for its viewport; Qt's gesture manager keeps the recognizer
//   (16 bytes a view) after the view and its scroller are gone, whether or not the view releases the gesture.
// - QtPdf's bundled PDF engine keeps the state of its first load from a device for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QScroller::grabGesture\n"
           "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n";
}
