#include "MyMapScrollArea.h"

// The map view fills the visible area whatever is scrolled to: it is always in view.
bool MyMapScrollArea::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
