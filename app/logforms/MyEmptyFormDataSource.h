#pragma once
// The data source of a blank form: every field is empty and read-only, and there is no document. One shared
// instance, made on first use and kept for the life of the process.
#include "MyFormDataSource.h"

class MyEmptyFormDataSource : public MyFormDataSource {
public:
    static MyEmptyFormDataSource& sharedInstance();

    MyDocument* document() const override { return nullptr; }
    bool isEditableForTag(const QString&) const override { return false; }
    std::optional<QString> valueForTag(MyFormViewInterface&, const QString&) const override { return QString(); }
    // Nothing to store: logged.
    void setValue(MyFormViewInterface& formView, const std::optional<QString>& value, const QString& tag) override;

private:
    MyEmptyFormDataSource() = default;
};
