#pragma once
// A mouse event as the map view keeps it: its kind, where it happened in its window's coordinates (so that after
// a scroll the same event falls on another view point, as the event machine expects) and the modifier keys.
// The original's Command and Option keys are Control and Alt here.
#include <QPointF>
#include <Qt>

// Modifier flags read by tools and interactions.
inline constexpr Qt::KeyboardModifier MyCommandKeyMask = Qt::ControlModifier;
inline constexpr Qt::KeyboardModifier MyAlternateKeyMask = Qt::AltModifier;
inline constexpr Qt::KeyboardModifier MyShiftKeyMask = Qt::ShiftModifier;

class MyMapEvent {
public:
    enum Type { MouseMoved, LeftMouseDown, LeftMouseDragged, LeftMouseUp, MouseEntered, MouseExited, ScrollWheel };

    MyMapEvent(Type type, QPointF locationInWindow, Qt::KeyboardModifiers modifierFlags)
        : _type(type), _locationInWindow(locationInWindow), _modifierFlags(modifierFlags)
    {
    }
    // The pointer leaving the view: wherever it was last seen, it counts as outside.
    static MyMapEvent exitEvent(QPointF locationInWindow, Qt::KeyboardModifiers modifierFlags)
    {
        MyMapEvent event(MouseExited, locationInWindow, modifierFlags);
        event._outside = true;
        return event;
    }

    Type type() const { return _type; }
    QPointF locationInWindow() const { return _locationInWindow; }
    Qt::KeyboardModifiers modifierFlags() const { return _modifierFlags; }
    bool isOutside() const { return _outside; }

    // A copy with other modifier flags and, where given, another type.
    MyMapEvent withModifierFlags(Qt::KeyboardModifiers modifierFlags) const
    {
        MyMapEvent event = *this;
        event._modifierFlags = modifierFlags;
        return event;
    }
    MyMapEvent withType(Type type) const
    {
        MyMapEvent event = *this;
        event._type = type;
        return event;
    }

private:
    Type _type;
    QPointF _locationInWindow;
    Qt::KeyboardModifiers _modifierFlags;
    bool _outside = false;
};
