#pragma once
// Sets one log value, by tag, in a dictionary that a route path designates; no value removes the tag. The
// inverse, of the same class with the same tag, path and place, puts the former value back (or removes a tag
// that the job created). Subclasses name the dictionary.
#include "MyEditJob.h"
#include "MyFlightDataTypes.h"

#include <optional>

class MyRoutePath;

class MyChangeTaggedValueJob : public MyEditJob {
public:
    const QString& tag() const { return _tag; }
    void setTag(const QString& tag) { _tag = tag; }
    const std::optional<QString>& newValue() const { return _newValue; }
    void setNewValue(std::optional<QString> value) { _newValue = std::move(value); }
    const std::shared_ptr<MyRoutePath>& routePath() const { return _routePath; }
    void setRoutePath(std::shared_ptr<MyRoutePath> routePath) { _routePath = std::move(routePath); }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

protected:
    // The dictionary that the job changes, reached through the route path.
    virtual MyValueDictionary& targetDictionary() const = 0;
    // A job of the same class and place, without tag, path or value yet.
    virtual std::shared_ptr<MyChangeTaggedValueJob> makeSibling() const = 0;

private:
    QString _tag;
    std::optional<QString> _newValue;
    std::shared_ptr<MyRoutePath> _routePath;
};
