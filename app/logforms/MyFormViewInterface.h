#pragma once
// What a form's data source asks of the form view that shows its values: the tags of the inputs that the shown
// model uses for the speed, the fuel flow and the taxi consumption, and redrawing fields by tag. The form view
// implements it; a data source never needs more of the view.
#include <QString>

class MyFormViewInterface {
public:
    virtual ~MyFormViewInterface() = default;

    virtual QString speedTag() const = 0;
    virtual QString fuelFlowTag() const = 0;
    virtual QString fuelTaxyConsumptionTag() const = 0;

    // Redraws every field whose tag equals the tag, respectively begins with it (every line of a column).
    virtual void setNeedsDisplayAtTag(const QString& tag) = 0;
    virtual void setNeedsDisplayAtIndexedTag(const QString& tag) = 0;
};
