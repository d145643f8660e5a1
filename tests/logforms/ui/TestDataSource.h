#pragma once
// A data source for form view tests: values and editable tags set by the test, every edit recorded and stored.
#include "MyFormDataSource.h"
#include "MyFormViewInterface.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace uitest {

class TestDataSource : public MyFormDataSource {
public:
    MyDocument* document() const override { return nullptr; }
    bool isEditableForTag(const QString& tag) const override { return editable.contains(tag); }
    std::optional<QString> valueForTag(MyFormViewInterface&, const QString& tag) const override
    {
        const auto found = values.constFind(tag);
        return found == values.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    void setValue(MyFormViewInterface&, const std::optional<QString>& value, const QString& tag) override
    {
        edits.emplace_back(tag, value);
        if (value && !value->isEmpty())
            values.insert(tag, *value);
        else
            values.remove(tag);
    }

    QHash<QString, QString> values;
    QSet<QString> editable;
    std::vector<std::pair<QString, std::optional<QString>>> edits;
};

} // namespace uitest
