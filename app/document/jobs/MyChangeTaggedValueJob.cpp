/*
 * Runs the sequence shared by the tagged-value jobs: the subclass finds the dictionary, the entry
 * is replaced or removed, and a sibling becomes the inverse.
 */
#include "MyChangeTaggedValueJob.h"

#include "MyPrecondition.h"

std::shared_ptr<MyEditJob> MyChangeTaggedValueJob::run(MyDocument&)
{
    // Checked first because subclasses reach their dictionary through the path.
    MY_PRECONDITION(_routePath != nullptr);
    MyValueDictionary& dictionary = targetDictionary();
    std::optional<QString> former;
    if (const auto found = dictionary.constFind(_tag); found != dictionary.constEnd())
        former = *found;
    if (_newValue)
        dictionary.insert(_tag, *_newValue);
    else
        dictionary.remove(_tag);
    std::shared_ptr<MyChangeTaggedValueJob> inverse = makeSibling();
    inverse->setTag(_tag);
    inverse->setRoutePath(_routePath);
    inverse->setNewValue(std::move(former));
    return inverse;
}
