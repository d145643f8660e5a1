#pragma once
// The source of the values that a form view shows and edits, by form tag: a log page, or the blank form.
#include <QString>

#include <optional>

class MyDocument;
class MyFormViewInterface;

class MyFormDataSource {
public:
    virtual ~MyFormDataSource() = default;

    virtual bool isEditableForTag(const QString& tag) const = 0;
    // The text to show; nothing when the field has no value.
    virtual std::optional<QString> valueForTag(MyFormViewInterface& formView, const QString& tag) const = 0;
    // The text typed into the field when its edit ended.
    virtual void setValue(MyFormViewInterface& formView, const std::optional<QString>& value, const QString& tag) = 0;
    // The document whose values these are; nothing for the blank form.
    virtual MyDocument* document() const = 0;
};
