#pragma once
#include <QSize>

class QAbstractScrollArea;

namespace MyScrollViewAdditions {

// The content size that the scroll area's frame gives: its size less its frame (border) and the scroll bars that
// are always shown. Scroll bars shown only as needed count as absent, as do hidden ones.
QSize fullContentSize(const QAbstractScrollArea* scrollArea);

} // namespace MyScrollViewAdditions
