/*
 * Replaces or removes one entry of the flight data's dictionary and hands the former state to the
 * inverse.
 */
#include "MyChangeFormLayoutJob.h"

#include "MyDocument.h"
#include "MyFlightData.h"

std::shared_ptr<MyEditJob> MyChangeFormLayoutJob::run(MyDocument& document)
{
    MyValueDictionary& dictionary = flightDataOf(document).dictionary();
    // Stays without a value when the tag is absent, so undoing removes the tag.
    std::optional<QString> former;
    if (const auto found = dictionary.constFind(MyFormLayoutIdTag); found != dictionary.constEnd())
        former = *found;
    if (_newFormLayoutId)
        dictionary.insert(MyFormLayoutIdTag, *_newFormLayoutId);
    else
        dictionary.remove(MyFormLayoutIdTag);
    // Follows the update, so directly connected slots read the new identifier.
    emit document.documentDidChangeFormLayout();
    auto inverse = std::make_shared<MyChangeFormLayoutJob>();
    inverse->setNewFormLayoutId(std::move(former));
    return inverse;
}
