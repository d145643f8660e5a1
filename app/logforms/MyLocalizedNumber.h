#pragma once
// Numbers typed by the pilot into the log forms follow the user's locale for the decimal separator
// ("1,5" in French, "1.5" in English) but nothing else of it: no group separators, no "inf" or "nan".
#include <QString>

// Reads the whole text as one number (white space around it allowed); false and the result unchanged otherwise.
bool MyScanLocalizedFloat(const QString& text, float& result);

// printf's "%.<decimals>f" (halves to even on the binary value) with the locale's decimal separator.
QString MyFormatLocalizedFixed(double value, int decimals);
