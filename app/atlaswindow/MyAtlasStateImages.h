#pragma once
// The small images of the atlas window: the state icons of the item table (padlock of a restricted aerodrome,
// clock of an expired chart, minus sign of a missing one) and the caution sign of the status line.
#include <QIcon>

namespace MyAtlasStateImages {

QIcon lockedImage();
QIcon clockImage();
QIcon removeImage();
QIcon cautionImage();

} // namespace MyAtlasStateImages
